// The polyline creation loop: presses, drags and clicks place vertices; Tab or Enter fixes the
// segment in progress and goes on from the keyboard; Return, a double click, a click outside
// the view or leaving the scroll area ends it; Delete takes a segment back; typing a letter of
// the numeric entry opens it at the loose point. Subclasses take part through the hooks.
#include "model/shapes/CLVPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "geometry/CLVMouseTrail.h"
#include "model/shapes/ShapeCreationHost.h"
#include "platform/EventTracking.h"

namespace velloran {

namespace {

// The loose point snaps against orientation guides measured from the start of the drag only
// once it is this many snap radii away from it.
constexpr double kPathOrientSnapRadii = 3.5;

bool pathCreationPointInRect(Point p, const Rect &rect)
{
    return p.x >= rect.minX() && p.x < rect.maxX() && p.y >= rect.minY() && p.y < rect.maxY();
}

// A host that offers nothing beyond a path's creation host.
class PlainShapeCreationHost final : public ShapeCreationHost {
public:
    explicit PlainShapeCreationHost(BezierCreationHost &inner) : inner_(inner) {}

    [[nodiscard]] CLVDocument *graphicDocument() const override { return inner_.graphicDocument(); }
    [[nodiscard]] std::unique_ptr<CreationEventSource> beginCreationEvents() override
    {
        return inner_.beginCreationEvents();
    }
    [[nodiscard]] Point convertPointFromWindow(Point p) const override { return inner_.convertPointFromWindow(p); }
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override
    {
        return inner_.checkEdgesAndGetPointFromEvent(event);
    }
    [[nodiscard]] Point pointSnap(Point p, CLVGraphic &graphic) override { return inner_.pointSnap(p, graphic); }
    [[nodiscard]] Rect viewBounds() const override { return inner_.viewBounds(); }
    [[nodiscard]] Point convertWindowPointToScreen(Point p) const override
    {
        return inner_.convertWindowPointToScreen(p);
    }
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override
    {
        return inner_.enclosingScrollViewFrameOnScreen();
    }
    [[nodiscard]] bool showCursorTape() const override { return inner_.showCursorTape(); }
    void loadCursorTapePoint(Point p) override { inner_.loadCursorTapePoint(p); }
    void checkAndUpdateCursor(Point p) override { inner_.checkAndUpdateCursor(p); }
    [[nodiscard]] CreationTablet *documentTablet() const override { return inner_.documentTablet(); }

private:
    BezierCreationHost &inner_;
};

// What one creation knows beyond the path.
struct PathCreationState {
    Point anchor;
    Point previous;
    std::unique_ptr<CLVNumericInput> input;
    bool keyboardMultiSegment = false;
    bool tabKeyActive = false;
    char16_t tabKey = 0;
};

} // namespace

bool CLVPath::bezCreateWithEvent(const CreationEvent &mouseDown, BezierCreationHost *plainView)
{
    if (!plainView)
        return false;
    std::optional<PlainShapeCreationHost> wrapper;
    ShapeCreationHost *view = plainView->asShapeCreationHost();
    if (!view)
        view = &wrapper.emplace(*plainView);

    std::unique_ptr<CreationEventSource> source = view->beginCreationEvents();
    setGraphicDocument(view->graphicDocument());

    PathCreationState state;
    const Point press = view->pointSnap(view->convertPointFromWindow(mouseDown.locationInWindow), *this);
    state.anchor = state.previous = press;
    setHiddenBounds({press.x, press.y, 0, 0});
    setHiddenBoundsValid(true);
    std::unique_ptr<CLVMouseTrail> trail = firstPointBez(press);
    if (trail) {
        trail->setPathConstraint(pathConstraint());
        trail->addPoint(press, bezPath());
    }

    // The entry and its caret's ticks are the view's.
    const auto closeInput = [&] {
        if (!state.input)
            return;
        view->stopPeriodicEvents();
        view->removeNumericInput(*state.input);
        state.input.reset();
    };
    const auto constrainToInput = [&](Point *q) {
        if (state.input && path().elementCount() > 0)
            state.input->constrainWithPoint(q, state.anchor, *this, path().elementCount() - 1);
    };

    bool done = !source;
    bool lost = false;
    while (!done) {
        std::optional<CreationEvent> event = source->nextEventMatchingMask(kShapeCreationEventMask);
        if (!event) {
            // The window went away: nothing more is asked of the view, and the unfinished
            // graphic is not offered for adding.
            lost = true;
            break;
        }
        const bool shift = (event->modifierFlags & kShiftKeyModifierFlag) != 0;
        Point q = state.previous;
        Point unsnapped = q;
        if (event->type != CreationEventType::KeyDown && event->type != CreationEventType::FlagsChanged
            && event->type != kCreationEventPeriodic) {
            q = view->checkEdgesAndGetPointFromEvent(*event);
            if (!isConnector() && view->snappingGuidelines() && trail && trail->nMouseTrailPoints() > 0 && !shift) {
                const Point first = trail->mouseTrailPointAtIndex(0);
                if (pointDistance(q, first) > kPathOrientSnapRadii * view->snapRadius()) {
                    setSnapRequest(1);
                    setReferenceOrientSnap(first);
                }
            }
            unsnapped = q;
            if (!shift)
                q = view->pointSnap(q, *this);
        }
        willChange();
        bool finish = false;
        bool periodic = false;
        switch (event->type) {
        case CreationEventType::LeftMouseDown:
            if (event->clickCount >= 2) {
                removeLastPoint();
                finish = true;
            } else if (pathCreationPointInRect(q, view->viewBounds()) && !state.input) {
                createWithPoint(trail.get(), q);
            } else {
                finish = true;
            }
            break;
        case CreationEventType::LeftMouseUp:
            if (state.keyboardMultiSegment) {
                finish = !state.input;
            } else if (!state.input) {
                if (acceptsMultiSegmentCreate()) {
                    addSegmentForTrail(trail.get());
                    state.anchor = q;
                } else {
                    finish = true;
                }
            }
            break;
        case CreationEventType::MouseMoved:
            if (state.input) {
                constrainToInput(&q);
            } else if (!state.keyboardMultiSegment) {
                const std::optional<Rect> frame = view->enclosingScrollViewFrameOnScreen();
                if (frame && !pathCreationPointInRect(view->convertWindowPointToScreen(event->locationInWindow), *frame))
                    finish = true;
                else if (loosePointFollowsPointer() && path().elementCount() > 1) {
                    if (shift)
                        q = snapPointTo15Degrees(q, refPointForCreate());
                    createWithPoint(trail.get(), q);
                }
            }
            break;
        case CreationEventType::LeftMouseDragged:
            applyTabletPressure(*this, view->documentTablet(), event->pressure);
            if (shift)
                q = snapPointTo15Degrees(q, refPointForCreate());
            else if (view->snappingGuidelines())
                q = guidelineCreationPoint(press, unsnapped, q);
            createWithPoint(trail.get(), q);
            break;
        case CreationEventType::KeyDown: {
            const QString &characters = event->charactersIgnoringModifiers;
            if (characters.isEmpty())
                break;
            if (state.input) {
                const NumericInputState answer = state.input->processInputString(characters, state.anchor, state.previous,
                                                                                  view->activeLayerUnits());
                if (answer == NumericInputState::ValueTaken || answer == NumericInputState::PointComplete
                    || answer == NumericInputState::Return)
                    constrainToInput(&q);
                if (answer == NumericInputState::Return) {
                    finish = true;
                } else if (answer == NumericInputState::PointComplete) {
                    if (!acceptsMultiSegmentCreate()) {
                        finish = true;
                    } else {
                        // The typed point fixes the segment; the next one starts from it.
                        bezPath().lineTo(q);
                        if (trail) {
                            trail->clear();
                            trail->addPoint(q, bezPath());
                        }
                        closeInput();
                        state.anchor = q;
                    }
                }
                break;
            }
            const char16_t key = characters.at(0).unicode();
            // The letters of the numeric entry open it; where the view offers none, a letter
            // keeps its other meaning (the tablet's reset key is one of them).
            if (CLVNumericInput::inputTypeFromKey(key) != NumericInputType::None
                && (state.input = view->openNumericInput(state.previous))) {
                (void)state.input->processInputString(characters, state.anchor, q, view->activeLayerUnits());
                view->startPeriodicEvents(kNumericInputCaretDelay, kNumericInputCaretPeriod);
            } else if (key == kCreationKeyDelete) {
                dropSegmentForTrail(trail.get());
            } else if (key == kCreationResetPressureKey) {
                if (CreationTablet *tablet = view->documentTablet())
                    tablet->resetMaxPressure();
            } else if (state.tabKeyActive) {
                if (key == state.tabKey)
                    addSegmentForTrail(trail.get());
                else if ((key == kCreationKeyReturn || key == kCreationKeyEnter) && !state.keyboardMultiSegment)
                    finish = true;
            } else if (key == kCreationKeyTab || key == kCreationKeyEnter) {
                if (acceptsTabCreate()) {
                    addSegmentForTrail(trail.get());
                    state.keyboardMultiSegment = state.tabKeyActive = true;
                    state.tabKey = key;
                } else {
                    finish = true;
                }
            } else if (key == kCreationKeyReturn && !state.keyboardMultiSegment) {
                finish = true;
            }
            break;
        }
        case CreationEventType::FlagsChanged:
            if (shift) {
                q = snapPointTo15Degrees(q, refPointForCreate());
                if (view->snappingGuidelines())
                    view->clearSnaps();
            }
            createWithPoint(trail.get(), q);
            break;
        default:
            if (event->type == kCreationEventPeriodic) {
                if (state.input)
                    state.input->flashCursor();
                periodic = true;
            }
            break;
        }
        state.previous = q;
        if (finish) {
            lastPointBezInView(view);
            done = true;
        }
        if (periodic)
            continue;
        const Index n = path().elementCount();
        if (n > 0)
            setLastTickledVertex(n - 1);
        didChange();
        if (view->showCursorTape()) {
            if (useLengthAndAngleForTapeCreate()) {
                const Point end = n < 2 ? q : pointForPathIndex(n - 1);
                view->loadCursorTapeState(99328, end.x - state.anchor.x, end.y - state.anchor.y);
            } else if (useBoundsWidthAndHeightForTapeCreate()) {
                const Rect bounds = hiddenBounds();
                view->loadCursorTapeState(99325, bounds.width(), bounds.height());
            } else {
                view->loadCursorTapePoint(q);
            }
        }
        if (doubleBoundsCursorAtCreate())
            view->checkAndUpdateCursors(q, hiddenBounds());
        else
            view->checkAndUpdateCursorMark(0, q);
    }
    if (!source)
        lastPointBezInView(view);
    closeInput();
    source.reset();
    if (lost)
        return false;
    if (doubleBoundsCursorAtCreate()) {
        view->clearCursorMark(1);
        view->checkAndUpdateCursorMark(0, view->currentMouseLocation());
    }
    return drawnElementCount(path()) >= minElementsForCreate() && lastTwoPointsDistinct();
}

} // namespace velloran
