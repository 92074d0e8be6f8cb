// The text rows of the reader: text, tspan and textPath elements are collected while they are
// open (SvgTextElements.h), spans are attached to their text when they end, and the end of a text
// cuts it into pieces (one per text, one per rotated span, or one per block of rows) and builds
// each piece into a text area placed so that its first glyph sits on the SVG text position after
// the current transform, the text anchor and any rotation.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgEmbeddedFonts.h"
#include "formats/svg/in/SvgShapeBuilding.h"
#include "formats/svg/in/SvgTextElements.h"
#include "formats/svg/in/SvgTextPath.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/Angles.h"
#include "foundation/ErrorCatalogue.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRotatedRect.h"
#include "text/area/CLVTextArea.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kSvgTextContainerExtent = 1000000.0;

CLVSVGImportText *svgOpenText(CLVXMLParserDelegate &reader, std::size_t fromTop = 0)
{
    auto &stack = reader.graphicStack();
    if (stack.size() <= fromTop)
        return nullptr;
    return xmlElementAs<CLVSVGImportText>(stack[stack.size() - 1 - fromTop].element.get());
}

bool svgStartTextKind(CLVXMLParserDelegate &reader, SvgAttributes &attributes, CLVSVGImportText::Kind kind)
{
    auto element = std::make_shared<CLVSVGImportText>(kind, reader.context().xmlSpacePreserve);
    if (!element->loadFromAttributes(attributes, reader.currentRefSizeForPercent(), reader.context().pixelFactor,
                                     reader.errorOut(), &reader.context().droppedFeatures))
        return false;
    // Pushed only when read, as the element's end pops it only then.
    if (const std::string *space = svgAttribute(attributes, "xml:space"); space && (element->svgTextMask() & kSvgTextXmlSpaceGiven))
        reader.context().pushXMLSpace(*space);
    reader.pushGraphicStack({nullptr, element});
    return true;
}

// Where glyph 0 of the area's text lies, relative to the area's top left, when laid out at the
// area's size with its padding; the used size of the layout goes to used. With lines, the laid-out
// lines are recorded on that text and the answer's x becomes the start of the line that starts
// furthest left: the anchor shift was measured on the widest line, so that line, not the first
// glyph of a shorter first row, is the one placed on the text position.
std::optional<Point> svgTextGlyphOrigin(const CLVTextArea &area, Size containerSize, Size *used,
                                        CLVSVGImportText *lines = nullptr)
{
    TextStorage storage(area.clvAttributedContents());
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(containerSize);
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    manager.setTextStorage(&storage);
    const Rect usedRect = manager.usedRectForTextContainer(*container);
    if (used)
        *used = {usedRect.maxX() - usedRect.origin.x, usedRect.maxY()};
    std::optional<Point> location = manager.locationForGlyphAtIndex(0);
    if (location && lines) {
        const double padding = container->lineFragmentPadding();
        for (const LineFragment &fragment : manager.lineFragments()) {
            if (fragment.containerIndex != 0)
                continue;
            Rect glyphs = fragment.usedRect;
            glyphs.origin.x += padding;
            lines->appendCharPosition({fragment.characterRange, glyphs});
        }
        const auto &recorded = lines->charPositions();
        if (!recorded.empty())
            location->x = std::ranges::min(recorded, {}, [](const CLVCharPositionInformation &line) {
                              return line.usedRect.origin.x;
                          }).usedRect.origin.x;
    }
    manager.setTextStorage(nullptr);
    return location;
}

double svgTextFirstPointSize(const AttributedText &text)
{
    if (!text.runs.empty() && text.runs.front().attributes && text.runs.front().attributes->font)
        return text.runs.front().attributes->font->pointSizeF();
    return 12.0;
}

std::optional<std::int64_t> svgTextFirstAlignment(const AttributedText &text)
{
    if (!text.runs.empty() && text.runs.front().attributes && text.runs.front().attributes->paragraphStyle)
        return text.runs.front().attributes->paragraphStyle->alignment;
    return std::nullopt;
}

double svgTextAnchorShift(std::int32_t anchor, double width)
{
    return anchor == kSvgAnchorMiddle ? -width / 2 : anchor == kSvgAnchorEnd ? -width : 0.0;
}

double svgTextAlignmentShift(std::int64_t alignment, double width)
{
    return alignment == kTextAlignmentRight ? -width : alignment == kTextAlignmentCenter ? -width / 2 : 0.0;
}

