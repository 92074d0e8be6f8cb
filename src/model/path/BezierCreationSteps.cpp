/*
 * Turns a run of creation events into edits of one path graphic. begin() places the first point
 * and takes the trail, step() applies one event between willChange() and didChange(), and finish()
 * tells whether the result is kept. All three use the same snapped points, and ended_ ties them
 * together: once it is set, step() changes nothing more and finish() no longer drops the element
 * in progress.
 */
#include "model/path/BezierCreationSteps.h"

#include "foundation/Angles.h"
#include "geometry/CLVMouseTrail.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "platform/ModifierFlags.h"
#include "model/shapes/ShapeClassNames.h"

#include <cstring>

namespace velloran {

namespace {

// The low edges count as inside and the high edges do not: for a rect from 0 to 100, x = 0 is in
// and x = 100 is out.
bool creationPointInRect(Point p, const Rect &rect)
{
    return p.x >= rect.minX() && p.x < rect.maxX() && p.y >= rect.minY() && p.y < rect.maxY();
}

} // namespace

bool bezierStepsCreationClass(const CLVGraphicClass &graphicClass)
{
    // The polyline and its kinds, above the paths and known here as the registry holds them, have
    // steps of their own.
    const CLVGraphicClass *polyline = graphicClassNamed(QString::fromLatin1(kCLVPathClassName));
    // The nearest match on the way up decides, and the class itself is looked at first. A kind of
    // the polyline therefore answers false before the walk can reach CLVBezier. A null polyline
    // matches nothing, as c is not null inside the loop.
    for (const CLVGraphicClass *c = &graphicClass; c; c = c->superclass) {
        if (c == polyline)
            return false;
        if (c == &CLVBezier::staticGraphicClass())
            return true;
    }
    return false;
}

BezierCreationSteps::BezierCreationSteps(CLVBezier &graphic, BezierCreationHost &host) : graphic_(graphic), host_(host)
{
}

BezierCreationSteps::~BezierCreationSteps() = default;

void BezierCreationSteps::begin(const CreationEvent &press)
{
    graphic_.setGraphicDocument(host_.graphicDocument());
    const Point at = host_.pointSnap(host_.convertPointFromWindow(press.locationInWindow), graphic_);
    current_ = at;
    // The bounds start with no size at the first point and are marked valid at once.
    graphic_.setHiddenBounds({at.x, at.y, 0, 0});
    graphic_.setHiddenBoundsValid(true);
    trail_ = graphic_.firstPointBez(at);
    if (trail_) {
        trail_->setPathConstraint(graphic_.pathConstraint());
        trail_->addPoint(at, graphic_.bezPath());
    }
}

bool BezierCreationSteps::step(const CreationEvent &event)
{
    // Events that arrive after the end leave the graphic alone and get the same answer.
    if (ended_)
        return true;
    Point q = host_.pointSnap(host_.checkEdgesAndGetPointFromEvent(event), graphic_);
    const bool shift = (event.modifierFlags & kShiftKeyModifierFlag) != 0;
    bool done = false;
    graphic_.willChange();
    switch (event.type) {
    case CreationEventType::LeftMouseDown:
        if (event.clickCount >= 2) {
            // The first press of a double click came in as an event of its own, so the last point
            // is taken back before ending.
            graphic_.removeLastPoint();
            done = true;
        } else if (creationPointInRect(q, host_.viewBounds())) {
            graphic_.createWithPoint(trail_.get(), q);
        } else {
            done = true;
        }
        current_ = q;
        break;
    case CreationEventType::LeftMouseUp:
        if (endOnRelease_ || !graphic_.acceptsMultiSegmentCreate())
            done = true;
        else
            graphic_.addSegmentForTrail(trail_.get());
        current_ = q;
        break;
    case CreationEventType::MouseMoved:
        // After Tab or Enter the pointer may leave the scroll area, as the next release ends the
        // path instead.
        if (!endOnRelease_) {
            const std::optional<Rect> frame = host_.enclosingScrollViewFrameOnScreen();
            if (frame && !creationPointInRect(host_.convertWindowPointToScreen(event.locationInWindow), *frame))
                done = true;
        }
        current_ = q;
        break;
    case CreationEventType::LeftMouseDragged:
        applyTabletPressure(graphic_, host_.documentTablet(), event.pressure);
        if (shift)
            q = snapPointTo15Degrees(q, graphic_.refPointForCreate());
        graphic_.createWithPoint(trail_.get(), q);
        current_ = q;
        break;
    case CreationEventType::FlagsChanged:
        // This event brings no new point into play, so the stored one is turned and kept. Letting
        // go of Shift redraws to that stored point.
        if (shift)
            current_ = snapPointTo15Degrees(current_, graphic_.refPointForCreate());
        graphic_.createWithPoint(trail_.get(), current_);
        break;
    case CreationEventType::KeyDown: {
        const QString &characters = event.charactersIgnoringModifiers;
        if (!characters.isEmpty()) {
            const char16_t key = characters.at(0).unicode();
            if (key == kCreationKeyDelete) {
                graphic_.dropSegmentForTrail(trail_.get());
            } else if (key == kCreationResetPressureKey) {
                if (CreationTablet *tablet = host_.documentTablet())
                    tablet->resetMaxPressure();
            } else if (!keyMode_ && (key == kCreationKeyTab || key == kCreationKeyEnter)) {
                // The first Tab or Enter commits the segment and is remembered. From then on the
                // same key adds further segments, while the other one and Return do nothing.
                graphic_.addSegmentForTrail(trail_.get());
                keyMode_ = true;
                keyModeKey_ = key;
                endOnRelease_ = true;
            } else if (!keyMode_ && key == kCreationKeyReturn) {
                done = true;
            } else if (keyMode_ && key == keyModeKey_) {
                graphic_.addSegmentForTrail(trail_.get());
            }
        }
        current_ = q;
        break;
    }
    }
    if (host_.showCursorTape())
        host_.loadCursorTapePoint(current_);
    if (done) {
        // Done here, so finish() must not do it again; ended_ guards that.
        graphic_.lastPointBezInView(&host_);
        ended_ = true;
    }
    // Indexes start at 0: with 4 elements the vertex is 3, and an empty path sets none.
    if (graphic_.bezPath().elementCount() > 0)
        graphic_.setLastTickledVertex(graphic_.bezPath().elementCount() - 1);
    graphic_.didChange();
    host_.checkAndUpdateCursor(current_);
    return ended_;
}

bool BezierCreationSteps::finish()
{
    if (!ended_) {
        // Ended without a closing event: the element in progress goes.
        graphic_.lastPointBezInView(&host_);
        ended_ = true;
    }
    // Both must hold: enough elements for this kind of path, and a last stretch that has some
    // extent.
    return graphic_.bezPath().elementCount() >= graphic_.minElementsForCreate() && graphic_.lastTwoPointsDistinct();
}

} // namespace velloran
