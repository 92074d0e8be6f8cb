// Whether a click, a point within a tolerance or a rubber band touches a path graphic, and the
// path's combine and content answers.
#include "model/path/CLVBezier.h"

#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathLength.h"
#include "geometry/PathQueries.h"
#include "model/graphic/ContentMetrics.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/path/CLVBezierDrawing_p.h"
#include "model/path/brush/BrushedStroke.h"

namespace velloran {

namespace {

// The end point an element carries: a move's or line's point, a cubic's third point, a
// quadratic's second; none for a close.
std::optional<Point> hitElementEndPoint(const BezierPath &path, Index index)
{
    const std::span<const Point> points = path.elementPoints(index);
    if (points.empty())
        return std::nullopt;
    return points.back();
}

// The flattened copy of one curve from the current point, appended as lines.
void appendFlattenedCurve(BezierPath &outline, Point from, PathElement kind, const Point points[3])
{
    // The scratch path needs its own move to the current point, since a curve element does not
    // hold its start.
    BezierPath scratch;
    scratch.moveTo(from);
    // The curve calls take the end point first and then the control points, while the points array
    // holds the end last.
    if (kind == PathElement::CurveTo)
        scratch.curveTo(points[2], points[0], points[1]);
    else
        scratch.quadraticCurveTo(points[1], points[0]);
    const BezierPath flat = scratch.flattened();
    // Starts at 1 to skip the scratch path's move, which would otherwise break the outline into a
    // new subpath.
    for (Index i = 1; i < flat.elementCount(); ++i) {
        if (flat.elementAt(i) == PathElement::LineTo)
            outline.lineTo(flat.elementPoints(i)[0]);
    }
}

} // namespace

// Tests run from cheap to costly. The selection bounds come first, so even a knob counts only when
// the point lies within them.
bool CLVBezier::graphicIsUnderPoint(Point point)
{
    if (!rectContainsPoint(selectionBounds(), point))
        return false;
    if (selected() && knobUnderPoint(point) != 0)
        return true;
    // With an annotation in use, every point within the selection bounds counts as a hit.
    if (annotationInUse())
        return true;
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    // Without a controller the tolerance is 0, and as the last comparison is strict, a distance of
    // 0 then fails it; an opaque graphic still hits inside its path.
    const DocumentControllerHost *controller = graphicController();
    const double hitDistance = controller ? controller->graphicHitDistance() : 0;
    // A brush draws its outlines in place of the path: the bare path between them does not hit,
    // and a copy's line hits as far as it is painted.
    if (brushIsOn())
        return drawn && brushPathPointIsClose(*decorations_->brush, *drawn, point, hitDistance + brushHitOutset());
    if (graphicIsOpaque() && drawn && clvPathContainsPoint(*drawn, point))
        return true;
    // The distance must be computed before reportDistanceToPoint() is read.
    computeDistanceToPoint(point);
    return hitDistance > reportDistanceToPoint();
}

// Unlike graphicIsUnderPoint, this takes its tolerance from the caller, tries the knobs before any
// bounds, and asks the contained text before the path.
bool CLVBezier::graphicHitPoint(Point point, double tolerance)
{
    if (selected() && knobUnderPoint(point) != 0)
        return true;
    // A negative inset enlarges the rectangle: a tolerance of 3 adds 3 on every side.
    if (!rectContainsPoint(rectInset(visibleBounds(), -tolerance, -tolerance), point))
        return false;
    if (const std::shared_ptr<CLVGraphic> text = textContained(); text && text->graphicHitPoint(point, tolerance))
        return true;
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!drawn)
        return false;
    if (brushIsOn())
        return brushPathPointIsClose(*decorations_->brush, *drawn, point, tolerance + brushHitOutset());
    std::shared_ptr<const CLVGraphicStyle> holder;
    const CLVGraphicStyle &style = bezierStyleOrDefault(*this, holder);
    const double halfLine = style.drawsLine() ? style.lineWidth() / 2 : 0;
    if (minimumDistanceToPoint(*drawn, point, scratchSegment()) <= tolerance + halfLine)
        return true;
    return graphicIsOpaque() && containsPoint(point);
}