Point svgRotateAbout(Point p, Point centre, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// The scale factors and turn (degrees) of a transform, measured at the origin.
struct SvgTextTransformEffect {
    double xScale = 1, yScale = 1, degrees = 0;
};

SvgTextTransformEffect svgTextTransformEffect(const CLVAffineTrans &transform)
{
    SvgTextTransformEffect effect;
    double tx = 0, ty = 0;
    transform.effectOfTransformXScale(&effect.xScale, &effect.yScale, &effect.degrees, &tx, &ty, Point{});
    return effect;
}

// Tags the finished graphic from the element's attributes and places it (as a clean copy for
// use references when asked).
bool svgPlaceTextGraphic(CLVXMLParserDelegate &reader, const std::shared_ptr<CLVGraphic> &graphic,
                         const SvgAttributes &attributes, std::uint64_t made, bool cleanPush, const CLVAffineTrans &transform)
{
    reader.loadGraphicTag(*graphic, attributes);
    if (!reader.countMadeGraphics(made))
        return false;
    if (cleanPush)
        reader.cleanPushGraphic(graphic, transform);
    else
        reader.pushGraphic(graphic, nullptr);
    return true;
}

// One element's characters in an SVG font: each glyph's outline placed along the baseline from
// pen (an x list places the glyphs drawn first), scaled from the font's units and flipped; one
// glyph gives one path, several a group of paths. pen ends after the last glyph.
void svgDrawGlyphRun(CLVXMLParserDelegate &reader, CLVSVGImportText &element, const SvgTextFont &font,
                     const SvgAttributes &attributes, const CLVAffineTrans &transform, bool cleanPush, Point &pen)
{
    const CLVSVGEmbeddedFont &embedded = *font.embedded;
    const CLVSVGGraphicStyle *style = element.getTextGraphicStyle();
    const QString characters = element.glyphCharacters();
    if (!style || characters.isEmpty())
        return;
    // The outlines take the transform themselves: the size is the font's before any scaling for it.
    const double pointSize = font.scaledByFactor > 0 ? font.pointSize() / font.scaledByFactor : font.pointSize();
    const double scale = pointSize / embedded.unitsPerEm();
    const std::vector<double> &xs = element.xPositions();
    const std::shared_ptr<const CLVSVGGraphicStyle> sharedStyle = reader.svgStylePool().shared(*style);
    std::vector<std::shared_ptr<CLVGraphic>> glyphs;
    // x list entries go to glyphs, so a character that draws nothing takes none.
    std::size_t drawn = 0;
    // Right-to-left text in a font with Arabic forms is drawn from its last character, so the
    // glyphs stand left to right along the baseline in the order the eye reads them.
    const bool backwards = embedded.anyArabic() && characters.isRightToLeft();
    for (qsizetype done = 0; done < characters.size();) {
        qsizetype length = 1;
        const SvgFontGlyph *glyph = embedded.glyphAt(characters, backwards ? characters.size() - done : done,
                                                     backwards, &length);
        done += length;
        if (drawn < xs.size())
            pen.x = xs[drawn];
        if (!glyph) {
            // Neither a glyph nor a missing glyph: a gap of the font's advance.
            pen.x += std::max(0.0, embedded.advance()) * scale;
            continue;
        }
        ++drawn;
        if (glyph->outline.elementCount() > 0) {
            BezierPath outline = glyph->outline;
            AffineTransform place = AffineTransform::scaling(scale, -scale);
            place.append(AffineTransform::translation(pen.x, pen.y));
            place.append(transform);
            outline.transform(place);
            auto path = makeSvgGraphic<CLVBezier>(sharedStyle, reader.styleStack().svgDashPatternWithTransform(transform));
            path->setBezPath(std::move(outline));
            path->invalidateBounds();
            if (!glyph->name.isEmpty())
                path->setNameGraphic(glyph->name);
            glyphs.push_back(std::move(path));
        }
        pen.x += embedded.glyphAdvance(*glyph) * scale;
    }
    if (glyphs.empty())
        return;
    if (glyphs.size() == 1) {
        glyphs.front()->setFontConversionRecord(font.conversionRecord);
        (void)svgPlaceTextGraphic(reader, glyphs.front(), attributes, 1, cleanPush, transform);
        return;
    }
    auto group = std::make_shared<CLVGroup>();
    group->setGroupEdit(kGroupEditFixed);
    for (const auto &glyph : glyphs) {
        reader.createTagForGraphicXML(*glyph);
        group->groupAddGraphic(glyph);
    }
    group->invalidateBounds();
    group->setFontConversionRecord(font.conversionRecord);
    (void)svgPlaceTextGraphic(reader, group, attributes, glyphs.size() + 1, cleanPush, transform);
}

// Text in an SVG font. A text of spans draws each span that is set in an SVG font in its own
// font and style, spans in other fonts drawing nothing; its own character data was moved into a
// span in the text's font when it ended.
void svgBuildGlyphOutlines(CLVXMLParserDelegate &reader, CLVSVGImportText &text, const SvgAttributes &attributes,
                           const CLVAffineTrans &transform, bool cleanPush)
{
    if (text.children().empty()) {
        Point pen = text.getTextPosition();
        svgDrawGlyphRun(reader, text, *text.getSVGFont(), attributes, transform, cleanPush, pen);
        return;
    }
    std::optional<double> previousEnd;
    for (std::size_t i = 0; i < text.spanCount(); ++i) {
        CLVSVGImportText &span = text.span(i);
        const SvgTextFont *font = span.getSVGFont();
        if (!font || !font->embedded)
            continue;
        Point pen = span.getTextPosition();
        // A span without an x of its own goes on where the glyphs before it ended, as it would
        // in a text area, rather than over them.
        if (previousEnd && !(span.svgTextMask() & kSvgTextXGiven))
            pen.x = *previousEnd + span.textShift().x;
        svgDrawGlyphRun(reader, span, *font, attributes, transform, cleanPush, pen);
        previousEnd = pen.x;
    }
}

// How a text element's transform reaches its text area: what it does, and whether the area can
// show it. A skew, or a turn with unequal scales, is discarded: the area is built untransformed
// and placed in a free-transform group that carries the transform.
struct SvgTextAreaTransform {
    CLVAffineTrans transform;
    bool skew = false;
    bool rotation = false;
    bool asymmetric = false;
    bool flip = false;
    bool discarded = false;
};

SvgTextAreaTransform svgTextAreaTransform(const CLVAffineTrans &readerTransform)
{
    SvgTextAreaTransform made{readerTransform};
    made.transform.transformHasSkew(&made.skew, &made.rotation, &made.asymmetric, &made.flip);
    if (made.flip) {
        const SvgTextTransformEffect effect = svgTextTransformEffect(made.transform);
        if (std::abs(std::abs(effect.xScale) - 1) <= 0.05 && std::abs(std::abs(effect.yScale) - 1) <= 0.05)
            made.rotation = true;
        else
            made.skew = made.asymmetric = true;
    }
    made.discarded = made.skew || (made.rotation && made.asymmetric);
    if (made.discarded) {
        made.transform = CLVAffineTrans();
        made.skew = made.rotation = made.asymmetric = made.flip = false;
    }
    return made;
}

// Where a text area goes and the width it is first laid out at: its origin and the text's
// position, moved by the anchor or alignment; the turn or the stretch the transform gives it.
struct SvgTextAreaFrame {
    Point origin;
    Point position;
    double width = 0;
    double margin = 0;
    double theta = 0;
    double stretchX = 1;
    double stretchY = 1;
    bool stretched = false;
};

// The area's frame for its transform, from the text's bounds, origin and position as the
// transform places them (w: the text's width, k: the font's inverse scale, e1: the margin its
// padding asks).
SvgTextAreaFrame svgTextAreaFrame(CLVTextArea &area, CLVSVGImportText &text, const SvgTextFont &font,
                                  const SvgTextAreaTransform &transform, const Rect &bounds, Point origin, Point position,
                                  double w, double k, double e1)
{
    const AttributedText &content = text.textContent();
    const bool angleCounts = std::abs(text.textAngle()) > 0.015;
    const double pad = area.lineFragmentPadding();
    SvgTextAreaFrame frame;
    frame.origin = origin;
    frame.position = position;
    frame.width = w + e1;
    frame.margin = e1;
    if (!transform.rotation && !transform.asymmetric && !angleCounts) {
        double d = svgTextAnchorShift(font.anchor, w);
        if (font.anchor == kSvgAnchorStart)
            d = svgTextAlignmentShift(svgTextFirstAlignment(content).value_or(kTextAlignmentLeft), w);
        frame.origin.x += d;
        frame.position.x += d;
    } else if (transform.asymmetric && !transform.rotation && !angleCounts) {
        const SvgTextTransformEffect effect = svgTextTransformEffect(transform.transform);
        const double xs = effect.xScale, ys = effect.yScale;
        const double e2 = xs > 1 ? 2 * pad : 2 * pad * xs;
        frame.width += e2;
        frame.margin = e2;
        frame.stretchX = k * xs;
        frame.stretchY = k * ys;
        if (std::abs(frame.stretchX - 1) > 0.02 || std::abs(frame.stretchY - 1) > 0.02) {
            area.setXStretch(frame.stretchX);
            area.setYStretch(frame.stretchY);
            frame.stretched = true;
        }
        const double d = svgTextAnchorShift(font.anchor, w);
        frame.origin.x += d;
        frame.position.x += d;
    } else {
        frame.width = w + 2 * e1;
        frame.margin = e1;
        if (!transform.rotation) {
            frame.theta = text.textAngle();
        } else {
            frame.theta = normalizeAngle(svgTextTransformEffect(transform.transform).degrees * std::numbers::pi / 180.0);
            if (angleCounts)
                frame.theta += text.textAngle();
        }
        if (std::abs(frame.theta) > 0.015)
            area.setRotateRadiansText(frame.theta);
        else
            frame.theta = 0;
        const std::optional<std::int64_t> alignment = svgTextFirstAlignment(content);
        const double d = alignment ? svgTextAlignmentShift(*alignment, bounds.size.width)
                                   : svgTextAnchorShift(font.anchor, bounds.size.width);
        frame.origin.x += d * std::cos(frame.theta);
        frame.origin.y += d * std::sin(frame.theta);
        frame.position.x += d * std::cos(frame.theta);
        frame.position.y += d * std::sin(frame.theta);
    }
    return frame;
}

// The stretches of a text's characters whose spans ask for their outline under their fill
// (paint-order), as (location, length) pairs; spans are laid one after the other, as the text's
// content holds them.
void svgStrokeBelowFillRanges(CLVSVGImportText &text, Index offset, std::vector<std::pair<Index, Index>> &ranges)
{
    if (text.children().empty() || !text.isText()) {
        const Index length = text.textContent().text.size();
        const CLVSVGGraphicStyle *style = text.getTextGraphicStyle();
        if (style && style->svgStrokeBelowFill() && length > 0)
            ranges.emplace_back(offset, length);
        return;
    }
    Index at = offset;
    for (std::size_t i = 0; i < text.spanCount(); ++i) {
        svgStrokeBelowFillRanges(text.span(i), at, ranges);
        at += text.span(i).textContent().text.size();
    }
}

// A text area draws each run's outline over its fill. For paint-order with the stroke first, the
// outlines go into a copy of the area laid under it (its runs drawing only their outlines) and the
// area keeps only the fills, in a fixed group standing for the element; a text without outlines
// stays as it is. The decorations are drawn once, by the fills.
std::shared_ptr<CLVGraphic> svgTextStrokeUnderFill(CLVXMLParserDelegate &reader, const std::shared_ptr<CLVTextArea> &area,
                                                   const std::vector<std::pair<Index, Index>> &below)
{
    const AttributedText &content = area->clvAttributedContents();
    const auto outlinedBelow = [&below](const TextRun &run) {
        return run.attributes && run.attributes->strokeWidth < 0 &&
               std::any_of(below.begin(), below.end(), [&run](const std::pair<Index, Index> &range) {
                   return run.location >= range.first && run.location < range.first + range.second;
               });
    };
    const bool outlined = std::any_of(content.runs.begin(), content.runs.end(), outlinedBelow);
    if (!outlined)
        return area;
    const Color clear = Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 0, 0);
    AttributedText strokes = content;
    AttributedText fills = content;
    for (std::size_t i = 0; i < content.runs.size(); ++i) {
        if (!content.runs[i].attributes)
            continue;
        auto under = std::make_shared<TextRunAttributes>(*content.runs[i].attributes);
        auto over = std::make_shared<TextRunAttributes>(*content.runs[i].attributes);
        if (outlinedBelow(content.runs[i])) {
            under->strokeWidth = -under->strokeWidth;
            over->strokeWidth = 0;
        } else {
            // A run that paints one of the two, or its outline in the normal order, is drawn
            // as it is by the area above.
            under->foreColor = clear;
            under->strokeWidth = 0;
        }
        under->underline = 0;
        under->strike = 0;
        strokes.runs[i].attributes = std::move(under);
        fills.runs[i].attributes = std::move(over);
    }
    std::shared_ptr<CLVTextArea> copy = area->copyTextArea();
    if (!copy)
        return area;
    copy->setCLVContents(strokes);
    copy->setNameGraphic(std::nullopt);
    // The copy is a graphic of its own: it takes a tag of its own.
    copy->setGraphicTagString(QString());
    area->setCLVContents(fills);
    reader.createTagForGraphicXML(*copy);
    reader.createTagForGraphicXML(*area);
    copy->didChange();
    area->didChange();
    auto group = std::make_shared<CLVGroup>();
    group->setGroupEdit(kGroupEditFixed);
    group->groupAddGraphic(copy);
    group->groupAddGraphic(area);
    group->invalidateBounds();
    return group;
}

