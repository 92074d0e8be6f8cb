// Creating a path by mouse: the modal loop that draws segment after segment, and the creation
// steps that the path kinds override to draw other paths with the same loop.
#include "model/path/CLVBezier.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVMouseTrail.h"
#include "geometry/PathElementAppend.h"
#include "geometry/PathQueries.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "platform/EventTracking.h"

namespace velloran {

namespace {

// The on-path point of a move, line or curve; none for a close.
std::optional<Point> creationOnPathPoint(const BezierPath &path, Index index)
{
    const std::span<const Point> points = path.elementPoints(index);
    if (points.empty())
        return std::nullopt;
    return points.back();
}

bool creationPointInRect(Point p, const Rect &rect)
{
    return p.x >= rect.minX() && p.x < rect.maxX() && p.y >= rect.minY() && p.y < rect.maxY();
}

// What one pass of the loop knows beyond the path.
struct CreationLoopState {
    Point current;
    bool keyMode = false;
    char16_t keyModeKey = 0;
    bool endOnRelease = false;
};

} // namespace

std::unique_ptr<CLVMouseTrail> CLVBezier::firstPointBez(Point point)
{
    bezPath_.moveTo(point);
    bezPath_.curveTo(point, point, point);
    didChange();
    return std::make_unique<CLVMouseTrail>();
}

void CLVBezier::createWithPoint(CLVMouseTrail *trail, Point point)
{
    if (!trail)
        return;
    trail->setPathConstraint(pathConstraint());
    trail->addPoint(point, bezPath_);
}

void CLVBezier::addSegmentForTrail(CLVMouseTrail *trail)
{
    const std::optional<Point> commit
        = trail && trail->nMouseTrailPoints() > 0
              ? std::optional<Point>(trail->mouseTrailPointAtIndex(trail->nMouseTrailPoints() - 1))
              : std::nullopt;
    const Point current = bezPath_.currentPoint();
    bezPath_.curveTo(current, current, current);
    if (!trail)
        return;
    trail->clear();
    trail->setPathConstraint(pathConstraint());
    if (commit)
        trail->addPoint(*commit, bezPath_);
}

void CLVBezier::dropSegmentForTrail(CLVMouseTrail *trail)
{
    removeLastPoint();
    if (bezSegmentCount(bezPath_) <= 0 || !trail)
        return;
    trail->clear();
    trail->setPathConstraint(pathConstraint());
    // Seeded with its own end, the segment now in progress collapses its controls onto it.
    trail->addPoint(endPoint(bezPath_), bezPath_);
}

void CLVBezier::removeLastPoint()
{
    const Index n = bezPath_.elementCount();
    if (n < 2)
        return;
    BezierPath shorter = bezPath_;
    shorter.removeAllPoints();
    for (Index i = 0; i + 1 < n; ++i)
        pathAppendElement(shorter, bezPath_.elementAt(i), bezPath_.elementPoints(i));
    setBezPath(std::move(shorter));
}

void CLVBezier::closeClBez()
{
    BezierPath closed = bezPath_;
    closed.closePath();
    setBezPath(std::move(closed));
}

void CLVBezier::lastPointBezInView(BezierCreationHost *)
{
    if (bezPath_.elementCount() < 2)
        return;
    if (lastTwoPointsDistinct())
        addPointBez();
    removeLastPoint();
}

void CLVBezier::addPointBez()
{
    const Index n = bezPath_.elementCount();
    if (n < 2)
        return;
    const PathElement last = bezPath_.elementAt(n - 1);
    const PathElement before = bezPath_.elementAt(n - 2);
    if ((last == PathElement::MoveTo || last == PathElement::LineTo)
        && (before == PathElement::MoveTo || before == PathElement::LineTo || before == PathElement::CurveTo)) {
        // A straight last element survives the closing step as a nearly straight curve: the
        // step removes the line that follows it.
        const Point b = bezPath_.elementPoints(n - 1)[0];
        const Point a = bezPath_.elementPoints(n - 2).back();
        removeLastPoint();
        bezPath_.curveTo(b, a * 0.9 + b * 0.1, a * 0.1 + b * 0.9);
        bezPath_.lineTo(b);
    }
    didChange();
}

Point CLVBezier::refPointForCreate() const
{
    const Index n = bezPath_.elementCount();
    if (n == 0)
        return kZeroPoint;
    return creationOnPathPoint(bezPath_, n == 1 ? 0 : n - 2).value_or(kZeroPoint);
}

bool CLVBezier::pointAtIndexDistinctFromPointAtIndex(Index i, Index j) const
{
    const Index n = bezPath_.elementCount();
    if (i < 0 || j < 0 || i >= n || j >= n)
        return true;
    if (bezPath_.elementAt(i) == PathElement::ClosePath)
        return true;
    // A move-to is compared through the element before the one it is compared with.
    if (j > 0 && (bezPath_.elementAt(i) == PathElement::MoveTo || bezPath_.elementAt(j) == PathElement::MoveTo))
        --j;
    const std::optional<Point> a = creationOnPathPoint(bezPath_, i);
    const std::optional<Point> b = creationOnPathPoint(bezPath_, j);
    if (!a || !b)
        return true;
    return !(pointDistance(*a, *b) < distinctDistance());
}

bool CLVBezier::bezCreateWithEvent(const CreationEvent &mouseDown, BezierCreationHost *view)
{
    if (!view)
        return false;
    // Mouse-moved events flow while the source lives.
    std::unique_ptr<CreationEventSource> source = view->beginCreationEvents();
    setGraphicDocument(view->graphicDocument());

    CreationLoopState state;
    const Point press = view->pointSnap(view->convertPointFromWindow(mouseDown.locationInWindow), *this);
    state.current = press;
    setHiddenBounds({press.x, press.y, 0, 0});
    setHiddenBoundsValid(true);
    std::unique_ptr<CLVMouseTrail> trail = firstPointBez(press);
    if (trail) {
        trail->setPathConstraint(pathConstraint());
        trail->addPoint(press, bezPath_);
    }

    if (!source) {
        // A view that cannot track ends creation at the press: the element in progress goes.
        lastPointBezInView(view);
        return bezPath_.elementCount() >= minElementsForCreate() && lastTwoPointsDistinct();
    }
    bool done = false;
    while (!done) {
        std::optional<CreationEvent> event = source->nextEventMatchingMask(kPathCreationEventMask);
        if (!event) {
            // The window or the application went away: the view may be gone too, so nothing is
            // asked of it and the unfinished graphic is not offered for adding.
            return false;
        }
        Point q = view->pointSnap(view->checkEdgesAndGetPointFromEvent(*event), *this);
        const bool shift = (event->modifierFlags & kShiftKeyModifierFlag) != 0;
        willChange();
        switch (event->type) {
        case CreationEventType::LeftMouseDown:
            if (event->clickCount >= 2) {
                removeLastPoint();
                done = true;
            } else if (creationPointInRect(q, view->viewBounds())) {
                createWithPoint(trail.get(), q);
            } else {
                done = true;
            }
            state.current = q;
            break;
        case CreationEventType::LeftMouseUp:
            if (state.endOnRelease || !acceptsMultiSegmentCreate())
                done = true;
            else
                addSegmentForTrail(trail.get());
            state.current = q;
            break;
        case CreationEventType::MouseMoved:
            if (!state.endOnRelease) {
                const std::optional<Rect> frame = view->enclosingScrollViewFrameOnScreen();
                if (frame && !creationPointInRect(view->convertWindowPointToScreen(event->locationInWindow), *frame))
                    done = true;
            }
            state.current = q;
            break;
        case CreationEventType::LeftMouseDragged:
            applyTabletPressure(*this, view->documentTablet(), event->pressure);
            if (shift)
                q = snapPointTo15Degrees(q, refPointForCreate());
            createWithPoint(trail.get(), q);
            state.current = q;
            break;
        case CreationEventType::FlagsChanged:
            if (shift)
                state.current = snapPointTo15Degrees(state.current, refPointForCreate());
            createWithPoint(trail.get(), state.current);
            break;
        case CreationEventType::KeyDown: {
            const QString &characters = event->charactersIgnoringModifiers;
            if (!characters.isEmpty()) {
                const char16_t key = characters.at(0).unicode();
                if (key == kCreationKeyDelete) {
                    dropSegmentForTrail(trail.get());
                } else if (key == kCreationResetPressureKey) {
                    if (CreationTablet *tablet = view->documentTablet())
                        tablet->resetMaxPressure();
                } else if (!state.keyMode && (key == kCreationKeyTab || key == kCreationKeyEnter)) {
                    addSegmentForTrail(trail.get());
                    state.keyMode = true;
                    state.keyModeKey = key;
                    state.endOnRelease = true;
                } else if (!state.keyMode && key == kCreationKeyReturn) {
                    done = true;
                } else if (state.keyMode && key == state.keyModeKey) {
                    addSegmentForTrail(trail.get());
                }
            }
            state.current = q;
            break;
        }
        }
        if (view->showCursorTape())
            view->loadCursorTapePoint(state.current);
        if (done)
            lastPointBezInView(view);
        if (bezPath_.elementCount() > 0)
            setLastTickledVertex(bezPath_.elementCount() - 1);
        didChange();
        view->checkAndUpdateCursor(state.current);
    }
    source.reset();
    return bezPath_.elementCount() >= minElementsForCreate() && lastTwoPointsDistinct();
}

} // namespace velloran
