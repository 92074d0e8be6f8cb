// The fonts an SVG file embeds when the export asks for SVG fonts: while text is written, the
// fonts it uses are gathered (in the order first met) and, for the glyph sets that want them, the
// glyphs it shows with their characters, each once per font. When the layers are built the fixed
// characters of the glyph set are added and every gathered font becomes a "font" element with
// one "glyph" per recorded character, outlined at 2048 units per em, after two comments warning
// about font licences. Lives in the export context: one export's tables, dropped when it ends.
// Outlines come from QRawFont. Main thread only.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "formats/svg/SvgExportOptions.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class SvgFontTables {
public:
    struct GatheredFont {
        QString name;
        double pointSize = 12;
        // The glyphs recorded and the character each stands for, in recorded order.
        std::vector<std::uint32_t> glyphs;
        std::vector<char32_t> characters;
        QHash<std::uint32_t, bool> recorded;
    };

    // Whether the text writers record the glyphs they use under the set, or only their fonts.
    [[nodiscard]] static bool recordsUsedGlyphs(SvgGlyphSet glyphs);

    // Gathers the font of the text and, unless only fonts are asked for, records the glyph of
    // each character from the blank up that the font has and that is not yet recorded for it.
    void recordGlyphs(const QString &fontName, double pointSize, QStringView text, bool fontsOnly);
    // The string's glyphs recorded in every gathered font.
    void recordGlyphsOfString(QStringView text);
    // Every character from U+0021 to U+3FFF that is no control character and that the font has,
    // in every gathered font.
    void recordAllCoveredGlyphs();

    // Adds the glyph set's fixed characters, then answers the font elements; none for "System
    // Font" or when no font was gathered.
    [[nodiscard]] std::vector<std::shared_ptr<CLVXMLElement>> fontElementsForGlyphSet(SvgGlyphSet glyphs);
    // The two licence comments and one "font" per gathered font that opens; none without fonts.
    [[nodiscard]] std::vector<std::shared_ptr<CLVXMLElement>> fontElements() const;

    [[nodiscard]] const std::vector<GatheredFont> &gatheredFonts() const { return fonts_; }

private:
    GatheredFont &gather(const QString &fontName, double pointSize);
    void record(GatheredFont &font, QStringView text);

    std::vector<GatheredFont> fonts_;
};

// The blank, the English set and the Roman set of the glyph sets.
[[nodiscard]] const QString &svgBlankCharacters();
[[nodiscard]] const QString &svgCommonEnglishCharacters();
[[nodiscard]] const QString &svgCommonRomanCharacters();

// The "missing-glyph" element: a box with four triangles pointing at its centre.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgMissingGlyphElement();

struct SvgExportContext;
// The export's tables (made on first use); none when the export embeds no fonts. The text
// writers record into them.
[[nodiscard]] SvgFontTables *svgFontTables(SvgExportContext &context);

} // namespace velloran
