/*
 * Builds transfer rules, turns them into stored dictionaries and back, and translates option codes
 * to names and names to codes. A new value starts as a copy of one process-wide default, itself
 * made from the factory values and then the user defaults; the presets adjust such copies. Five
 * tables pair codes with names, and two search functions over them serve the dictionaries and the
 * pop-up lists alike. Dictionaries hold plain names and pop-ups localised ones, so the localize
 * flag has to match where a text came from.
 */
#include "model/graphic/CLVTransfer.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UserDefaults.h"

#include <initializer_list>
#include <span>

namespace velloran {

namespace {

// The name is both the text stored in dictionaries and the key handed to the localisation lookup.
// After rewording one, dictionaries stored with the old text would load as the family's fallback.
struct TransferOptionName {
    std::int32_t code;
    const char *name;
};

// Each family in code order; the first entry is the family's fallback.
constexpr TransferOptionName kReferenceNames[] = {{7321, "Screen"}, {7322, "Drawing"}, {7323, "Page"}};
// These codes overlap the reference family: 7322 is Drawing there and Top Left here. A code means
// nothing without its family, so each lookup must be given the right table.
constexpr TransferOptionName kPositionNames[] = {
    {7321, "Center"},      {7322, "Top Left"},    {7323, "Top Center"},    {7324, "Top Right"},    {7325, "Center Left"},
    {7326, "Center Right"}, {7327, "Bottom Left"}, {7328, "Bottom Center"}, {7329, "Bottom Right"},
};
// Code order is not size order: 7021 is Medium Screen, 7022 Small Screen. Putting another entry
// first would change what an unknown size name becomes.
constexpr TransferOptionName kSizeNames[] = {
    {7021, "Medium Screen"}, {7022, "Small Screen"},   {7023, "Large Screen"}, {7024, "Small Drawing"},
    {7025, "Medium Drawing"}, {7026, "Large Drawing"}, {7027, "Scaled"},       {7028, "As Drawn"},
};
constexpr TransferOptionName kFormatNames[] = {{7221, "Native"}, {7222, "PDF"}, {7223, "TIF"}};
constexpr TransferOptionName kInteractionNames[] = {{7121, "Uniform Scale"}, {7122, "Frozen"}, {7123, "Scale"}, {7124, "Edit"}};

std::optional<QString> transferOptionName(std::span<const TransferOptionName> family, std::int32_t code, bool localize)
{
    for (const TransferOptionName &entry : family) {
        if (entry.code == code) {
            const QString name = QString::fromLatin1(entry.name);
            return localize ? clvLocalizedString(name) : name;
        }
    }
    // An enum can hold a number that none of its enumerators has, so a miss gives no value instead
    // of a substitute name.
    return std::nullopt;
}

// A miss looks the same to the caller as a match on the first entry: among the sizes, "Huge" and
// "Medium Screen" both give 7021. The family must not be empty, since front() needs an entry.
std::int32_t transferOptionCode(std::span<const TransferOptionName> family, const QString &name, bool localize)
{
    for (const TransferOptionName &entry : family) {
        const QString plain = QString::fromLatin1(entry.name);
        // The match is exact, case included: the plain text "pdf" does not equal "PDF" and ends as
        // 7221, Native.
        if ((localize ? clvLocalizedString(plain) : plain) == name)
            return entry.code;
    }
    return family.front().code;
}

// The stored keys of the scope flags, in TransferScope order; the gradient's key is misspelt in
// every file there is.
constexpr const char *kTransferScopeKeys[kTransferScopeCount] = {
    "FillColorScopeTransfer", "LineStyleScopeTransfer", "GraphicScopeTransfer", "ColorAndStyleScopeTransfer",
    "GradientScoptTransfer",  "PatternScopeTransfer",   "HatchScopeTransfer",   "DashesScopeTransfer",
    "CrossOverScopeTransfer", "ArrowsScopeTransfer",    "BrushScopeTransfer",   "ShadowScopeTransfer",
    "AnnotationScopeTransfer", "DimensionScopeTransfer",
};

constexpr char kUseInstructionsKey[] = "UseInstructionsTransfer";
constexpr char kReferenceKey[] = "ReferenceTransfer";
constexpr char kPositionKey[] = "PositionTransfer";
constexpr char kSizeKey[] = "SizeTransfer";
constexpr char kFormatKey[] = "FormatTransfer";
constexpr char kInteractionKey[] = "InteractionTransfer";

PlistValue transferFlagValue(bool on)
{
    return PlistValue::string(on ? QStringLiteral("YES") : QStringLiteral("NO"));
}

// The text under the key, none when the key is missing.
std::optional<QString> storedTransferText(const PlistDictionary &propertyList, const char *key)
{
    const QString name = QString::fromLatin1(key);
    // Missing and present must stay apart, because the loader keeps the field for the one and
    // overwrites it for the other.
    if (!propertyList.contains(name))
        return std::nullopt;
    return propertyList.value(name).toString();
}

// A family's localised names in the pop-up order given by the codes.
QStringList transferPopupNames(std::span<const TransferOptionName> family, std::initializer_list<std::int32_t> popupOrder)
{
    QStringList names;
    // A code that is not in the family adds an empty entry instead of being skipped, so the list
    // keeps one row for each code given.
    for (const std::int32_t code : popupOrder)
        names.append(transferOptionName(family, code, true).value_or(QString()));
    return names;
}

} // namespace

// The member initialisers leave every scope off before the loop runs. This constructor must not
// consult the current default, which is itself built through it.
CLVTransfer::CLVTransfer(FactoryTag)
{
    for (const TransferScope on : {TransferScope::Graphic, TransferScope::ColorAndStyle, TransferScope::Gradient,
                                   TransferScope::Pattern, TransferScope::Hatch, TransferScope::Dashes,
                                   TransferScope::CrossOver, TransferScope::Arrows})
        setScope(on, true);
}

// Copies the default as it stands now; later edits to the default do not reach values already
// made.
CLVTransfer::CLVTransfer() : CLVTransfer(currentDefaultTransfer()) {}

CLVTransfer::CLVTransfer(const PlistDictionary &propertyList) : CLVTransfer()
{
    loadPropertyListRepresentation(propertyList);
}

CLVTransfer CLVTransfer::factoryTransfer()
{
    return CLVTransfer(FactoryTag{});
}

// The reference is to the shared object itself, so writing through it changes what later transfers
// start from. Copy it first to get a private value.
CLVTransfer &CLVTransfer::currentDefaultTransfer()
{
    // The lambda runs once, on the first call. It has to use the tag: the default constructor
    // would call this function again while the static is still being initialised, which is
    // undefined behaviour.
    static CLVTransfer current = [] {
        CLVTransfer made(FactoryTag{});
        const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kTransferDefaultsKey));
        if (stored.isDictionary())
            made.loadPropertyListRepresentation(stored.toDictionary());
        return made;
    }();
    return current;
}

