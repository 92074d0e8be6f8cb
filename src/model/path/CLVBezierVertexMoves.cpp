// Moving a path's vertices and control points: knob drags, typed positions, the replacement that
// pulls a new segment out of an end or a middle vertex, and the tracking modes that keep such a
// segment straight or smooth.
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVBezier.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/CLVAnnotation.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathElementAppend.h"
#include "geometry/PathQueries.h"
#include "geometry/PathWeld.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/PathSnapping.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace velloran {

namespace {

// A segment pulled out this close to its join (in half handles) is kept straight: its tangent
// would swing wildly under the pointer.
constexpr double kVertexMoveSmoothMinHandles = 3;
// The constraint segment of a Shift drag reaches this many times (snap radius + drag) each way.
constexpr double kVertexMoveConstraintReach = 4;

bool vertexMoveHas(std::uint64_t flags, std::uint64_t modifier)
{
    return (flags & modifier) != 0;
}

// The straight cubic from a to b: controls at the thirds.
void vertexMoveStraightControls(Point a, Point b, Point *controlNearA, Point *controlNearB)
{
    *controlNearA = a + (b - a) * (1.0 / 3.0);
    *controlNearB = b + (a - b) * (1.0 / 3.0);
}

// The new segment leaves the join J along direction a and bends toward the free end F: the
// control next to J lies a third of |F - J| along a, the one next to F on the chord direction
// back from there, so the segment stays tangent at J and reaches F without a loop.
void vertexMoveSmoothControls(Point join, Point freeEnd, double tangent, Point *controlNearJoin, Point *controlNearFree)
{
    const double d = pointDistance(join, freeEnd);
    *controlNearJoin = join + Point{std::cos(tangent), std::sin(tangent)} * (d / 3);
    const double chord = angleBetweenPoints(join, freeEnd);
    *controlNearFree = *controlNearJoin
                       + Point{std::cos(chord), std::sin(chord)} * (pointDistance(freeEnd, *controlNearJoin) - d / 3);
}

void vertexMoveSetPoints(BezierPath &path, Index index, std::span<const Point> points)
{
    path.setElementPoints(index, points);
}

// The element's points, copied.
std::vector<Point> vertexMovePoints(const BezierPath &path, Index index)
{
    const std::span<const Point> points = path.elementPoints(index);
    return {points.begin(), points.end()};
}

// The element after `index`, when it is a curve, takes the vector on its first control: the
// handle leaving the vertex follows it.
void vertexMoveFollowingControl(BezierPath &path, Index index, Point vector)
{
    if (index + 1 >= path.elementCount())
        return;
    const PathElement next = path.elementAt(index + 1);
    if (next != PathElement::CurveTo && next != PathElement::QuadraticCurveTo)
        return;
    std::vector<Point> following = vertexMovePoints(path, index + 1);
    following[0] = following[0] + vector;
    vertexMoveSetPoints(path, index + 1, following);
}

// The path with one element inserted after element `after`, stroke settings kept.
// Built element by element: closePath appends its own move-to, which the next copied move-to
// replaces, so the copy keeps every element as it was.
BezierPath vertexMoveInsertAfter(const BezierPath &path, Index after, PathElement kind, std::span<const Point> points)
{
    BezierPath copy = path;
    copy.removeAllPoints();
    const Index n = path.elementCount();
    for (Index i = 0; i < n; ++i) {
        pathAppendElement(copy, path.elementAt(i), path.elementPoints(i));
        if (i == after)
            pathAppendElement(copy, kind, points);
    }
    return copy;
}

// The start of a path moved with a tracking mode pulls the curve after it: its controls lie
// along the line to the curve's end, or, smooth and long enough, along the tangent the next
// curve leaves that end with. A smooth path needs a third element to take a tangent from.
void vertexMovePullFirstCurve(BezierPath &path, Point moved, bool smooth, double halfHandle)
{
    const Index n = path.elementCount();
    std::vector<Point> pulled = vertexMovePoints(path, 1);
    const Point s = pulled[2];
    if (smooth && n < 3)
        return;
    const bool straight = !smooth || path.elementAt(2) != PathElement::CurveTo
                          || pointDistance(moved, s) <= kVertexMoveSmoothMinHandles * halfHandle;
    if (straight) {
        vertexMoveStraightControls(moved, s, &pulled[0], &pulled[1]);
    } else {
        const double tangent = angleBetweenPoints(path.elementPoints(2)[0], s);
        vertexMoveSmoothControls(s, moved, tangent, &pulled[1], &pulled[0]);
    }
    vertexMoveSetPoints(path, 1, pulled);
}

// The vertex that closes the subpath onto its start follows the start, and so does the next
// subpath's start when it lay on it. Points that coincide follow even when no window gives a
// handle size.
void vertexMoveClosingFollowsStart(BezierPath &path, Index start, Point old, Point moved, double halfHandle)
{
    const Index n = path.elementCount();
    const auto follows = [old, halfHandle](Point p) {
        const double distance = pointDistance(p, old);
        return distance < halfHandle || distance == 0;
    };
    Index close = start + 1;
    while (close < n && path.elementAt(close) != PathElement::ClosePath)
        ++close;
    if (close >= n)
        return;
    const PathElement before = path.elementAt(close - 1);
    if ((before == PathElement::LineTo || before == PathElement::CurveTo) && follows(pointAtBezierIndex(path, close - 1))) {
        std::vector<Point> closing = vertexMovePoints(path, close - 1);
        closing.back() = moved;
        vertexMoveSetPoints(path, close - 1, closing);
    }
    if (close + 1 < n && path.elementAt(close + 1) == PathElement::MoveTo && follows(path.elementPoints(close + 1)[0])) {
        const Point after[1] = {moved};
        vertexMoveSetPoints(path, close + 1, after);
    }
}

} // namespace

