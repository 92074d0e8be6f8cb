/*
 * Checks the conversion between moments and date text in both directions, mostly with tables of
 * cases. The writing and reading tests fix the exact result for each style, and the round-trip
 * tests feed written text back to the reader. The stored style carries a +0600 clock time and its
 * zone, while the other styles are plain UTC. Text the reader refuses comes back as the first
 * moment of 1970, whereas a property list value that is no string gives an invalid date.
 */
#include "foundation/DateText.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace velloran;

namespace {

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

} // namespace

// Stored rows show the clock six hours ahead: 20:00 UTC on 2023-12-31 becomes 02:00 on 2024-01-01.
// An unknown style and an invalid date both write as empty text.
TEST(DateText, WritesEachStyle)
{
    const struct {
        const char *name;
        QDateTime date;
        // A plain int, so that the table can also hold 4 and -1, which name no style.
        int style;
        const char *text;
    } cases[] = {
        {"leap day, seconds", utc(2024, 2, 29, 12), kDateStyleSeconds, "2024-02-29 12:00:00"},
        {"leap day, stored", utc(2024, 2, 29, 12), kDateStyleStored, "2024-02-29 18:00:00 +0600"},
        {"leap day, month first", utc(2024, 2, 29, 12, 7), kDateStyleMonthDayYear, "02-29-2024 12:07"},
        {"first second of 2001", utc(2001, 1, 1), kDateStyleDay, "2001-01-01"},
        {"last second of 2000", utc(2000, 12, 31, 23, 59, 59), kDateStyleSeconds, "2000-12-31 23:59:59"},
        {"leap day of 2000", utc(2000, 2, 29, 1, 2, 3), kDateStyleSeconds, "2000-02-29 01:02:03"},
        {"before 1970, fraction dropped", utc(1969, 12, 31, 23, 59, 59, 500), kDateStyleSeconds, "1969-12-31 23:59:59"},
        {"1900 is no leap year", utc(1900, 3, 1), kDateStyleDay, "1900-03-01"},
        {"stored offset crosses the year", utc(2023, 12, 31, 20), kDateStyleStored, "2024-01-01 02:00:00 +0600"},
        {"2100-02-28 runs into March", utc(2100, 2, 28, 23), kDateStyleStored, "2100-03-01 05:00:00 +0600"},
        {"2100-03-01", utc(2100, 3, 1), kDateStyleDay, "2100-03-01"},
        {"2400 is a leap year", utc(2400, 2, 29, 6, 30), kDateStyleSeconds, "2400-02-29 06:30:00"},
        {"end of 9999", utc(9999, 12, 31, 23, 59, 59), kDateStyleSeconds, "9999-12-31 23:59:59"},
        {"another style", utc(2024, 1, 1), 4, ""},
        {"negative style", utc(2024, 1, 1), -1, ""},
        {"invalid date", QDateTime(), kDateStyleDay, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stringFromDate(c.date, c.style), QString::fromLatin1(c.text));
    }
    // The zone of the given date does not matter, only its moment.
    EXPECT_EQ(stringFromDate(utc(2024, 2, 29, 12).toOffsetFromUtc(-5 * 3600), kDateStyleSeconds),
              QStringLiteral("2024-02-29 12:00:00"));
}

// Separators and odd parts are read leniently. Month 13 or 0 becomes January, and a day past the
// month's end runs on: 2023-02-31 is three days after 02-28, so 03-03.
TEST(DateText, ReadsEachStyle)
{
    // The limit at year 2000 applies to a stored date on its +0600 clock, not in UTC. Midnight of
    // 2000-01-01 +0600 is accepted although it is 18:00 on 1999-12-31 in UTC, while 05:00 +2300 on
    // that day is 12:00 on 1999-12-31 +0600 and is refused.
    const QDateTime epoch = utc(1970, 1, 1);
    const struct {
        const char *name;
        QString text;
        int style;
        QDateTime date;
    } cases[] = {
        {"stored form back to UTC", "2024-03-01 05:30:00 +0600", kDateStyleStored, utc(2024, 2, 29, 23, 30)},
        {"negative zone", "2024-01-01 00:00:00 -0500", kDateStyleStored, utc(2024, 1, 1, 5)},
        {"zone with minutes", "2024-01-01 00:00:00 +0530", kDateStyleStored, utc(2023, 12, 31, 18, 30)},
        {"seconds", "2024-02-29 12:34:56", kDateStyleSeconds, utc(2024, 2, 29, 12, 34, 56)},
        {"single digits", "2024-1-5", kDateStyleDay, utc(2024, 1, 5)},
        {"slashes", "2024/01/05", kDateStyleDay, utc(2024, 1, 5)},
        {"month first", "02-29-2024 12:07", kDateStyleMonthDayYear, utc(2024, 2, 29, 12, 7)},
        {"month first with slashes", "12/31/2030 23:59", kDateStyleMonthDayYear, utc(2030, 12, 31, 23, 59)},
        {"underscores", "2024_06_07_08_09_10", kDateStyleSeconds, utc(2024, 6, 7, 8, 9, 10)},
        {"2000 itself", "2000-03-01", kDateStyleDay, utc(2000, 3, 1)},
        {"2100 is no leap year", "2100-03-01", kDateStyleDay, utc(2100, 3, 1)},
        {"2104 after it", "2104-12-31 10:00:00", kDateStyleSeconds, utc(2104, 12, 31, 10)},
        {"2400 is a leap year", "2400-03-01", kDateStyleDay, utc(2400, 3, 1)},
        {"before 2000", "1999-12-31", kDateStyleDay, epoch},
        {"a zone that moves a stored date before 2000", "2000-01-01 05:00:00 +2300", kDateStyleStored, epoch},
        {"the first stored date of 2000", "2000-01-01 00:00:00 +0600", kDateStyleStored, utc(1999, 12, 31, 18)},
        {"short text", "2024-1-", kDateStyleDay, epoch},
        {"another style", "2024-01-05", 7, epoch},
        {"month 13 counts as January", "2024-13-05", kDateStyleDay, utc(2024, 1, 5)},
        {"month 0 counts as January", "2024-00-05", kDateStyleDay, utc(2024, 1, 5)},
        {"day 0 counts as the first", "2024-03-00", kDateStyleDay, utc(2024, 3, 1)},
        {"day 31 of February runs on", "2023-02-31", kDateStyleDay, utc(2023, 3, 3)},
        {"hour 24 counts nothing", "2024-01-05 24:10:00", kDateStyleSeconds, utc(2024, 1, 5, 0, 10)},
        {"other characters ignored", "y2024-m01-d05 T10:11:12", kDateStyleSeconds, utc(2024, 1, 5, 10, 11, 12)},
        {"too long", QString(1024, QLatin1Char('2')), kDateStyleDay, epoch},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime read = dateFromString(c.text, c.style);
        EXPECT_EQ(read, c.date) << read.toString(Qt::ISODate).toStdString();
        // QDateTime compares moments, not zones, so the check above would also pass for a result
        // in local time.
        EXPECT_EQ(read.timeSpec(), Qt::UTC);
    }
}

