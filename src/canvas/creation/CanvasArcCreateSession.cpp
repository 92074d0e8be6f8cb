/*
 * Creates an arc in two phases, told apart by sweeping_. A press sets the centre and dragging sets
 * the radius; the release fixes that radius and starts the sweep, in which the pointer sets the
 * arc's angles with no button held. The next press takes a last sweep step and accepts the arc.
 * Ending from either phase goes through end(), which puts the viewport's mouse tracking back and
 * clears the arc's marks before the session finishes.
 */
#include "canvas/creation/CanvasArcCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "foundation/Angles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/shapes/arcs/CLVArc.h"
#include "platform/ModifierFlags.h"

#include <QWidget>

#include <cmath>

namespace velloran {

namespace {

// Cursor marks: the mouse, the start and the end of the arc.
constexpr int kArcMarkMouse = 0;
constexpr int kArcMarkStart = 1;
constexpr int kArcMarkEnd = 2;

void arcFollowWithCursorTape(CanvasContext &context, Point point)
{
    GraphicViewHost &host = context.graphicViewHost();
    if (host.showCursorTape())
        host.loadCursorTapePoint(point);
}

// The angle is in radians: with centre (100, 50) and radius 20, angle 0 gives (120, 50).
Point arcPointOnCircle(const CLVArc &arc, double angle)
{
    const Point c = arc.centerArc();
    return {c.x + arc.radiusArc() * std::cos(angle), c.y + arc.radiusArc() * std::sin(angle)};
}

} // namespace

// The base gets a copy of arc, not a move, because the initialiser of arc_ dereferences it
// afterwards.
CanvasArcCreateSession::CanvasArcCreateSession(CanvasContext &context, std::shared_ptr<CLVArc> arc,
                                               const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, arc, graphicClass, std::move(finish)), arc_(*arc)
{
}

CanvasArcCreateSession::~CanvasArcCreateSession()
{
    restoreTracking();
}

void CanvasArcCreateSession::restoreTracking()
{
    // Runs from both end() and the destructor; clearing tracking_ makes the second call do
    // nothing.
    if (tracking_ && viewport_)
        viewport_->setMouseTracking(savedMouseTracking_);
    tracking_ = false;
}

void CanvasArcCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    center_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), arc_);
    current_ = center_;
    arc_.beginArcCreation(canvas.document(), center_);
    canvas.graphicViewHost().checkAndUpdateCursor(kArcMarkStart, center_);
}

void CanvasArcCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished() || sweeping_)
        return;
    CanvasContext &canvas = context();
    current_ = canvas.snappedPoint(canvas.trackedPointFromEvent(event), arc_);
    // Shift applies after snapping, so the 15 degree direction wins over the snapped position.
    if (event.modifierFlags & kShiftKeyModifierFlag)
        current_ = snapPointTo15Degrees(current_, center_);
    arc_.arcRadiusCreationTo(current_);
    arcFollowWithCursorTape(canvas, current_);
    canvas.graphicViewHost().checkAndUpdateCursor(kArcMarkStart, current_);
}

void CanvasArcCreateSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    if (isFinished() || sweeping_)
        return;
    // A refused radius ends the session here, before any sweep or change to mouse tracking.
    if (!arc_.endArcRadiusCreation(context().zoomPercent())) {
        end(false);
        return;
    }
    sweeping_ = true;
    viewport_ = context().eventWidget();
    if (viewport_) {
        // Qt sends moves without a button only while tracking is on, so the sweep needs it; the
        // earlier setting is kept for the end.
        savedMouseTracking_ = viewport_->hasMouseTracking();
        viewport_->setMouseTracking(true);
        tracking_ = true;
    }
}

bool CanvasArcCreateSession::insideViewport(const CanvasEvent &event) const
{
    if (!viewport_)
        return true;
    // The event is in the top-level window's coordinates: the viewport's frame is taken there.
    const QPoint origin = viewport_->mapTo(viewport_->window(), QPoint(0, 0));
    const QRectF frame(origin, viewport_->size());
    return frame.contains(event.locationInWindow.x, event.locationInWindow.y);
}

void CanvasArcCreateSession::sweepStep(const CanvasEvent &event)
{
    if (isFinished() || !sweeping_)
        return;
    CanvasContext &canvas = context();
    const bool clockwise = event.modifierFlags & kCommandKeyModifierFlag;
    // Stays empty outside the viewport: current_ then keeps its last inside position, while the
    // arc still learns the direction.
    std::optional<Point> point;
    if (insideViewport(event)) {
        Point p = canvas.snappedPoint(canvas.trackedPointFromEvent(event), arc_);
        if (event.modifierFlags & kShiftKeyModifierFlag)
            p = snapPointTo15Degrees(p, center_);
        current_ = p;
        point = p;
    }
    arc_.arcEndCreationTo(point, clockwise);
    arcFollowWithCursorTape(canvas, current_);
    GraphicViewHost &host = canvas.graphicViewHost();
    // Both marks are computed from the arc's angles, so they sit on the circle even when the
    // pointer does not.
    host.checkAndUpdateCursor(kArcMarkStart, arcPointOnCircle(arc_, arc_.startAngleArc()));
    host.checkAndUpdateCursor(kArcMarkEnd, arcPointOnCircle(arc_, arc_.endAngleArc()));
}

void CanvasArcCreateSession::flagsChanged(const CanvasEvent &event)
{
    sweepStep(event);
}

void CanvasArcCreateSession::mouseDown(const CanvasEvent &event)
{
    if (isFinished() || !sweeping_)
        return;
    sweepStep(event);
    end(true);
}

void CanvasArcCreateSession::end(bool accepted)
{
    restoreTracking();
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kArcMarkStart);
    host.clearCursor(kArcMarkEnd);
    host.checkAndUpdateCursor(kArcMarkMouse, current_);
    finishSession(accepted);
}

void CanvasArcCreateSession::abandonSession()
{
    // Once the radius is fixed the arc is kept as it stands; before that it is given up.
    if (!isFinished())
        end(sweeping_);
}

} // namespace velloran