std::shared_ptr<CLVGraphic> CLVBezier::requireReplaceAndPrepareForTrackingKnob(Index *knob, std::uint64_t modifierFlags)
{
    const bool command = vertexMoveHas(modifierFlags, kCommandKeyModifierFlag);
    const bool option = vertexMoveHas(modifierFlags, kOptionKeyModifierFlag);
    const BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    if (!knob || !(command || option) || n < 2)
        return nullptr;
    const Index v = *knob - kBezierFirstVertexKnob;
    if (v < 0 || v >= n)
        return nullptr;

    std::optional<BezierPath> newPath;
    Index newKnob = *knob;
    Index tickled = lastTickledVertex();
    std::uint32_t mode = kBezierTrackingNone;
    if (v == 0) {
        // The start is pulled away; the inserted zero-length element becomes the first segment.
        const Point start = pointAtBezierIndex(path, 0);
        if (path.elementAt(1) == PathElement::CurveTo) {
            const Point points[3] = {start, start, start};
            newPath = vertexMoveInsertAfter(path, 0, PathElement::CurveTo, points);
        } else if (path.elementAt(1) == PathElement::LineTo) {
            const Point points[1] = {start};
            newPath = vertexMoveInsertAfter(path, 0, PathElement::LineTo, points);
        }
        tickled = 0;
        mode = command ? kBezierTrackingStraight : kBezierTrackingSmooth;
    } else if (v == n - 1) {
        const Point end = pointAtBezierIndex(path, n - 1);
        if (path.elementAt(n - 1) == PathElement::CurveTo) {
            const Point points[3] = {end, end, end};
            newPath = vertexMoveInsertAfter(path, n - 1, PathElement::CurveTo, points);
            mode = command ? kBezierTrackingStraight : kBezierTrackingSmooth;
        } else if (path.elementAt(n - 1) == PathElement::LineTo) {
            const Point points[1] = {end};
            newPath = vertexMoveInsertAfter(path, n - 1, PathElement::LineTo, points);
        }
        tickled = n;
        newKnob = *knob + 1;
    } else if (path.elementAt(v) == PathElement::LineTo) {
        // A doubled line vertex: Option drags the first of the pair (a new vertex before the old
        // one), Command the second (a new vertex after it).
        const Point points[1] = {pointAtBezierIndex(path, v)};
        newPath = vertexMoveInsertAfter(path, v, PathElement::LineTo, points);
        if (!option) {
            newKnob = *knob + 1;
            tickled = v;
        }
    }
    // Nothing could be added (an end that is neither a line nor a cubic, a middle vertex that is
    // not a line): the drag moves the vertex itself.
    if (!newPath)
        return nullptr;

    auto replacement = std::dynamic_pointer_cast<CLVBezier>(graphicClass().make ? graphicClass().make() : nullptr);
    if (!replacement)
        return nullptr;
    replacement->clvinitWithCLVBez(*this);
    replacement->clearAllHighlighters();
    replacement->setBezPath(std::move(*newPath));
    replacement->setTrackingMode(mode);
    replacement->setLastTickledVertex(tickled);
    *knob = newKnob;
    return replacement;
}

void CLVBezier::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    bezMovePointAtIndex(index, vector, modifierFlags);
}

void CLVBezier::bezMovePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    if (!vector || index < 0 || index >= bezPath_.elementCount())
        return;
    switch (bezPath_.elementAt(index)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        moveLineVertex(index, vector, modifierFlags);
        break;
    case PathElement::CurveTo:
        moveCurveVertex(index, vector, modifierFlags);
        break;
    case PathElement::QuadraticCurveTo:
        moveQuadraticVertex(index, vector, modifierFlags);
        break;
    case PathElement::ClosePath:
        break;
    }
}

