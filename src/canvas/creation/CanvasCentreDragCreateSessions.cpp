/*
 * Carries a shape through one drag, with the common steps in CanvasCentreDragCreateSession and the
 * differences in the hooks its kinds override. The press is snapped into current_ and opens the
 * shape; each drag applies the pen pressure, replaces current_ and hands it to the shape, while a
 * modifier change works from current_ as it stands. afterStep then moves the cursor tape and the
 * mark. Release and abandonment share end(), which passes the shape's own verdict to
 * finishSession.
 */
#include "canvas/creation/CanvasCentreDragCreateSessions.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/creation/CanvasPenPressure.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/arcs/CLVSpiral.h"
#include "model/shapes/modcircles/CLVModifiedCircle.h"
#include "platform/ModifierFlags.h"

namespace velloran {

namespace {

// The point mark follows the shape while it is drawn; end() clears it and sets the mouse mark in
// its place.
constexpr int kCentreDragMarkMouse = 0;
constexpr int kCentreDragMarkPoint = 1;

} // namespace

CanvasCentreDragCreateSession::CanvasCentreDragCreateSession(CanvasContext &context,
                                                             std::shared_ptr<CLVGraphic> graphic,
                                                             const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, std::move(graphic), graphicClass, std::move(finish))
{
}

// Defined here, where CanvasPenPressureWatch is a complete type: the header only declares it, and
// the unique_ptr could not delete it there.
CanvasCentreDragCreateSession::~CanvasCentreDragCreateSession() = default;

void CanvasCentreDragCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    // The watch lives from the press until end() resets it.
    pressure_ = std::make_unique<CanvasPenPressureWatch>(canvas.eventWidget());
    current_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), graphic());
    // The hook receives the snapped point, so a kind that needs the raw press must store it before
    // this method runs.
    beginShape(canvas.document(), current_);
    afterStep();
}

void CanvasCentreDragCreateSession::afterStep()
{
    GraphicViewHost &host = context().graphicViewHost();
    if (host.showCursorTape())
        host.loadCursorTapePoint(current_);
    host.checkAndUpdateCursor(kCentreDragMarkPoint, current_);
}

void CanvasCentreDragCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    CanvasContext &canvas = context();
    BezierCreationHost *host = canvas.graphicViewHost().asBezierCreationHost();
    // Pressure goes in before the point, so the line width is set when the shape computes its
    // step. Without a watch the pressure counts as 0, and without a creation host the tablet is
    // null.
    applyTabletPressure(graphic(), host ? host->documentTablet() : nullptr, pressure_ ? pressure_->pressure() : 0);
    current_ = canvas.snappedPoint(canvas.trackedPointFromEvent(event), graphic());
    dragShapeTo(current_, event.modifierFlags);
    afterStep();
}

void CanvasCentreDragCreateSession::flagsChanged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    // Only the flags are new, so the last snapped point is used again and a pointer at rest is
    // enough. A kind that answers false has nothing new to show, and the tape and mark stay put.
    if (shapeModifiersChanged(current_, event.modifierFlags))
        afterStep();
}

bool CanvasCentreDragCreateSession::keyDown(const CanvasEvent &event)
{
    if (isFinished())
        return true;
    if (event.charactersIgnoringModifiers == QString(QChar(kCreationResetPressureKey))) {
        BezierCreationHost *host = context().graphicViewHost().asBezierCreationHost();
        if (CreationTablet *tablet = host ? host->documentTablet() : nullptr)
            tablet->resetMaxPressure();
    } else {
        // The default hook does nothing, so for kinds without typed input the key is taken and has
        // no effect on the shape.
        shapeKeyTyped(event);
    }
    afterStep();
    return true;
}

// Both callers test isFinished first, so endShape runs once. It runs as the argument of
// finishSession: the shape has closed its creation, and the marks and pressure watch are settled,
// before the session finishes.
void CanvasCentreDragCreateSession::end()
{
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kCentreDragMarkPoint);
    host.checkAndUpdateCursor(kCentreDragMarkMouse, current_);
    pressure_.reset();
    finishSession(endShape());
}

void CanvasCentreDragCreateSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    if (!isFinished())
        end();
}

void CanvasCentreDragCreateSession::abandonSession()
{
    if (!isFinished())
        end();
}

CanvasSpiralCreateSession::CanvasSpiralCreateSession(CanvasContext &context, std::shared_ptr<CLVSpiral> spiral,
                                                     const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasCentreDragCreateSession(context, spiral, graphicClass, std::move(finish)), spiral_(*spiral)
{
}

void CanvasSpiralCreateSession::beginShape(CLVDocument *document, Point centre)
{
    spiral_.beginSpiralCreation(document, centre);
}

// The flags are ignored because the winding is set in shapeModifiersChanged alone; a drag keeps
// the direction of the last change.
void CanvasSpiralCreateSession::dragShapeTo(Point point, std::uint64_t modifierFlags)
{
    (void)modifierFlags;
    spiral_.spiralCreationTo(point);
}

bool CanvasSpiralCreateSession::shapeModifiersChanged(Point current, std::uint64_t modifierFlags)
{
    (void)current;
    // Letting Shift go also arrives here, with the masked flag at zero, and so sets the winding
    // back.
    spiral_.spiralCreationClockwise(modifierFlags & kShiftKeyModifierFlag);
    return true;
}

void CanvasSpiralCreateSession::shapeKeyTyped(const CanvasEvent &event)
{
    spiral_.spiralCreationKey(event.charactersIgnoringModifiers, event.modifierFlags, pendingDigit_);
}

bool CanvasSpiralCreateSession::endShape()
{
    return spiral_.endSpiralCreation(context().zoomPercent());
}

CanvasModifiedCircleCreateSession::CanvasModifiedCircleCreateSession(CanvasContext &context,
                                                                     std::shared_ptr<CLVModifiedCircle> circle,
                                                                     const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasCentreDragCreateSession(context, circle, graphicClass, std::move(finish)), circle_(*circle)
{
}

void CanvasModifiedCircleCreateSession::beginShape(CLVDocument *document, Point centre)
{
    circle_.beginModifiedCircleCreation(document, centre);
}

void CanvasModifiedCircleCreateSession::dragShapeTo(Point point, std::uint64_t modifierFlags)
{
    // Stays set for the rest of the session: from now on current_ is a dragged point and no longer
    // the press, so a modifier change can be replayed from it.
    dragged_ = true;
    circle_.modifiedCircleCreationTo(point, modifierFlags);
}

bool CanvasModifiedCircleCreateSession::shapeModifiersChanged(Point current, std::uint64_t modifierFlags)
{
    // Before the first drag there is no modification to place yet.
    if (!dragged_)
        return false;
    circle_.modifiedCircleCreationTo(current, modifierFlags);
    return true;
}

bool CanvasModifiedCircleCreateSession::endShape()
{
    return circle_.endModifiedCircleCreation();
}

} // namespace velloran