// The area of a transform it can show, sized and placed so that its first glyph stands at the
// text's position. Rows further apart than the font's lines keep their distance.
void svgPlaceTextArea(CLVXMLParserDelegate &reader, CLVSVGImportText &text, const std::shared_ptr<CLVTextArea> &area,
                      const SvgTextAreaFrame &frame, const SvgAttributes &attributes, const CLVAffineTrans &readerTransform,
                      bool cleanPush, double width2, double height2, bool oneRow)
{
    const AttributedText &content = text.textContent();
    if (!oneRow && std::abs(text.averageRowAdvance()) > 1) {
        const QFont first = content.runs.front().attributes && content.runs.front().attributes->font
            ? *content.runs.front().attributes->font
            : QFont();
        if (text.averageRowAdvance() > 1.9 * TextLayoutManager::defaultLineHeightForFont(first)) {
            CLVParagraph paragraph = area->graphicParagraph();
            paragraph.setLineSpacing(text.averageRowAdvance());
            area->setGraphicParagraph(paragraph);
            height2 = std::max(height2, area->requiredSize(width2).height);
        }
    }
    Point origin = frame.origin;
    const Point glyph = svgTextGlyphOrigin(*area, {width2, height2}, nullptr, &text).value_or(Point{});
    Point g{origin.x + glyph.x, origin.y + glyph.y};
    if (frame.theta != 0)
        g = svgRotateAbout(g, {origin.x + width2 / 2, origin.y + height2 / 2}, frame.theta);
    if (frame.stretched)
        g = {origin.x + (g.x - origin.x) * frame.stretchX, origin.y + (g.y - origin.y) * frame.stretchY};
    origin.x += frame.position.x - g.x;
    origin.y += frame.position.y - g.y;
    area->setHiddenBounds(Rect{origin, {width2, height2}});
    area->setHiddenBoundsValid(true);
    area->didChange();
    std::vector<std::pair<Index, Index>> below;
    svgStrokeBelowFillRanges(text, 0, below);
    const std::shared_ptr<CLVGraphic> placed = below.empty() ? area : svgTextStrokeUnderFill(reader, area, below);
    (void)svgPlaceTextGraphic(reader, placed, attributes, placed == area ? 1 : 3, cleanPush, readerTransform);
}

