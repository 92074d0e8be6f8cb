/*
 * Decides which graphics an area catches and builds the lasso's outline. Each candidate is first
 * screened by its bounds, then turned into a path of test points, and those points are checked
 * against the area: all must lie inside for one test, a single one is enough for the other.
 * Results are appended to the caller's list, and addGraphicsConservingOrder merges such a list
 * into the one kept from the step before. The lasso outline keeps its own points and gives out a
 * closed path that can serve as the area.
 */
#include "canvas/tools/CanvasAreaTests.h"

#include "geometry/PathQueries.h"
#include "model/graphic/CLVGraphic.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// An outline whose points span no more than this in either direction is rebuilt next time.
constexpr double kAreaOutlineDegenerateSide = 0.01;
// Lasso points lie this many half-handle widths apart; retracing within the second erases.
constexpr double kLassoPointSpacing = 5;
constexpr double kLassoRetraceReach = 2;

// Extends the bounds of the test points (rectUnion would ignore a zero-size rectangle).
void growPointBounds(double &minX, double &minY, double &maxX, double &maxY, Point point)
{
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
    maxX = std::max(maxX, point.x);
    maxY = std::max(maxY, point.y);
}

// The drawing bounds of the intersecting test: at least 2 points in each direction.
Rect widenedToTwoPoints(Rect bounds)
{
    // Thin bounds grow by 1 on each side, keeping their centre: a width of 1 at x 10 becomes 3 at
    // x 9.
    if (bounds.size.width < 2) {
        bounds.size.width += 2;
        bounds.origin.x -= 1;
    }
    if (bounds.size.height < 2) {
        bounds.size.height += 2;
        bounds.origin.y -= 1;
    }
    return bounds;
}

bool areaTestPointsAllInside(const BezierPath &points, const BezierPath &area)
{
    // Stops at element 1, so a path holding nothing but its opening move passes;
    // graphicsCaughtByArea treats that case the same way.
    for (Index i = points.elementCount() - 1; i >= 1; --i) {
        const std::span<const Point> p = points.elementPoints(i);
        if (!p.empty() && !clvPathContainsPoint(area, p.back()))
            return false;
    }
    return true;
}

bool areaTestPointsAnyInside(const BezierPath &points, const BezierPath &area)
{
    for (Index i = points.elementCount() - 1; i >= 1; --i) {
        const PathElement kind = points.elementAt(i);
        // The opening move is not looked at here either, and the first hit ends the search.
        if (kind != PathElement::MoveTo && kind != PathElement::LineTo)
            continue;
        if (clvPathContainsPoint(area, points.elementPoints(i).front()))
            return true;
    }
    return false;
}

} // namespace

BezierPath targetPathForGraphic(CLVGraphic &graphic, double flatness)
{
    BezierPath target;
    const BezierPath &outline = graphic.bezPathForRubberBandSelect();
    if (outline.isEmpty()) {
        // A graphic without an outline is tested by the four corners of its hidden bounds. The
        // first corner is repeated at the end because the tests skip the opening move.
        const Rect r = graphic.hiddenBounds();
        target.moveTo({r.minX(), r.minY()});
        target.lineTo({r.maxX(), r.minY()});
        target.lineTo({r.maxX(), r.maxY()});
        target.lineTo({r.minX(), r.maxY()});
        target.lineTo({r.minX(), r.minY()});
        return target;
    }
    // Long lines get test points between their ends, about two flatness units apart, so that an
    // area crossing only the middle of a line can still catch it.
    const double f2 = 2 * flatness;
    const std::span<const Point> first = outline.elementPoints(0);
    Point current = first.empty() ? Point{} : first.back();
    Point subpathStart = current;
    target.moveTo(current);
    double minX = current.x, minY = current.y, maxX = current.x, maxY = current.y;
    for (Index i = 1; i < outline.elementCount(); ++i) {
        const PathElement kind = outline.elementAt(i);
        const std::span<const Point> points = outline.elementPoints(i);
        if (kind == PathElement::ClosePath) {
            // Closing adds no test points; it only takes the current point back to where the
            // subpath began.
            current = subpathStart;
            continue;
        }
        const Point end = points.back();
        if (kind == PathElement::MoveTo)
            subpathStart = end;
        if (kind == PathElement::LineTo) {
            const double length = pointDistance(current, end);
            // A NaN length compares false and adds nothing.
            if (length > f2 && std::floor(length / f2) >= 2) {
                // For a flatness of 0.5 and a length of 4.2, f2 is 1 and the quotient rounds down
                // to 4, giving 3 points at a quarter, a half and three quarters. The cap is
                // applied before the cast, so even the infinite quotient of a zero flatness gives
                // a valid count.
                const int count = int(std::min(std::floor(length / f2), double(kAreaTestMaxIntermediatePoints + 1))) - 1;
                for (int k = 1; k <= count; ++k) {
                    const Point along = current + (end - current) * (double(k) / double(count + 1));
                    target.lineTo(along);
                    growPointBounds(minX, minY, maxX, maxY, along);
                }
            }
            target.lineTo(end);
            growPointBounds(minX, minY, maxX, maxY, end);
        }
        // Elements other than lines add no points, but still move the start of the next line.
        current = end;
    }
    // One flat direction is enough: a level line has no height and drops its outline here on each
    // call. The target already built is still returned.
    if (maxX - minX <= kAreaOutlineDegenerateSide || maxY - minY <= kAreaOutlineDegenerateSide)
        graphic.invalidateBezPathForRubberbandSelect();
    return target;
}

