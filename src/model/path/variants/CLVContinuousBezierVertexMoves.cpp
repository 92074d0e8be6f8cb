// Moving the vertices of a continuous path: the handles on both sides of a vertex travel with it,
// so a smooth joint stays smooth, and the start of a closed subpath carries the closing end (and
// its handle) along, since both are one point on the outline. Also the extension line through a
// vertex, for snapping onto the path's continuation.
#include "model/path/variants/CLVContinuousBezier.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace velloran {

namespace {

// Points of one place on the outline when they lie this near each other while a vertex is placed.
constexpr double kContinuousSamePlace = 0.05;

// Adds the offset to point `slot` of the element (a cubic's 0 and 1 are its controls, 2 its end).
void continuousShiftPoint(BezierPath &path, Index index, std::size_t slot, Point offset)
{
    const std::span<const Point> current = path.elementPoints(index);
    if (slot >= current.size())
        return;
    std::vector<Point> points(current.begin(), current.end());
    points[slot] = points[slot] + offset;
    path.setElementPoints(index, points);
}

// Moves the element's on-path point by the offset; a cubic's second control goes with it.
void continuousShiftVertex(BezierPath &path, Index index, Point offset)
{
    switch (path.elementAt(index)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        continuousShiftPoint(path, index, 0, offset);
        break;
    case PathElement::CurveTo:
        continuousShiftPoint(path, index, 1, offset);
        continuousShiftPoint(path, index, 2, offset);
        break;
    default:
        break;
    }
}

// The first control of the element after `index` follows, when it is a cubic.
void continuousShiftNextControl(BezierPath &path, Index index, Point offset)
{
    if (index + 1 < path.elementCount() && path.elementAt(index + 1) == PathElement::CurveTo)
        continuousShiftPoint(path, index + 1, 0, offset);
}

// The first close after the move-to at `start`, before any other move-to; -1 when none.
Index continuousSubpathClose(const BezierPath &path, Index start)
{
    for (Index i = start + 1; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::ClosePath)
            return i;
        if (kind == PathElement::MoveTo)
            return -1;
    }
    return -1;
}

bool continuousIsVertexElement(PathElement kind)
{
    return kind == PathElement::LineTo || kind == PathElement::CurveTo;
}

} // namespace

void CLVContinuousBezier::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    if (!vector)
        return;
    const std::uint32_t mode = trackingMode();
    if (mode == kBezierTrackingStraight || mode == kBezierTrackingSmooth) {
        // A segment pulled out of a continuous path always continues its tangent.
        setTrackingMode(kBezierTrackingSmooth);
        bezMovePointAtIndex(index, vector, modifierFlags);
        return;
    }
    BezierPath &path = bezPath();
    const Index n = path.elementCount();
    if (index < 0 || index >= n)
        return;
    const PathElement kind = path.elementAt(index);
    if (index == n - 1 && kind != PathElement::CurveTo) {
        bezMovePointAtIndex(index, vector, modifierFlags);
        return;
    }
    if (kind == PathElement::ClosePath || kind == PathElement::QuadraticCurveTo)
        return;
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    const Point old = pointAtBezierIndex(path, index);
    if (grid)
        grid->snapVectorPointer(vector, old, *this, modifierFlags);
    const Point v = *vector;

    if (kind == PathElement::MoveTo) {
        const double h = halfHandleWidth();
        const Index close = continuousSubpathClose(path, index);
        const Index closing = close - 1;
        const bool closed = close > index + 1 && continuousIsVertexElement(path.elementAt(closing))
                            && pointDistance(pointAtBezierIndex(path, closing), old) < h;
        Point formerClosingPoint;
        if (closed)
            formerClosingPoint = pointAtBezierIndex(path, closing);
        continuousShiftPoint(path, index, 0, v);
        continuousShiftNextControl(path, index, v);
        if (closed) {
            continuousShiftVertex(path, closing, v);
            if (close + 1 < n && path.elementAt(close + 1) == PathElement::MoveTo
                && pointDistance(pointAtBezierIndex(path, close + 1), formerClosingPoint) < h)
                continuousShiftPoint(path, close + 1, 0, v);
        }
    } else {
        continuousShiftVertex(path, index, v);
        continuousShiftNextControl(path, index, v);
    }
    invalidateBounds();
}