// A transform a text area cannot show: the area, centred on the origin and scaled by k, in a
// free-transform group that carries the transform, moved so that its first glyph stands at the
// text's position.
void svgPlaceTransformedTextArea(CLVXMLParserDelegate &reader, CLVSVGImportText &text,
                                 const std::shared_ptr<CLVTextArea> &area, const SvgAttributes &attributes, bool cleanPush,
                                 double width2, double height2, double k)
{
    area->setHiddenBounds(Rect{{-width2 / 2, -height2 / 2}, {width2, height2}});
    area->setHiddenBoundsValid(true);
    reader.createTagForGraphicXML(*area);
    AffineTransform combined = area->combinedTransforms().value_or(AffineTransform{});
    combined.scale(k);
    area->setCombinedTransforms(combined);
    const Point glyph = svgTextGlyphOrigin(*area, {width2, height2}, nullptr, &text).value_or(Point{});
    auto group = std::make_shared<CLVFreeTransformInteractive>();
    std::vector<std::pair<Index, Index>> below;
    svgStrokeBelowFillRanges(text, 0, below);
    const std::shared_ptr<CLVGraphic> member = below.empty() ? area : svgTextStrokeUnderFill(reader, area, below);
    group->groupAddGraphic(member);
    const CLVAffineTrans &current = reader.currentTransform();
    group->setGraphicTransform(current);
    group->generateHiddenBounds();
    const Point textPosition = text.getTextPosition();
    const Point placed = current.transformPoint(textPosition);
    const Point local{-width2 / 2 + glyph.x, -height2 / 2 + glyph.y};
    const Point turned{current.m11 * local.x + current.m21 * local.y, current.m12 * local.x + current.m22 * local.y};
    if (!svgPlaceTextGraphic(reader, group, attributes, member == area ? 2 : 4, cleanPush, current))
        return;
    group->makeBoundsValid();
    group->moveBy(placed.x - turned.x, placed.y - turned.y);
    group->didMoveWithVector(placed.x - turned.x, placed.y - turned.y);
}

