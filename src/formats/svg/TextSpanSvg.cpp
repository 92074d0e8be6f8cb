/*
 * Cuts a text into spans and writes each span as a "tspan" element. The cutting steps take a list
 * of spans and return copies with narrower ranges, so they can be chained; svgTSpanElement then
 * takes one span, and tSpanLoadAttributes fills its attribute list against the parent's. The flag
 * positionAppliesTSpan links the two halves: the cutting steps set or clear it, and it alone
 * decides whether x and y are written. tspansByAttributeRuns sets it on the first piece of each
 * span it gets, so it belongs before tspansSplitAtOverlines, whose later pieces need it off.
 */
#include "formats/svg/TextSpanSvg.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Only the profiles listed here get text outlines in tSpanLoadAttributes; under another profile
// the text is written with its fill alone.
bool svgSpanProfileIsFull(SvgProfile profile)
{
    return profile == SvgProfile::Svg10 || profile == SvgProfile::Svg11 || profile == SvgProfile::Basic11;
}

QString svgSpanNumber(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

// Falls back in order: the run's own font, the application's base font when a host exists and has
// one, then Helvetica at 12 points. tspansByAttributeRuns measures with this font and
// tSpanLoadAttributes writes it, so both must keep the same choice or the widths stop matching the
// text.
QFont svgSpanFont(const CLVTSpan &span, const DocumentServices &services)
{
    if (span.attributesTSpan && span.attributesTSpan->font)
        return *span.attributesTSpan->font;
    if (DocumentApplicationHost *host = services.application) {
        if (const std::optional<QFont> base = host->appBaseFont())
            return *base;
    }
    return QFont(QStringLiteral("Helvetica"), 12);
}

// The advance of the text in the font, in points.
double svgSpanTextWidth(const QString &text, const QFont &font)
{
    QFont measured = font;
    // setPixelSize takes whole pixels, so the text is measured at the rounded size and the width
    // scaled back: 10.4 points is measured at 10 pixels and multiplied by 1.04. The floor of 1
    // keeps a size such as 0.3 from rounding to 0, which Qt refuses as a pixel size.
    measured.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : 12))));
    const double scale = font.pointSizeF() > 0 ? font.pointSizeF() / measured.pixelSize() : 1.0;
    return QFontMetricsF(measured).horizontalAdvance(text) * scale;
}

// Only the range and the overline mark change. The rectangle, start point and position flag stay
// those of the whole span, so a piece that does not begin where the span began needs its flag
// cleared by the caller.
CLVTSpan svgSpanPiece(const CLVTSpan &span, CLVRange range, bool overline)
{
    CLVTSpan piece = span;
    piece.range = range;
    piece.overline = overline;
    return piece;
}

} // namespace

CLVTSpan placedTSpan(CLVRange range, const Rect &rect, Point baselineStart)
{
    CLVTSpan span;
    span.range = range;
    span.rectTSpan = rect;
    span.rawActualLayoutManagerStartPoint = baselineStart;
    span.positionAppliesTSpan = true;
    return span;
}

void addTSpanAttribute(const QString &name, const QString &value, SvgAttributeList &own, const SvgAttributeList *parent)
{
    const bool alwaysAppended = name == u"dx" || name == u"dy";
    if (!alwaysAppended) {
        // A value the parent already has is left out because the child inherits it: under a parent
        // with font-size 12, a span at 12 writes nothing and one at 14 writes its own. Passing no
        // parent turns this test off. The size check keeps the index valid in both parallel lists.
        if (parent && parent->names.size() == parent->values.size()) {
            for (std::size_t i = 0; i < parent->names.size(); ++i) {
                if (parent->names[i] == name && parent->values[i] == value)
                    return;
            }
        }
        // Replacing in place keeps the name unique, as XML allows an attribute once per element,
        // and keeps its place in the written order.
        const auto at = std::find(own.names.begin(), own.names.end(), name);
        if (at != own.names.end()) {
            own.values[std::size_t(at - own.names.begin())] = value;
            return;
        }
    }
    own.names.push_back(name);
    own.values.push_back(value);
}