// The largest year the reader takes, moved into the next by a zone or by the stored form's six
// hours, would be written as a year it refuses: such a date reads as none, and every date that
// reads writes and reads back to itself.
TEST(DateText, DatesAtTheLargestYearReadBackToThemselves)
{
    // Six hours after 17:59:59 is 23:59:59, still in the same year, but 23:59:59 +0000 would be
    // written as 05:59:59 of the next. A +2359 zone puts the moment almost a day earlier, so there
    // 23:59:59 still reads.
    const QDateTime epoch = utc(1970, 1, 1);
    const struct {
        const char *text;
        int style;
        bool reads;
    } cases[] = {
        {"99999999-12-31 23:59:59 +0000", kDateStyleStored, false},
        {"99999999-12-31 17:59:59 -9999", kDateStyleStored, false},
        {"99999999-12-31 17:59:59 +0000", kDateStyleStored, true},
        {"99999999-12-31 23:59:59 +2359", kDateStyleStored, true},
        {"99999999-12-31 23:59:59", kDateStyleSeconds, true},
        {"12-31-99999999 23:59", kDateStyleMonthDayYear, true},
        {"99999999-12-31", kDateStyleDay, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime read = dateFromString(QString::fromLatin1(c.text), c.style);
        EXPECT_EQ(read != epoch, c.reads) << read.toSecsSinceEpoch();
        // This holds for refused rows too: the 1970 date is written with a year before 2000 and so
        // reads as 1970 again.
        EXPECT_EQ(dateFromString(stringFromDate(read, c.style), c.style), read);
    }
}

TEST(DateText, HostileDigitRunsStayInRange)
{
    // Each text has a run of at least twenty digits, more than a 64-bit integer can hold: in the
    // year, in the zone, or as the whole text.
    for (const char *text : {"99999999999999999999999999-99999999999-9999999999 99999999:9999:99999 +999999999999",
                             "2024-01-01 00:00:00 +99999999999999999999", "9999999999999999999999"}) {
        SCOPED_TRACE(text);
        for (int style = 0; style <= 3; ++style) {
            const QDateTime read = dateFromString(QString::fromLatin1(text), style);
            // A refusal passes as well, since the 1970 date is valid.
            EXPECT_TRUE(read.isValid());
        }
    }
}

TEST(DateText, StoredTextReadsBackToTheSecond)
{
    QRandomGenerator random(2001);
    // An earlier start would give dates that the seconds style reads as 1970.
    const qint64 from = utc(2000, 1, 1).toSecsSinceEpoch();
    // 17:00 UTC is 23:00 on the stored clock, so stored dates stay within year 9999.
    const qint64 to = utc(9999, 12, 31, 17).toSecsSinceEpoch();
    for (int i = 0; i < 20000; ++i) {
        // The range is about 250 thousand million seconds, too wide for a 32-bit bound, hence the
        // double. The cast drops the fraction, as the text holds whole seconds.
        const QDateTime date = QDateTime::fromSecsSinceEpoch(from + qint64(random.bounded(double(to - from))), Qt::UTC);
        const QString text = stringFromDate(date, kDateStyleStored);
        ASSERT_EQ(dateFromString(text, kDateStyleStored), date) << text.toStdString();
        ASSERT_EQ(dateFromString(stringFromDate(date, kDateStyleSeconds), kDateStyleSeconds), date);
    }
}

TEST(DateText, StoredValuesMustBeStrings)
{
    // Unlike unreadable text, a value of another type gives an invalid date, so a caller can tell
    // the two apart.
    EXPECT_FALSE(dateFromString(PlistValue(), kDateStyleStored).isValid());
    EXPECT_FALSE(dateFromString(PlistValue::integer(20240105), kDateStyleDay).isValid());
    EXPECT_EQ(dateFromString(PlistValue::string(QStringLiteral("2024-01-05")), kDateStyleDay), utc(2024, 1, 5));
}
