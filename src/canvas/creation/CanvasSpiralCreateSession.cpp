/*
 * Drives a spiral from the press to the release. The press fixes the start, drags apply the pen
 * pressure and move the outer end, and keys and modifier changes alter the spiral without a new
 * point. These steps finish in afterStep(), which refreshes the tape and the mark from current_,
 * while release and abandonment share end().
 */
#include "canvas/creation/CanvasSpiralCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/creation/CanvasPenPressure.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/arcs/CLVSpiral.h"
#include "platform/ModifierFlags.h"

namespace velloran {

namespace {

constexpr int kSpiralMarkMouse = 0;
constexpr int kSpiralMarkPoint = 1;

} // namespace

CanvasSpiralCreateSession::CanvasSpiralCreateSession(CanvasContext &context, std::shared_ptr<CLVSpiral> spiral,
                                                     const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, spiral, graphicClass, std::move(finish)), spiral_(*spiral)
{
}

// Defined here because deleting the pressure watch needs its complete type, which the header only
// declares.
CanvasSpiralCreateSession::~CanvasSpiralCreateSession() = default;

void CanvasSpiralCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    // Installed at the press and kept until end(), so that it sees the tablet events ahead of the
    // drags they lead to.
    pressure_ = std::make_unique<CanvasPenPressureWatch>(canvas.eventWidget());
    current_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), spiral_);
    spiral_.beginSpiralCreation(canvas.document(), current_);
    afterStep();
}

void CanvasSpiralCreateSession::afterStep()
{
    GraphicViewHost &host = context().graphicViewHost();
    if (host.showCursorTape())
        host.loadCursorTapePoint(current_);
    host.checkAndUpdateCursor(kSpiralMarkPoint, current_);
}

void CanvasSpiralCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    CanvasContext &canvas = context();
    BezierCreationHost *host = canvas.graphicViewHost().asBezierCreationHost();
    // Pressure goes in before the point, so that this step already has it. A view without a
    // creation host gives a null tablet.
    applyTabletPressure(spiral_, host ? host->documentTablet() : nullptr, pressure_ ? pressure_->pressure() : 0);
    current_ = canvas.snappedPoint(canvas.trackedPointFromEvent(event), spiral_);
    spiral_.spiralCreationTo(current_);
    afterStep();
}

void CanvasSpiralCreateSession::flagsChanged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    // The Shift bit is passed on whether set or clear, so letting go counts as well.
    spiral_.spiralCreationClockwise(event.modifierFlags & kShiftKeyModifierFlag);
    afterStep();
}

bool CanvasSpiralCreateSession::keyDown(const CanvasEvent &event)
{
    if (isFinished())
        return true;
    // This key resets the tablet's maximum pressure and never reaches the spiral.
    if (event.charactersIgnoringModifiers == QString(QChar(kCreationResetPressureKey))) {
        BezierCreationHost *host = context().graphicViewHost().asBezierCreationHost();
        if (CreationTablet *tablet = host ? host->documentTablet() : nullptr)
            tablet->resetMaxPressure();
    } else {
        // pendingDigit_ belongs to the session, so it lasts from one key to the next; it starts at
        // -1.
        spiral_.spiralCreationKey(event.charactersIgnoringModifiers, event.modifierFlags, pendingDigit_);
    }
    afterStep();
    return true;
}

void CanvasSpiralCreateSession::end()
{
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kSpiralMarkPoint);
    host.checkAndUpdateCursor(kSpiralMarkMouse, current_);
    // Destroying the watch also removes its event filter from the widget.
    pressure_.reset();
    finishSession(spiral_.endSpiralCreation(context().zoomPercent()));
}

void CanvasSpiralCreateSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    // The release point is not used: the spiral keeps the end set by the last drag, or by the
    // press if there was none.
    if (!isFinished())
        end();
}

void CanvasSpiralCreateSession::abandonSession()
{
    if (!isFinished())
        end();
}

} // namespace velloran