void addTSpanFontAttributes(const QFont &font, SvgAttributeList &own, const SvgAttributeList *parent)
{
    addTSpanAttribute(QStringLiteral("font-family"), font.family(), own, parent);
    // pointSizeF is -1 for a font sized in pixels, so its pixel size is written instead.
    addTSpanAttribute(QStringLiteral("font-size"), svgSpanNumber(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize()),
                      own, parent);
    // Weight is reduced to two values with the cut at Bold (700), so DemiBold (600) is written as
    // normal. Normal has to be written under a bold parent, or the span would inherit bold.
    addTSpanAttribute(QStringLiteral("font-weight"),
                      font.weight() >= QFont::Bold ? QStringLiteral("bold") : QStringLiteral("normal"), own, parent);
    addTSpanAttribute(QStringLiteral("font-style"), font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"),
                      own, parent);
}

void tSpanLoadAttributes(const CLVTSpan &span, SvgAttributeList &own, const SvgAttributeList *parent,
                         CLVMutableGraphicStyle &workStyle, const DocumentServices &services,
                         SvgExportContext &context)
{
    const TextRunAttributes *attributes = span.attributesTSpan.get();
    const TextRunAttributes none;
    const TextRunAttributes &a = attributes ? *attributes : none;
    // At most one decoration is written, chosen in the order underline, strike, overline. Only the
    // low four bits of underline and strike count, so 0x10 alone does not decorate.
    if (span.loadDecoration) {
        QString decoration;
        if (a.underline & 0xF)
            decoration = QStringLiteral("underline");
        else if (a.strike & 0xF)
            decoration = QStringLiteral("line-through");
        else if (span.overline)
            decoration = QStringLiteral("overline");
        if (!decoration.isEmpty())
            addTSpanAttribute(QStringLiteral("text-decoration"), decoration, own, parent);
    }
    // An explicit kern of 0 is passed on too, so that a span can cancel its parent's kerning.
    if (a.hasKern || a.kern != 0)
        addTSpanAttribute(QStringLiteral("kerning"), svgSpanNumber(a.kern), own, parent);

    // The style: the text's colour fills; a stroke width outlines (positive: outline only;
    // negative: fill and outline), in full profiles only.
    workStyle.setFillColor(a.foreColor ? *a.foreColor : Color::gray(0));
    workStyle.setLineColor(a.strokeColor ? *a.strokeColor : Color::gray(0));
    // The work style belongs to the caller and may still hold an earlier span's settings, so both
    // switches are set on each call; otherwise an outline could carry over to plain text.
    workStyle.setDrawsFill(true);
    workStyle.setDrawsLine(false);
    if (a.strokeWidth != 0 && std::isfinite(a.strokeWidth) && svgSpanProfileIsFull(context.options.profile)) {
        workStyle.setDrawsLine(true);
        // The width is a percentage of the point size and its sign picks the mode: 3 at 24 points
        // gives a 0.72 outline without fill, -3 gives the same outline with the fill.
        double width = a.strokeWidth;
        if (width > 0)
            workStyle.setDrawsFill(false);
        else
            width = -width;
        const double pointSize = a.font ? a.font->pointSizeF() : 0;
        // A run without a font of its own, or with one of 1 point or less, has no usable size to
        // scale by and gets the fixed width 3.
        workStyle.setLineWidth(pointSize > 1 ? width * pointSize / 100 : 3.0);
        workStyle.setLineJoinStyle(LineJoin::Bevel);
    }
    // Appended directly instead of through addTSpanAttribute, so the style is written even when
    // the parent has an equal one.
    if (const std::optional<QString> style = svgPlainStyleString(workStyle, nullptr, context)) {
        own.names.push_back(QStringLiteral("style"));
        own.values.push_back(*style);
    }

    const QFont font = svgSpanFont(span, services);
    if (span.positionAppliesTSpan) {
        Point position = span.rawActualLayoutManagerStartPoint;
        if (span.rotationApplies) {
            // The turn is about the rectangle's origin: move it to zero, rotate, move back, in
            // that order. With origin (10, 20), height 14 and descent 3 the unturned baseline
            // starts at (10, 31), and 180 degrees takes it to (10, 9). The stored start point is
            // not used here.
            const Point origin = span.rectTSpan.origin;
            AffineTransform turn = AffineTransform::translation(-origin.x, -origin.y);
            turn.append(AffineTransform::rotationRadians(span.rotationDegrees * std::numbers::pi / 180));
            turn.append(AffineTransform::translation(origin.x, origin.y));
            // The baseline above the span's bottom by the font's descent in points, as the
            // text was laid out (the font alone measures at the screen's resolution).
            const double descender = -ExactFontMetrics(TextLayoutManager::layoutFont(font)).descent();
            position = turn.transformPoint({origin.x, origin.y + span.rectTSpan.size.height + descender});
            addTSpanAttribute(QStringLiteral("rotate"), compactNumberString(kExportNumberDigits, span.rotationDegrees),
                              own, nullptr);
        }
        // No parent is passed, since a "tspan" without x and y continues from the end of the text
        // before it; leaving out an equal value would move the span.
        addTSpanAttribute(QStringLiteral("x"), svgSpanNumber(position.x), own, nullptr);
        addTSpanAttribute(QStringLiteral("y"), svgSpanNumber(position.y), own, nullptr);
    }
    addTSpanFontAttributes(font, own, parent);
}