double CLVBezier::brushHitOutset() const
{
    // The holder must live as long as the style reference is in use. The brush is dereferenced
    // unchecked, so callers test brushIsOn() first.
    std::shared_ptr<const CLVGraphicStyle> holder;
    return brushStrokeOutset(*decorations_->brush, &bezierStyleOrDefault(*this, holder));
}

bool CLVBezier::containsPoint(Point point)
{
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (brushIsOn())
        return drawn && brushPathContainsPoint(*decorations_->brush, *drawn, point);
    if (drawn && drawn->elementCount() >= 2)
        return clvPathContainsPoint(*drawn, point);
    // With fewer than two elements there is no area to test, so the hidden bounds answer instead.
    return rectContainsPoint(hiddenBounds(), point);
}

// Rebuilds the drawn path from moves and lines only: curves are flattened and a close becomes a
// plain line, so the selection test meets no other kind of element.
void CLVBezier::generateBezPathForRubberbandSelect()
{
    std::optional<BezierPath> drawn = bezPathForDrawing();
    // A brushed path is selected by what its brush lays.
    if (drawn && brushIsOn())
        drawn = brushedStrokeOutline(*decorations_->brush, *drawn);
    if (!drawn || drawn->elementCount() < 2) {
        // An empty path is stored rather than nothing, so that no outline from an earlier call
        // stays in use.
        setBezPathForRubberbandSelect(BezierPath());
        return;
    }
    const double halfHandle = halfHandleWidth();
    BezierPath outline;
    Point points[3];
    drawn->elementAt(0, points);
    Point current = points[0];
    Point start = current;
    outline.moveTo(current);
    for (Index i = 1; i < drawn->elementCount(); ++i) {
        const PathElement kind = drawn->elementAt(i, points);
        switch (kind) {
        case PathElement::MoveTo:
            outline.moveTo(points[0]);
            current = start = points[0];
            break;
        case PathElement::LineTo:
            outline.lineTo(points[0]);
            current = points[0];
            break;
        case PathElement::CurveTo:
        case PathElement::QuadraticCurveTo:
            appendFlattenedCurve(outline, current, kind, points);
            current = kind == PathElement::CurveTo ? points[2] : points[1];
            break;
        case PathElement::ClosePath:
            // The closing side is added only when it is longer than half a handle: with a half
            // handle of 4, a gap of 10 gets a line and a gap of 3 does not.
            if (pointDistance(start, current) > halfHandle)
                outline.lineTo(start);
            current = start;
            break;
        }
    }
    setBezPathForRubberbandSelect(std::move(outline));
}

bool CLVBezier::acceptsCombine() const
{
    const BezierPath &path = bezPath_;
    const Index count = path.elementCount();
    if (count < 2)
        return false;
    // Catches a path whose close is followed by one more element, as in move, line, line, close,
    // move, where index 3 of 5 is the close.
    if (path.elementAt(count - 2) == PathElement::ClosePath)
        return true;
    const std::optional<Point> first = hitElementEndPoint(path, 0);
    const std::optional<Point> last = hitElementEndPoint(path, count - 1);
    // Ends that nearly meet count as closed: with a line width of 4, ends 1.5 apart pass and ends
    // 2 apart do not. A path ending in a close has no last point and falls through to the explicit
    // test.
    if (first && last && pointDistance(*first, *last) < path.lineWidth() / 2)
        return true;
    return pathIsExplicitlyClosed(path);
}

bool CLVBezier::hasContent(std::int32_t metric)
{
    return metric == kContentMetricLength || metric == kContentMetricArea;
}

std::int32_t CLVBezier::primaryContentMetric()
{
    return pathIsExplicitlyClosed(bezPath_) ? kContentMetricArea : kContentMetricLength;
}

// Both metrics measure the stored path, without the brush or other changes made for drawing. The
// area depends on the style's winding rule where subpaths overlap, and an unknown metric answers
// 0.
double CLVBezier::metricForContent(std::int32_t metric)
{
    if (metric == kContentMetricLength)
        return lengthBezier(bezPath_);
    if (metric == kContentMetricArea) {
        std::shared_ptr<const CLVGraphicStyle> holder;
        return pathEnclosedArea(bezPath_, bezierStyleOrDefault(*this, holder).clvWindingRule());
    }
    return 0;
}

} // namespace velloran