void graphicsCaughtByArea(CanvasAreaTest test, const CanvasAreaGraphicList &candidates, const BezierPath &area,
                          double flatness, CanvasAreaGraphicList &dest)
{
    if (area.isEmpty())
        return;
    const Rect areaBounds = area.bounds();
    for (const std::shared_ptr<CLVGraphic> &graphic : candidates) {
        if (!graphic || !graphic->acceptsRubberbandSelect())
            continue;
        // Bounds are compared first because building the test points costs far more. Only the
        // intersecting test widens them, so that a level or upright line has some extent to meet
        // the area with.
        const Rect drawn = test == CanvasAreaTest::Inside ? graphic->drawingBounds() : widenedToTwoPoints(graphic->drawingBounds());
        if (!rectsIntersect(drawn, areaBounds))
            continue;
        const BezierPath points = targetPathForGraphic(*graphic, flatness);
        bool caught = false;
        if (test == CanvasAreaTest::Inside)
            caught = points.elementCount() == 1 || areaTestPointsAllInside(points, area);
        else
            caught = points.elementCount() > 1 && areaTestPointsAnyInside(points, area);
        if (caught)
            dest.push_back(graphic);
    }
}

void graphicsInsidePath(const CanvasAreaGraphicList &candidates, const BezierPath &area, double flatness,
                        CanvasAreaGraphicList &dest)
{
    graphicsCaughtByArea(CanvasAreaTest::Inside, candidates, area, flatness, dest);
}

void graphicsIntersectingPath(const CanvasAreaGraphicList &candidates, const BezierPath &area, double flatness,
                              CanvasAreaGraphicList &dest)
{
    graphicsCaughtByArea(CanvasAreaTest::Intersecting, candidates, area, flatness, dest);
}

void addGraphicsConservingOrder(const CanvasAreaGraphicList &source, CanvasAreaGraphicList &dest)
{
    // Graphics are compared by pointer, with a linear search for each one.
    const auto holds = [](const CanvasAreaGraphicList &list, const std::shared_ptr<CLVGraphic> &graphic) {
        return std::find(list.begin(), list.end(), graphic) != list.end();
    };
    for (const std::shared_ptr<CLVGraphic> &graphic : source) {
        if (!holds(dest, graphic))
            dest.push_back(graphic);
    }
    // Newcomers are already at the end, so this only removes what the source lacks: a list of B, A
    // with a source of A, C, B ends as B, A, C.
    std::erase_if(dest, [&](const std::shared_ptr<CLVGraphic> &graphic) { return !holds(source, graphic); });
}

// The first point is fixed and the last one follows the pointer. Starting with two keeps the index
// of the point before the last valid in growByPoint.
CanvasLassoOutline::CanvasLassoOutline(Point start, double halfHandleWidth)
    : points_{start, start}, halfHandleWidth_(halfHandleWidth)
{
}

void CanvasLassoOutline::growByPoint(Point point)
{
    const std::size_t k = points_.size() - 1;
    // Distance is measured from the last fixed point. With a half handle of 4, a pointer 20 or
    // more away fixes the moving point where it is and starts a new one.
    if (pointDistance(point, points_[k - 1]) >= kLassoPointSpacing * halfHandleWidth_) {
        points_.push_back(point);
    } else if (k >= 3 && pointDistance(point, points_[k - 2]) < kLassoRetraceReach * halfHandleWidth_) {
        // Going back over the line erases it: with points 0, 1, 2 and a moving one, a pointer
        // within 8 of point 1 drops point 2 and the old moving point, leaving 0, 1 and the new
        // one. The check on k means points 0 and 1 are never removed.
        points_.resize(k - 1);
        points_.push_back(point);
    } else {
        points_.back() = point;
    }
}

BezierPath CanvasLassoOutline::path() const
{
    BezierPath outline;
    outline.moveTo(points_.front());
    for (std::size_t i = 1; i < points_.size(); ++i)
        outline.lineTo(points_[i]);
    outline.closePath();
    return outline;
}

} // namespace velloran
