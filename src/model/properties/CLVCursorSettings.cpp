/*
 * Converts cursor settings to and from a property list, and pointer and position numbers to and
 * from names. Two name tables serve both purposes: stored text uses the names as they stand, while
 * the name lists pass them through localisation. Loading changes only the fields whose key is
 * present, so loading into a new object leaves factory values wherever a key is absent.
 */
#include "model/properties/CLVCursorSettings.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/LocalizedStrings.h"
#include "model/properties/SettingsText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// These keys are the stored format, shared by writing and loading; renaming one makes settings
// stored earlier lose that field.
constexpr char kReadOutPositionKey[] = "ReadOutPosition";
constexpr char kExtendedCursorCursorKey[] = "ExtendedCursorCursor";
constexpr char kPrimaryColorKey[] = "PrimaryExtendedCursorColor";
constexpr char kPrimaryDashedKey[] = "PrimaryDashed";
constexpr char kPrimaryWidthKey[] = "PrimaryWidth";
constexpr char kSecondaryColorKey[] = "SecondaryExtendedCursorColor";
constexpr char kSecondaryDashedKey[] = "SecondaryDashed";
constexpr char kSecondaryWidthKey[] = "SecondaryWidth";
constexpr char kReadOutsKey[] = "ReadOuts";
constexpr char kReadOutsOnlyWithRulerKey[] = "ReadOutsOnlyWithRuler";
constexpr char kSystemAccentTextCursorKey[] = "SystemAccentTextCursor";
constexpr char kTextCursorColorKey[] = "TextCursorColor";
constexpr char kDrawContrastKey[] = "DrawContrast";
constexpr char kContrastColorKey[] = "ContrastColor";
constexpr char kReadOutTextColorKey[] = "ReadOutTextColor";
constexpr char kReadOutBackgroundColorKey[] = "ReadOutBackgroundColor";

// The index of a name is its ExtendedCursorPointer value, and the text itself is what gets stored,
// so neither order nor spelling can change without altering how stored settings read.
constexpr std::array<const char *, 5> kPointerNames{"Default Arrow", "Reticle", "Circle", "Square", "Cross"};
// Indexed by ReadOutPosition value, under the same rule as the pointer names.
constexpr std::array<const char *, 5> kPositionNames{"Along Edge", "Top Left", "Top Right", "Bottom Right", "Bottom Left"};

QString cursorSettingsName(const std::array<const char *, 5> &names, std::int32_t value, bool localize)
{
    // The range is checked before the cast to std::size_t, which would turn a negative value into
    // a huge index.
    if (value < 0 || value >= std::int32_t(names.size()))
        return QString::fromLatin1(names[0]);
    const QString name = QString::fromLatin1(names[std::size_t(value)]);
    return localize ? clvLocalizedString(name) : name;
}

std::int32_t cursorSettingsValue(const std::array<const char *, 5> &names, const QString &name, bool localize)
{
    for (std::int32_t value = 0; value < std::int32_t(names.size()); ++value) {
        // Candidates are made by cursorSettingsName with the same flag, so a localised name is
        // found only when localize is true. The match is exact: "Square" gives 3 in the pointer
        // table, "square" gives 0.
        if (cursorSettingsName(names, value, localize) == name)
            return value;
    }
    return 0;
}

} // namespace

Color CLVCursorSettings::returnTextCursorColor(const Color &accentColor) const
{
    if (systemAccentTextCursor)
        return accentColor;
    return textCursorColor.value_or(Color::srgb(0, 0, 0, 1));
}

PlistDictionary CLVCursorSettings::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    const auto colour = [&dictionary](const char *key, const std::optional<Color> &color) {
        // An unset colour yields no dictionary and its key is skipped. Loading the result into a
        // new object therefore brings back the factory colour rather than an unset one.
        if (std::optional<PlistDictionary> written = propertyListFromColor(color))
            dictionary.insert(settingsKey(key), std::move(*written));
    };
    // Names are written unlocalised so that the settings read the same under another language. A
    // number outside the table is written as the first name and comes back as 0.
    dictionary.insert(settingsKey(kReadOutPositionKey), PlistValue::string(nameFromReadOutPosition(readOutPosition, false)));
    dictionary.insert(settingsKey(kExtendedCursorCursorKey),
                      PlistValue::string(nameFromExtendedCursorCursor(extendedCursorCursor, false)));
    colour(kPrimaryColorKey, primaryExtendedCursorColor);
    dictionary.insert(settingsKey(kPrimaryDashedKey), settingsYesNo(primaryDashed));
    dictionary.insert(settingsKey(kPrimaryWidthKey), settingsNumber(primaryWidth));
    colour(kSecondaryColorKey, secondaryExtendedCursorColor);
    dictionary.insert(settingsKey(kSecondaryDashedKey), settingsYesNo(secondaryDashed));
    dictionary.insert(settingsKey(kSecondaryWidthKey), settingsNumber(secondaryWidth));
    dictionary.insert(settingsKey(kReadOutsKey), settingsYesNo(readOuts));
    dictionary.insert(settingsKey(kReadOutsOnlyWithRulerKey), settingsYesNo(readOutsOnlyWithRuler));
    dictionary.insert(settingsKey(kSystemAccentTextCursorKey), settingsYesNo(systemAccentTextCursor));
    colour(kTextCursorColorKey, textCursorColor);
    dictionary.insert(settingsKey(kDrawContrastKey), settingsYesNo(drawContrast));
    colour(kContrastColorKey, contrastColor);
    colour(kReadOutTextColorKey, readOutTextColor);
    colour(kReadOutBackgroundColorKey, readOutBackgroundColor);
    return dictionary;
}

