// How a selected path shows its handles: a vertex handle at every vertex, control lines and
// control handles at the curves' control points, dashed links where a path jumps between
// subpaths, the brush's outline, and highlighted vertices drawn again on top.
#include "model/hosts/DocumentServices.h"
#include "model/path/CLVBezier.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

namespace velloran {

namespace {

// Theme colours of path handles.
constexpr Index kThemeControlHandle = 9;
constexpr Index kThemeControlHighlight = 12;
constexpr Index kThemeControlLine = 13;
constexpr Index kThemeQuadControlLine = 14;
constexpr Index kThemeBrushHandlePath = 17;
constexpr Index kThemeJoinIndicator = 46;
// The theme size that scales control lines.
constexpr int kThemeControlLineSize = 4;

// Widths and dashes in half handle widths.
constexpr double kControlLineWidth = 0.4;
constexpr double kBrushOutlineWidth = 0.45;
// This factor and the join link's dash factor multiply the stroke's own width, not the half handle
// width directly. With a half handle width of 4 the outline is 0.45 * 4 = 1.8 wide and its dashes
// are 4 * 1.8 = 7.2 long.
constexpr double kBrushOutlineDash = 4;
constexpr double kJoinLinkDash = 6;
// The gap is the dash length divided by this. With a half handle width of 5 the link is 2 wide,
// its dashes are 12 long and its gaps about 6.86.
constexpr double kJoinLinkSpaceDivisor = 1.75;

// The end point an element leaves the pen at; none for a close.
std::optional<Point> handleEndPoint(const BezierPath &path, Index index)
{
    // The end point comes last in an element's points, after the control points of a curve, so
    // back() serves moves, lines and both kinds of curve.
    const std::span<const Point> points = path.elementPoints(index);
    if (points.empty())
        return std::nullopt;
    return points.back();
}

} // namespace

GraphicsColor CLVBezier::graphicHandleColorForIndex(Index index) const
{
    const CLVHighlighter *highlighter = highlighterForVertexCheckWithDocument(index);
    return highlighter && highlighter->hVertex ? graphicHandleHighlightColor() : graphicHandleColor();
}

GraphicsColor CLVBezier::controlHandleColor() const
{
    return documentServices().theme.color(kThemeControlHandle, windowIsMain());
}

GraphicsColor CLVBezier::smoothControlHandleColor() const
{
    return documentServices().theme.color(kThemeSmoothControlHandleColor, windowIsMain());
}

GraphicsColor CLVBezier::controlHandleHighlightColor() const
{
    return documentServices().theme.color(kThemeControlHighlight, windowIsMain());
}

GraphicsColor CLVBezier::control1HandleColorForIndex(Index index) const
{
    const CLVHighlighter *highlighter = highlighterForVertexCheckWithDocument(index);
    return highlighter && highlighter->hControl1 ? controlHandleHighlightColor() : controlHandleColor();
}

GraphicsColor CLVBezier::control2HandleColorForIndex(Index index) const
{
    // A quadratic's single control handle is coloured through this method too, so hControl2 is the
    // flag that highlights it.
    const CLVHighlighter *highlighter = highlighterForVertexCheckWithDocument(index);
    return highlighter && highlighter->hControl2 ? controlHandleHighlightColor() : controlHandleColor();
}

void CLVBezier::drawControlLine(Point from, Point to, const GraphicsColor &color)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    BezierPath line;
    line.moveTo(from);
    line.lineTo(to);
    // Unlike the dashed link between subpaths, this width also grows with the theme's control line
    // size.
    line.setLineWidth(kControlLineWidth * halfHandleWidth() * documentServices().theme.uiSize(kThemeControlLineSize));
    line.setLineCapStyle(LineCap::Round);
    context->setStrokeColor(color);
    context->strokePath(line);
}

// Links the control handle being tracked to the vertex it belongs to. Counted from the first
// vertex knob, the knobs run in three blocks of n: vertices, first control points, second control
// points. With n = 4, relative 6 is the first control point of element 2 and is joined to the end
// of element 1; relative 10 is that element's second control point and is joined to its own end.
void CLVBezier::drawTrackingLinkForKnob(Index knob)
{
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    const Index relative = knob - kBezierFirstVertexKnob;
    // Vertex knobs have no link, and the test for an empty path must come before the modulo by n
    // below.
    if (n == 0 || relative < n || relative >= 3 * n)
        return;
    const GraphicsColor color = documentServices().theme.color(kThemeControlLine, windowIsMain());
    const Index i = relative % n;
    const std::span<const Point> points = path.elementPoints(i);
    if (relative < 2 * n) {
        // A first control point hangs on the end of the element before it, so element 0 has none.
        // A close has no points to read, and nothing is drawn after a quadratic.
        if (i < 1 || points.empty() || path.elementAt(i - 1) == PathElement::QuadraticCurveTo)
            return;
        if (const std::optional<Point> previous = handleEndPoint(path, i - 1))
            drawControlLine(points[0], *previous, color);
        return;
    }
    // Among the elements only a cubic holds three points, so the kind is checked before points[2]
    // is read.
    if (path.elementAt(i) == PathElement::CurveTo)
        drawControlLine(points[1], points[2], color);
}