CLVTransfer CLVTransfer::noneTransfer()
{
    // The five options therefore follow the user's default; only the scopes and use instructions
    // are fixed here.
    CLVTransfer transfer;
    transfer.scopes_.fill(false);
    transfer.useInstructions_ = true;
    return transfer;
}

CLVTransfer CLVTransfer::defaultGraphicTransfer()
{
    // All five options are overwritten below, so the result does not depend on the user's default.
    // The graphic scope must be set after this call, which clears the scopes.
    CLVTransfer transfer = noneTransfer();
    transfer.setScope(TransferScope::Graphic, true);
    transfer.reference_ = TransferReference::Screen;
    transfer.position_ = TransferPosition::Center;
    transfer.size_ = TransferSize::MediumScreen;
    transfer.format_ = TransferFormat::Native;
    transfer.interaction_ = TransferInteraction::Edit;
    return transfer;
}

CLVTransfer CLVTransfer::attributeTransfer(TransferScope scope)
{
    CLVTransfer transfer = noneTransfer();
    transfer.setScope(scope, true);
    // The fill kinds bring the other fills with them, so that the one chosen shows.
    switch (scope) {
    case TransferScope::FillColor:
    case TransferScope::ColorAndStyle:
    case TransferScope::Gradient:
        transfer.setScope(TransferScope::Gradient, true);
        transfer.setScope(TransferScope::Pattern, true);
        transfer.setScope(TransferScope::Hatch, true);
        break;
    // Pattern and hatch bring in the gradient but not each other. Pattern ends with two scopes on,
    // Gradient with three, and FillColor with four.
    case TransferScope::Pattern:
    case TransferScope::Hatch:
        transfer.setScope(TransferScope::Gradient, true);
        break;
    default:
        break;
    }
    return transfer;
}

