/*
 * Turns the canvas's events, one at a time, into changes of a path being drawn. begin has to run
 * before the first step: it places the first vertex and sets up the trail. Each step works out a
 * point, lets the event type decide what happens to the path, and stores the point in previous_,
 * where the next step picks it up. anchor_ is the point that typed values and the length read-out
 * are measured from. Once ended_ is set, step changes nothing more; finish and abandon both close
 * the numeric entry and end the path's creation mode.
 */
#include "model/shapes/PathCreationSteps.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "geometry/CLVMouseTrail.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "platform/ModifierFlags.h"

namespace velloran {

namespace {

// The loose point snaps against orientation guides measured from the start of the drag only
// once it is this many snap radii away from it.
constexpr double kPathOrientSnapRadii = 3.5;

// Half-open test: in a rectangle from 0 to 100, x = 0 is inside and x = 100 is outside.
bool pathCreationPointInRect(Point p, const Rect &rect)
{
    return p.x >= rect.minX() && p.x < rect.maxX() && p.y >= rect.minY() && p.y < rect.maxY();
}

} // namespace

// The walk goes from the class up to its root, so the nearest ancestor decides: a class that meets
// the equilateral polygon before the path is refused.
bool polylineCreationClass(const CLVGraphicClass &graphicClass)
{
    for (const CLVGraphicClass *c = &graphicClass; c; c = c->superclass) {
        if (c == &CLVEquilateralPolygon::staticGraphicClass())
            return false;
        if (c == &CLVPath::staticGraphicClass())
            return true;
    }
    return false;
}

PathCreationSteps::PathCreationSteps(CLVPath &path, ShapeCreationHost &host)
    : BezierCreationSteps(path, host), path_(path), host_(host)
{
}

PathCreationSteps::~PathCreationSteps()
{
    // Calls the host when an entry is still open, so the host must outlive the steps.
    closeInput();
}

void PathCreationSteps::begin(const CreationEvent &press)
{
    // In its document first: a line asks the document's services for the creation mode.
    path_.setGraphicDocument(host_.graphicDocument());
    path_.willBeginPolylineCreation(press.modifierFlags);
    began_ = true;
    press_ = host_.pointSnap(host_.convertPointFromWindow(press.locationInWindow), path_);
    anchor_ = previous_ = press_;
    path_.setHiddenBounds({press_.x, press_.y, 0, 0});
    path_.setHiddenBoundsValid(true);
    trail_ = path_.firstPointBez(press_);
    // The trail may be null, so later code tests it before use or passes the bare pointer on.
    if (trail_) {
        trail_->setPathConstraint(path_.pathConstraint());
        trail_->addPoint(press_, path_.bezPath());
    }
}

void PathCreationSteps::closeInput()
{
    if (!input_)
        return;
    host_.stopPeriodicEvents();
    // The host is given a reference to the entry, so this has to come before the reset that
    // destroys it.
    host_.removeNumericInput(*input_);
    input_.reset();
}

void PathCreationSteps::constrainToInput(Point *q)
{
    // The last element holds the loose point: with three elements the index is 2. An empty path
    // would give -1, hence the test.
    if (input_ && path_.path().elementCount() > 0)
        input_->constrainWithPoint(q, anchor_, path_, path_.path().elementCount() - 1);
}

void PathCreationSteps::tick()
{
    if (input_)
        input_->flashCursor();
}

bool PathCreationSteps::keyDown(const CreationEvent &event, Point *q)
{
    const QString &characters = event.charactersIgnoringModifiers;
    if (characters.isEmpty())
        return false;
    if (input_) {
        // While the entry is open every key goes to it, Tab and Delete included. A taken value
        // only moves the loose point, a completed pair also fixes the segment, and Return ends the
        // creation.
        const NumericInputState answer
            = input_->processInputString(characters, anchor_, previous_, host_.activeLayerUnits());
        if (answer == NumericInputState::ValueTaken || answer == NumericInputState::PointComplete
            || answer == NumericInputState::Return)
            constrainToInput(q);
        if (answer == NumericInputState::Return)
            return true;
        if (answer == NumericInputState::PointComplete) {
            if (!path_.acceptsMultiSegmentCreate())
                return true;
            // The typed point fixes the segment; the next one starts from it.
            path_.bezPath().lineTo(*q);
            if (trail_) {
                trail_->clear();
                trail_->addPoint(*q, path_.bezPath());
            }
            closeInput();
            // Moved only after the constraint has used the old anchor; the next typed length and
            // angle start here.
            anchor_ = *q;
        }
        return false;
    }
    // The first character alone picks the branch, while the entry receives the whole string.
    const char16_t key = characters.at(0).unicode();
    // The letters of the numeric entry open it; where the host offers none, a letter keeps its
    // other meaning (the tablet's reset key is one of them).
    if (CLVNumericInput::inputTypeFromKey(key) != NumericInputType::None
        && (input_ = host_.openNumericInput(previous_))) {
        (void)input_->processInputString(characters, anchor_, *q, host_.activeLayerUnits());
        host_.startPeriodicEvents(kNumericInputCaretDelay, kNumericInputCaretPeriod);
    } else if (key == kCreationKeyDelete) {
        path_.dropSegmentForTrail(trail_.get());
    } else if (key == kCreationResetPressureKey) {
        if (CreationTablet *tablet = host_.documentTablet())
            tablet->resetMaxPressure();
    } else if (tabKeyActive_) {
        if (key == tabKey_)
            path_.addSegmentForTrail(trail_.get());
        else if ((key == kCreationKeyReturn || key == kCreationKeyEnter) && !keyboardMultiSegment_)
            return true;
    } else if (key == kCreationKeyTab || key == kCreationKeyEnter) {
        if (!path_.acceptsTabCreate())
            return true;
        path_.addSegmentForTrail(trail_.get());
        keyboardMultiSegment_ = tabKeyActive_ = true;
        // Further segments come only from this same key: after a Tab, the keypad Enter adds none.
        tabKey_ = key;
    } else if (key == kCreationKeyReturn && !keyboardMultiSegment_) {
        return true;
    }
    return false;
}

bool PathCreationSteps::step(const CreationEvent &event)
{
    if (ended_)
        return true;
    const bool shift = (event.modifierFlags & kShiftKeyModifierFlag) != 0;
    // Key and modifier events keep the last point; the others replace it with the pointer's
    // position.
    Point q = previous_;
    Point unsnapped = q;
    if (event.type != CreationEventType::KeyDown && event.type != CreationEventType::FlagsChanged) {
        q = host_.checkEdgesAndGetPointFromEvent(event);
        if (!path_.isConnector() && host_.snappingGuidelines() && trail_ && trail_->nMouseTrailPoints() > 0 && !shift) {
            const Point first = trail_->mouseTrailPointAtIndex(0);
            // With a snap radius of 4 the guides start beyond 14 points. The request is set on the
            // path before pointSnap is handed that path.
            if (pointDistance(q, first) > kPathOrientSnapRadii * host_.snapRadius()) {
                path_.setSnapRequest(1);
                path_.setReferenceOrientSnap(first);
            }
        }
        // Kept because guidelineCreationPoint needs the point both before and after snapping.
        unsnapped = q;
        if (!shift)
            q = host_.pointSnap(q, path_);
    }
    // Paired with didChange in afterStep, so no case below may return early.
    path_.willChange();
    bool finish = false;
    switch (event.type) {
    case CreationEventType::LeftMouseDown:
        if (event.clickCount >= 2) {
            // Where the loose vertex follows the pointer (the polygon), the first click of the
            // double click placed the last corner the user sees, and it stays; elsewhere the
            // place of a double click adds nothing.
            if (!path_.loosePointFollowsPointer())
                path_.removeLastPoint();
            finish = true;
        } else if (pathCreationPointInRect(q, host_.viewBounds()) && !input_) {
            path_.createWithPoint(trail_.get(), q);
        } else {
            finish = true;
        }
        break;
    case CreationEventType::LeftMouseUp:
        // Once Tab or Enter has fixed a segment, a mouse release ends the creation, unless the
        // entry is open.
        if (keyboardMultiSegment_) {
            finish = !input_;
        } else if (!input_) {
            if (path_.acceptsMultiSegmentCreate()) {
                path_.addSegmentForTrail(trail_.get());
                anchor_ = q;
            } else {
                finish = true;
            }
        }
        break;
    case CreationEventType::MouseMoved:
        if (input_) {
            constrainToInput(&q);
        } else if (!keyboardMultiSegment_) {
            // Tests the pointer's own place in screen coordinates, not the snapped point; without
            // a frame the test is skipped.
            const std::optional<Rect> frame = host_.enclosingScrollViewFrameOnScreen();
            if (frame && !pathCreationPointInRect(host_.convertWindowPointToScreen(event.locationInWindow), *frame))
                finish = true;
            else if (path_.loosePointFollowsPointer() && path_.path().elementCount() > 1) {
                if (shift)
                    q = snapPointTo15Degrees(q, path_.refPointForCreate());
                path_.createWithPoint(trail_.get(), q);
            }
        }
        break;
    case CreationEventType::LeftMouseDragged:
        applyTabletPressure(path_, host_.documentTablet(), event.pressure);
        if (shift)
            q = snapPointTo15Degrees(q, path_.refPointForCreate());
        else if (host_.snappingGuidelines())
            q = path_.guidelineCreationPoint(press_, unsnapped, q);
        path_.createWithPoint(trail_.get(), q);
        break;
    case CreationEventType::KeyDown:
        finish = keyDown(event, &q);
        break;
    case CreationEventType::FlagsChanged:
        // No mouse move is needed: pressing Shift realigns the last point at once.
        if (shift) {
            q = snapPointTo15Degrees(q, path_.refPointForCreate());
            if (host_.snappingGuidelines())
                host_.clearSnaps();
        }
        path_.createWithPoint(trail_.get(), q);
        break;
    }
    previous_ = q;
    if (finish) {
        path_.lastPointBezInView(&host_);
        ended_ = true;
    }
    afterStep(q);
    return ended_;
}

void PathCreationSteps::afterStep(Point q)
{
    const Index n = path_.path().elementCount();
    if (n > 0)
        path_.setLastTickledVertex(n - 1);
    path_.didChange();
    if (host_.showCursorTape()) {
        if (path_.useLengthAndAngleForTapeCreate()) {
            // With fewer than two elements there is no segment end to read, so the event's point
            // stands in. An anchor at (10, 10) and an end at (40, 50) report 30 and 40.
            const Point end = n < 2 ? q : path_.pointForPathIndex(n - 1);
            host_.loadCursorTapeState(99328, end.x - anchor_.x, end.y - anchor_.y);
        } else if (path_.useBoundsWidthAndHeightForTapeCreate()) {
            const Rect bounds = path_.hiddenBounds();
            host_.loadCursorTapeState(99325, bounds.width(), bounds.height());
        } else {
            host_.loadCursorTapePoint(q);
        }
    }
    if (path_.doubleBoundsCursorAtCreate())
        host_.checkAndUpdateCursors(q, path_.hiddenBounds());
    else
        host_.checkAndUpdateCursorMark(0, q);
}

bool PathCreationSteps::finish()
{
    if (!ended_) {
        // Ended without a closing event (a host that cannot track): the element in progress goes.
        path_.lastPointBezInView(&host_);
        ended_ = true;
    }
    closeInput();
    if (path_.doubleBoundsCursorAtCreate()) {
        host_.clearCursorMark(1);
        host_.checkAndUpdateCursorMark(0, host_.currentMouseLocation());
    }
    // Decided before endCreation tells the path that its creation is over. Enough elements are not
    // sufficient: a last segment of zero length also rejects the graphic.
    const bool kept
        = CLVPath::drawnElementCount(path_.path()) >= path_.minElementsForCreate() && path_.lastTwoPointsDistinct();
    endCreation();
    return kept;
}

void PathCreationSteps::abandon()
{
    ended_ = true;
    closeInput();
    endCreation();
}

void PathCreationSteps::endCreation()
{
    // The flag lets the path hear of the end once per begin, even when abandon follows finish, and
    // not at all if nothing began.
    if (began_)
        path_.didEndPolylineCreation();
    began_ = false;
}

} // namespace velloran
