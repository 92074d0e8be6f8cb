/*
 * Turns a knob number into a path element and one of its control points, then moves that handle
 * and the one across the joint directly in the path. dragSmoothJointKnob picks the outgoing or the
 * incoming case, and each case looks for a neighbouring curve of a matching kind or for a closed
 * subpath whose ends meet. When neither is found the path is left untouched, so that
 * smoothJointResizeByMovingKnob can hand the same drag to CLVBezier.
 */
#include "model/path/variants/SmoothJointKnobs.h"

#include "model/hosts/DocumentControllerHost.h"
#include "model/path/CLVBezier.h"
#include "model/path/variants/SmoothJoint.h"

#include <array>

namespace velloran {

namespace {

std::array<Point, 3> smoothJointPoints(const BezierPath &path, Index element)
{
    // Slots the element does not use stay at zero, so callers must index by the element's kind.
    std::array<Point, 3> points{};
    (void)path.elementAt(element, points.data());
    return points;
}

// The on-path point of an element: a curve's end, a move's or line's point.
Point smoothJointVertex(const BezierPath &path, Index element)
{
    const std::span<const Point> points = path.elementPoints(element);
    return points.empty() ? kZeroPoint : points.back();
}

// A cubic next to a quadratic never matches, whatever the flag says.
bool smoothJointCurvesMatch(PathElement a, PathElement b, bool quadraticJoints)
{
    if (a == PathElement::CurveTo && b == PathElement::CurveTo)
        return true;
    return quadraticJoints && a == PathElement::QuadraticCurveTo && b == PathElement::QuadraticCurveTo;
}

// Index of the incoming handle among an element's points: a cubic's second control, a
// quadratic's only control.
int smoothJointIncomingSlot(PathElement kind)
{
    return kind == PathElement::CurveTo ? 1 : 0;
}

// Reads the element's points afresh and writes back just as many as the element has. Two calls on
// the same element therefore both take effect, which a closed subpath of a single curve relies on.
void smoothJointSetPoint(BezierPath &path, Index element, int slot, Point point)
{
    std::array<Point, 3> points = smoothJointPoints(path, element);
    points[std::size_t(slot)] = point;
    path.setElementPoints(element, std::span<const Point>(points.data(), path.elementPoints(element).size()));
}

// The first control of element i at a joint (step 1).
bool dragOutgoingHandle(BezierPath &path, Index i, Point &vector, std::uint64_t flags, bool quadraticJoints,
                        double reach)
{
    const Index n = path.elementCount();
    const PathElement before = path.elementAt(i - 1);
    const PathElement kind = path.elementAt(i);
    const Point handle = smoothJointPoints(path, i)[0];
    if (smoothJointCurvesMatch(before, kind, quadraticJoints)) {
        const int slot = smoothJointIncomingSlot(before);
        const Point vertex = smoothJointVertex(path, i - 1);
        const SmoothJointDrag drag =
            dragSmoothJointHandle(vertex, handle, smoothJointPoints(path, i - 1)[std::size_t(slot)], vector, flags);
        smoothJointSetPoint(path, i, 0, drag.handle);
        smoothJointSetPoint(path, i - 1, slot, drag.opposite);
        // The caller's vector becomes the movement really made, since a modifier can shorten or
        // turn it.
        if (flags)
            vector = drag.applied;
        return true;
    }
    if (before != PathElement::MoveTo || kind != PathElement::CurveTo)
        return false;
    // The first curve of a subpath that closes back onto its start: the closing curve's last
    // handle is the opposite one.
    const Point start = smoothJointVertex(path, i - 1);
    const Point moved = handle + vector;
    bool found = false;
    // Nothing is written for the dragged handle inside this loop: it moves only once a closing
    // curve is found, so a false answer leaves the whole drag to the base rule.
    for (Index j = i + 1; j < n; ++j) {
        if (path.elementAt(j) != PathElement::ClosePath || path.elementAt(j - 1) != PathElement::CurveTo)
            continue;
        const std::array<Point, 3> closing = smoothJointPoints(path, j - 1);
        // The comparison is strict, so a reach of 0 accepts no closing curve, not even one that
        // ends exactly on the start.
        if (pointDistance(closing[2], start) >= reach)
            continue;
        smoothJointSetPoint(path, j - 1, 1, smoothJointOpposite(start, moved, closing[1]));
        found = true;
    }
    if (found)
        smoothJointSetPoint(path, i, 0, moved);
    return found;
}

// The second control of element j at a joint (step 2).
bool dragIncomingHandle(BezierPath &path, Index j, Point &vector, std::uint64_t flags, double reach)
{
    // A quadratic's only control is its first point and is handled by dragOutgoingHandle, so only
    // cubics have a handle here.
    if (path.elementAt(j) != PathElement::CurveTo)
        return false;
    const std::array<Point, 3> points = smoothJointPoints(path, j);
    const Point vertex = points[2];
    // Reads the element after j, so the caller must pass a j below the last index.
    if (path.elementAt(j + 1) == PathElement::CurveTo) {
        const SmoothJointDrag drag =
            dragSmoothJointHandle(vertex, points[1], smoothJointPoints(path, j + 1)[0], vector, flags);
        smoothJointSetPoint(path, j, 1, drag.handle);
        smoothJointSetPoint(path, j + 1, 0, drag.opposite);
        if (flags)
            vector = drag.applied;
        return true;
    }
    if (path.elementAt(j + 1) != PathElement::ClosePath)
        return false;
    // The closing curve of a subpath: the opposite handle is the first curve's first control.
    for (Index k = j - 1; k >= 0; --k) {
        // The nearest earlier move-to that lies within reach of the curve's end and is followed by
        // a cubic is taken. For a one-curve subpath k + 1 equals j, and both writes below go to
        // the same element.
        if (path.elementAt(k) != PathElement::MoveTo || pointDistance(smoothJointVertex(path, k), vertex) >= reach
            || path.elementAt(k + 1) != PathElement::CurveTo)
            continue;
        const Point moved = points[1] + vector;
        smoothJointSetPoint(path, j, 1, moved);
        smoothJointSetPoint(path, k + 1, 0, smoothJointOpposite(vertex, moved, smoothJointPoints(path, k + 1)[0]));
        return true;
    }
    return false;
}

} // namespace

SmoothJointKnobDrag dragSmoothJointKnob(BezierPath &path, Index knob, Point &vector, std::uint64_t modifierFlags,
                                        bool quadraticJoints, double closeReach)
{
    const Index n = path.elementCount();
    const Index first = kBezierFirstVertexKnob;
    // Knobs come in blocks of n, one per element: vertices, first controls, second controls. With
    // n = 4, knob first + 6 is the first control of element 2, and first + 9 the second control of
    // element 1.
    if (knob >= first + n && knob < first + 2 * n) {
        const Index i = knob - first - n;
        if (i < 1)
            return {};
        // The first control of element i leaves the vertex where element i - 1 ends, hence i - 1.
        // The vertex number is filled in even when the drag was not handled, so test handled
        // before using it.
        return {dragOutgoingHandle(path, i, vector, modifierFlags, quadraticJoints, closeReach), i - 1};
    }
    if (knob >= first + 2 * n && knob < first + 3 * n) {
        const Index j = knob - first - 2 * n;
        if (j < 1 || j >= n - 1)
            return {};
        return {dragIncomingHandle(path, j, vector, modifierFlags, closeReach), j};
    }
    return {};
}

Index smoothJointResizeByMovingKnob(CLVBezier &graphic, Index knob, Point &vector, std::uint64_t modifierFlags,
                                    bool quadraticJoints)
{
    const SmoothJointKnobDrag drag = dragSmoothJointKnob(graphic.bezPath(), knob, vector, modifierFlags, quadraticJoints,
                                                         smoothJointCloseReach(graphic));
    // The class-qualified call bypasses virtual dispatch. A plain call would come back here
    // without end from an override that forwards to this function.
    if (!drag.handled)
        return graphic.CLVBezier::resizeByMovingKnob(knob, vector, modifierFlags);
    graphic.setLastTickledVertex(drag.tickledVertex);
    graphic.notifyConnectedGraphicsOfChange();
    return knob;
}

double smoothJointCloseReach(const CLVBezier &graphic)
{
    const DocumentControllerHost *controller = graphic.graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

} // namespace velloran
