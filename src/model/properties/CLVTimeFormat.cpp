/*
 * Converts a time format to and from a property list, and its style and content codes to and from
 * names. Saving writes unlocalised names through the two name functions, and loading turns them
 * back with the two decoding functions, so a stored format reads the same in whatever language the
 * program runs. The localised forms of the same names fill the pop-up lists. Loading changes the
 * object in place and needs no fresh one, so what the dictionary lacks mostly keeps its earlier
 * value.
 */
#include "model/properties/CLVTimeFormat.h"

#include "foundation/LocalizedStrings.h"
#include "model/properties/SettingsText.h"

namespace velloran {

namespace {

// These keys are the stored form and are shared by saving and loading. Their uneven spacing and
// the spelling "Seperator" are part of it: a changed key would no longer find the value in
// settings already written.
constexpr char kTimeFormatIncludeTitleKey[] = "Include Title";
constexpr char kTimeFormatTimeAfterDateKey[] = "TimeAfterDate";
constexpr char kTimeFormatIncludeTimeKey[] = "IncludeTime";
constexpr char kTimeFormatIncludeDateKey[] = "IncludeDate";
constexpr char kTimeFormatPrefixKey[] = "Prefix";
constexpr char kTimeFormatSuffixKey[] = "Suffix";
constexpr char kTimeFormatIncludeGMTKey[] = "Include GMT";
constexpr char kTimeFormatTwelveHourKey[] = "Twelve Hour Clock";
constexpr char kTimeFormatTimeSeparatorKey[] = "Time Seperator";
constexpr char kTimeFormatUsedOnceKey[] = "Used Once";

// The codes that decoding tries, in this order. A code added to the enum needs an entry here as
// well as a case in the name function, or its stored name would decode to the fallback.
constexpr std::int32_t kTimeFormatTypeCodes[] = {kTimeFormatTypeLong, kTimeFormatTypeShort, kTimeFormatTypeNumber,
                                                  kTimeFormatTypeZeroNumber};
constexpr std::int32_t kTimeFormatIncludeCodes[] = {kTimeFormatIncludeDay,       kTimeFormatIncludeWeekday,
                                                     kTimeFormatIncludeMonth,     kTimeFormatIncludeYear,
                                                     kTimeFormatIncludeDayOfYear, kTimeFormatIncludeNone};

// Guards the accessors that take a field index. It has to run before the cast to std::size_t,
// which would turn -1 into a huge index.
bool timeFormatFieldInRange(int field)
{
    return field >= 0 && field < kTimeFormatFieldCount;
}

// Puts the number first, as in "0 Seperator", while the three-argument overload gives "Field 0
// Type". The two stored key shapes differ, so the overloads can't be swapped.
QString timeFormatFieldKey(int field, const char *what)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(what)).arg(field);
}

QString timeFormatFieldKey(const char *prefix, int field, const char *suffix)
{
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(prefix)).arg(field).arg(QString::fromLatin1(suffix));
}

// Leaves the flag alone when the key is missing, so an older or partial dictionary doesn't switch
// it off.
void timeFormatReadFlag(const PlistDictionary &dictionary, const char *key, bool &flag)
{
    if (dictionary.contains(settingsKey(key)))
        flag = settingsIsYes(dictionary.value(settingsKey(key)));
}

// An absent text writes no key at all, while an empty one is written as an empty string.
void timeFormatInsertText(PlistDictionary &dictionary, const QString &key, const std::optional<QString> &text)
{
    if (text)
        dictionary.insert(key, PlistValue::string(*text));
}

} // namespace

// Types and includes have no initialisers in the class, so they must be set here. In English the
// defaults write 5 March 2024, 14:05:09 as "Tuesday - Mar. 5, 2024  02:05:09 PM": long weekday,
// short month, plain day, full year, each followed by its separator. Prefix and suffix start as
// none.
CLVTimeFormat::CLVTimeFormat()
    : types_{kTimeFormatTypeLong, kTimeFormatTypeShort, kTimeFormatTypeNumber, kTimeFormatTypeLong},
      includes_{kTimeFormatIncludeWeekday, kTimeFormatIncludeMonth, kTimeFormatIncludeDay, kTimeFormatIncludeYear},
      separators_{QStringLiteral(" - "), QStringLiteral(". "), QStringLiteral(", "), QStringLiteral("  ")},
      seperatorTime_(QStringLiteral(":"))
{
}

std::int32_t CLVTimeFormat::typeTimeFormatForField(int field) const
{
    return timeFormatFieldInRange(field) ? types_[std::size_t(field)] : kTimeFormatTypeNumber;
}

// The index is checked but the code is not. An unknown type is kept as given, makes formatedTime
// skip the field, and has an empty name when saved.
void CLVTimeFormat::setTypeTimeFormat(std::int32_t type, int field)
{
    if (timeFormatFieldInRange(field))
        types_[std::size_t(field)] = type;
}

