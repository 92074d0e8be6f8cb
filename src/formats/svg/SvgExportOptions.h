// The options one SVG export is written under, the codes of its profile, text mode and glyph
// set, and the preference a conversion without stored settings starts from.
#pragma once

#include <cstdint>

namespace velloran {

enum class SvgProfile : std::int32_t { Svg10 = 8873, Svg11 = 8874, Tiny11 = 8875, Tiny11Plus = 8876, Basic11 = 8877, Tiny12 = 8878 };
enum class SvgFontMode : std::int32_t { Svg = 7389, Outline = 7390 };
enum class SvgGlyphSet : std::int32_t {
    SystemFont = 77321,
    OnlyGlyphsUsed = 77322,
    CommonEnglish = 77323,
    CommonEnglishAndGlyphsUsed = 77324,
    CommonRoman = 77325,
    CommonRomanAndGlyphsUsed = 77326,
    All = 77327,
};

struct SvgExportOptions {
    bool tidyFormatting = true;
    bool embedImages = true;
    bool domIds = true;
    // Linked pictures replace files of their names beside the SVG file; PNG bytes are interlaced.
    bool overwriteImages = false;
    bool pngInterlace = false;
    SvgProfile profile = SvgProfile::Svg11;
    SvgGlyphSet glyphs = SvgGlyphSet::SystemFont;
    SvgFontMode fontMode = SvgFontMode::Svg;
    // Points to SVG pixels: 1 at 72 pixels per inch, 0.8 at 90, 0.75 at 96.
    double pixelScale = 1;

    // Embedded fonts gather glyphs: the SVG text mode with a glyph set other than the system's.
    [[nodiscard]] bool gathersGlyphs() const
    {
        return fontMode == SvgFontMode::Svg && glyphs != SvgGlyphSet::SystemFont;
    }
};

// The options a conversion uses. Main thread only.
[[nodiscard]] SvgExportOptions &svgExportOptions();

} // namespace velloran