void CLVCursorSettings::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Tells an absent key, which leaves the field alone, from one that is present but unreadable,
    // which still changes it.
    const auto present = [&propertyList](const char *key) { return propertyList.contains(settingsKey(key)); };
    const auto flag = [&](const char *key, bool &field) {
        if (present(key))
            field = settingsIsYes(propertyList.value(settingsKey(key)));
    };
    const auto width = [&](const char *key, double &field, double factory) {
        if (present(key))
            field = settingsDoubleInRange(propertyList, key, kLowestWidth, kHighestWidth, factory);
    };
    const auto colour = [&](const char *key, std::optional<Color> &field) {
        // Assigns even when the reader gives no colour, so an unreadable entry clears the field
        // instead of keeping the former colour.
        if (present(key))
            field = colorFromPropertyList(propertyList.value(settingsKey(key)));
    };
    // Looked up with localize false, to match what propertyListRepresentation writes.
    if (present(kReadOutPositionKey))
        readOutPosition = readOutPositionFromName(settingsText(propertyList, kReadOutPositionKey).value_or(QString()), false);
    if (present(kExtendedCursorCursorKey))
        extendedCursorCursor
            = extendedCursorCursorFromName(settingsText(propertyList, kExtendedCursorCursorKey).value_or(QString()), false);
    colour(kPrimaryColorKey, primaryExtendedCursorColor);
    flag(kPrimaryDashedKey, primaryDashed);
    width(kPrimaryWidthKey, primaryWidth, kFactoryPrimaryWidth);
    colour(kSecondaryColorKey, secondaryExtendedCursorColor);
    flag(kSecondaryDashedKey, secondaryDashed);
    width(kSecondaryWidthKey, secondaryWidth, kFactorySecondaryWidth);
    flag(kReadOutsKey, readOuts);
    flag(kReadOutsOnlyWithRulerKey, readOutsOnlyWithRuler);
    flag(kSystemAccentTextCursorKey, systemAccentTextCursor);
    colour(kTextCursorColorKey, textCursorColor);
    flag(kDrawContrastKey, drawContrast);
    colour(kContrastColorKey, contrastColor);
    colour(kReadOutTextColorKey, readOutTextColor);
    colour(kReadOutBackgroundColorKey, readOutBackgroundColor);
}

PlistDictionary CLVCursorSettings::factoryCursorSettingsProperties()
{
    // The field initialisers are the one source of the factory values. The result lacks the user's
    // mark, so userModifiedCursorSettingsProperties answers false for it.
    return CLVCursorSettings().propertyListRepresentation();
}

bool CLVCursorSettings::userModifiedCursorSettingsProperties(const std::optional<PlistDictionary> &properties)
{
    // Only the presence of the key counts; its value is not read.
    return properties && properties->contains(settingsKey(kUseCursorSettingsKey));
}

double CLVCursorSettings::allowedWidth(double width)
{
    // Finiteness is tested first because std::clamp would pass a NaN through. So 7 becomes 5 and
    // 0.02 becomes 0.1, but infinity becomes 0.1 and not 5.
    return std::isfinite(width) ? std::clamp(width, kLowestWidth, kHighestWidth) : kLowestWidth;
}

QString CLVCursorSettings::nameFromExtendedCursorCursor(std::int32_t value, bool localize)
{
    return cursorSettingsName(kPointerNames, value, localize);
}

std::int32_t CLVCursorSettings::extendedCursorCursorFromName(const QString &name, bool localize)
{
    return cursorSettingsValue(kPointerNames, name, localize);
}

// Made once, on the first call, and kept: the names stay in the language in force at that moment.
// Position in the list equals the pointer value, so an index can be used as a value directly.
const QStringList &CLVCursorSettings::allExtendedCursorCursorNames()
{
    static const QStringList names = [] {
        QStringList made;
        for (std::int32_t value = 0; value < std::int32_t(kPointerNames.size()); ++value)
            made.append(cursorSettingsName(kPointerNames, value, true));
        return made;
    }();
    return names;
}

QString CLVCursorSettings::nameFromReadOutPosition(std::int32_t value, bool localize)
{
    return cursorSettingsName(kPositionNames, value, localize);
}

std::int32_t CLVCursorSettings::readOutPositionFromName(const QString &name, bool localize)
{
    return cursorSettingsValue(kPositionNames, name, localize);
}

// Built once like the pointer names, with each index equal to its ReadOutPosition value.
const QStringList &CLVCursorSettings::allReadOutPositionNames()
{
    static const QStringList names = [] {
        QStringList made;
        for (std::int32_t value = 0; value < std::int32_t(kPositionNames.size()); ++value)
            made.append(cursorSettingsName(kPositionNames, value, true));
        return made;
    }();
    return names;
}

} // namespace velloran