// Paints in layers, later ones covering earlier ones: the brush outline, the link of the tracked
// knob, then each element's lines and handles in path order, and the highlighted vertices last. It
// walks the stored path, not the one bezPathForDrawing() answers, so element indexes match those
// of the knobs and highlighters.
void CLVBezier::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    const double w = halfHandleWidth();
    const bool main = windowIsMain();

    if (brushIsOn()) {
        // The brush's outline in two alternating dashes, coloured and white.
        BezierPath outline = path;
        const double width = kBrushOutlineWidth * w;
        const double dash = kBrushOutlineDash * width;
        outline.setLineWidth(width);
        // Butt caps end each dash exactly at its length; longer caps would run into the dashes of
        // the other colour.
        outline.setLineCapStyle(LineCap::Butt);
        outline.setLineDash({dash, dash}, 0);
        context->setStrokeColor(documentServices().theme.color(kThemeBrushHandlePath, main));
        context->strokePath(outline);
        // Starting the same pattern one dash further on puts white where the first pass left gaps:
        // with dashes of 7.2 the colour covers 0 to 7.2 and white covers 7.2 to 14.4.
        outline.setLineDash({dash, dash}, dash);
        context->setStrokeColor(kWhiteGraphicsColor);
        context->strokePath(outline);
    }
    if (noteTrackingKnob() != 0)
        drawTrackingLinkForKnob(noteTrackingKnob());

    const GraphicsColor control = controlHandleColor();
    const bool matchedInGroup = matchedGroupNested();
    for (Index i = 0; i < n; ++i) {
        Point points[3];
        switch (path.elementAt(i, points)) {
        case PathElement::MoveTo:
            // A move at the very end starts nothing and gets no link, and before index 2 no drawn
            // element can lie between two moves.
            if (i >= 2 && i != n - 1) {
                // Where a path of several subpaths jumps, a dashed link from the last drawn end.
                Index back = i - 1;
                // Steps back over closes and empty moves to the last drawn element. In move, line,
                // line, close, move, line the move at index 4 passes the close at 3 and links from
                // the line at 2.
                while (back >= 1 && (path.elementAt(back) == PathElement::MoveTo || path.elementAt(back) == PathElement::ClosePath))
                    --back;
                const PathElement kind = path.elementAt(back);
                // The search may stop at element 0, which draws nothing. Lines and cubics carry
                // points, so the end point read below has a value.
                if (back >= 1 && (kind == PathElement::LineTo || kind == PathElement::CurveTo)) {
                    BezierPath link;
                    link.moveTo(*handleEndPoint(path, back));
                    link.lineTo(points[0]);
                    link.setLineWidth(kControlLineWidth * w);
                    link.setLineCapStyle(LineCap::Round);
                    link.setLineDash({kJoinLinkDash * kControlLineWidth * w,
                                      kJoinLinkDash * kControlLineWidth * w / kJoinLinkSpaceDivisor}, 0);
                    context->setStrokeColor(documentServices().theme.color(kThemeJoinIndicator, main));
                    context->strokePath(link);
                }
            }
            // Drawn after the link so that the handle covers the link's end.
            drawHandleAtPoint(points[0], view, graphicHandleColorForIndex(i));
            break;
        case PathElement::LineTo:
            drawHandleAtPoint(points[0], view, graphicHandleColorForIndex(i));
            break;
        case PathElement::CurveTo:
            if (!matchedInGroup) {
                // This line joins the two control points to each other. Their links to the curve's
                // ends appear only while a knob is tracked, through drawTrackingLinkForKnob.
                drawControlLine(points[0], points[1], control);
                drawHandleAtPoint(points[0], view, control1HandleColorForIndex(i));
                drawHandleAtPoint(points[1], view, control2HandleColorForIndex(i));
            }
            drawHandleAtPoint(points[2], view, graphicHandleColorForIndex(i));
            break;
        case PathElement::QuadraticCurveTo:
            if (matchedInGroup)
                break;
            // A quadratic keeps its control point in points[0] and its end in points[1]; the
            // control point is joined to both ends of the curve.
            drawControlLine(points[0], points[1], documentServices().theme.color(kThemeQuadControlLine, main));
            drawHandleAtPoint(points[1], view, graphicHandleColorForIndex(i));
            drawHandleAtPoint(points[0], view, control2HandleColorForIndex(i));
            if (i > 0) {
                if (const std::optional<Point> previous = handleEndPoint(path, i - 1))
                    drawControlLine(*previous, points[0], documentServices().theme.color(kThemeQuadControlLine, main));
            }
            break;
        case PathElement::ClosePath:
            break;
        }
    }
    const std::optional<std::vector<CLVHighlighter>> &highlighters = bezierRare().highlightVertices;
    if (!highlighters)
        return;
    for (const CLVHighlighter &highlighter : *highlighters) {
        // Highlighters are kept apart from the path, so an index is checked against the present
        // element count before it is used.
        if (!highlighter.hVertex || highlighter.hIndex < 0 || highlighter.hIndex >= n)
            continue;
        if (const std::optional<Point> vertex = handleEndPoint(path, highlighter.hIndex))
            drawHandleAtPoint(*vertex, view, graphicHandleColorForIndex(highlighter.hIndex));
    }
}

} // namespace velloran
