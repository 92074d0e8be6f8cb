/*
 * Checks the text a CLVTimeFormat makes from a date and time, and how its settings travel through
 * a property list. Each test starts from a factory format, changes some settings and compares
 * complete strings or complete formats, so spaces and untouched settings count too. The rendering
 * tests go through stampDate and stampText, which share one zone and so keep the hour as it was
 * given. The remaining tests need no date: they cover bad field indexes, missing keys and unknown
 * names.
 */
#include "model/properties/CLVTimeFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// English names and a fixed zone one hour east of UTC, whatever the machine's.
const QLocale kStampLocale(QLocale::English, QLocale::UnitedStates);
// The offset is in seconds: 3600 is one hour, which the offset row below expects as "+0100".
const QTimeZone kStampZone(3600);

QDateTime stampDate(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), kStampZone);
}

QString stampText(const CLVTimeFormat &format, const QDateTime &date)
{
    return format.formatedTime(date, kStampZone, kStampLocale);
}

TEST(TimeFormat, FactoryFormatInBothOrders)
{
    CLVTimeFormat format;
    const QDateTime date = stampDate(2026, 12, 15, 13, 5, 9);
    // Hour 13 reads as 01 PM. The date part ends in two spaces of its own, which form the gap
    // before the time. With the time first, the same two spaces stay at the end of the text and
    // another two separate the time from the date.
    EXPECT_EQ(stampText(format, date), QStringLiteral("Tuesday - Dec. 15, 2026  01:05:09 PM"));
    format.setTimeAfterDate(false);
    EXPECT_EQ(stampText(format, date), QStringLiteral("01:05:09 PM  Tuesday - Dec. 15, 2026  "));
}

