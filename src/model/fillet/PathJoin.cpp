/*
 * Splits a drawn path into separate graphics, and marks the places where its pen jumps. Unjoining
 * walks the elements with one index shared by an outer loop, which finds where a piece starts, and
 * an inner loop, which collects the piece until it jumps, closes or returns to its start. Each
 * piece is then matched against known shapes, and the fitting class is built from a box or from
 * the piece itself. Join lines come from a single pass that remembers the pen position. New
 * graphics are first initialised from the source, then given their own outline.
 */
#include "model/fillet/PathJoin.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "geometry/PathEditing.h"
#include "geometry/ShapeRecognition.h"
#include "model/path/CLVBezier.h"
#include "model/path/conversions/PathConversionClassNames.h"
#include "model/shapes/ShapeClassNames.h"

#include <cmath>

namespace velloran {

namespace {

// A recognised rectangle whose sides differ by less than this is a square; so for ovals.
constexpr double kUnjoinSquareTolerance = 0.01;
// Join lines: this much of the default line width; dashes of 8 and gaps of 4 widths.
constexpr double kJoinLineWidthFraction = 0.75;
constexpr double kJoinLineDash = 8;
constexpr double kJoinLineGap = 4;

// Control points come before the end point in the array: a cubic curve ends at index 2, a
// quadratic one at index 1, and a move or line has just index 0.
Point joinElementEnd(const Point points[3], PathElement element)
{
    switch (element) {
    case PathElement::CurveTo:
        return points[2];
    case PathElement::QuadraticCurveTo:
        return points[1];
    default:
        return points[0];
    }
}

// Null when the class is not registered or makes no path graphic. Bounds are not invalidated here,
// since the outline is still to be set; the loops that collect the graphics do it.
std::shared_ptr<CLVBezier> joinGraphicNamed(const CLVBezier &source, const char *name)
{
    const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(name));
    auto made = pathGraphicPointerOf(graphicClass && graphicClass->make ? graphicClass->make() : nullptr);
    if (!made)
        return nullptr;
    made->clvinitWithCLVBez(source);
    made->setGraphicDocument(source.graphicDocument());
    return made;
}

// A shape built from its box: the bounds become the box and the class rebuilds its outline.
std::shared_ptr<CLVBezier> unjoinBoxShape(const CLVBezier &source, const char *name, const Rect &box)
{
    std::shared_ptr<CLVBezier> shape = joinGraphicNamed(source, name);
    if (!shape)
        return nullptr;
    // The box has to be in place and marked valid before bezCreate, which builds the outline from
    // it.
    shape->setHiddenBounds(box);
    shape->setHiddenBoundsValid(true);
    shape->bezCreate();
    return shape;
}

std::shared_ptr<CLVBezier> unjoinPathShape(const CLVBezier &source, const char *name, BezierPath path)
{
    std::shared_ptr<CLVBezier> shape = joinGraphicNamed(source, name);
    if (shape)
        shape->setBezPath(std::move(path));
    return shape;
}

// Tests run from the most specific shape to the plainest, and r is meaningful only after a
// recogniser has answered true. The piece is given up by the last use on each route.
std::shared_ptr<CLVBezier> unjoinPieceGraphic(const CLVBezier &source, BezierPath piece, bool straight)
{
    const Index c = piece.elementCount();
    Rect r;
    if (!straight) {
        if (checkForOval(piece, r)) {
            // A box of 20 by 20.005 differs by 0.005 and becomes a circle; 20 by 20.02 stays an
            // oval.
            const bool round = std::abs(r.width() - r.height()) < kUnjoinSquareTolerance;
            return unjoinBoxShape(source, round ? kCLVCircleClassName : kCLVOvalClassName, r);
        }
        return unjoinPathShape(source, kCLVBezierClassName, promoteToCurved(piece));
    }
    if (c == 2)
        return unjoinPathShape(source, kCLVLineClassName, std::move(piece));
    // The count includes the starting move, so four sides drawn as lines make five elements. Other
    // counts, such as the three of an open corner, go on to the circle test below.
    if (c >= 4 && c <= 6) {
        if (checkForRectangle(piece, r)) {
            const bool square = std::abs(r.width() - r.height()) < kUnjoinSquareTolerance;
            return unjoinBoxShape(source, square ? kCLVSquareClassName : kCLVRectangleClassName, r);
        }
        return unjoinPathShape(source, kCLVPathClassName, std::move(piece));
    }
    // Finds circles that were flattened into many short lines, which would otherwise come back as
    // polylines.
    if (checkForShortSegmentCircle(piece, r))
        return unjoinBoxShape(source, kCLVCircleClassName, r);
    return unjoinPathShape(source, kCLVPathClassName, std::move(piece));
}

} // namespace