// One text element built into one text area (or a free-transform group holding one).
void svgBuildTextArea(CLVXMLParserDelegate &reader, CLVSVGImportText &text, const SvgAttributes &attributes,
                      const CLVAffineTrans &readerTransform, bool cleanPush)
{
    const SvgTextFont font = reader.styleStack().svgFontWithTransform(readerTransform);
    // A span split off a text in an SVG font keeps its own SVG font and style.
    const bool ownGlyphs = !text.isText() && text.svgFont() && text.svgFont()->embedded;
    if (!(font.embedded && ownGlyphs)) {
        text.setSVGFont(font);
        text.setTextGraphicStyle(reader.styleStack().svgGraphicStyleWithTransform(readerTransform));
    }
    text.invalidateTextContent();
    if (font.embedded) {
        svgBuildGlyphOutlines(reader, text, attributes, readerTransform, cleanPush);
        return;
    }

    const SvgTextAreaTransform transform = svgTextAreaTransform(readerTransform);
    const Rect bounds = text.textBounds();
    double w = bounds.size.width, h = bounds.size.height;
    const Point origin = transform.transform.transformPoint(bounds.origin);
    const Point position = transform.transform.transformPoint(text.getTextPosition());
    double k = font.scaledByFactor;
    if (std::abs(k - 1) > 0.005) {
        if (k > 0.008)
            k = 1 / k;
        if (transform.discarded) {
            w *= k;
            h *= k;
        }
    }
    const AttributedText &content = text.textContent();
    if (content.text.isEmpty())
        return;
    auto area = std::make_shared<CLVTextArea>();
    area->setAllowTextLink(false);
    area->setFlowAround(false);
    area->setFontConversionRecord(font.conversionRecord);
    const std::uint64_t rows = text.nRows();
    const bool oneRow = rows <= 1 || rows == kSvgRowsNotSet;
    if (oneRow) {
        const Size size = svgMeasureAttributedText(content);
        w = std::max(w, size.width);
        h = std::max(h, size.height);
    }
    area->setCLVContents(content);
    CLVRangeArray overlines;
    text.loadOverlineRanges(overlines, 0);
    if (overlines.count() > 0)
        area->setOverlines(overlines);

    const double ps = svgTextFirstPointSize(content);
    if (ps < 3.1 && area->lineFragmentPadding() > 1.0)
        area->setLineFragmentPadding(1.0);
    else if (ps < 7 && area->lineFragmentPadding() > 3.0)
        area->setLineFragmentPadding(3.0);
    const double pad = area->lineFragmentPadding();
    const double e1 = std::min(2 * ps, std::max(3.5, 2 * pad * std::max(k, 1.0)));
    const SvgTextAreaFrame frame = svgTextAreaFrame(*area, text, font, transform, bounds, origin, position, w, k, e1);

    // Laid out once at the width the rows need (or without limit for one row) to learn the size.
    const bool rowsLimitWidth = rows >= 2 && rows <= 16348;
    Size used;
    (void)svgTextGlyphOrigin(*area, {rowsLimitWidth ? frame.width : kSvgTextContainerExtent, kSvgTextContainerExtent}, &used);
    const double width2 = frame.margin + used.width + 0.2 * ps;
    const double height2 = std::max(h, used.height);
    if (!transform.discarded)
        svgPlaceTextArea(reader, text, area, frame, attributes, readerTransform, cleanPush, width2, height2, oneRow);
    else
        svgPlaceTransformedTextArea(reader, text, area, attributes, cleanPush, width2, height2, k);
}

