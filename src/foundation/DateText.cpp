#include "foundation/DateText.h"

#include "platform/PropertyList.h"

#include <algorithm>
#include <cstdint>

namespace velloran {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Style 3 writes the time six hours after UTC and says so.
constexpr std::int64_t kStoredOffsetHours = 6;
// Digit runs saturate here, so a long run can neither overflow nor leave QDateTime's range.
constexpr std::int64_t kFieldCap = 99999999;

std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct CivilDate {
    std::int64_t year;
    int month; // 1 to 12
    int day;   // 1 to 31
};

// Proleptic Gregorian calendar in 400-year eras of 146097 days, counted from 0000-03-01 so the
// leap day ends each year (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms"). Exact for
// every day QDateTime holds, before 2001 and past 2100 alike.
CivilDate civilFromDays(std::int64_t daysSince1970)
{
    const std::int64_t z = daysSince1970 + 719468;
    const std::int64_t era = floorDivide(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 = March
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

QDateTime startOf1970()
{
    return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

enum DateField { FieldYear, FieldMonth, FieldDay, FieldHour, FieldMinute, FieldSecond, FieldZone, FieldCount };

struct GatheredFields {
    std::int64_t values[FieldCount] = {};
    bool negativeZone = false;
};

GatheredFields gatherFields(QStringView text)
{
    GatheredFields gathered;
    int field = 0; // FieldCount and beyond: digits are dropped
    bool anyDigit = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            anyDigit = true;
            if (field < FieldCount)
                gathered.values[field] = std::min(kFieldCap, gathered.values[field] * 10 + (u - '0'));
            continue;
        }
        bool next = false;
        switch (u) {
        case ' ': next = anyDigit || field > 0; break;
        case '-':
            if (field == FieldZone)
                gathered.negativeZone = true;
            else
                next = true;
            break;
        case '/': next = field < FieldDay; break;
        case ':':
        case '_': next = true; break;
        default: break;
        }
        if (next && field <= FieldCount)
            ++field;
    }
    return gathered;
}

std::int64_t fieldInRangeOr(std::int64_t value, std::int64_t low, std::int64_t high, std::int64_t fallback)
{
    return value >= low && value <= high ? value : fallback;
}

} // namespace

QString stringFromDate(const QDateTime &date, int style)
{
    if (!date.isValid() || style < kDateStyleMonthDayYear || style > kDateStyleStored)
        return {};
    std::int64_t seconds = floorDivide(date.toMSecsSinceEpoch(), 1000);
    if (style == kDateStyleStored)
        seconds += kStoredOffsetHours * 3600;
    const std::int64_t days = floorDivide(seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const CivilDate civil = civilFromDays(days);
    const long long year = civil.year;
    const long long hour = secondOfDay / 3600;
    const long long minute = secondOfDay / 60 % 60;
    const long long second = secondOfDay % 60;
    switch (style) {
    case kDateStyleMonthDayYear:
        return QString::asprintf("%02d-%02d-%4lld %02lld:%02lld", civil.month, civil.day, year, hour, minute);
    case kDateStyleSeconds:
        return QString::asprintf("%4lld-%02d-%02d %02lld:%02lld:%02lld", year, civil.month, civil.day, hour, minute,
                                 second);
    case kDateStyleDay:
        return QString::asprintf("%4lld-%02d-%02d", year, civil.month, civil.day);
    default:
        return QString::asprintf("%4lld-%02d-%02d %02lld:%02lld:%02lld +%02lld00", year, civil.month, civil.day, hour,
                                 minute, second, static_cast<long long>(kStoredOffsetHours));
    }
}

QDateTime dateFromString(QStringView text, int style)
{
    if (text.size() < 8 || text.size() >= 1024 || style < kDateStyleMonthDayYear || style > kDateStyleStored
        || text.toUtf8().size() >= 1024)
        return startOf1970();
    GatheredFields gathered = gatherFields(text);
    std::int64_t *v = gathered.values;
    if (style == kDateStyleMonthDayYear) {
        // Month, day and year come first in this form.
        const std::int64_t month = v[0];
        const std::int64_t day = v[1];
        v[FieldYear] = v[2];
        v[FieldMonth] = month;
        v[FieldDay] = day;
    }
    const std::int64_t year = v[FieldYear];
    if (year < 2000)
        return startOf1970();
    const int month = int(fieldInRangeOr(v[FieldMonth], 1, 12, 1));
    const int day = int(fieldInRangeOr(v[FieldDay], 1, 31, 1));
    // Days past the end of a short month run on into the next, as they always have.
    std::int64_t seconds = daysFromCivil(year, month, day) * kSecondsPerDay;
    if (style != kDateStyleDay) {
        seconds += fieldInRangeOr(v[FieldHour], 1, 23, 0) * 3600 + fieldInRangeOr(v[FieldMinute], 1, 59, 0) * 60;
        if (style != kDateStyleMonthDayYear)
            seconds += fieldInRangeOr(v[FieldSecond], 1, 59, 0);
    }
    if (style == kDateStyleStored) {
        const std::int64_t zone = v[FieldZone] / 100 * 3600 + v[FieldZone] % 100 * 60;
        seconds += gathered.negativeZone ? zone : -zone;
        // Stored dates are written six hours after UTC: one that a zone moves before 2000 there
        // would be written with a year this reader refuses, and read back as another date.
        if (seconds + 6 * 3600 < daysFromCivil(2000, 1, 1) * kSecondsPerDay)
            return startOf1970();
    }
    // Nor may a date be written with a year past the longest this reader takes: the last day of
    // the largest year, moved on by a zone or by the six hours the stored form adds, would be
    // written in the next year and read back as another date.
    const std::int64_t written = seconds + (style == kDateStyleStored ? kStoredOffsetHours * 3600 : 0);
    if (floorDivide(written, kSecondsPerDay) >= daysFromCivil(kFieldCap + 1, 1, 1))
        return startOf1970();
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QDateTime dateFromString(const PlistValue &value, int style)
{
    if (!value.isString())
        return {};
    return dateFromString(value.toString(), style);
}

} // namespace velloran
