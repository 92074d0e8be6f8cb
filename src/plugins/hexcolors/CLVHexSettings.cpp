/*
 * Holds the colour page's choices and turns them into a property list and back, storing coded
 * values by name. Small tables pair codes with their texts and serve both directions; the static
 * name functions are thin lookups in them. Loading changes the current object key by key: an entry
 * that is absent or not of the expected type leaves its setting, while the snippets are replaced
 * on each load. The snippet list may stay empty until a load, codeSnippetNames() or
 * takeBuiltInSnippetsWhenNone() fills it, and codeSnippet() covers that case with its own
 * fallback.
 */
#include "plugins/hexcolors/CLVHexSettings.h"

#include "attributes/SupportedColorSpaceNames.h"

#include <algorithm>
#include <array>

namespace velloran {

namespace {

constexpr char kYes[] = "YES";
constexpr char kNo[] = "NO";

// Two parallel arrays: a code belongs to the name at the same position, so an entry must be added
// or moved in both. Too few initialisers still compile and leave zero codes or null names at the
// end.
template <typename Code, std::size_t N>
struct NamedCodes {
    std::array<Code, N> codes;
    std::array<const char *, N> names;

    // A code outside the table gives a null string, not a default name.
    [[nodiscard]] QString name(Code code) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (codes[i] == code)
                return QString::fromLatin1(names[i]);
        }
        return {};
    }
    // The match is exact and case-sensitive: "hex" does not find "Hex" and gives the fallback.
    [[nodiscard]] Code code(const QString &name, Code fallback) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (name == QLatin1String(names[i]))
                return codes[i];
        }
        return fallback;
    }
    [[nodiscard]] QStringList allNames() const
    {
        QStringList list;
        for (const char *name : names)
            list << QString::fromLatin1(name);
        return list;
    }
};

constexpr NamedCodes<HexComponentDisplay, 4> kComponentDisplays{
    {HexComponentDisplay::Hex, HexComponentDisplay::Integer, HexComponentDisplay::Fraction,
     HexComponentDisplay::CodeSnippet},
    {"Hex", "Integer", "Fraction", "Code Snippet"}};
constexpr NamedCodes<HexEntryForm, 2> kEntryForms{{HexEntryForm::Uppercase, HexEntryForm::Lowercase},
                                                  {"Uppercase", "Lowercase"}};
constexpr NamedCodes<HexCodeDragType, 4> kDragTypes{
    {HexCodeDragType::Color, HexCodeDragType::HexCode, HexCodeDragType::RgbCss, HexCodeDragType::CodeSnippet},
    {"Color", "Hex Code", "RGB (CSS)", "Code Snippet"}};

// Position plus 2 is the HexManagedColorSpace code, so Display P3 at position 1 is code 3. The
// conversions to and from display names both count on this order.
constexpr std::array<CLVSupportedColorSpace, 4> kManagedSpaces = {
    CLVSupportedColorSpace::GenericRGB, CLVSupportedColorSpace::DisplayP3, CLVSupportedColorSpace::AdobeRGB1998,
    CLVSupportedColorSpace::SRGB};

QString stringOf(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(QString::fromLatin1(key));
    return value.isString() ? value.toString() : QString();
}

// Decides on loading whether a setting is touched at all: a number or boolean under the key counts
// as absent, stored text counts as present even when it is empty.
bool hasString(const PlistDictionary &dictionary, const char *key)
{
    return dictionary.value(QString::fromLatin1(key)).isString();
}

// Flags are written as text because loading accepts only strings for them. It takes the exact
// "YES" as true, so "yes" or "1" reads as false.
PlistValue yesNo(bool flag) { return PlistValue::string(QLatin1String(flag ? kYes : kNo)); }

// The stored ring count held to the counts the page's buttons keep; none for text without a
// number.
std::optional<std::uint64_t> storedRingCount(const QString &text)
{
    bool ok = false;
    // A number too large for long long fails here too and gives none, not the upper limit.
    // Otherwise "2" becomes 4, " 9 " stays 9 and "40" becomes 17.
    const long long value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Compared while still signed: cast first, -1 would become a huge unsigned number and end at
    // 17 instead of 4.
    if (value < static_cast<long long>(kFewestColorCubeRings))
        return kFewestColorCubeRings;
    return std::min<std::uint64_t>(std::uint64_t(value), kMostColorCubeRings);
}

} // namespace

