// Writing a date and time as the format says.
#include "model/properties/CLVTimeFormat.h"

#include <QDateTime>

#include <algorithm>
#include <cstdlib>

namespace velloran {

namespace {

// The date and time broken up once, already in the target zone, so that the four fields and the
// offset all come from the same moment.
struct TimeFormatParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The calendar's weekday: 1 is Sunday (Qt counts Monday as 1).
    int weekday = 1;
    // Qt's weekday, which its name lists use.
    int qtWeekday = 7;
    int dayOfYear = 0;
    int offsetFromUtc = 0;
};

// The width is a minimum: 7 at width 2 gives "07" and 45 at width 3 gives "045", while a longer
// number is not cut.
QString timeFormatPadded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The text of one field; none when the style is not one the table knows.
std::optional<QString> timeFormatFieldText(const TimeFormatParts &parts, const QLocale &locale, std::int32_t include,
                                           std::int32_t type)
{
    const bool isLong = type == kTimeFormatTypeLong, isShort = type == kTimeFormatTypeShort;
    const bool isNumber = type == kTimeFormatTypeNumber, isZero = type == kTimeFormatTypeZeroNumber;
    if (!isLong && !isShort && !isNumber && !isZero)
        return std::nullopt;
    // Styles mean different things for each content. Long gives day 5 as "05", just as the zero
    // style does. For a year, Long and Short give "2007", Number "7" and the zero style "07". Day
    // 45 of the year is "[45]" in Long and "045" in the zero style.
    switch (include) {
    case kTimeFormatIncludeDay:
        return (isLong || isZero) ? timeFormatPadded(parts.day, 2) : QString::number(parts.day);
    case kTimeFormatIncludeWeekday:
        if (isLong)
            return locale.dayName(parts.qtWeekday, QLocale::LongFormat);
        if (isNumber)
            return QStringLiteral("(%1)").arg(parts.weekday);
        // Short and the zero style both end here, as a weekday has no padded number.
        return locale.dayName(parts.qtWeekday, QLocale::ShortFormat);
    case kTimeFormatIncludeMonth:
        if (isLong)
            return locale.monthName(parts.month, QLocale::LongFormat);
        if (isShort)
            return locale.monthName(parts.month, QLocale::ShortFormat);
        return isZero ? timeFormatPadded(parts.month, 2) : QString::number(parts.month);
    case kTimeFormatIncludeYear:
        if (isLong || isShort)
            return QString::number(parts.year);
        return isZero ? timeFormatPadded(parts.year % 100, 2) : QString::number(parts.year % 100);
    case kTimeFormatIncludeDayOfYear:
        if (isLong)
            return QStringLiteral("[%1]").arg(parts.dayOfYear);
        return isZero ? timeFormatPadded(parts.dayOfYear, 3) : QString::number(parts.dayOfYear);
    case kTimeFormatIncludeNone:
        // None still yields a text, a single space, so its separator follows. An unknown content
        // yields no text and loses its separator too.
        return QStringLiteral(" ");
    default:
        return std::nullopt;
    }
}

// The sign is taken apart from the size, so the division works on a positive number: -19800
// seconds is 330 minutes and gives "-0530". Zero gives "+0000", and leftover seconds are dropped.
QString timeFormatOffsetText(int offsetSeconds)
{
    const int minutes = std::abs(offsetSeconds) / 60;
    return QStringLiteral("%1%2%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(timeFormatPadded(minutes / 60, 2))
        .arg(timeFormatPadded(minutes % 60, 2));
}

} // namespace

QString CLVTimeFormat::formatedTime(const QDateTime &date) const
{
    return formatedTime(date, QTimeZone::systemTimeZone(), QLocale());
}

QString CLVTimeFormat::formatedTime(const QDateTime &date, const QTimeZone &zone, const QLocale &locale) const
{
    // With an invalid zone the date keeps the zone it came with. Everything below reads from
    // local, so date, time and offset agree.
    const QDateTime local = zone.isValid() ? date.toTimeZone(zone) : date;
    TimeFormatParts parts;
    const QDate day = local.date();
    const QTime time = local.time();
    parts.year = day.year();
    parts.month = day.month();
    parts.day = day.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    parts.qtWeekday = day.dayOfWeek();
    // Turns Qt's Monday = 1 to Sunday = 7 into Sunday = 1 to Saturday = 7: 7 % 7 + 1 = 1 and 1 % 7
    // + 1 = 2.
    parts.weekday = parts.qtWeekday % 7 + 1;
    parts.dayOfYear = std::max(0, day.dayOfYear());
    parts.offsetFromUtc = local.offsetFromUtc();

    QString dateText;
    for (std::size_t field = 0; field < std::size_t(kTimeFormatFieldCount); ++field) {
        const std::optional<QString> text = timeFormatFieldText(parts, locale, includes_[field], types_[field]);
        if (!text)
            continue;
        dateText += *text;
        std::optional<QString> separator = separators_[field];
        // Tested before the month rule below, so a month with no separator doesn't gain a space in
        // May.
        if (!separator || separator->isEmpty())
            continue;
        // "May" is its own short name: no abbreviation mark follows it.
        if (includes_[field] == kTimeFormatIncludeMonth && types_[field] == kTimeFormatTypeShort
            && locale.monthName(parts.month, QLocale::ShortFormat) == locale.monthName(parts.month, QLocale::LongFormat))
            separator = QStringLiteral(" ");
        dateText += *separator;
    }

    // An unset or empty time separator becomes a space, so the digits never run together: "02 05
    // 09".
    const QString joint = seperatorTime_ && !seperatorTime_->isEmpty() ? *seperatorTime_ : QStringLiteral(" ");
    int hour = parts.hour;
    // Midnight 0 becomes 12, noon stays 12 and 13 becomes 1.
    if (twelveHourClock_)
        hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    QString timeText = timeFormatPadded(hour, 2) + joint + timeFormatPadded(parts.minute, 2) + joint
                       + timeFormatPadded(parts.second, 2);
    // AM or PM is decided from the original hour, since the converted one is 12 at both midnight
    // and noon.
    if (twelveHourClock_)
        timeText += QLatin1Char(' ') + (parts.hour < 12 ? locale.amText() : locale.pmText());
    if (gmtDelta_)
        timeText += QLatin1Char(' ') + timeFormatOffsetText(parts.offsetFromUtc);

    QString result = prefix_.value_or(QString());
    if (timeAfterDate_) {
        // No gap is added between date and time in this order; the last field's separator provides
        // it, two spaces by default.
        if (includeDate_)
            result += dateText;
        if (includeTime_)
            result += timeText;
    } else {
        // The time has no separator of its own after it, so the gap is written here.
        if (includeTime_)
            result += timeText + QStringLiteral("  ");
        if (includeDate_)
            result += dateText;
    }
    result += suffix_.value_or(QString());
    return result;
}

} // namespace velloran