std::int32_t CLVTimeFormat::includeTimeFormatForField(int field) const
{
    return timeFormatFieldInRange(field) ? includes_[std::size_t(field)] : kTimeFormatIncludeNone;
}

void CLVTimeFormat::setIncludeTimeFormat(std::int32_t include, int field)
{
    if (timeFormatFieldInRange(field))
        includes_[std::size_t(field)] = include;
}

CLVTimeFormat::OptionalText CLVTimeFormat::seperatorTimeFormatForField(int field) const
{
    // Returns a copy, unlike the getters that return references, because an index out of range has
    // no stored text to refer to.
    return timeFormatFieldInRange(field) ? separators_[std::size_t(field)] : std::nullopt;
}

void CLVTimeFormat::setSeperatorTimeFormat(OptionalText separator, int field)
{
    if (timeFormatFieldInRange(field))
        separators_[std::size_t(field)] = std::move(separator);
}

// Flags, types and includes are written every time, so a saved format always has "Field 0 Type",
// the key by which loading recognises a complete one. Only the optional texts can be missing.
PlistDictionary CLVTimeFormat::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(settingsKey(kTimeFormatIncludeTitleKey), settingsYesNo(includeTitle_));
    dictionary.insert(settingsKey(kTimeFormatTimeAfterDateKey), settingsYesNo(timeAfterDate_));
    dictionary.insert(settingsKey(kTimeFormatIncludeTimeKey), settingsYesNo(includeTime_));
    dictionary.insert(settingsKey(kTimeFormatIncludeDateKey), settingsYesNo(includeDate_));
    timeFormatInsertText(dictionary, settingsKey(kTimeFormatPrefixKey), prefix_);
    // Names are taken with localize false, because loading decodes them with false too. A
    // localised name would fail to match and fall back to Number.
    for (int field = 0; field < kTimeFormatFieldCount; ++field)
        dictionary.insert(timeFormatFieldKey("Field", field, "Type"),
                          PlistValue::string(nameTypeTimeFormat(types_[std::size_t(field)], false)));
    for (int field = 0; field < kTimeFormatFieldCount; ++field)
        dictionary.insert(timeFormatFieldKey("Field", field, "Include"),
                          PlistValue::string(nameIncludeTimeFormat(includes_[std::size_t(field)], false)));
    for (int field = 0; field < kTimeFormatFieldCount; ++field)
        timeFormatInsertText(dictionary, timeFormatFieldKey(field, "Seperator"), separators_[std::size_t(field)]);
    timeFormatInsertText(dictionary, settingsKey(kTimeFormatSuffixKey), suffix_);
    dictionary.insert(settingsKey(kTimeFormatIncludeGMTKey), settingsYesNo(gmtDelta_));
    dictionary.insert(settingsKey(kTimeFormatTwelveHourKey), settingsYesNo(twelveHourClock_));
    timeFormatInsertText(dictionary, settingsKey(kTimeFormatTimeSeparatorKey), seperatorTime_);
    dictionary.insert(settingsKey(kTimeFormatUsedOnceKey), settingsYesNo(usedOnce_));
    return dictionary;
}

// Works as an overlay on the current values. A dictionary holding only "Field 2 Type" = "Short"
// changes types_[2] and nothing else, since without "Field 0 Type" even the missing separators
// stay.
void CLVTimeFormat::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    timeFormatReadFlag(propertyList, kTimeFormatIncludeTitleKey, includeTitle_);
    timeFormatReadFlag(propertyList, kTimeFormatTimeAfterDateKey, timeAfterDate_);
    timeFormatReadFlag(propertyList, kTimeFormatIncludeTimeKey, includeTime_);
    timeFormatReadFlag(propertyList, kTimeFormatIncludeDateKey, includeDate_);
    timeFormatReadFlag(propertyList, kTimeFormatIncludeGMTKey, gmtDelta_);
    timeFormatReadFlag(propertyList, kTimeFormatTwelveHourKey, twelveHourClock_);
    timeFormatReadFlag(propertyList, kTimeFormatUsedOnceKey, usedOnce_);
    // A missing prefix or suffix keeps the one already held, even in a complete dictionary; only
    // the separators follow the completeness rule.
    if (std::optional<QString> prefix = settingsText(propertyList, kTimeFormatPrefixKey))
        prefix_ = std::move(prefix);
    if (std::optional<QString> suffix = settingsText(propertyList, kTimeFormatSuffixKey))
        suffix_ = std::move(suffix);
    // A format written whole names its first field; then a separator it lacks was empty.
    const bool complete = propertyList.contains(timeFormatFieldKey("Field", 0, "Type"));
    // A separator saved as none leaves no key, so it comes back from a complete dictionary as an
    // empty text. formatedTime treats the two alike, but operator== does not.
    const auto readSeparator = [&](const QString &key, OptionalText &separator) {
        const PlistValue &value = propertyList.value(key);
        if (value.isString())
            separator = value.toString();
        else if (complete)
            separator = QString();
    };
    // Each field is read on its own, and a type or include that is not a string is passed over, so
    // one bad entry doesn't disturb the others.
    for (int field = 0; field < kTimeFormatFieldCount; ++field) {
        const PlistValue &type = propertyList.value(timeFormatFieldKey("Field", field, "Type"));
        if (type.isString())
            types_[std::size_t(field)] = typeTimeFormatFromName(type.toString(), false);
        const PlistValue &include = propertyList.value(timeFormatFieldKey("Field", field, "Include"));
        if (include.isString())
            includes_[std::size_t(field)] = includeTimeFormatFromName(include.toString(), false);
        readSeparator(timeFormatFieldKey(field, "Seperator"), separators_[std::size_t(field)]);
    }
    readSeparator(settingsKey(kTimeFormatTimeSeparatorKey), seperatorTime_);
}