// The snippets and the chosen snippet name start empty; the other settings have usable values at
// once.
CLVHexSettings::CLVHexSettings()
    : hexColorList_(QLatin1String(kCSSKeywordHexColorListName)),
      activeColorLists_{QLatin1String(kBrowserSafeColorListName), QLatin1String(kCSSKeywordHexColorListName),
                        QLatin1String(kSVGKeywordColorListName)}
{
}

QString CLVHexSettings::nameComponentDisplay(HexComponentDisplay display) { return kComponentDisplays.name(display); }
HexComponentDisplay CLVHexSettings::componentDisplayFromName(const QString &name)
{
    return kComponentDisplays.code(name, HexComponentDisplay::Hex);
}
const QStringList &CLVHexSettings::componentDisplayNames()
{
    // Built on the first call and kept for the life of the program, so returning a reference is
    // sound.
    static const QStringList names = kComponentDisplays.allNames();
    return names;
}
QString CLVHexSettings::nameEntryForm(HexEntryForm form) { return kEntryForms.name(form); }
HexEntryForm CLVHexSettings::entryFormFromName(const QString &name)
{
    return kEntryForms.code(name, HexEntryForm::Uppercase);
}
const QStringList &CLVHexSettings::entryFormNames()
{
    static const QStringList names = kEntryForms.allNames();
    return names;
}
QString CLVHexSettings::nameCodeDragType(HexCodeDragType type) { return kDragTypes.name(type); }
HexCodeDragType CLVHexSettings::codeDragTypeFromName(const QString &name)
{
    return kDragTypes.code(name, HexCodeDragType::HexCode);
}
const QStringList &CLVHexSettings::codeDragTypeNames()
{
    static const QStringList names = kDragTypes.allNames();
    return names;
}

// When snippets are held nothing changes, not even a chosen name that matches none of them.
// Otherwise the name is overwritten too, so that it fits the new list.
void CLVHexSettings::takeBuiltInSnippetsWhenNone()
{
    if (!codeSnippets_.empty())
        return;
    codeSnippets_ = CLVCodeSnippet::buildDefaultCodeSnippets();
    if (!codeSnippets_.empty())
        codeSnippetName_ = codeSnippets_.front()->nameSnippet();
}

// Not const, since it may fill the list. Unlike takeBuiltInSnippetsWhenNone() it leaves the chosen
// name alone, so codeSnippet() may still find no match afterwards.
QStringList CLVHexSettings::codeSnippetNames()
{
    if (codeSnippets_.empty())
        codeSnippets_ = CLVCodeSnippet::buildDefaultCodeSnippets();
    QStringList names;
    for (const std::shared_ptr<const CLVCodeSnippet> &snippet : codeSnippets_)
        names << snippet->nameSnippet();
    return names;
}

std::shared_ptr<const CLVCodeSnippet> CLVHexSettings::codeSnippet() const
{
    for (const std::shared_ptr<const CLVCodeSnippet> &snippet : codeSnippets_) {
        if (snippet->nameSnippet() == codeSnippetName_)
            return snippet;
    }
    // Reached with an empty list or a name that no held snippet bears. The built-in snippet is
    // returned without being stored in the settings; the result is null when there are no built-in
    // ones, so callers must test it.
    const CodeSnippetList &builtIn = CLVCodeSnippet::buildDefaultCodeSnippets();
    return builtIn.empty() ? nullptr : builtIn.front();
}

