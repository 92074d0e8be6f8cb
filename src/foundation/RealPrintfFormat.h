// Numbers written through a printf format that comes from the user or from a file (the labels of
// a label text). Such text is never handed to the C formatter unchecked: a format is taken only
// when it holds exactly one floating conversion (flags among "-+ #0", a width and a precision of
// at most kRealPrintfMaxDigits each, then one of f F e E g G a A) beside literal text and "%%".
// Anything else ("%s", "%n", "%d %f", a lone "%", "%*f", length modifiers, more than
// kRealPrintfMaxFormatLength characters, a NUL) is refused, and the value is written in the fixed
// form of the precision instead. The C locale's decimal point is used whatever the process locale.
#pragma once

#include <QString>
#include <QStringView>

namespace velloran {

inline constexpr int kRealPrintfMaxDigits = 99;
inline constexpr qsizetype kRealPrintfMaxFormatLength = 256;
// Precisions of the fixed form a refused format falls back to.
inline constexpr int kRealPrintfMaxPrecision = 14;

[[nodiscard]] bool isRealPrintfFormat(QStringView format);

// The value through the format when it is one (above), else with `precision` digits after the
// point (limited to 0 ... kRealPrintfMaxPrecision).
[[nodiscard]] QString formatRealWithPrintfFormat(QStringView format, double value, int precision);

} // namespace velloran
