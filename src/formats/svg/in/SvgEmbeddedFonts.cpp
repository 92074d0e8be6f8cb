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

CLVSVGEmbeddedFont *svgOpenFont(CLVXMLParserDelegate &reader)
{
    auto &stack = reader.graphicStack();
    return stack.empty() ? nullptr : dynamic_cast<CLVSVGEmbeddedFont *>(stack.back().element.get());
}

std::optional<double> svgFontNumber(const SvgAttributes &attributes, std::string_view name)
{
    const std::string *text = svgAttribute(attributes, name);
    if (!text)
        return std::nullopt;
    double value = 0;
    const auto [end, fault] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (fault != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The glyph's outline and advance; none when its path data does not read.
std::optional<SvgFontGlyph> svgReadGlyph(const SvgAttributes &attributes)
{
    SvgFontGlyph glyph;
    if (const std::string *unicode = svgAttribute(attributes, "unicode"))
        glyph.unicode = QString::fromStdString(*unicode);
    glyph.advance = svgFontNumber(attributes, "horiz-adv-x");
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

const SvgFontGlyph *CLVSVGEmbeddedFont::glyphAt(const QString &text, qsizetype index, qsizetype *length) const
{
    const QStringView rest = QStringView(text).mid(index);
    for (const SvgFontGlyph &glyph : glyphs_) {
        if (rest.startsWith(glyph.unicode)) {
            *length = glyph.unicode.size();
            return &glyph;
        }
    }
    *length = 1;
    return missing_ ? &*missing_ : nullptr;
}

bool startSVGFont(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    auto font = std::make_shared<CLVSVGEmbeddedFont>();
    if (const std::string *id = svgAttribute(attributes, "id"))
        font->setName(QString::fromStdString(*id));
    font->setAdvance(svgFontNumber(attributes, "horiz-adv-x").value_or(0));
    reader.pushGraphicStack({nullptr, font});
    return true;
}

bool endSVGFont(CLVXMLParserDelegate &reader)
{
    if (!svgOpenFont(reader))
        return true;
    reader.definitions().push_back(reader.graphicStack().back());
    reader.graphicStack().pop_back();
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
    if (CLVSVGEmbeddedFont *font = svgOpenFont(reader))
        if (std::optional<SvgFontGlyph> glyph = svgReadGlyph(attributes))
            font->setMissingGlyph(std::move(*glyph));
    return true;
}

} // namespace velloran