PlistDictionary CLVHexSettings::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // Leaving out the default works because a newly constructed object already has Display P3.
    // Loading such a dictionary into an object set to another space keeps that other space.
    if (managedColorSpace_ != HexManagedColorSpace::DisplayP3) {
        const QString name = displayNameFromManagedComponentColorSpace(managedColorSpace_);
        if (!name.isEmpty())
            dictionary.insert(QLatin1String(kHexSettingsManagedColorSpaceKey), PlistValue::string(name));
    }
    dictionary.insert(QLatin1String(kHexSettingsComponentDisplayKey),
                      PlistValue::string(nameComponentDisplay(componentDisplay_)));
    // An empty name is not written, so that loading picks the first snippet's name; written out,
    // it would be read back as the chosen name.
    if (!codeSnippetName_.isEmpty())
        dictionary.insert(QLatin1String(kHexSettingsCodeSnippetNameKey), PlistValue::string(codeSnippetName_));
    dictionary.insert(QLatin1String(kHexSettingsCodeDragTypeKey), PlistValue::string(nameCodeDragType(codeDragType_)));
    dictionary.insert(QLatin1String(kHexSettingsPickViewModeKey), PlistValue::string(stringFromPickViewMode(pickViewMode_)));
    PlistArray lists;
    for (const QString &name : activeColorLists_)
        lists.append(PlistValue::string(name));
    dictionary.insert(QLatin1String(kHexSettingsAddedColorListsKey), lists);
    dictionary.insert(QLatin1String(kHexSettingsHexColorListKey), PlistValue::string(hexColorList_));
    dictionary.insert(QLatin1String(kHexSettingsEntryFormKey), PlistValue::string(nameEntryForm(entryForm_)));
    // Stored as text, the form storedRingCount() reads. The count is written unchecked and limited
    // on loading: 20 is saved as "20" and comes back as 17.
    dictionary.insert(QLatin1String(kHexSettingsColorCubeRingsKey),
                      PlistValue::string(QString::number(nColorCubeRings_)));
    dictionary.insert(QLatin1String(kHexSettingsUsePoundSignKey), yesNo(usePoundSign_));
    dictionary.insert(QLatin1String(kHexSettingsCreateColorListsKey), yesNo(createColorLists_));
    // With no key, loading takes the built-in snippets, so an empty list does not come back empty
    // as long as there are any.
    if (!codeSnippets_.empty()) {
        PlistArray snippets;
        for (const std::shared_ptr<const CLVCodeSnippet> &snippet : codeSnippets_)
            snippets.append(snippet->propertyListRepresentation());
        dictionary.insert(QLatin1String(kHexSettingsCodeSnippetsKey), snippets);
    }
    return dictionary;
}

void CLVHexSettings::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    if (hasString(dictionary, kHexSettingsManagedColorSpaceKey))
        managedColorSpace_ = supportedColorSpaceFromDisplayName(stringOf(dictionary, kHexSettingsManagedColorSpaceKey));
    if (hasString(dictionary, kHexSettingsComponentDisplayKey))
        componentDisplay_ = componentDisplayFromName(stringOf(dictionary, kHexSettingsComponentDisplayKey));

    // Cleared before the key is examined, so snippets held earlier do not outlast a load.
    codeSnippets_.clear();
    const PlistValue &snippets = dictionary.value(QString::fromLatin1(kHexSettingsCodeSnippetsKey));
    // All or nothing: a single entry that is not a dictionary discards the whole stored list in
    // favour of the built-in snippets, as does an empty array.
    const bool allDictionaries = snippets.isArray() && !snippets.toArray().isEmpty()
        && std::all_of(snippets.toArray().begin(), snippets.toArray().end(),
                       [](const PlistValue &value) { return value.isDictionary(); });
    if (allDictionaries) {
        for (const PlistValue &value : snippets.toArray()) {
            if (Index(codeSnippets_.size()) >= kHexSettingsLongestList)
                break;
            auto snippet = std::make_shared<CLVCodeSnippet>();
            snippet->loadPropertyListRepresentation(value.toDictionary());
            codeSnippets_.push_back(std::move(snippet));
        }
    } else {
        codeSnippets_ = CLVCodeSnippet::buildDefaultCodeSnippets();
    }
    // Must follow the snippet loading, since without a stored name the first snippet just loaded
    // gives it. A stored name is not checked against the list; codeSnippet() deals with one that
    // matches nothing.
    if (hasString(dictionary, kHexSettingsCodeSnippetNameKey))
        codeSnippetName_ = stringOf(dictionary, kHexSettingsCodeSnippetNameKey);
    else if (!codeSnippets_.empty())
        codeSnippetName_ = codeSnippets_.front()->nameSnippet();

    if (hasString(dictionary, kHexSettingsCodeDragTypeKey))
        codeDragType_ = codeDragTypeFromName(stringOf(dictionary, kHexSettingsCodeDragTypeKey));
    if (hasString(dictionary, kHexSettingsCreateColorListsKey))
        createColorLists_ = stringOf(dictionary, kHexSettingsCreateColorListsKey) == QLatin1String(kYes);
    if (hasString(dictionary, kHexSettingsPickViewModeKey))
        pickViewMode_ = pickViewModeFromString(stringOf(dictionary, kHexSettingsPickViewModeKey));
    if (const PlistValue &lists = dictionary.value(QString::fromLatin1(kHexSettingsAddedColorListsKey)); lists.isArray()) {
        // Cleared only once an array is found, so an empty array empties the list while a missing
        // one keeps it. Entries that are empty or not text are skipped, and those past the 256th
        // kept name are dropped.
        activeColorLists_.clear();
        for (const PlistValue &name : lists.toArray()) {
            if (name.isString() && !name.toString().isEmpty() && activeColorLists_.size() < kHexSettingsLongestList)
                activeColorLists_ << name.toString();
        }
    }
    // Taken as it stands, even if it is none of the three built-in list names.
    if (hasString(dictionary, kHexSettingsHexColorListKey))
        hexColorList_ = stringOf(dictionary, kHexSettingsHexColorListKey);
    if (hasString(dictionary, kHexSettingsEntryFormKey))
        entryForm_ = entryFormFromName(stringOf(dictionary, kHexSettingsEntryFormKey));
    if (hasString(dictionary, kHexSettingsUsePoundSignKey))
        usePoundSign_ = stringOf(dictionary, kHexSettingsUsePoundSignKey) == QLatin1String(kYes);
    if (hasString(dictionary, kHexSettingsColorCubeRingsKey)) {
        // Text without a readable number leaves the current count.
        if (const std::optional<std::uint64_t> rings = storedRingCount(stringOf(dictionary, kHexSettingsColorCubeRingsKey)))
            nColorCubeRings_ = *rings;
    }
}

