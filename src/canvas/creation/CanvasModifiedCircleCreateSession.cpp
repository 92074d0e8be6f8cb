/*
 * Shapes a circle variant from press to release: the press begins it at the snapped point, a drag
 * recomputes it from the new point and modifier flags, and release or abandonment ends it through
 * the same end(). current_ keeps the last snapped point, so a modifier change can repeat the step
 * without pointer movement, and the tape and cursor mark read that point after a step.
 */
#include "canvas/creation/CanvasModifiedCircleCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/creation/CanvasPenPressure.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/modcircles/CLVModifiedCircle.h"

namespace velloran {

namespace {

constexpr int kModifiedCircleMarkMouse = 0;
constexpr int kModifiedCircleMarkPoint = 1;

} // namespace

// The shared pointer is copied to the base, not moved, because circle_ is bound from *circle after
// the base is built.
CanvasModifiedCircleCreateSession::CanvasModifiedCircleCreateSession(CanvasContext &context,
                                                                     std::shared_ptr<CLVModifiedCircle> circle,
                                                                     const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, circle, graphicClass, std::move(finish)), circle_(*circle)
{
}

CanvasModifiedCircleCreateSession::~CanvasModifiedCircleCreateSession() = default;

void CanvasModifiedCircleCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    pressure_ = std::make_unique<CanvasPenPressureWatch>(canvas.eventWidget());
    current_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), circle_);
    circle_.beginModifiedCircleCreation(canvas.document(), current_);
    afterStep();
}

void CanvasModifiedCircleCreateSession::afterStep()
{
    GraphicViewHost &host = context().graphicViewHost();
    if (host.showCursorTape())
        host.loadCursorTapePoint(current_);
    host.checkAndUpdateCursor(kModifiedCircleMarkPoint, current_);
}

void CanvasModifiedCircleCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    CanvasContext &canvas = context();
    BezierCreationHost *host = canvas.graphicViewHost().asBezierCreationHost();
    // Pressure goes in before the step, so the step works on the shape with its new setting.
    // Without a bezier host the tablet is null, and without a watch the pressure is 0.
    applyTabletPressure(circle_, host ? host->documentTablet() : nullptr, pressure_ ? pressure_->pressure() : 0);
    current_ = canvas.snappedPoint(canvas.trackedPointFromEvent(event), circle_);
    dragged_ = true;
    circle_.modifiedCircleCreationTo(current_, event.modifierFlags);
    afterStep();
}

void CanvasModifiedCircleCreateSession::flagsChanged(const CanvasEvent &event)
{
    // Before the first drag there is no step to repeat, so Shift pressed right after the mouse
    // press changes nothing.
    if (isFinished() || !dragged_)
        return;
    circle_.modifiedCircleCreationTo(current_, event.modifierFlags);
    afterStep();
}

// Returns true for every key, even once finished, so the session claims them all while it gets the
// events.
bool CanvasModifiedCircleCreateSession::keyDown(const CanvasEvent &event)
{
    if (isFinished())
        return true;
    if (event.charactersIgnoringModifiers == QString(QChar(kCreationResetPressureKey))) {
        BezierCreationHost *host = context().graphicViewHost().asBezierCreationHost();
        if (CreationTablet *tablet = host ? host->documentTablet() : nullptr)
            tablet->resetMaxPressure();
    }
    afterStep();
    return true;
}

// Both callers check isFinished() first, so a release after an abandoned session does not end the
// shape twice.
void CanvasModifiedCircleCreateSession::end()
{
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kModifiedCircleMarkPoint);
    host.checkAndUpdateCursor(kModifiedCircleMarkMouse, current_);
    pressure_.reset();
    finishSession(circle_.endModifiedCircleCreation());
}

void CanvasModifiedCircleCreateSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    if (!isFinished())
        end();
}

void CanvasModifiedCircleCreateSession::abandonSession()
{
    if (!isFinished())
        end();
}

} // namespace velloran