std::shared_ptr<CLVXMLTextElement> svgTSpanElement(const CLVTSpan &span, const SvgAttributeList &parent,
                                                   const AttributedText &text, CLVMutableGraphicStyle &workStyle,
                                                   const DocumentServices &services, SvgExportContext &context)
{
    // The range is checked before mid(), which would clamp a bad one and yield text the span does
    // not describe. A zero length passes here and is dropped by the test for empty escaped text.
    if (text.text.isEmpty() || span.range.location == kNotFound || span.range.location < 0 || span.range.length < 0
        || span.range.end() > text.text.size())
        return nullptr;
    const QString escaped = xmlEscapedText(text.text.mid(span.range.location, span.range.length));
    if (escaped.isEmpty())
        return nullptr;
    auto element = std::make_shared<CLVXMLTextElement>(QStringLiteral("tspan"));
    element->setText(escaped);
    SvgAttributeList own;
    tSpanLoadAttributes(span, own, &parent, workStyle, services, context);
    if (!own.empty()) {
        std::vector<CLVXMLElement::Attribute> attributes;
        attributes.reserve(own.names.size());
        for (std::size_t i = 0; i < own.names.size(); ++i)
            attributes.push_back({own.names[i], own.values[i]});
        element->setAttributes(std::move(attributes));
    }
    return element;
}

std::vector<CLVTSpan> tspansByAttributeRuns(const std::vector<CLVTSpan> &spans, const AttributedText &text,
                                            const DocumentServices &services)
{
    std::vector<CLVTSpan> result;
    result.reserve(spans.size());
    for (const CLVTSpan &span : spans) {
        double x = span.rectTSpan.origin.x;
        bool first = true;
        for (const TextRun &run : text.runs) {
            // The piece is the overlap of run and span: a span over 0 to 10 with runs that meet at
            // 4 gives {0, 4} and {4, 6}. A run that merely touches the span has no overlap and is
            // skipped.
            const Index from = std::max(run.location, span.range.location);
            const Index to = std::min(run.location + run.length, span.range.end());
            if (to <= from)
                continue;
            CLVTSpan piece = span;
            piece.range = {from, to - from};
            piece.attributesTSpan = run.attributes;
            // Set from the loop, not copied from the span: the first piece is positioned even if
            // the span was not.
            piece.positionAppliesTSpan = first;
            first = false;
            // Each piece is measured in its own run's font and the widths add up from the span's
            // left edge, so runs must come in text order. From x 50 with widths 12 and 8, the
            // pieces start at 50 and 62.
            const double width = svgSpanTextWidth(text.text.mid(from, to - from), svgSpanFont(piece, services));
            piece.rectTSpan = {x, span.rectTSpan.origin.y, width, span.rectTSpan.size.height};
            x += width;
            result.push_back(std::move(piece));
        }
    }
    return result;
}

