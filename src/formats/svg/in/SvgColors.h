// The SVG reader's paint values: colours (keywords, #hex, rgb(), hsl(), hsla()) and paint-server
// references url(#id), opacities, and stroke dash arrays. Colours are made in the import's working
// RGB space with the components as written. Each answers true, or false with the error set.
#pragma once

#include "attributes/Color.h"
#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVError.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// A colour, or (for url(#id)) the reference "#id" and no colour; "inherit" makes neither.
bool parseSVGColor(std::string_view text, std::optional<Color> &color, std::string *reference, CLVError *error,
                   double alpha, CLVSupportedColorSpace space);
// One of the 147 keyword names (exact, lower case) or "transparent" (alpha 0).
// The 147 keyword names in the order of the SVG 1.1 list (alphabetical).
[[nodiscard]] std::vector<std::string_view> svgKeywordColorNames();
bool svgKeywordColor(std::string_view name, std::optional<Color> &color, CLVError *error, double alpha,
                     CLVSupportedColorSpace space);
bool parseSVGHexColor(std::string_view digits, std::optional<Color> &color, CLVError *error, double alpha,
                      CLVSupportedColorSpace space);
// The characters after "rgb" or "rgba", "hsl" and "hsla", from the opening parenthesis on (for
// rgb, an "a" before it): three values and an optional alpha, which multiplies the given one.
bool parseSVGRGBColor(std::string_view chars, std::optional<Color> &color, CLVError *error, double alpha,
                      CLVSupportedColorSpace space);
bool parseSVGHSLColor(std::string_view chars, std::optional<Color> &color, CLVError *error, double alpha,
                      CLVSupportedColorSpace space);
bool parseSVGHSLAColor(std::string_view chars, std::optional<Color> &color, CLVError *error, double alpha,
                       CLVSupportedColorSpace space);
// The CSS conversion: hue in degrees, saturation and lightness in [0, 1].
void hslToRGB(double hue, double saturation, double lightness, double rgb[3]);

// A number, with isPercent set when it ends in "%" (not divided here). A null text changes nothing.
bool parseSVGOpacity(const std::string *text, double &value, bool &isPercent, CLVError *error);
// The "#id" of url(#id).
bool parseSVGURLReference(std::string_view text, std::string &reference, CLVError *error);

// What a zero dash length becomes: above every dash drawing's least length, too short to see.
inline constexpr double kSvgZeroDashLength = 0.01;

// The dash lengths in points, made even by repeating an odd list; sum gets their total. A
// percentage is of the percent reference (the viewport's normalised diagonal). A negative length,
// or a total of 0, gives count 0 (a solid line); zero lengths become kSvgZeroDashLength.
bool scanSVGDashArray(std::string_view chars, SvgScratch &scratch, std::size_t &count, double &sum,
                      double percentReference, CLVError *error, double pixelFactor);
bool parseSVGDashArray(std::string_view text, std::vector<double> &data, std::size_t &count, double percentReference,
                       SvgScratch &scratch, double &sum, CLVError *error, double pixelFactor);

} // namespace velloran