// A flow root: a text area filling its first region (moved 5 to the left and 5 wider, so the
// padding does not narrow the text), taller or wider when the content needs it.
void svgBuildFlowRoot(CLVXMLParserDelegate &reader, CLVSVGImportText &root)
{
    const CLVAffineTrans &transform = reader.currentTransform();
    const SvgTextFont font = reader.styleStack().svgFontWithTransform(transform);
    bool skew = false, rotation = false, asymmetric = false, flip = false;
    transform.transformHasSkew(&skew, &rotation, &asymmetric, &flip);
    if (skew || (rotation && asymmetric))
        skew = rotation = asymmetric = false;
    root.setSVGFont(font);
    root.setTextGraphicStyle(reader.styleStack().svgGraphicStyleWithTransform(transform));
    root.invalidateTextContent();
    const Rect bounds = root.textBounds();
    const AttributedText &content = root.textContent();
    if (content.text.isEmpty() || root.flowRegions().empty())
        return;
    double k = font.scaledByFactor;
    if (k > 0.008 && std::abs(k - 1) > 0.005)
        k = 1 / k;
    auto area = std::make_shared<CLVTextArea>();
    area->setAllowTextLink(false);
    area->setFlowAround(false);
    area->setFontConversionRecord(font.conversionRecord);
    area->setCLVContents(content);
    CLVRangeArray overlines;
    root.loadOverlineRanges(overlines, 0);
    if (overlines.count() > 0)
        area->setOverlines(overlines);
    const double w0 = bounds.size.width;
    Rect frame{{bounds.origin.x - 5, bounds.origin.y}, {w0 + 5, bounds.size.height}};
    if ((rotation || flip) && !asymmetric) {
        // A turned region: the area takes the turned rectangle's size, centre and angle.
        const CLVGroup *region = CLVGroup::asGroup(root.flowRegions().front().get());
        const auto *turned = region && region->memberCount() == 1
            ? roleOf<RotatedRectAngleRole>(region->groupArray().front().get())
            : nullptr;
        if (turned) {
            const Size size{turned->widthRotatedRect(), turned->heightRotatedRect()};
            const Point centre = turned->centerRotatedRect();
            frame = Rect{{centre.x - size.width / 2, centre.y - size.height / 2}, size};
            area->setRotateRadiansText(turned->angleRotatedRect());
        }
    } else if (asymmetric && !rotation) {
        const SvgTextTransformEffect effect = svgTextTransformEffect(transform);
        const double xs = effect.xScale, ys = effect.yScale;
        frame = Rect{bounds.origin, {xs > 1 ? w0 + 20 : w0 + 10 + 10 * xs, bounds.size.height}};
        if (std::abs(k * xs - 1) > 0.02 || std::abs(k * ys - 1) > 0.02) {
            area->setXStretch(k * xs);
            area->setYStretch(k * ys);
        }
    }
    area->setHiddenBounds(frame);
    area->setHiddenBoundsValid(true);
    const Size required = area->requiredSize(frame.size.width);
    // Content that needs more height than the region takes the size it needs; otherwise the
    // frame keeps the region's right edge.
    if (required.height > frame.size.height)
        frame.size = required;
    area->setHiddenBounds(frame);
    area->setHiddenBoundsValid(true);
    (void)svgPlaceTextGraphic(reader, area, reader.attributesStack().back(), 1, false, transform);
}

bool svgEndTextWithTransform(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform, bool cleanPush)
{
    CLVSVGImportText *top = svgOpenText(reader);
    if (reader.attributesStack().empty() || !top || !top->isText())
        return setSVGTextError(reader.errorOut());
    // Held while the text is built: the stack lets go of it first.
    const std::shared_ptr<CLVXMLElement> held = reader.graphicStack().back().element;
    CLVSVGImportText &text = *top;
    const SvgAttributes attributes = reader.attributesStack().back();
    if (!cleanPush)
        reader.graphicStack().pop_back();
    if (!text.children().empty())
        text.movePendingTextIntoSpan(false, reader.styleStack().svgFontWithTransform(transform),
                                     reader.styleStack().svgGraphicStyleWithTransform(transform));
    std::vector<std::shared_ptr<CLVSVGImportText>> pieces;
    text.loadNeededIndividualTextElements(pieces);
    if (pieces.empty())
        svgBuildTextArea(reader, text, attributes, transform, cleanPush);
    for (const auto &piece : pieces)
        svgBuildTextArea(reader, *piece, attributes, transform, cleanPush);
    if (!cleanPush && (text.svgTextMask() & kSvgTextXmlSpaceGiven))
        reader.context().popXMLSpace();
    return reader.errorOut()->isNull();
}

} // namespace

// A text's own opacity is set aside as a shape's is, so that it fades the text as a whole rather
// than its colours: overlapping glyphs, a stroke over the fill and a shadow stay as they look.
bool startTextGraphic(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    (void)startSvgShape(reader, attributes);
    return svgStartTextKind(reader, attributes, CLVSVGImportText::Kind::Text);
}

bool startTSpan(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    return svgStartTextKind(reader, attributes, CLVSVGImportText::Kind::Span);
}

bool startTextPath(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    return svgStartTextKind(reader, attributes, CLVSVGImportText::Kind::TextPath);
}

bool endIntaglioTextGroup(CLVXMLParserDelegate &reader)
{
    const SvgAttributes &attributes = reader.attributesStack().back();
    if (hasSvgAttribute(attributes, "xml:space"))
        reader.context().popXMLSpace();
    const bool answer = svgEndTextWithTransform(reader, reader.currentTransform(), false);
    const bool popped = reader.popAttributesStack();
    return answer && popped;
}