// The unlocalised results are stored in property lists, so changing one of these words changes the
// stored form. The localised ones are for display and for decoding with localize true.
QString CLVTimeFormat::nameTypeTimeFormat(std::int32_t type, bool localize)
{
    switch (type) {
    case kTimeFormatTypeLong:
        return localize ? clvLocalizedString(QStringLiteral("Long")) : QStringLiteral("Long");
    case kTimeFormatTypeShort:
        return localize ? clvLocalizedString(QStringLiteral("Short")) : QStringLiteral("Short");
    case kTimeFormatTypeNumber:
        return localize ? clvLocalizedString(QStringLiteral("Number")) : QStringLiteral("Number");
    case kTimeFormatTypeZeroNumber:
        // Localised as "0-" in front of the localised "Number".
        return localize ? QStringLiteral("0-") + clvLocalizedString(QStringLiteral("Number"))
                        : QStringLiteral("0-Number");
    default:
        return {};
    }
}

QString CLVTimeFormat::nameIncludeTimeFormat(std::int32_t include, bool localize)
{
    // Stays null only on the default path, which returns before the conversion below.
    const char *name = nullptr;
    switch (include) {
    case kTimeFormatIncludeDay:
        name = "Day";
        break;
    case kTimeFormatIncludeWeekday:
        name = "Weekday";
        break;
    case kTimeFormatIncludeMonth:
        name = "Month";
        break;
    case kTimeFormatIncludeYear:
        name = "Year";
        break;
    case kTimeFormatIncludeDayOfYear:
        name = "Day of Year";
        break;
    case kTimeFormatIncludeNone:
        name = "None";
        break;
    default:
        return {};
    }
    return localize ? clvLocalizedString(QString::fromLatin1(name)) : QString::fromLatin1(name);
}

// Builds the name of each known code and compares the whole text, case included. localize must
// match the way the name was made. Should two localised names coincide, the code earlier in the
// table wins.
std::int32_t CLVTimeFormat::typeTimeFormatFromName(const QString &name, bool localize)
{
    for (std::int32_t type : kTimeFormatTypeCodes) {
        if (name == nameTypeTimeFormat(type, localize))
            return type;
    }
    // An empty or unknown name gives Number, the same answer typeTimeFormatForField gives for an
    // index out of range.
    return kTimeFormatTypeNumber;
}

std::int32_t CLVTimeFormat::includeTimeFormatFromName(const QString &name, bool localize)
{
    // None is not compared: every other name decodes to it.
    for (std::int32_t include : kTimeFormatIncludeCodes) {
        if (include != kTimeFormatIncludeNone && name == nameIncludeTimeFormat(include, localize))
            return include;
    }
    return kTimeFormatIncludeNone;
}

const QStringList &CLVTimeFormat::typeTimeFormats()
{
    // Built on the first call and kept, so the names stay in the language in force then. The order
    // is not that of the codes: position 0 is Short, although Long has the lowest code. A chosen
    // entry has to be decoded by its text, not by adding its position to a code.
    static const QStringList names{nameTypeTimeFormat(kTimeFormatTypeShort, true),
                                   nameTypeTimeFormat(kTimeFormatTypeLong, true),
                                   nameTypeTimeFormat(kTimeFormatTypeNumber, true),
                                   nameTypeTimeFormat(kTimeFormatTypeZeroNumber, true)};
    return names;
}

const QStringList &CLVTimeFormat::includeTimeFormats()
{
    // Day of Year comes second here but fifth among the codes, so these entries too need decoding
    // by name.
    static const QStringList names{
        nameIncludeTimeFormat(kTimeFormatIncludeDay, true),   nameIncludeTimeFormat(kTimeFormatIncludeDayOfYear, true),
        nameIncludeTimeFormat(kTimeFormatIncludeWeekday, true), nameIncludeTimeFormat(kTimeFormatIncludeMonth, true),
        nameIncludeTimeFormat(kTimeFormatIncludeYear, true),  nameIncludeTimeFormat(kTimeFormatIncludeNone, true)};
    return names;
}

} // namespace velloran