void CLVBezier::snapLineVertexMove(Index index, Point old, Point *vector, std::uint64_t modifierFlags)
{
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    if (vertexMoveHas(modifierFlags, kShiftKeyModifierFlag) && (index > 0 || bezPath_.elementCount() > 1)) {
        // Held on a 15-degree direction from the neighbouring vertex, at the dragged distance.
        const Point centre = index > 0 ? screenPointAtIndex(index - 1) : screenPointAtIndex(1);
        const Point held = snapPointTo15Degrees(old + *vector, centre);
        *vector = held - old;
        auto *angleSnap = dynamic_cast<AngleConstrainedSnapping *>(grid);
        if (!angleSnap || !grid->snappingEnds())
            return;
        const double direction = angleBetweenPoints(centre, held);
        const Point unit{std::cos(direction), std::sin(direction)};
        const double reach = kVertexMoveConstraintReach * (angleSnap->snapRadius() + std::hypot(vector->x, vector->y));
        CLVBezSegment constraint;
        constraint.setStart(held - unit * reach);
        constraint.setEnd(held + unit * reach);
        constraint.setLinearControls();
        constraint.setLineSeg(true);
        constraint.setSegValid(true);
        angleSnap->clearSnaps();
        *vector = angleSnap->snapExtendAngleConstrainedToPath(*vector, old, constraint, *this) - old;
        return;
    }
    setSnapRequest(1);
    setReferenceOrientSnap(index > 0 ? backPointAtIndex(index) : upPointAtIndex(0));
    if (grid)
        grid->snapVectorPointer(vector, old, *this, modifierFlags);
}

void CLVBezier::moveLineVertex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    BezierPath &path = bezPath_;
    const Index n = path.elementCount();
    const double h = halfHandleWidth();
    const std::uint32_t mode = trackingMode();
    const bool control = vertexMoveHas(modifierFlags, kControlKeyModifierFlag);
    std::vector<Point> points = vertexMovePoints(path, index);
    const Point old = points[0];
    snapLineVertexMove(index, old, vector, modifierFlags);
    const Point moved = old + *vector;
    points[0] = moved;
    vertexMoveSetPoints(path, index, points);

    if (index + 1 < n) {
        if (mode != kBezierTrackingNone && index == 0) {
            if (path.elementAt(1) == PathElement::CurveTo)
                vertexMovePullFirstCurve(path, moved, mode == kBezierTrackingSmooth, h);
        } else if (mode == kBezierTrackingNone && control && path.elementAt(index + 1) == PathElement::CurveTo) {
            vertexMoveFollowingControl(path, index, *vector);
        }
    }
    if (path.elementAt(index) == PathElement::MoveTo && mode == kBezierTrackingNone && !control)
        vertexMoveClosingFollowsStart(path, index, old, moved, h);
}

void CLVBezier::moveCurveVertex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    BezierPath &path = bezPath_;
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    const std::uint32_t mode = trackingMode();
    std::vector<Point> points = vertexMovePoints(path, index);
    const Point oldEnd = points[2];
    if (grid)
        grid->snapVectorPointer(vector, oldEnd, *this, modifierFlags);
    const Point end = oldEnd + *vector;
    points[2] = end;
    if (mode == kBezierTrackingNone) {
        if (vertexMoveHas(modifierFlags, kCommandKeyModifierFlag)) {
            points[0] = points[0] + *vector;
            points[1] = points[1] + *vector;
        } else if (vertexMoveHas(modifierFlags, kOptionKeyModifierFlag)) {
            points[1] = points[1] + *vector;
            vertexMoveFollowingControl(path, index, *vector);
        }
    } else if (index > 0) {
        const Point join = backPointAtIndex(index);
        const PathElement previous = path.elementAt(index - 1);
        const bool straight = mode != kBezierTrackingSmooth || previous == PathElement::LineTo
                              || (previous == PathElement::CurveTo && pointDistance(end, join) <= kVertexMoveSmoothMinHandles * halfHandleWidth());
        if (straight) {
            vertexMoveStraightControls(join, end, &points[0], &points[1]);
        } else if (previous == PathElement::CurveTo) {
            const double tangent = angleBetweenPoints(path.elementPoints(index - 1)[1], join);
            vertexMoveSmoothControls(join, end, tangent, &points[0], &points[1]);
        }
    }
    vertexMoveSetPoints(path, index, points);
}

