// The font that text of one SVG element is set in, with the element's text anchor and baseline
// position. Every level of the style stack carries one, copied from its parent and changed by the
// element's "font-family", "font-size", "font-style", "font-weight", "text-anchor" and
// "baseline-shift" properties (and the "font" shorthand).
//
// Families are resolved through the system's font database: the generic families and the
// fallbacks keep their designed names ("Times", "Helvetica", "Avenir" ...) in the text, and
// drawing resolves them through fontconfig's substitution, so a file read and written again keeps
// the names it had.
#pragma once

#include "formats/svg/in/SvgImportContext.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVError;
class CLVSVGEmbeddedFont;
struct SvgDefinition;

enum SvgTextAnchor : std::int32_t { kSvgAnchorStart = 0, kSvgAnchorMiddle = 1, kSvgAnchorEnd = 2 };
enum SvgTextBaseline : std::int32_t { kSvgBaselineNormal = 0, kSvgBaselineSub = 1, kSvgBaselineSuper = 2 };

struct SvgTextFont {
    // A new font: "Avenir", regular, 12 points.
    SvgTextFont();
    QFont nativeFont;
    // Set when the family names an SVG font of the file: its glyphs draw the text, at the
    // native font's point size.
    std::shared_ptr<const CLVSVGEmbeddedFont> embedded;
    std::int32_t anchor = kSvgAnchorStart;
    std::int32_t baseline = kSvgBaselineNormal;
    // The last factor the size was scaled by for a transform.
    double scaledByFactor = 1.0;

    [[nodiscard]] double pointSize() const { return nativeFont.pointSizeF(); }
    // The font at its size × factor; the factor is remembered.
    void scaleFontSize(double factor);
    [[nodiscard]] double emScale(double value) const { return value * pointSize(); }
    [[nodiscard]] double exScale(double value) const;
};

// Reads the element's merged font properties into the font (a copy of the parent's). The first
// failure ends with the error set (41 font words, 42 anchors and shorthands, the length errors).
// SVG fonts are looked for among the definitions.
bool processSvgTextFont(SvgTextFont &font, const SvgAttributes &properties, double pixelFactor,
                        const std::vector<SvgDefinition> *definitions, CLVError *error);

// Codes of the property readers; -1 for a word the reader does not know.
[[nodiscard]] std::int32_t parseSvgTextAnchor(std::string_view value);
[[nodiscard]] std::int32_t parseSvgFontStyle(std::string_view value);
[[nodiscard]] std::int32_t parseSvgFontWeight(std::string_view value);
[[nodiscard]] std::int32_t parseSvgBaselineShift(std::string_view value);

// The font a family list names at the size, or none when no name names a font.
[[nodiscard]] std::optional<QFont> svgFontFromFamilyList(std::string_view families, double pointSize);
// Expands "font" into its properties; fails with code 42 without a size or a family.
bool parseSvgFontShorthand(std::string_view value, SvgAttributes &properties, CLVError *error);

} // namespace velloran
