/*
 * Reads the SVG font elements into a CLVSVGEmbeddedFont and finds the glyph for a place in a text.
 * The start of a font pushes it onto the reader's graphic stack; font-face, glyph and
 * missing-glyph fill the font on top of that stack and do nothing when something else is there.
 * The end of the font moves it to the definitions and counts it in the context. Lookup walks the
 * glyphs in the order they were added, so document order decides between glyphs that cover the
 * same characters.
 */
#include "formats/svg/in/SvgEmbeddedFonts.h"

#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgTextFont.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/SvgPathData.h"

#include <algorithm>
#include <charconv>

namespace velloran {

namespace {

// Looks at the top of the stack only: null when the stack is empty or its top is another kind of
// element. The stack's entry keeps ownership.
CLVSVGEmbeddedFont *svgOpenFont(CLVXMLParserDelegate &reader)
{
    auto &stack = reader.graphicStack();
    return stack.empty() ? nullptr : xmlElementAs<CLVSVGEmbeddedFont>(stack.back().element.get());
}

std::optional<double> svgFontNumber(const SvgAttributes &attributes, std::string_view name)
{
    const std::string *text = svgAttribute(attributes, name);
    if (!text)
        return std::nullopt;
    double value = 0;
    // from_chars ignores the locale and stops at the first character that is not part of the
    // number, so "500px" gives 500.
    const auto [end, fault] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars also accepts "inf" and "nan", which would spoil every advance computed from them.
    if (fault != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "arabic-form", its word compared ignoring case; another word leaves the glyph for any form.
std::optional<PositionalForm> svgArabicForm(const SvgAttributes &attributes)
{
    const std::string *word = svgAttribute(attributes, "arabic-form");
    if (!word)
        return std::nullopt;
    const QString form = QString::fromStdString(*word).trimmed().toLower();
    if (form == QLatin1String("isolated"))
        return PositionalForm::Isolated;
    if (form == QLatin1String("initial"))
        return PositionalForm::Initial;
    if (form == QLatin1String("medial"))
        return PositionalForm::Medial;
    if (form == QLatin1String("terminal"))
        return PositionalForm::Terminal;
    return std::nullopt;
}

// The glyph's outline, advance and form; none when its path data does not read.
std::optional<SvgFontGlyph> svgReadGlyph(const SvgAttributes &attributes)
{
    SvgFontGlyph glyph;
    if (const std::string *unicode = svgAttribute(attributes, "unicode"))
        glyph.unicode = QString::fromStdString(*unicode);
    if (const std::string *name = svgAttribute(attributes, "glyph-name"))
        glyph.name = QString::fromStdString(*name);
    glyph.advance = svgFontNumber(attributes, "horiz-adv-x");
    glyph.arabicForm = svgArabicForm(attributes);
    // A glyph without "d" keeps an empty outline and is still returned: a space draws nothing but
    // has to move the pen.
    if (const std::string *data = svgAttribute(attributes, "d")) {
        QByteArray scratch;
        std::uint64_t flags = 0;
        CLVError error;
        if (!parseSVGPathData(QString::fromStdString(*data), glyph.outline, scratch, flags, &error, 1.0))
            return std::nullopt;
    }
    return glyph;
}

} // namespace

void CLVSVGEmbeddedFont::addGlyph(SvgFontGlyph glyph)
{
    // No test for empty characters is made here; startSVGGlyph makes it. An empty string would
    // match at every index with a length of 0.
    anyArabic_ = anyArabic_ || glyph.arabicForm.has_value();
    glyphs_.push_back(std::move(glyph));
}

double CLVSVGEmbeddedFont::glyphAdvance(const SvgFontGlyph &glyph) const
{
    // With 1000 units per em and a font advance of 600, a glyph advance of 0 gives 600; if the
    // font's advance is 0 too, the result is 1000.
    if (glyph.advance && *glyph.advance > 0)
        return *glyph.advance;
    return advance_ > 0 ? advance_ : unitsPerEm_;
}

// index must lie between 0 and the text's length, both included. The result points into this font,
// so adding a glyph can invalidate it.
const SvgFontGlyph *CLVSVGEmbeddedFont::glyphAt(QStringView text, qsizetype index, bool backwards,
                                                qsizetype *length) const
{
    const SvgFontGlyph *isolated = nullptr;
    for (const SvgFontGlyph &glyph : glyphs_) {
        const qsizetype size = glyph.unicode.size();
        const bool covers = backwards ? text.first(index).endsWith(glyph.unicode) : text.sliced(index).startsWith(glyph.unicode);
        if (!covers)
            continue;
        if (glyph.arabicForm) {
            // A two-character glyph covers 3 to 5 both forwards from index 3 and backwards from
            // index 5. The form is worked out on the whole text because it depends on the
            // neighbouring characters.
            const qsizetype first = backwards ? index - size : index;
            const PositionalForm form = positionalFormOf(text, first, first + size);
            if (*glyph.arabicForm != form) {
                // Only remembered, since a later glyph may still match exactly; the first isolated
                // one is kept.
                if (!isolated && *glyph.arabicForm == PositionalForm::Isolated)
                    isolated = &glyph;
                continue;
            }
        }
        *length = size;
        return &glyph;
    }
    if (isolated) {
        *length = isolated->unicode.size();
        return isolated;
    }
    *length = 1;
    // The length is 1 even when the result is null, so a caller can step over the character.
    return missing_ ? &*missing_ : nullptr;
}

bool startSVGFont(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    auto font = std::make_shared<CLVSVGEmbeddedFont>();
    if (const std::string *id = svgAttribute(attributes, "id"))
        font->setName(QString::fromStdString(*id));
    font->setAdvance(svgFontNumber(attributes, "horiz-adv-x").value_or(0));
    // From here until endSVGFont the child elements find the font through svgOpenFont.
    reader.pushGraphicStack({nullptr, font});
    return true;
}

bool endSVGFont(CLVXMLParserDelegate &reader)
{
    if (!svgOpenFont(reader))
        return true;
    // The entry is copied to the definitions before the pop drops it from the stack.
    reader.definitions().push_back(reader.graphicStack().back());
    reader.graphicStack().pop_back();
    ++reader.context().svgFontsDefined;
    return true;
}

bool startSVGFontFace(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    if (CLVSVGEmbeddedFont *font = svgOpenFont(reader)) {
        if (const std::string *family = svgAttribute(attributes, "font-family"))
            font->setFontFamily(QString::fromStdString(*family));
        if (const std::optional<double> units = svgFontNumber(attributes, "units-per-em"))
            font->setUnitsPerEm(*units);
        if (const std::string *style = svgAttribute(attributes, "font-style")) {
            const std::int32_t code = parseSvgFontStyle(*style);
            // An unknown style word is an error, unlike an unknown weight; the family and units
            // are already set by then.
            if (code < 0)
                return setSVGFontError(reader.errorOut());
            font->setFaceStyle(code);
        }
        // A weight word the reader does not know leaves the face for any weight.
        if (const std::string *weight = svgAttribute(attributes, "font-weight"))
            font->setFaceWeight(std::max(0, parseSvgFontWeight(*weight)));
    }
    return true;
}

bool startSVGGlyph(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    CLVSVGEmbeddedFont *font = svgOpenFont(reader);
    if (!font)
        return true;
    // A glyph without characters never draws; a glyph whose outline does not read is left out.
    if (std::optional<SvgFontGlyph> glyph = svgReadGlyph(attributes); glyph && !glyph->unicode.isEmpty())
        font->addGlyph(std::move(*glyph));
    return true;
}

bool startSVGMissingGlyph(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    // Characters are not asked for here, as this glyph stands for any without one of their own. A
    // second missing-glyph replaces the first.
    if (CLVSVGEmbeddedFont *font = svgOpenFont(reader))
        if (std::optional<SvgFontGlyph> glyph = svgReadGlyph(attributes))
            font->setMissingGlyph(std::move(*glyph));
    return true;
}

} // namespace velloran