bool pathCanUnjoin(CLVBezier &bezier)
{
    const std::optional<BezierPath> drawn = bezier.bezPathForDrawing();
    if (!drawn)
        return false;
    const Index n = drawn->elementCount();
    // The range below is empty under five elements, as a move needs two elements before it and two
    // after it. With n equal to 5 only index 2 is looked at.
    if (n < 5)
        return false;
    // Stopping at n - 3 also keeps a move at the very end, such as one left behind by a close,
    // from counting as a second subpath.
    for (Index i = 2; i <= n - 3; ++i)
        if (drawn->elementAt(i) == PathElement::MoveTo)
            return true;
    return false;
}

CLVGraphic::GraphicList unjoinGraphicPath(CLVBezier &bezier)
{
    CLVGraphic::GraphicList graphics;
    const std::optional<BezierPath> drawn = bezier.bezPathForDrawing();
    if (!drawn)
        return graphics;
    const BezierPath &path = *drawn;
    const Index n = path.elementCount();
    Index i = 0;
    Point points[3];
    // Every step of either loop consumes at least one element, so the walk ends.
    while (i < n) {
        // The piece's start: the element's own point; a close hands over to the element after it.
        PathElement element = path.elementAt(i, points);
        if (element == PathElement::ClosePath) {
            ++i;
            if (i >= n)
                break;
            // Two closes in a row end the whole walk, because the second gives no point to start
            // from.
            element = path.elementAt(i, points);
            if (element == PathElement::ClosePath)
                break;
        }
        // For a line or curve this is its end, not its beginning: the element was either drawn by
        // the piece before or only tells where the pen stands.
        const Point start = joinElementEnd(points, element);
        ++i;
        if (i >= n)
            break;
        BezierPath piece;
        piece.moveTo(start);
        Point current = start;
        bool straight = true;
        while (i < n) {
            element = path.elementAt(i, points);
            if (element == PathElement::MoveTo) {
                // A move that barely shifts the pen does not cut: 0.001 away is skipped and the
                // piece goes on, 0.003 away ends it. The index stays on the cutting move, which
                // then starts the next piece.
                if (pointDistance(points[0], current) > kPathJoinSamePoint)
                    break;
                ++i;
                continue;
            }
            if (element == PathElement::ClosePath) {
                piece.closePath();
                // The index stays on the close, and the outer loop steps over it to find the next
                // start.
                break;
            }
            if (element == PathElement::LineTo) {
                piece.lineTo(points[0]);
            } else if (element == PathElement::CurveTo) {
                piece.curveTo(points[2], points[0], points[1]);
                straight = false;
            } else {
                piece.quadraticCurveTo(points[1], points[0]);
                straight = false;
            }
            current = joinElementEnd(points, element);
            // The index is deliberately not advanced. For A, B, C, A, D the first piece ends at
            // the second A, and the outer loop reads that same element again as the start of the
            // piece from A to D.
            if (pointDistance(current, start) < kPathJoinSamePoint)
                break;
            ++i;
        }
        // A close leaves the platform's trailing move: the piece is the elements before it.
        if (piece.elementCount() >= 2 && piece.elementAt(piece.elementCount() - 1) == PathElement::MoveTo
            && piece.elementAt(piece.elementCount() - 2) == PathElement::ClosePath) {
            BezierPath trimmed;
            for (Index k = 0; k < piece.elementCount() - 1; ++k) {
                Point p[3];
                const PathElement e = piece.elementAt(k, p);
                if (e == PathElement::MoveTo)
                    trimmed.moveTo(p[0]);
                else if (e == PathElement::LineTo)
                    trimmed.lineTo(p[0]);
                else if (e == PathElement::CurveTo)
                    trimmed.curveTo(p[2], p[0], p[1]);
                else if (e == PathElement::QuadraticCurveTo)
                    trimmed.quadraticCurveTo(p[1], p[0]);
                else
                    trimmed.closePath();
            }
            piece = std::move(trimmed);
        }
        // A lone move followed by a distant one leaves a piece with nothing drawn, which is
        // dropped.
        if (piece.elementCount() < 2)
            continue;
        if (std::shared_ptr<CLVBezier> graphic = unjoinPieceGraphic(bezier, std::move(piece), straight)) {
            graphic->invalidateBounds();
            graphics.push_back(graphic);
        }
    }
    return graphics;
}