QString stringFromPickViewMode(HexPickViewMode mode)
{
    switch (mode) {
    case HexPickViewMode::Wheel: return QStringLiteral("Wheel");
    case HexPickViewMode::Palette: return QStringLiteral("Palette");
    // Shares the final return with values outside the enumeration, which a cast can produce.
    case HexPickViewMode::Slider: break;
    }
    return QStringLiteral("Slider");
}

HexPickViewMode pickViewModeFromString(const QString &name)
{
    if (name == u"Wheel")
        return HexPickViewMode::Wheel;
    if (name == u"Palette")
        return HexPickViewMode::Palette;
    return HexPickViewMode::Slider;
}

QString nameFromHexColorList(HexColorListToken token)
{
    switch (token) {
    case HexColorListToken::BrowserSafe: return QLatin1String(kBrowserSafeColorListName);
    case HexColorListToken::CSSKeyword:
    // Two tokens share this name, so the way back through hexColorListFromString() gives 13 for
    // both 13 and 15.
    case HexColorListToken::CSSKeywordAgain: return QLatin1String(kCSSKeywordHexColorListName);
    case HexColorListToken::SVGKeyword: return QLatin1String(kSVGKeywordColorListName);
    }
    return {};
}

HexColorListToken hexColorListFromString(const QString &name)
{
    if (name == QLatin1String(kBrowserSafeColorListName))
        return HexColorListToken::BrowserSafe;
    if (name == QLatin1String(kSVGKeywordColorListName))
        return HexColorListToken::SVGKeyword;
    return HexColorListToken::CSSKeyword;
}

const QStringList &allHexColorListNames()
{
    static const QStringList names{QLatin1String(kBrowserSafeColorListName), QLatin1String(kCSSKeywordHexColorListName),
                                   QLatin1String(kSVGKeywordColorListName)};
    return names;
}

const QStringList &allManagedComponentColorSpaceDisplayNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (CLVSupportedColorSpace space : kManagedSpaces)
            list << supportedColorSpaceDisplayName(space);
        return list;
    }();
    return names;
}

// Codes 2 to 5 become list positions 0 to 3: code 5 reads position 3, sRGB. Both checks must come
// before at(), which requires a valid position.
QString displayNameFromManagedComponentColorSpace(HexManagedColorSpace space)
{
    const int code = static_cast<int>(space);
    if (code == 0 || code == 1)
        return QStringLiteral("???");
    if (code < 2 || code > 5)
        return {};
    return allManagedComponentColorSpaceDisplayNames().at(code - 2);
}

// The inverse shift: position 0 gives code 2. A missing name gives -1 and must be caught before 2
// is added, or it would turn into code 1.
HexManagedColorSpace supportedColorSpaceFromDisplayName(const QString &name)
{
    const qsizetype index = allManagedComponentColorSpaceDisplayNames().indexOf(name);
    return index < 0 ? HexManagedColorSpace::DisplayP3 : static_cast<HexManagedColorSpace>(index + 2);
}

} // namespace velloran
