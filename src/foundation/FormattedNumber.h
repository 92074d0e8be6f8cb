// The one place where a number field's value becomes its text: a NumberFormatter (CLVUnits.h)
// applied to a double. The patterns are the small subset the palettes use:
//   "###0", "#0.000001" - integer digits, then decimals; a '0' decimal is always shown, a '#'
//                          decimal only when it is not a trailing zero;
//   "#0.1", "#0.5"     - a decimal digit 1 to 9 makes the pattern's fraction a rounding step
//                          (round to the nearest 0.1, to the nearest 0.5);
//   a trailing '%'     - the value is shown multiplied by 100, followed by the percent sign;
//   a ',' in the integer part, with usesGroupingSeparator - thousands grouped with the locale's
//                          grouping separator.
// The decimal point becomes the formatter's decimal separator. "-0" never shows: a value that
// rounds to zero is written without its sign. Not-a-number and infinite values answer "NaN",
// "+∞" and "-∞", as the number fields show them.
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

struct NumberFormatter;

[[nodiscard]] QString formattedNumberString(const NumberFormatter &formatter, double value);

// A stored count of decimals as the formatters take it: limited to the range of int, so that a
// damaged file's huge count falls back to the formatters' default rather than wrapping round.
[[nodiscard]] int formatterPrecision(std::int64_t decimals);

} // namespace velloran
