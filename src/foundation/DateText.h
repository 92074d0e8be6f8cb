// Dates stored in documents, library files, equation records, date stamps and settings, as
// fixed-form text in UTC (or at the fixed offset of style 3), the same on every machine: no
// locale-dependent formatter is involved.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace velloran {

class PlistValue;

// The fixed forms; each caller uses one.
enum DateTextStyle : int {
    kDateStyleMonthDayYear = 0, // "MM-DD-YYYY hh:mm", revision dates of help pages
    kDateStyleSeconds = 1,      // "YYYY-MM-DD hh:mm:ss"
    kDateStyleDay = 2,          // "YYYY-MM-DD"
    kDateStyleStored = 3,       // "YYYY-MM-DD hh:mm:ss +0600", the time six hours after UTC
};

// The date in the style's form; empty for an invalid date or another style. Whole seconds, the
// fraction dropped towards the past.
[[nodiscard]] QString stringFromDate(const QDateTime &date, int style);

// The UTC date of a text in the style's form. Fields are runs of digits; spaces, hyphens, colons,
// underscores and (between the date fields) slashes separate them, a hyphen in the zone field
// makes it negative, and every other character is ignored. Text shorter than 8 characters or of
// 1024 bytes and more, another style, or a year before 2000 give the start of 1970. A month or
// day out of range counts as the first; hours, minutes and seconds out of range count nothing.
[[nodiscard]] QDateTime dateFromString(QStringView text, int style);
// As above for a stored value; an invalid date when the value is not a string.
[[nodiscard]] QDateTime dateFromString(const PlistValue &value, int style);

} // namespace velloran