std::vector<CLVTSpan> tspansSplitAtOverlines(const std::vector<CLVTSpan> &spans, const std::vector<CLVRange> &overlines)
{
    if (overlines.empty())
        return spans;
    std::vector<CLVTSpan> result;
    std::size_t index = 0;
    CLVRange current = overlines.front();
    // The cursor outlives each span and only moves forward, so both lists must be in ascending
    // order. Past the last range it holds kNotFound, and the remaining spans pass through
    // unchanged.
    auto advance = [&] {
        ++index;
        current = index < overlines.size() ? overlines[index] : CLVRange{kNotFound, 0};
    };
    // Taken by copy, because the loop trims the span from the left as its pieces are written.
    for (CLVTSpan span : spans) {
        while (true) {
            if (current.location == kNotFound || current.length <= 0 || current.end() <= span.range.location
                || current.location >= span.range.end()) {
                // Ranges that end before this span are spent.
                if (current.location != kNotFound && current.length > 0 && current.end() <= span.range.location) {
                    advance();
                    continue;
                }
                result.push_back(span);
                break;
            }
            if (current == span.range) {
                span.overline = true;
                result.push_back(span);
                advance();
                break;
            }
            // For a span {0, 10} and an overline {3, 3} this writes {0, 3} plain and goes round
            // again with {3, 7}; the covered {3, 3} is written next, and {6, 4} remains to be
            // matched against the following range.
            if (span.range.location < current.location) {
                result.push_back(svgSpanPiece(span, {span.range.location, current.location - span.range.location}, false));
                span.range = {current.location, span.range.end() - current.location};
                span.positionAppliesTSpan = false;
                continue;
            }
            // The span starts at or inside the range: the part before its start no longer counts.
            current = {span.range.location, current.end() - span.range.location};
            if (current.end() < span.range.end()) {
                // The covered piece starts where the span now starts, so it may keep the position
                // flag; the rest after it may not.
                CLVTSpan covered = svgSpanPiece(span, current, true);
                result.push_back(covered);
                span.range = {current.end(), span.range.end() - current.end()};
                span.positionAppliesTSpan = false;
                advance();
                continue;
            }
            span.overline = true;
            result.push_back(span);
            // An overline that reaches past this span is carried into the next: {5, 10} over spans
            // {0, 10} and {10, 10} leaves {10, 5} for the second. When both end together nothing
            // is left and the cursor moves on.
            current = {span.range.end(), current.end() - span.range.end()};
            if (current.length <= 0)
                advance();
            break;
        }
    }
    return result;
}

std::vector<std::vector<CLVTSpan>> tspanShadowGroups(std::vector<CLVTSpan> &spans, bool tinyProfile, bool &anyShadow)
{
    anyShadow = std::any_of(spans.begin(), spans.end(),
                            [](const CLVTSpan &span) { return span.attributesTSpan && span.attributesTSpan->shadow; });
    std::vector<std::vector<CLVTSpan>> groups;
    bool split = false;
    for (std::size_t j = 0; j < spans.size(); ++j) {
        bool starts = j == 0;
        if (j > 0) {
            // Only neighbours are compared, by shadow content and not by pointer: shadows A, A,
            // none, A give three groups.
            const CLVShadow *before = spans[j - 1].attributesTSpan ? spans[j - 1].attributesTSpan->shadow.get() : nullptr;
            const CLVShadow *here = spans[j].attributesTSpan ? spans[j].attributesTSpan->shadow.get() : nullptr;
            if (tinyProfile || (before == nullptr) != (here == nullptr)
                || (before && here && !bitmapShadowMatchesShadow(before->bitmapShadow(), here->bitmapShadow()))) {
                starts = true;
                split = true;
            }
        }
        if (starts) {
            // Set before the copy into the group, so the copy has it too. The caller's list
            // changes as well, and its first span is marked even when the result is empty.
            spans[j].positionAppliesTSpan = true;
            groups.emplace_back();
        }
        groups.back().push_back(spans[j]);
    }
    // Only a second group sets the split flag, so a single span gives an empty result under a Tiny
    // profile too.
    if (!split)
        return {};
    return groups;
}

void addTSpanShadowFilter(CLVXMLElement &element, const CLVTSpan &span, const QString &idString, const Rect &bounds,
                          SvgExportContext &context)
{
    if (!span.attributesTSpan || !span.attributesTSpan->shadow || !context.definitions)
        return;
    if (const std::optional<QString> reference =
            svgShadowFilter(context.definitions(), idString, *span.attributesTSpan->shadow, bounds);
        reference && !reference->isEmpty())
        element.appendAttribute(QStringLiteral("filter"), QStringLiteral("url(") + *reference + QStringLiteral(")"));
}

void recolorTextForShadow(AttributedText &text, const Color &color)
{
    for (TextRun &run : text.runs) {
        // The attribute records are shared and read-only, so each run gets a changed copy and
        // other holders keep theirs. A run without attributes gets a record as well, since it
        // could not carry the shadow colour otherwise.
        auto recoloured = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes)
                                         : std::make_shared<TextRunAttributes>();
        recoloured->foreColor = color;
        // With a zero width tSpanLoadAttributes only fills the text, so a stroke colour left in
        // the record does not show there.
        recoloured->strokeWidth = 0;
        recoloured->backColor.reset();
        recoloured->shadow.reset();
        recoloured->strike = 0;
        recoloured->underlineColor.reset();
        run.attributes = std::move(recoloured);
    }
}

} // namespace velloran
