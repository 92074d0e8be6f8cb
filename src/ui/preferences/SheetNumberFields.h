// What the settings sheets' number fields read and show: a typed number keeps only its digits
// and the locale's decimal separator (a minus sign goes with every other character), and a
// percentage shows one decimal, or none when it is whole.
#pragma once

#include <QString>

namespace velloran {

// The field's number; 0 when nothing of a number is left.
[[nodiscard]] double sheetFieldNumber(const QString &text);
// "75%", "12.5%".
[[nodiscard]] QString sheetPercentText(double percent);
// One decimal ("2.0") with the locale's decimal separator.
[[nodiscard]] QString sheetOneDecimalText(double value);

} // namespace velloran