void CLVBezier::moveQuadraticVertex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    BezierPath &path = bezPath_;
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    std::vector<Point> points = vertexMovePoints(path, index);
    const Point oldEnd = points[1];
    if (grid)
        grid->snapVectorPointer(vector, oldEnd, *this, modifierFlags);
    const Point end = oldEnd + *vector;
    points[1] = end;
    if (trackingMode() == kBezierTrackingNone) {
        if (vertexMoveHas(modifierFlags, kCommandKeyModifierFlag))
            points[0] = points[0] + *vector;
        else if (vertexMoveHas(modifierFlags, kOptionKeyModifierFlag))
            vertexMoveFollowingControl(path, index, *vector);
    } else if (index > 0) {
        // A quadratic has no slot for a smooth extension's two controls; a smooth mode left
        // over from an earlier drag keeps it straight, as the straight mode does.
        points[0] = (backPointAtIndex(index) + end) * 0.5;
    }
    vertexMoveSetPoints(path, index, points);
}

Index CLVBezier::elementOfVertexKnob(Index knob) const
{
    const Index n = bezPath_.elementCount();
    const Index first = kBezierFirstVertexKnob;
    if (knob < first || knob >= first + 3 * n)
        return kNotFound;
    return (knob - first) % n;
}

Index CLVBezier::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // The annotation's handle drags its text along the path.
    if (knob == kAnnotationKnob && ownAnnotationInUse()) {
        const double position = annotation_->annotatePosition();
        if (CLVDocument *document = graphicDocument()) {
            const std::weak_ptr<CLVGraphic> weak = weak_from_this();
            documentContextOf(document)->undoManager().registerUndo(this, [weak, position] {
                auto *path = graphicOfKind<CLVBezier>(weak.lock().get());
                if (!path || !path->annotation())
                    return;
                path->willChange();
                path->annotation()->setAnnotatePosition(position);
                path->annotation()->buildAnnotationForPath(*path, nullptr);
                path->invalidateBounds();
                path->didChange();
            });
        }
        annotation_->resizeByMovingKnob(vector, *this);
        invalidateBounds();
        return knob;
    }
    const Index n = bezPath_.elementCount();
    const Index first = kBezierFirstVertexKnob;
    if (knob >= first && knob < first + n) {
        movePointAtIndex(knob - first, &vector, modifierFlags);
        setLastTickledVertex(knob - first);
    } else if (knob >= first + n && knob < first + 2 * n) {
        const Index element = knob - first - n;
        const PathElement kind = bezPath_.elementAt(element);
        if (kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo) {
            std::vector<Point> points = vertexMovePoints(bezPath_, element);
            points[0] = points[0] + vector;
            vertexMoveSetPoints(bezPath_, element, points);
        }
        setLastTickledVertex(element);
    } else if (knob >= first + 2 * n && knob < first + 3 * n) {
        const Index element = knob - first - 2 * n;
        // Only a cubic has a second control: a quadratic's second point is its end, which this
        // knob must not move (twice with Command).
        if (bezPath_.elementAt(element) == PathElement::CurveTo) {
            std::vector<Point> points = vertexMovePoints(bezPath_, element);
            points[1] = points[1] + vector;
            if (vertexMoveHas(modifierFlags, kCommandKeyModifierFlag))
                points[2] = points[2] + vector;
            vertexMoveSetPoints(bezPath_, element, points);
        }
        setLastTickledVertex(element);
    }
    notifyConnectedGraphicsOfChange();
    return knob;
}

void CLVBezier::movePointAtIndexToPoint(Index index, Point point)
{
    const Index n = bezPath_.elementCount();
    if (index < 0 || index >= n)
        return;
    Index target = index;
    if (bezPath_.elementAt(index) == PathElement::ClosePath) {
        // A close has no point of its own: the start of its subpath moves.
        target = -1;
        for (Index i = index - 1; i >= 0; --i) {
            if (bezPath_.elementAt(i) == PathElement::MoveTo) {
                target = i;
                break;
            }
        }
        if (target < 0)
            return;
    }
    Point vector = point - pointAtBezierIndex(bezPath_, target);
    movePointAtIndex(target, &vector, 0);
}

void CLVBezier::swapPoint(Point newPoint, Index index, Point oldPoint)
{
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    const std::uint32_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
    movePointAtIndexToPoint(index, newPoint);
    if (CLVDocument *document = graphicDocument()) {
        const std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, oldPoint, index, newPoint] {
            if (const auto graphic = std::dynamic_pointer_cast<CLVBezier>(weak.lock()))
                graphic->swapPoint(oldPoint, index, newPoint);
        });
    }
    if (grid)
        grid->restoreSnapState(snapState);
    didChange();
}

void CLVBezier::moveBy(double dx, double dy)
{
    movePathWithVector(bezPath_, {dx, dy});
}

} // namespace velloran
