// The font that text of one SVG element is set in, with the element's text anchor and baseline
// position. Every level of the style stack carries one, copied from its parent and changed by the
// element's "font-family", "font-size", "font-style", "font-weight", "text-anchor" and
// "baseline-shift" properties (and the "font" shorthand).
//
// Families are resolved through the font map set first (the user's rows for the names foreign
// files use), then the system's font database: the generic families and the fallbacks keep their
// designed names ("Times", "Helvetica", "Avenir" ...) in the text, and drawing resolves them
// through fontconfig's substitution, so a file read and written again keeps the names it had. A
// font map row may name a character map, through which the text of that font is recoded.
#pragma once

#include "formats/svg/in/SvgImportContext.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVError;
class CLVFontConversionRecord;
class CLVFontMapSet;
class CLVSVGEmbeddedFont;
struct SvgDefinition;

enum SvgTextAnchor : std::int32_t { kSvgAnchorStart = 0, kSvgAnchorMiddle = 1, kSvgAnchorEnd = 2 };
enum SvgTextBaseline : std::int32_t { kSvgBaselineNormal = 0, kSvgBaselineSub = 1, kSvgBaselineSuper = 2 };

struct SvgTextFont {
    // A new font: the system's sans-serif family, regular, 12 points. The family is named by its
    // generic name until a text takes the font (textFont), so that a drawing without text never
    // asks fontconfig for it.
    SvgTextFont();
    // The native font as a text takes it: the generic family of a new font resolved to the
    // installed family fontconfig chooses for it.
    [[nodiscard]] QFont textFont() const;
    QFont nativeFont;
    // Set when the family names an SVG font of the file: its glyphs draw the text, at the
    // native font's point size.
    std::shared_ptr<const CLVSVGEmbeddedFont> embedded;
    std::int32_t anchor = kSvgAnchorStart;
    std::int32_t baseline = kSvgBaselineNormal;
    // The last factor the size was scaled by for a transform.
    double scaledByFactor = 1.0;
    // The character map the font map names for the family: text in this font is recoded.
    std::optional<QString> charMapName;
    // How the family was found, when the import makes records.
    std::shared_ptr<const CLVFontConversionRecord> conversionRecord;

    [[nodiscard]] double pointSize() const { return nativeFont.pointSizeF(); }
    // The font at its size × factor; the factor is remembered.
    void scaleFontSize(double factor);
    [[nodiscard]] double emScale(double value) const { return value * pointSize(); }
    [[nodiscard]] double exScale(double value) const;
};

// Reads the element's merged font properties into the font (a copy of the parent's). The first
// failure ends with the error set (41 font words, 42 anchors and shorthands, the length errors).
// SVG fonts are looked for among the definitions, other families in the mapping's font map set.
bool processSvgTextFont(SvgTextFont &font, const SvgAttributes &properties, double pixelFactor,
                        const std::vector<SvgDefinition> *definitions, CLVError *error,
                        SvgFontMapping *mapping = nullptr);

// Codes of the property readers; -1 for a word the reader does not know.
[[nodiscard]] std::int32_t parseSvgTextAnchor(std::string_view value);
[[nodiscard]] std::int32_t parseSvgFontStyle(std::string_view value);
[[nodiscard]] std::int32_t parseSvgFontWeight(std::string_view value);
[[nodiscard]] std::int32_t parseSvgBaselineShift(std::string_view value);

// What a family list resolves to: the system font (none when the list names no family), the
// character map of a font the font map gave, how it was found (conversion bits), and the name of
// the list the conversion is about.
struct SvgFamilyResolution {
    std::optional<QFont> font;
    std::optional<QString> characterMapName;
    std::uint32_t conversionBits = 0;
    QString externalName;
};
// Resolves a family list at the size, asking the set (when given) before the system; names the
// set does not know are recorded in it.
[[nodiscard]] SvgFamilyResolution svgResolveFamilyList(std::string_view families, double pointSize,
                                                       CLVFontMapSet *set = nullptr);
// The font alone.
[[nodiscard]] std::optional<QFont> svgFontFromFamilyList(std::string_view families, double pointSize);
// Expands "font" into its properties; fails with code 42 without a size or a family.
bool parseSvgFontShorthand(std::string_view value, SvgAttributes &properties, CLVError *error);

} // namespace velloran