PlistDictionary CLVTransfer::propertyListRepresentation() const
{
    PlistDictionary list;
    list.insert(QString::fromLatin1(kUseInstructionsKey), transferFlagValue(useInstructions_));
    const auto option = [&list](const char *key, const std::optional<QString> &name) {
        // The key is written even when the code has no name, so the dictionary always has the same
        // set of keys.
        list.insert(QString::fromLatin1(key), PlistValue::string(name.value_or(QString())));
    };
    option(kReferenceKey, nameFromReferenceTransfer(reference_, false));
    option(kPositionKey, nameFromPositionTransfer(position_, false));
    option(kSizeKey, nameFromSizeTransfer(size_, false));
    option(kFormatKey, nameFromFormatTransfer(format_, false));
    option(kInteractionKey, nameFromInteractionTransfer(interaction_, false));
    // The enum value indexes both the key table and the flags, so enum, keys and count must change
    // together. Raising the count without adding a key would leave a null pointer in the table.
    for (int index = 0; index < kTransferScopeCount; ++index)
        list.insert(QString::fromLatin1(kTransferScopeKeys[index]), transferFlagValue(scopes_[std::size_t(index)]));
    return list;
}

// Loads over the present values. A dictionary holding only the size "As Drawn" sets 7028 and
// touches nothing else, but an unknown size name replaces an earlier As Drawn with Medium Screen
// instead of keeping it.
void CLVTransfer::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Only the exact text "YES" turns a flag on; "yes" or "1" turns it off.
    if (const std::optional<QString> text = storedTransferText(propertyList, kUseInstructionsKey))
        useInstructions_ = *text == QLatin1String("YES");
    if (const std::optional<QString> text = storedTransferText(propertyList, kReferenceKey))
        reference_ = referenceTransferFromName(*text, false);
    if (const std::optional<QString> text = storedTransferText(propertyList, kPositionKey))
        position_ = positionTransferFromName(*text, false);
    if (const std::optional<QString> text = storedTransferText(propertyList, kSizeKey))
        size_ = sizeTransferFromName(*text, false);
    if (const std::optional<QString> text = storedTransferText(propertyList, kFormatKey))
        format_ = formatTransferFromName(*text, false);
    if (const std::optional<QString> text = storedTransferText(propertyList, kInteractionKey))
        interaction_ = interactionTransferFromName(*text, false);
    for (int index = 0; index < kTransferScopeCount; ++index) {
        if (const std::optional<QString> text = storedTransferText(propertyList, kTransferScopeKeys[index]))
            scopes_[std::size_t(index)] = *text == QLatin1String("YES");
    }
}

bool CLVTransfer::propertiesOnlyTransfer() const
{
    // The graphic scope outweighs the attribute scopes: the factory transfer has both and answers
    // false.
    if (!useInstructions_ || graphicScopeTransfer())
        return false;
    for (const TransferScope carried :
         {TransferScope::ColorAndStyle, TransferScope::Gradient, TransferScope::Pattern, TransferScope::Dashes,
          TransferScope::CrossOver, TransferScope::Arrows, TransferScope::Shadow, TransferScope::Annotation,
          TransferScope::Dimension, TransferScope::FillColor, TransferScope::LineStyle, TransferScope::Brush}) {
        // With Hatch set alone the loop finds nothing. The preset attributeTransfer(Hatch) also
        // sets Gradient, so it answers true.
        if (scope(carried))
            return true;
    }
    return false;
}