TEST(TimeFormat, FieldsAndClock)
{
    struct Row {
        const char *name;
        QDateTime date;
        std::function<void(CLVTimeFormat &)> set;
        const char *expected;
    };
    const auto dateOnly = [](CLVTimeFormat &f) { f.setIncludeTime(false); };
    const auto timeOnly = [](CLVTimeFormat &f) { f.setIncludeDate(false); };
    // Builds a setup that leaves field 0 as the only one to write anything. The separators have to
    // be cleared as well, or they would show up in the expected text.
    const auto oneField = [](std::int32_t include, std::int32_t type) {
        return [include, type](CLVTimeFormat &f) {
            f.setIncludeTime(false);
            for (int field = 0; field < kTimeFormatFieldCount; ++field)
                f.setSeperatorTimeFormat(std::nullopt, field);
            f.setIncludeTimeFormat(include, 0);
            f.setTypeTimeFormat(type, 0);
            for (int field = 1; field < kTimeFormatFieldCount; ++field)
                f.setTypeTimeFormat(8800, field); // no style: the field writes nothing
        };
    };
    // Some of the results in numbers: 5 January is day 5, padded to three digits as "005" or put
    // in brackets as "[5]". The year 2007 is cut to its last two digits, giving "07" with padding
    // and "7" without. On the twelve-hour clock both 0 and 12 read as 12, and only AM or PM tells
    // them apart. The 24-hour clock drops that mark, so 13:05:09 with an empty separator is "13 05
    // 09".
    const Row rows[] = {
        {"May is its own short name: a space follows", stampDate(2026, 5, 1, 9, 0, 0), dateOnly,
         "Friday - May 1, 2026  "},
        {"hour 0 reads 12 AM", stampDate(2026, 5, 1, 0, 7, 8), timeOnly, "12:07:08 AM"},
        {"hour 12 reads 12 PM", stampDate(2026, 5, 1, 12, 7, 8), timeOnly, "12:07:08 PM"},
        {"empty time separator joins with spaces", stampDate(2026, 5, 1, 13, 5, 9),
         [](CLVTimeFormat &f) {
             f.setIncludeDate(false);
             f.setTwelveHourClock(false);
             f.setSeperatorTime(QString());
         },
         "13 05 09"},
        {"offset from UTC", stampDate(2026, 5, 1, 13, 5, 9),
         [](CLVTimeFormat &f) {
             f.setIncludeDate(false);
             f.setGMTDelta(true);
         },
         "01:05:09 PM +0100"},
        {"day of year 0-Number", stampDate(2026, 1, 5, 0, 0, 0),
         oneField(kTimeFormatIncludeDayOfYear, kTimeFormatTypeZeroNumber), "005"},
        {"day of year Long", stampDate(2026, 1, 5, 0, 0, 0), oneField(kTimeFormatIncludeDayOfYear, kTimeFormatTypeLong),
         "[5]"},
        {"year 0-Number", stampDate(2007, 3, 3, 0, 0, 0), oneField(kTimeFormatIncludeYear, kTimeFormatTypeZeroNumber),
         "07"},
        {"year Number", stampDate(2007, 3, 3, 0, 0, 0), oneField(kTimeFormatIncludeYear, kTimeFormatTypeNumber), "7"},
        {"weekday Number counts Sunday as 1", stampDate(2026, 12, 13, 0, 0, 0),
         oneField(kTimeFormatIncludeWeekday, kTimeFormatTypeNumber), "(1)"},
        {"prefix and suffix", stampDate(2026, 5, 1, 13, 5, 9),
         [](CLVTimeFormat &f) {
             f.setIncludeDate(false);
             f.setPrefixTimeFormat(QStringLiteral("<"));
             f.setSuffixTimeFormat(QStringLiteral(">"));
         },
         "<01:05:09 PM>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVTimeFormat format;
        row.set(format);
        EXPECT_EQ(stampText(format, row.date), QString::fromUtf8(row.expected));
    }
}

// An index outside the fields is tolerated at both ends, here 4 and -1. Getters answer with a
// fallback: the Number type, no include, no separator. Setters change nothing, which the
// comparison with a fresh format at the end confirms.
TEST(TimeFormat, FieldIndexOutOfRange)
{
    CLVTimeFormat format;
    EXPECT_EQ(format.typeTimeFormatForField(4), kTimeFormatTypeNumber);
    EXPECT_EQ(format.includeTimeFormatForField(4), kTimeFormatIncludeNone);
    EXPECT_FALSE(format.seperatorTimeFormatForField(4));
    format.setTypeTimeFormat(kTimeFormatTypeShort, 4);
    format.setSeperatorTimeFormat(QStringLiteral("x"), -1);
    EXPECT_EQ(format, CLVTimeFormat());
}

TEST(TimeFormat, PropertyList)
{
    CLVTimeFormat format;
    format.setPrefixTimeFormat(QStringLiteral("at "));
    format.setTypeTimeFormat(kTimeFormatTypeZeroNumber, 2);
    format.setIncludeTimeFormat(kTimeFormatIncludeDayOfYear, 3);
    // No separator and an empty separator are different states: the first writes no key, as the
    // check for "Seperator 1" shows.
    format.setSeperatorTimeFormat(std::nullopt, 1);
    format.setTimeFormatUsedOnce(true);
    const PlistDictionary written = format.propertyListRepresentation();
    EXPECT_EQ(written.value(u"Field 2 Type").toString(), QStringLiteral("0-Number"));
    EXPECT_EQ(written.value(u"Field 3 Include").toString(), QStringLiteral("Day of Year"));
    EXPECT_EQ(written.value(u"Seperator 0").toString(), QStringLiteral(" - "));
    EXPECT_FALSE(written.contains(u"Seperator 1"));
    EXPECT_EQ(written.value(u"Time Seperator").toString(), QStringLiteral(":"));
    EXPECT_EQ(written.value(u"Used Once").toString(), QStringLiteral("YES"));

    // A complete dictionary: the separator it lacks was empty.
    CLVTimeFormat read;
    read.loadPropertyListRepresentation(written);
    // The absent key was read back as an empty string, so the original has to be changed from no
    // separator to an empty one before the two formats can be equal.
    format.setSeperatorTimeFormat(QString(), 1);
    EXPECT_EQ(read, format);

    // "Seperator 2" missing from a complete dictionary clears it; from a partial one keeps it.
    PlistDictionary complete = CLVTimeFormat().propertyListRepresentation();
    complete.remove(u"Seperator 2");
    CLVTimeFormat cleared;
    cleared.loadPropertyListRepresentation(complete);
    EXPECT_EQ(cleared.seperatorTimeFormatForField(2), QString());
    PlistDictionary partial;
    // One key alone doesn't make a complete dictionary. The flag it names is taken over, and the
    // factory separator ", " survives.
    partial.insert(QStringLiteral("IncludeTime"), PlistValue::string(QStringLiteral("NO")));
    CLVTimeFormat kept;
    kept.loadPropertyListRepresentation(partial);
    EXPECT_EQ(kept.seperatorTimeFormatForField(2), QStringLiteral(", "));
    EXPECT_FALSE(kept.includeTime());
}

TEST(TimeFormat, Names)
{
    // Unknown names don't fail: a type falls back to Number and an include to none, the same
    // fallbacks the getters use for a bad index. "Hour" is no include name, since these fields
    // describe the date only.
    EXPECT_EQ(CLVTimeFormat::typeTimeFormatFromName(QStringLiteral("Whatever"), false), kTimeFormatTypeNumber);
    EXPECT_EQ(CLVTimeFormat::typeTimeFormatFromName(QStringLiteral("0-Number"), false), kTimeFormatTypeZeroNumber);
    EXPECT_EQ(CLVTimeFormat::includeTimeFormatFromName(QStringLiteral("Day of Year"), false),
              kTimeFormatIncludeDayOfYear);
    EXPECT_EQ(CLVTimeFormat::includeTimeFormatFromName(QStringLiteral("Hour"), false), kTimeFormatIncludeNone);
    // A number without a style of its own gives an empty name.
    EXPECT_TRUE(CLVTimeFormat::nameTypeTimeFormat(1, false).isEmpty());
    EXPECT_EQ(CLVTimeFormat::typeTimeFormats().size(), 4);
    EXPECT_EQ(CLVTimeFormat::includeTimeFormats().size(), 6);
}

} // namespace
} // namespace velloran