void CLVContinuousBezier::movePointAtIndexToPoint(Index index, Point point)
{
    BezierPath &path = bezPath();
    const Index n = path.elementCount();
    if (n < 2 || index < 0 || index >= n)
        return;
    const PathElement kind = path.elementAt(index);
    if (kind == PathElement::QuadraticCurveTo)
        return;
    if (kind == PathElement::ClosePath) {
        // The curve after a close starts the next subpath at the closed one's start: its end
        // takes the point, its second control the same step.
        if (index + 1 < n && path.elementAt(index + 1) == PathElement::CurveTo) {
            const Point step = point - pointAtBezierIndex(path, index + 1);
            continuousShiftVertex(path, index + 1, step);
        }
        invalidateBounds();
        return;
    }
    const Point old = pointAtBezierIndex(path, index);
    const Point d = point - old;
    const auto samePlace = [&old](Point p) { return pointDistance(p, old) < kContinuousSamePlace; };
    continuousShiftVertex(path, index, d);
    continuousShiftNextControl(path, index, d);

    if (kind == PathElement::MoveTo) {
        for (Index i = index + 2; i < n; ++i) {
            const PathElement at = path.elementAt(i);
            if (at == PathElement::MoveTo)
                break;
            if (at != PathElement::ClosePath)
                continue;
            const Index closing = i - 1;
            if (continuousIsVertexElement(path.elementAt(closing)) && samePlace(pointAtBezierIndex(path, closing)))
                continuousShiftVertex(path, closing, point - pointAtBezierIndex(path, closing));
            if (i + 1 < n && path.elementAt(i + 1) == PathElement::MoveTo && samePlace(pointAtBezierIndex(path, i + 1)))
                continuousShiftPoint(path, i + 1, 0, d);
            break;
        }
    } else if (index + 1 < n && path.elementAt(index + 1) == PathElement::ClosePath) {
        if (index + 2 < n && path.elementAt(index + 2) == PathElement::MoveTo
            && samePlace(pointAtBezierIndex(path, index + 2)))
            continuousShiftPoint(path, index + 2, 0, point - pointAtBezierIndex(path, index + 2));
        // The subpath's start: the nearest move-to before the vertex's own segment.
        for (Index i = index - 1; i >= 0; --i) {
            if (path.elementAt(i) != PathElement::MoveTo)
                continue;
            if (samePlace(pointAtBezierIndex(path, i))) {
                continuousShiftPoint(path, i, 0, point - pointAtBezierIndex(path, i));
                if (i + 1 < index)
                    continuousShiftNextControl(path, i, d);
            }
            break;
        }
    }
    invalidateBounds();
}

bool CLVContinuousBezier::loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint,
                                                 double checkDistance)
{
    const BezierPath &path = this->path();
    const Index n = path.elementCount();
    if (n < 2)
        return false;
    for (Index i = 0; i < n; ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::ClosePath)
            continue; // infinitely far
        const Point vertex = pointAtBezierIndex(path, i);
        if (!(pointDistance(vertex, fromPoint) < checkDistance))
            continue;
        double theta = 0;
        const std::span<const Point> points = path.elementPoints(i);
        if (i == 0) {
            theta = angleBetweenPoints(vertex, path.elementPoints(1).empty() ? vertex : path.elementPoints(1).front());
        } else if (kind == PathElement::CurveTo) {
            theta = angleBetweenPoints(points[1], vertex);
        } else if (kind == PathElement::QuadraticCurveTo) {
            theta = angleBetweenPoints(points[0], vertex);
        } else {
            if (path.elementAt(i - 1) == PathElement::ClosePath)
                return false;
            theta = angleBetweenPoints(pointAtBezierIndex(path, i - 1), vertex);
        }
        const Point move = moveVector ? *moveVector : Point{};
        const double reach = checkDistance + std::hypot(move.x, move.y);
        segment.cleanSegment();
        segment.setStart(vertex + Point{std::cos(theta), std::sin(theta)} * reach);
        segment.setEnd(vertex + Point{std::cos(theta + std::numbers::pi), std::sin(theta + std::numbers::pi)} * reach);
        segment.setLinearControls();
        segment.setSegValid(true);
        segment.setCurved(false);
        segment.setLineSeg(true);
        segment.setCloseSeg(false);
        segment.translateSegmentByVector(move);
        return true;
    }
    return false;
}

void CLVContinuousBezier::tickleVertexWithknob(Index knob)
{
    const Index n = path().elementCount();
    const Index firstControl = knob - kBezierFirstVertexKnob - n;
    if (firstControl >= 1 && firstControl < n) {
        setLastTickledVertex(firstControl - 1);
        return;
    }
    CLVBezier::tickleVertexWithknob(knob);
}

} // namespace velloran
