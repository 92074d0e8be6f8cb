// The SVG reader's value scanners: numbers, lengths with units and percentages, lists of lengths,
// point lists, view boxes, angles, plain numbers and the alignment mask of preserveAspectRatio.
// Plain functions over UTF-8 text; every result is in points (1/72 inch). Each answers true, or
// false with the error catalogue's SVG error in *error (the first error of an import wins).
// Numbers are read with std::from_chars, never with the C library's locale-dependent readers, and
// a number beyond the range of a double is the geometry error, never an infinite length.
#pragma once

#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVError.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// Alignment mask bits of preserveAspectRatio.
enum : std::uint32_t {
    kSvgAlignXMin = 0x01,
    kSvgAlignXMid = 0x02,
    kSvgAlignXMax = 0x04,
    kSvgAlignYMin = 0x10,
    kSvgAlignYMid = 0x20,
    kSvgAlignYMax = 0x40,
    kSvgAlignMeet = 0x100,
    kSvgAlignSlice = 0x200,
    kSvgAlignNone = 0x8000,
    kSvgAlignDefault = 0x122,
};

// The leading decimal number of the text ("1-2" reads 1, "-" or "" read 0). False when the
// number is beyond the range of a double (1e999) or not finite.
[[nodiscard]] bool readSVGNumber(std::string_view text, double &value);

// Converts the value in place by the unit at the start of unit (no more than two characters
// looked at): none and px times the pixel factor, pt, pc, in, cm, mm, em (12) and ex (9), and
// "%" of the reference (the bare number without one). False, value unchanged, for any other.
bool convertSVGUnit(std::string_view unit, const double *reference, double &value, double pixelFactor);

// The first length of the characters; *nextIndex (when given) gets the index of the next value.
// Text without a number leaves the value as it was.
bool scanSVGLength(std::string_view chars, const double *reference, double &value, std::size_t *nextIndex,
                   CLVError *error, double pixelFactor);
// One length; with a list, every length when there are several (the first also in value).
// A null text answers true and changes nothing.
bool parseSVGLengthList(const std::string *text, const double *reference, double &value, std::vector<double> *list,
                        CLVError *error, double pixelFactor);
bool parseSVGLength(const std::string *text, const double *reference, double &value, CLVError *error,
                    double pixelFactor);
// The same for the value of an attribute: a refusal names the attribute and its text.
bool parseSVGLength(std::string_view attribute, const std::string *text, const double *reference, double &value,
                    CLVError *error, double pixelFactor);
// Lengths stored from the start of the scratch's results; count is raised for each.
bool scanSVGNumberList(std::string_view chars, SvgScratch &scratch, std::size_t &count, CLVError *error,
                       double pixelFactor);
// Four numbers; a refusal (the parse error) names the attribute and its text.
bool parseSVGViewBox(const std::string *text, Rect &rect, SvgScratch &scratch, CLVError *error, double pixelFactor);
// Points as (x, y) pairs from the start of the scratch's results.
bool parseSVGPointList(std::string_view text, SvgScratch &scratch, std::size_t &count, CLVError *error,
                       double pixelFactor);
bool parseSVGAngle(std::string_view chars, double &radians, CLVError *error);
bool convertSVGAngleUnit(std::string_view unit, double &radians, double value, CLVError *error);
bool parseSVGPlainNumber(const std::string *text, double &value, CLVError *error);
bool parseSVGPreserveAspectRatio(const std::string *text, std::uint32_t &mask, CLVError *error);

// The transform that maps a view box onto a viewport as the alignment mask says: none stretches
// each axis on its own, meet fits the whole box inside the viewport and slice covers the viewport
// with it, each aligned by its x and y bits. The identity for an empty view box.
[[nodiscard]] AffineTransform svgViewBoxTransform(const Rect &viewBox, const Rect &viewport, std::uint32_t mask);
// What a percentage of a length that is neither horizontal nor vertical (a radius, a line width)
// refers to: the viewport's diagonal over the square root of two.
[[nodiscard]] double svgNormalizedDiagonal(Size viewport);
// Whether one of the user's language tags ("en", "fr-CA") matches one of the comma-separated tags
// of a systemLanguage value, ignoring case; a tag matches one that extends it after a "-" in
// either direction ("en" and "en-US"). An empty list matches nothing.
[[nodiscard]] bool svgSystemLanguageMatches(std::string_view list, const std::vector<std::string> &userLanguages);

// Character classes shared by the scanners.
[[nodiscard]] constexpr bool isSvgWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
[[nodiscard]] constexpr bool isSvgSeparator(char c) { return c == ',' || isSvgWhiteSpace(c); }
[[nodiscard]] constexpr bool isSvgDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace velloran