std::optional<QString> CLVTransfer::nameFromReferenceTransfer(TransferReference code, bool localize)
{
    return transferOptionName(kReferenceNames, std::int32_t(code), localize);
}

std::optional<QString> CLVTransfer::nameFromPositionTransfer(TransferPosition code, bool localize)
{
    return transferOptionName(kPositionNames, std::int32_t(code), localize);
}

std::optional<QString> CLVTransfer::nameFromSizeTransfer(TransferSize code, bool localize)
{
    return transferOptionName(kSizeNames, std::int32_t(code), localize);
}

std::optional<QString> CLVTransfer::nameFromFormatTransfer(TransferFormat code, bool localize)
{
    return transferOptionName(kFormatNames, std::int32_t(code), localize);
}

std::optional<QString> CLVTransfer::nameFromInteractionTransfer(TransferInteraction code, bool localize)
{
    return transferOptionName(kInteractionNames, std::int32_t(code), localize);
}

TransferReference CLVTransfer::referenceTransferFromName(const QString &name, bool localize)
{
    // The code comes from the reference table even for unknown text, so the cast yields a declared
    // enumerator.
    return TransferReference(transferOptionCode(kReferenceNames, name, localize));
}

TransferPosition CLVTransfer::positionTransferFromName(const QString &name, bool localize)
{
    return TransferPosition(transferOptionCode(kPositionNames, name, localize));
}

TransferSize CLVTransfer::sizeTransferFromName(const QString &name, bool localize)
{
    return TransferSize(transferOptionCode(kSizeNames, name, localize));
}

TransferFormat CLVTransfer::formatTransferFromName(const QString &name, bool localize)
{
    return TransferFormat(transferOptionCode(kFormatNames, name, localize));
}

TransferInteraction CLVTransfer::interactionTransferFromName(const QString &name, bool localize)
{
    return TransferInteraction(transferOptionCode(kInteractionNames, name, localize));
}

// The names are localised on the first call and then kept, so a later language change does not
// show. Rows must be turned back into codes by name with localize on, not by position: row 1 is
// Page, 7323, not the second code.
const QStringList &CLVTransfer::referenceTransfers()
{
    // Screen, Page, Drawing.
    static const QStringList names = transferPopupNames(kReferenceNames, {7321, 7323, 7322});
    return names;
}

const QStringList &CLVTransfer::positionTransfers()
{
    // Row by row from the top left, the centre in the middle.
    static const QStringList names =
        transferPopupNames(kPositionNames, {7322, 7323, 7324, 7325, 7321, 7326, 7327, 7328, 7329});
    return names;
}

// Row 0 is Small Screen, while unknown text falls back to Medium Screen, so the fallback is not
// the first row.
const QStringList &CLVTransfer::sizeTransfers()
{
    // Small, Medium, Large Screen; Small, Medium, Large Drawing; As Drawn; Scaled.
    static const QStringList names = transferPopupNames(kSizeNames, {7022, 7021, 7023, 7024, 7025, 7026, 7028, 7027});
    return names;
}

const QStringList &CLVTransfer::formatTransfers()
{
    static const QStringList names = transferPopupNames(kFormatNames, {7221, 7222, 7223});
    return names;
}

// A code added to the family must be added to this order as well, or its name stays out of the
// list.
const QStringList &CLVTransfer::interactionTransfers()
{
    // Edit, Scale, Uniform Scale, Frozen.
    static const QStringList names = transferPopupNames(kInteractionNames, {7124, 7123, 7121, 7122});
    return names;
}

} // namespace velloran