bool startFlowRoot(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    (void)startSvgShape(reader, attributes);
    if (!svgStartTextKind(reader, attributes, CLVSVGImportText::Kind::Text))
        return false;
    svgOpenText(reader)->setFlowRoot(true);
    return true;
}

bool endFlowRoot(CLVXMLParserDelegate &reader)
{
    CLVSVGImportText *root = svgOpenText(reader);
    if (reader.attributesStack().empty() || !root || !root->isFlowRoot())
        return setSVGTextError(reader.errorOut());
    reader.setPushedOpacity(svgShapeOpacity(reader.attributesStack().back()));
    const auto restoreOpacity = qScopeGuard([&reader] { reader.setPushedOpacity(1); });
    // Held while the text is built: the stack lets go of it first.
    const std::shared_ptr<CLVXMLElement> held = reader.graphicStack().back().element;
    reader.graphicStack().pop_back();
    svgBuildFlowRoot(reader, *root);
    if (root->svgTextMask() & kSvgTextXmlSpaceGiven)
        reader.context().popXMLSpace();
    const bool popped = reader.popAttributesStack();
    return reader.errorOut()->isNull() && popped;
}

bool endTSpan(CLVXMLParserDelegate &reader)
{
    if (reader.attributesStack().empty() || reader.graphicStack().size() < 2)
        return setSVGTextError(reader.errorOut());
    CLVSVGImportText *span = svgOpenText(reader);
    CLVSVGImportText *holder = svgOpenText(reader, 1);
    auto &stack = reader.graphicStack();
    bool answer = true;
    if (span && !holder && reader.context().generatorCode == kSvgGeneratorIntaglio
        && CLVGroup::asGroup(stack[stack.size() - 2].graphic.get())) {
        // Intaglio writes the spans of one text into a group: a text takes the group's place on
        // the stack, and the group's end ends it as a text.
        const CLVAffineTrans &transform = reader.currentTransform();
        span->setSVGFont(reader.styleStack().svgFontWithTransform(transform));
        span->setTextGraphicStyle(reader.styleStack().svgGraphicStyleWithTransform(transform));
        auto text = std::make_shared<CLVSVGImportText>(CLVSVGImportText::Kind::Text, reader.context().xmlSpacePreserve);
        text->setIntaglioStandInForGroup(true);
        text->setTextAngle(span->textAngle());
        span->setTextAngle(0);
        text->setSvgTextMask(span->svgTextMask() & ~static_cast<std::uint32_t>(kSvgTextPositionBits));
        if (span->svgTextMask() & kSvgTextXmlSpaceGiven)
            reader.context().popXMLSpace();
        std::shared_ptr<CLVXMLElement> element = stack.back().element;
        stack.pop_back();
        text->addChild(std::move(element));
        stack.back() = {nullptr, text};
    } else if (span && !holder) {
        // A span outside a text is not drawn; the rest is read.
        if (span->svgTextMask() & kSvgTextXmlSpaceGiven)
            reader.context().popXMLSpace();
        reader.graphicStack().pop_back();
        reader.context().droppedFeatures.note("<tspan>");
    } else if (!span) {
        answer = setSVGTextError(reader.errorOut());
    } else {
        const CLVAffineTrans &transform = reader.currentTransform();
        span->setSVGFont(reader.styleStack().svgFontWithTransform(transform));
        span->setTextGraphicStyle(reader.styleStack().svgGraphicStyleWithTransform(transform));
        // The span's own text after its last span goes first, so that white space after the span
        // follows it.
        if (!span->children().empty())
            span->movePendingTextIntoSpan(false, std::nullopt, std::nullopt);
        holder->movePendingTextIntoSpan(holder->children().empty(), reader.styleStack().parentSvgFontWithTransform(transform),
                                        reader.styleStack().parentSvgGraphicStyle(), span);
        std::shared_ptr<CLVXMLElement> element = reader.graphicStack().back().element;
        if (span->svgTextMask() & kSvgTextXmlSpaceGiven)
            reader.context().popXMLSpace();
        reader.graphicStack().pop_back();
        holder->addChild(std::move(element));
    }
    const bool popped = reader.popAttributesStack();
    return answer && popped;
}

namespace {

// The startOffset of a text path: a fraction of the path's length for a percentage, else a
// length in the drawing; zero when not given or unreadable (noted).
std::pair<double, bool> svgTextPathOffset(CLVXMLParserDelegate &reader, const SvgAttributes &attributes,
                                          const CLVAffineTrans &transform)
{
    const std::string *text = svgAttribute(attributes, "startOffset");
    if (!text || text->empty())
        return {0, false};
    CLVError unread;
    if (text->back() == '%') {
        double percent = 0;
        const std::string number = text->substr(0, text->size() - 1);
        if (parseSVGPlainNumber(&number, percent, &unread))
            return {percent / 100, true};
    } else {
        double length = 0;
        if (parseSVGLength(text, nullptr, length, &unread, reader.context().pixelFactor))
            return {transform.transformScalar(length), false};
    }
    reader.context().droppedFeatures.note("startOffset");
    return {0, false};
}

// The path a text runs along, as the text may draw on it: a drawn path itself; a path of the
// definitions, which draws nothing of its own, as an undrawn copy placed in the text's user space
// (defs are built under the drawing's view box), kept until the text ends.
std::shared_ptr<CLVBezier> svgTextPathCarrier(CLVXMLParserDelegate &reader, const std::string &href,
                                              const CLVAffineTrans &transform)
{
    auto path = pathGraphicPointerOf(reader.clvLinkObject(href).graphic);
    if (!path || href.size() < 2 || href.front() != '#')
        return path;
    const SvgDefinition defined = findSVGDefinition(std::string_view(href).substr(1), reader.definitions());
    if (defined.graphic.get() != path.get())
        return path;
    std::optional<BezierPath> outline = path->bezPath();
    if (!outline)
        return nullptr;
    if (const auto &viewBox = reader.viewingBoxTransform())
        if (const std::optional<AffineTransform> back = viewBox->inverted())
            outline->transform(*back);
    outline->transform(transform);
    CLVSVGGraphicStyle undrawn(reader.context().pixelFactor);
    undrawn.setDrawsFill(false);
    undrawn.setDrawsLine(false);
    auto carrier = makeSvgGraphic<CLVBezier>(std::make_shared<const CLVSVGGraphicStyle>(undrawn), nullptr);
    carrier->setBezPath(std::move(*outline));
    carrier->invalidateBounds();
    reader.textPathCarriers().push_back(carrier);
    return carrier;
}

} // namespace