// Reads the path itself, not the drawn path that unjoining uses.
CLVGraphic::GraphicList joinLinesOfPath(CLVBezier &bezier, const std::optional<Color> &lineColor)
{
    CLVGraphic::GraphicList lines;
    const BezierPath &path = bezier.path();
    const Index n = path.elementCount();
    if (n < 2 || !graphicClassNamed(QString::fromLatin1(kCLVLineClassName)))
        return lines;
    const std::shared_ptr<const CLVGraphicStyle> &defaultStyle = CLVGraphicStyle::sharedDefaultDefault();
    CLVMutableGraphicStyle style = defaultStyle ? CLVMutableGraphicStyle(*defaultStyle) : CLVMutableGraphicStyle();
    // Dashes scale with the reduced width: a default width of 2 gives w = 1.5, dashes of 12 and
    // gaps of 6.
    const double w = kJoinLineWidthFraction * style.lineWidth();
    style.setLineWidth(w);
    style.setLineColor(lineColor);
    style.setLineCapStyle(LineCap::Square);
    // Style and dash pattern are built once and shared by all the lines, which works because both
    // are held as const.
    const auto sharedStyle = std::make_shared<const CLVGraphicStyle>(style);
    CLVMutableDashPattern dashes(*CLVDashPattern::sharedDefaultDefault());
    dashes.setDash(true);
    dashes.setCountDash(4);
    dashes.setPatternDash({kJoinLineDash * w, kJoinLineGap * w, kJoinLineDash * w, kJoinLineGap * w});
    const auto sharedDashes = std::make_shared<const CLVDashPattern>(dashes);

    Point current;
    Point points[3];
    for (Index i = 1; i < n; ++i) {
        const PathElement element = path.elementAt(i, points);
        if (element == PathElement::ClosePath) {
            // The element after a close only sets where the pen is.
            ++i;
            // The bounds test must come first. The elementAt call beside it also fills the points
            // that the next statement reads, and since this element is used up here, a move right
            // after a close gives no join line.
            if (i >= n || path.elementAt(i, points) == PathElement::ClosePath)
                break;
            current = joinElementEnd(points, path.elementAt(i));
            continue;
        }
        if (element != PathElement::MoveTo) {
            current = joinElementEnd(points, element);
            continue;
        }
        if (pointDistance(points[0], current) <= kPathJoinSamePoint)
            continue;
        BezierPath jump;
        jump.moveTo(current);
        jump.lineTo(points[0]);
        // The line starts out with the source's attributes, so the dashes and style must be set
        // after it is made.
        if (std::shared_ptr<CLVBezier> line = unjoinPathShape(bezier, kCLVLineClassName, std::move(jump))) {
            line->setDashPattern(sharedDashes);
            line->setGraphicStyle(sharedStyle);
            line->invalidateBounds();
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace velloran
