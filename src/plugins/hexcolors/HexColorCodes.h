// The codes the web and CSS colour page names its choices by, and the plain functions that read
// and write colour codes: hexadecimal digits, decimal integers, fractions, typed hexadecimal text
// checked and normalised, and the test whether a colour is exactly a code of two digits a
// component. Pure computation over strings and numbers, apart from converting a colour into the
// page's working space (sRGB for managed space SRGB, Display P3 for every other).
#pragma once

#include "attributes/Color.h"

#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace velloran {

// Letter case of hexadecimal codes and of the CSS form ("RGB(" or "rgb(").
enum class HexEntryForm : std::int32_t { Uppercase = 10, Lowercase = 20 };
// How the three component fields show and read their values.
enum class HexComponentDisplay : std::int32_t { Hex = 861, Integer = 862, Fraction = 863, CodeSnippet = 864 };
// The colour spaces the page can work in (the settings file stores them by display name).
enum class HexManagedColorSpace : std::int32_t { GenericRGB = 2, DisplayP3 = 3, AdobeRGB1998 = 4, SRGB = 5 };

// A remainder below this (after cutting a component to 1/255 steps) counts as exact.
inline constexpr double kHexExactRemainder = 0.00002;
// Added to a component before it is cut to 1/255 steps, so that 0.5 gives 127 and 1.0 255.
inline constexpr double kHexComponentRounding = 0.00005;
// A stored component this close to a colour's component (in 1/255 steps) is a close match.
inline constexpr std::uint64_t kHexCloseComponentDistance = 16;

// The space the page's colours are made and measured in: sRGB for SRGB, else Display P3.
[[nodiscard]] CLVSupportedColorSpace hexWorkingColorSpace(HexManagedColorSpace managed);
// The colour's red, green and blue in the working space; none for no colour, a pattern colour or
// a colour that is not RGB.
[[nodiscard]] std::optional<std::array<double, 3>> hexWorkingComponents(const std::optional<Color> &color,
                                                                       HexManagedColorSpace managed);

// 0-15 for "0"-"9", "A"-"F", "a"-"f"; 0 for every other character.
[[nodiscard]] int decodeHex(QChar character);
// One digit: 10-15 upper case for Uppercase, lower case otherwise; "0" for a value outside 0-15.
[[nodiscard]] QString hexFromInt(std::uint64_t value, HexEntryForm form);
// The two digits of the value's low eight bits.
[[nodiscard]] QString hexCompStringHexColorSpec(std::uint64_t value, HexEntryForm form);
// One component as the display shows it: two digits (Hex, CodeSnippet), decimal (Integer),
// "%.3f" of value / 255 (Fraction); null for another display.
[[nodiscard]] QString compStringHexColorSpec(std::uint64_t value, HexEntryForm form, HexComponentDisplay display);
// A component 0-255 read from text in the display's form; 0 for another display.
[[nodiscard]] std::uint64_t readComponent(const QString &text, HexComponentDisplay display);
// An optional "#", then the high digit and the low one (when there is one); more is ignored.
[[nodiscard]] std::uint64_t readHex(const QString &text);
// Skips to the first decimal digit (a "-" too), reads at most three, at most 255 (1234 gives 123,
// 300 gives 255, -7 gives 7, no digit 0).
[[nodiscard]] std::uint64_t readInt(const QString &text);
// A digit 1-9 before the first "." gives 255; otherwise at most four digits after it, as a
// fraction × 255.5, cut, at most 255 (0.5 gives 127, .25 gives 63, 0.05 gives 12).
[[nodiscard]] std::uint64_t readFraction(const QString &text);
// The typed text checked and normalised for n digits (6 a whole colour, 2 a component); null
// when refused. An optional leading "#" is kept; n / 2 digits are doubled (F0A gives FF00AA), one
// digit is repeated n times; a whole colour must end with six digits, so it takes 1, 3 or 6.
[[nodiscard]] QString validHexString(const QString &text, int digits);
// Whether the colour is an RGB component colour whose components in the working space are each
// within kHexExactRemainder above a 1/255 step.
[[nodiscard]] bool exactHexColor(const std::optional<Color> &color, HexManagedColorSpace managed);
[[nodiscard]] double distanceBetweenPoints(QPointF a, QPointF b);

} // namespace velloran