bool endTextPath(CLVXMLParserDelegate &reader)
{
    if (reader.attributesStack().empty() || reader.graphicStack().size() < 2)
        return true;
    const CLVAffineTrans transform = reader.currentTransform();
    // The path the text runs along; a reference to anything else leaves a span without a path.
    std::shared_ptr<CLVBezier> path;
    std::pair<double, bool> offset{0, false};
    std::shared_ptr<CLVXMLElement> element = reader.graphicStack().back().element;
    if (reader.buildingDefs() == 0) {
        const SvgAttributes &attributes = reader.attributesStack().back();
        const std::string *href = svgLinkAttribute(attributes);
        if (href)
            path = svgTextPathCarrier(reader, *href, transform);
        offset = svgTextPathOffset(reader, attributes, transform);
    }
    if (!endTSpan(reader))
        return setSVGTextPathError(reader.errorOut());
    auto *along = xmlElementAs<CLVSVGImportText>(element.get());
    if (path && along) {
        AttributedText content = svgTextPathCharacters(along->spanContent());
        const SvgTextFont *font = along->getSVGFont();
        const std::optional<BezierPath> outline = path->bezPath();
        const std::optional<SvgTextPathPlacement> placement
            = content.text.isEmpty() || !outline
                  ? std::nullopt
                  : svgTextPathPlacement(*outline, content, offset.first, offset.second, font ? font->anchor : kSvgAnchorStart);
        if (placement) {
            // The text after the path element goes on where this text ends along the path, in
            // the coordinates the text's positions are given in.
            if (const std::optional<AffineTransform> toText = transform.inverted())
                along->setTextPathEndPoint(toText->transformPoint(placement->end));
            // Kept on the path as its annotation, each character following the path's turns.
            auto annotation = std::make_unique<CLVAnnotation>();
            const double shift = svgTextPathShift(content, font);
            annotation->setAnnotateText(std::move(content));
            annotation->setAnnotationFormat(kAnnotationFormatContour);
            annotation->setAnnotationShowMode(kAnnotationShowShow);
            annotation->setAnnotatePosition(placement->startPercent);
            annotation->setAnnotateAngle(0);
            annotation->setAnnotateSlide(0);
            // Each character's box is a point wider than its glyph: the spacing takes it back, so
            // that the characters stand at their own advances.
            annotation->setAnnotateSpacing(-1);
            annotation->setAnnotateShift(shift);
            path->setAnnotation(std::move(annotation));
            path->invalidateBounds();
        }
    }
    return true;
}

bool endTextGraphic(CLVXMLParserDelegate &reader)
{
    if (reader.attributesStack().empty())
        return setSVGGeometryError(reader.errorOut());
    const CLVAffineTrans current = reader.currentTransform();
    const SvgAttributes &attributes = reader.attributesStack().back();
    bool answer = true;
    reader.setPushedOpacity(svgShapeOpacity(attributes));
    const auto restoreOpacity = qScopeGuard([&reader] { reader.setPushedOpacity(1); });
    // A copy built with the element's own transform, for use elements that name it.
    const std::string *id = svgAttribute(attributes, "id");
    if (reader.buildingDefs() == 0 && id && reader.mayBeReferenced(*id)) {
        CLVAffineTrans own;
        if (const std::string *transformText = svgAttribute(attributes, "transform")) {
            answer = parseSVGTransform(*transformText, own, reader.errorOut(), reader.context().pixelFactor);
            if (answer && !current.transformsMatch(&own))
                answer = svgEndTextWithTransform(reader, own, true);
        } else if (!current.isIdentity()) {
            answer = svgEndTextWithTransform(reader, own, true);
        }
    }
    if (answer)
        answer = svgEndTextWithTransform(reader, current, false);
    // The undrawn paths its text paths run along go where the text went.
    std::vector<std::shared_ptr<CLVGraphic>> carriers = std::move(reader.textPathCarriers());
    reader.textPathCarriers().clear();
    for (std::shared_ptr<CLVGraphic> &carrier : carriers)
        if (answer)
            reader.pushGraphic(std::move(carrier), nullptr);
    const bool popped = reader.popAttributesStack();
    return answer && popped;
}

} // namespace velloran
