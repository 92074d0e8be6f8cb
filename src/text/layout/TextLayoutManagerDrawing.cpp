/*
 * Turns laid-out text into drawing calls: filled backgrounds, glyphs that are filled, stroked or
 * both, and bars for underline and strike. Backgrounds and glyphs both go through
 * forEachLinePiece, which cuts the wanted range by container, line and attribute run, so one
 * callback handles one line and one set of attributes. Laying out comes first, because the walk
 * reads the fragments and paragraphs that ensureLayout brings up to date. Geometry stays in
 * container coordinates, in points, until the caller's origin is added. The two drawing passes are
 * separate, so backgrounds have to be drawn before glyphs to end up behind them.
 */
#include "text/layout/TextLayoutManager.h"

#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutParagraph_p.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <span>

namespace velloran {

namespace {

// Underline style values as stored: the low byte gives the line, the pattern bits are ignored.
constexpr std::int64_t kUnderlineStyleMask = 0xFF;
constexpr std::int64_t kUnderlineStyleThick = 0x02;
constexpr std::int64_t kUnderlineStyleDouble = 0x09;
// Stroke widths are percentages of the font size.
constexpr double kStrokeWidthPercent = 0.01;

GraphicsColor runForeColor(const TextRunAttributes &attributes)
{
    return attributes.foreColor ? graphicsColorFromColor(*attributes.foreColor) : kBlackGraphicsColor;
}

std::optional<GraphicsShadow> textShadow(const TextRunAttributes &attributes)
{
    // A shadow that exists but is switched off counts as none, so the caller sets nothing on the
    // context.
    if (!attributes.shadow || !attributes.shadow->shadowOn())
        return std::nullopt;
    const CLVShadow &shadow = *attributes.shadow;
    const Point shift = shadow.shadowShift();
    // The colour starts as GraphicsShadow's own default and is replaced below only if the shadow
    // carries one.
    GraphicsShadow drawn{Size{shift.x, shift.y}, shadow.shadowBlurRadius(), GraphicsShadow{}.color};
    if (shadow.shadowColor())
        drawn.color = graphicsColorFromColor(*shadow.shadowColor());
    return drawn;
}

// The outlines of the run's glyphs, placed as the run places them, in the paragraph's points
// (the run's lengths divided by the paragraph's scale, moved by its line's shift).
BezierPath glyphRunOutline(const QGlyphRun &run, double scale, Point shift)
{
    QPainterPath outline;
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // Glyph indexes and positions are parallel lists; stopping at the shorter keeps both lookups
    // in range.
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
        outline.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
    // At a scale of 1 there are no line shifts, so the outline is already in place. Otherwise,
    // with a scale of 2 and a shift of (0, 30), an outline point at (40, 10) lands at (20, 35).
    if (scale != 1.0)
        outline = QTransform(1 / scale, 0, 0, 1 / scale, shift.x, shift.y).map(outline);
    return BezierPath::fromQPainterPath(outline);
}

// The y is the middle of the bar, and the two x values may come in either order, as they do in
// right-to-left text. With x1 50, x2 10, y 20 and thickness 2 the filled rect starts at (10, 19)
// and is 40 wide and 2 high.
void fillTextBar(GraphicsContext &context, double x1, double x2, double y, double thickness)
{
    context.fillRect(Rect(std::min(x1, x2), y - thickness / 2, std::fabs(x2 - x1), thickness));
}

// One stretch of a line that shares one run of attributes, paragraph-relative.
struct LinePiece {
    // Counted from the paragraph's first character, as QTextLine's cursor positions are, not from
    // the start of the storage.
    int from = 0;
    int length = 0;
    std::shared_ptr<const TextRunAttributes> attributes;
};

std::vector<LinePiece> linePieces(const TextStorage &storage, CLVRange lineRange, CLVRange wanted, Index paragraphStart,
                                  Index paragraphLength)
{
    std::vector<LinePiece> pieces;
    // The paragraph's length leaves out its separator, so a separator never becomes part of a
    // piece.
    const CLVRange inText = rangeIntersection(rangeIntersection(lineRange, wanted), {paragraphStart, paragraphLength});
    for (const TextRun &run : storage.runs()) {
        // For a paragraph at 10 of length 5, a line range of 10 to 16 and a wanted range of 12 to
        // 20, a run covering 10 to 14 gives the piece from 2 of length 2, and a run covering 14 to
        // 20 gives the piece from 4 of length 1.
        const CLVRange part = rangeIntersection(inText, {run.location, run.length});
        if (part.length > 0)
            pieces.push_back({static_cast<int>(part.location - paragraphStart), static_cast<int>(part.length),
                              run.attributes});
    }
    return pieces;
}

// Calls the action for each stretch of one run of attributes on each line of the container that
// holds part of the range.
template <class PieceAction>
void forEachLinePiece(const TextStorage &storage, std::span<const LineFragment> fragments,
                      const std::vector<std::unique_ptr<TextLayoutManager::Paragraph>> &paragraphs, Index container,
                      CLVRange range, PieceAction action)
{
    for (const LineFragment &fragment : fragments) {
        if (fragment.containerIndex != container)
            continue;
        const TextLayoutManager::Paragraph &paragraph = *paragraphs[static_cast<std::size_t>(fragment.paragraphIndex)];
        // The fragment's line number counts within its own paragraph's layout, so the paragraph
        // has to be looked up first.
        const QTextLine line = paragraph.layout->lineAt(fragment.lineNumber);
        for (const LinePiece &piece :
             linePieces(storage, fragment.characterRange, range, paragraph.start, paragraph.length))
            action(fragment, paragraph, line, piece);
    }
}

} // namespace

std::vector<TextLayoutManager::BackgroundRect> TextLayoutManager::backgroundRectsForGlyphRange(CLVRange range,
                                                                                               const TextContainer &container)
{
    std::vector<BackgroundRect> rects;
    ensureLayout();
    if (storage_ == nullptr)
        return rects;
    forEachLinePiece(*storage_, fragments_, paragraphs_, containerIndexOf(container), range,
                     [&](const LineFragment &fragment, const Paragraph &paragraph, const QTextLine &line,
                         const LinePiece &piece) {
        if (!piece.attributes->backColor)
            return;
        // Carets are read in the layout's scaled units and converted by pointsX, which also
        // applies the line's shift.
        const double x1 = paragraph.pointsX(line, line.cursorToX(piece.from));
        const double x2 = paragraph.pointsX(line, line.cursorToX(piece.from + piece.length));
        // As tall as the line itself, which a line height multiple may make closer.
        rects.push_back({Rect(std::min(x1, x2), fragment.rect.minY(), std::fabs(x2 - x1), fragment.usedRect.height()),
                         *piece.attributes->backColor});
    });
    return rects;
}

void TextLayoutManager::drawBackgroundForGlyphRange(GraphicsContext &context, CLVRange range,
                                                    const TextContainer &container, Point origin)
{
    for (const BackgroundRect &background : backgroundRectsForGlyphRange(range, container)) {
        context.setFillColor(graphicsColorFromColor(background.color));
        Rect placed = background.rect;
        // The rects are container-relative; the origin places the container in the context.
        placed.origin = placed.origin + Point{origin.x, origin.y};
        context.fillRect(placed);
    }
}

void TextLayoutManager::drawGlyphsForGlyphRange(GraphicsContext &context, CLVRange range,
                                                const TextContainer &container, Point origin)
{
    ensureLayout();
    if (storage_ == nullptr)
        return;
    forEachLinePiece(*storage_, fragments_, paragraphs_, containerIndexOf(container), range,
                     [&](const LineFragment &fragment, const Paragraph &paragraph, const QTextLine &line,
                         const LinePiece &piece) {
        const TextRunAttributes &attributes = *piece.attributes;
        const QFont font = textRunLayoutFont(attributes, defaultFont_);
        const double shift = textRunVerticalShift(attributes, font);
        const double baseline = fragment.baseline + shift;
        // The origin, shadow, lean and vertical shift belong to this piece alone. The restore at
        // the end of the callback undoes them, so an early return added between the two would leak
        // them into the next piece.
        context.saveGraphicsState();
        context.translate(origin.x, origin.y);
        if (const auto shadow = textShadow(attributes))
            context.setShadow(*shadow);
        const double obliqueness = std::isfinite(attributes.obliqueness) ? attributes.obliqueness : 0.0;
        // With an obliqueness of 0.2 and a baseline at 100, a point at y 90 moves 0.2 * 100 - 0.2
        // * 90 = 2 to the right, while a point at y 100 stays put.
        if (obliqueness != 0)
            // Leans the glyphs right for a positive obliqueness, pivoting on the baseline.
            context.concatTransform(AffineTransform{1, 0, -obliqueness, 1, obliqueness * baseline, 0});
        // Follows the lean because the pivot above already includes the shift. From here on,
        // glyphs and bars are given in unshifted line coordinates.
        context.translate(0, shift);

        const GraphicsColor fore = runForeColor(attributes);
        const double strokeWidth = std::isfinite(attributes.strokeWidth) ? attributes.strokeWidth : 0.0;
        const Point lineShift = paragraph.lineShift(line);
        for (const QGlyphRun &laidOut : line.glyphRuns(piece.from, piece.length)) {
            // Zero fills only, a positive width strokes only, and a negative width fills and then
            // strokes on top. A width that isn't finite was turned into zero above.
            if (strokeWidth == 0) {
                context.setFillColor(fore);
                // The layout's glyphs, their font whole and `scale` times too large, drawn with
                // the scale undone: at the size the layout measured them at.
                if (paragraph.scale == 1.0) {
                    context.drawGlyphRun(laidOut, kZeroPoint);
                } else {
                    context.saveGraphicsState();
                    context.concatTransform(
                        AffineTransform{1 / paragraph.scale, 0, 0, 1 / paragraph.scale, lineShift.x, lineShift.y});
                    context.drawGlyphRun(laidOut, kZeroPoint);
                    context.restoreGraphicsState();
                }
                continue;
            }
            BezierPath outline = glyphRunOutline(laidOut, paragraph.scale, lineShift);
            if (strokeWidth < 0) {
                context.setFillColor(fore);
                context.fillPath(outline);
            }
            // The outline is already in points, so the unscaled font's size applies: a width of -3
            // on a 12 point font strokes 3 * 0.01 * 12 = 0.36 points wide.
            outline.setLineWidth(std::fabs(strokeWidth) * kStrokeWidthPercent * font.pointSizeF());
            context.setStrokeColor(attributes.strokeColor ? graphicsColorFromColor(*attributes.strokeColor) : fore);
            context.strokePath(outline);
        }

        // The bars are placed by the font's metrics at the paragraph's scale, in its points.
        const double scale = paragraph.scale;
        // Measuring the scaled font and dividing by the scale matches how the glyphs were laid
        // out: an underline position of 6 at a scale of 4 is 1.5 points below the baseline.
        const QFontMetricsF metrics(scaledTextFont(font, scale), pointsPaintDevice());
        const double x1 = paragraph.pointsX(line, line.cursorToX(piece.from));
        const double x2 = paragraph.pointsX(line, line.cursorToX(piece.from + piece.length));
        // Bars are at least half a point thick: a line width of 1 at a scale of 4 would give 0.25
        // and becomes 0.5.
        const double thickness = std::max(0.5, metrics.lineWidth() / scale);
        // A stored 0x0109 is masked to 0x09 and draws a double line; 0x0100 is masked to 0 and
        // draws none. Other nonzero low bytes, apart from thick, draw a single line.
        const std::int64_t underline = attributes.underline & kUnderlineStyleMask;
        if (underline != 0) {
            context.setFillColor(attributes.underlineColor ? graphicsColorFromColor(*attributes.underlineColor) : fore);
            // Uses the fragment's baseline rather than the shifted one, since the context is
            // already translated by the shift; adding it here would count it twice.
            const double y = fragment.baseline + metrics.underlinePos() / scale;
            const double weight = underline == kUnderlineStyleThick ? 2 * thickness : thickness;
            fillTextBar(context, x1, x2, y, weight);
            // The second bar lies below the first with a gap of one thickness: at thickness 1 and
            // y 103 the bars cover 102.5 to 103.5 and 104.5 to 105.5.
            if (underline == kUnderlineStyleDouble)
                fillTextBar(context, x1, x2, y + 2 * thickness, thickness);
        }
        const std::int64_t strike = attributes.strike & kUnderlineStyleMask;
        if (strike != 0) {
            context.setFillColor(attributes.strikeColor ? graphicsColorFromColor(*attributes.strikeColor) : fore);
            // The strike position is a distance above the baseline, hence the subtraction; for a
            // double strike the second bar goes further up.
            const double y = fragment.baseline - metrics.strikeOutPos() / scale;
            fillTextBar(context, x1, x2, y, strike == kUnderlineStyleThick ? 2 * thickness : thickness);
            if (strike == kUnderlineStyleDouble)
                fillTextBar(context, x1, x2, y - 2 * thickness, thickness);
        }
        context.restoreGraphicsState();
    });
}

} // namespace velloran
