// SVG fonts: a font element with its font-face, glyphs and missing glyph, kept among the
// definitions, and the text set in it, drawn as the glyphs' outlines. The font's own units (y
// up) are scaled by the point size over its units per em and flipped to the drawing's y down.
#pragma once

#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/UnicodeJoining.h"
#include "platform/BezierPath.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

class CLVXMLParserDelegate;

struct SvgFontGlyph {
    QString unicode;
    // "glyph-name": the name of the path graphic the glyph is drawn as.
    QString name;
    BezierPath outline;
    // "horiz-adv-x"; none (or 0) takes the font's.
    std::optional<double> advance;
    // "arabic-form": the one positional form the glyph draws; none for a glyph of any form.
    std::optional<PositionalForm> arabicForm;
};

class CLVSVGEmbeddedFont final : public CLVXMLElement {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgEmbeddedFont; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgEmbeddedFont; }
    [[nodiscard]] const QString &fontFamily() const { return family_; }
    void setFontFamily(QString family) { family_ = std::move(family); }
    [[nodiscard]] double unitsPerEm() const { return unitsPerEm_; }
    void setUnitsPerEm(double units) { unitsPerEm_ = units > 0 ? units : 1000; }
    // The face's style and weight codes (those of the font-style and font-weight readers); 0
    // stands for any.
    [[nodiscard]] std::int32_t faceStyle() const { return faceStyle_; }
    void setFaceStyle(std::int32_t code) { faceStyle_ = code; }
    [[nodiscard]] std::int32_t faceWeight() const { return faceWeight_; }
    void setFaceWeight(std::int32_t code) { faceWeight_ = code; }
    // The font's "horiz-adv-x": what a character without any glyph advances; 0 for none.
    [[nodiscard]] double advance() const { return advance_; }
    void setAdvance(double advance) { advance_ = advance; }
    // How far a glyph moves the pen, in font units: its own advance, else the font's, else one
    // em, so that glyphs never pile up on one place.
    [[nodiscard]] double glyphAdvance(const SvgFontGlyph &glyph) const;
    // Glyphs without "unicode" are never drawn and are not kept.
    void addGlyph(SvgFontGlyph glyph);
    void setMissingGlyph(SvgFontGlyph glyph) { missing_ = std::move(glyph); }
    // Some glyph draws one positional form: the font sets Arabic, whose text runs right to left.
    [[nodiscard]] bool anyArabic() const { return anyArabic_; }
    // The first glyph in font order whose characters start the text at index (a ligature listed
    // after its letters is never used); the missing glyph when none does; null without either.
    // *length gets the characters the glyph stands for. backwards (text drawn right to left):
    // the glyph's characters end just before index instead.
    // A glyph of one positional form matches only where its characters take that form in the
    // text (UnicodeJoining.h); when no glyph matches, the isolated form of the characters stands
    // in before the missing glyph does.
    [[nodiscard]] const SvgFontGlyph *glyphAt(QStringView text, qsizetype index, bool backwards,
                                              qsizetype *length) const;

private:
    QString family_;
    double unitsPerEm_ = 1000;
    std::int32_t faceStyle_ = 0;
    std::int32_t faceWeight_ = 0;
    double advance_ = 0;
    bool anyArabic_ = false;
    std::vector<SvgFontGlyph> glyphs_;
    std::optional<SvgFontGlyph> missing_;
};

// The element rows: font (kept among the definitions at its end), font-face, glyph and
// missing-glyph (read into the open font). A glyph whose path data does not read is skipped.
bool startSVGFont(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool endSVGFont(CLVXMLParserDelegate &reader);
bool startSVGFontFace(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool startSVGGlyph(CLVXMLParserDelegate &reader, SvgAttributes &attributes);
bool startSVGMissingGlyph(CLVXMLParserDelegate &reader, SvgAttributes &attributes);

} // namespace velloran
