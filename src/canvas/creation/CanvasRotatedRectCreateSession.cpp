/*
 * Draws a box between a fixed start point and the current pointer. The press sets the start; each
 * drag, modifier change and release then runs boxStep(), which snaps the point, updates the
 * graphic and moves the marks. Release and abandonment both leave through end(), which tidies the
 * marks before the session finishes.
 */
#include "canvas/creation/CanvasRotatedRectCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/shapes/CLVRotatedRect.h"
#include "platform/ModifierFlags.h"

namespace velloran {

namespace {

// Cursor marks: the mouse, and the two far corners of the drawn box.
constexpr int kRotatedMarkMouse = 0;
constexpr int kRotatedMarkOrigin = 1;
constexpr int kRotatedMarkCorner = 2;

} // namespace

// The pointer is copied to the base, not moved, because rect_ is bound from it afterwards.
CanvasRotatedRectCreateSession::CanvasRotatedRectCreateSession(CanvasContext &context,
                                                               std::shared_ptr<CLVRotatedRect> rect,
                                                               const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, rect, graphicClass, std::move(finish)), rect_(*rect)
{
}

void CanvasRotatedRectCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    start_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), rect_);
    current_ = start_;
    rect_.beginRotatedCreation(canvas.document(), start_);
    canvas.graphicViewHost().checkAndUpdateCursor(kRotatedMarkOrigin, start_);
}

void CanvasRotatedRectCreateSession::boxStep(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    // The snap settings go on the graphic before snappedPoint() receives it, and are renewed at
    // each step.
    rect_.setSnapRequest(1);
    rect_.setReferenceOrientSnap(start_);
    current_ = canvas.snappedPoint(canvas.trackedPointFromEvent(event), rect_);
    rect_.rotatedBoxCreationTo(current_, (event.modifierFlags & kShiftKeyModifierFlag) != 0);
    GraphicViewHost &host = canvas.graphicViewHost();
    if (host.showCursorTape())
        host.loadCursorTapePoint(current_);
    updateCursorMarks();
}

void CanvasRotatedRectCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (!isFinished())
        boxStep(event);
}

void CanvasRotatedRectCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished())
        return;
    // A last step brings the box to the release point, which may differ from the last drag.
    boxStep(event);
    end(rect_.endRotatedBoxCreation(context().zoomPercent()));
}

void CanvasRotatedRectCreateSession::flagsChanged(const CanvasEvent &event)
{
    // Shift takes effect at once, without waiting for the pointer to move.
    if (!isFinished())
        boxStep(event);
}

void CanvasRotatedRectCreateSession::updateCursorMarks()
{
    GraphicViewHost &host = context().graphicViewHost();
    // The marks follow the box, not the pointer: an origin of (40, 60) and a size of 60 by 40 put
    // them at (40, 60) and (100, 100).
    const Rect bounds = rect_.hiddenBounds();
    host.checkAndUpdateCursor(kRotatedMarkOrigin, bounds.origin);
    host.checkAndUpdateCursor(kRotatedMarkCorner, {bounds.maxX(), bounds.maxY()});
}

void CanvasRotatedRectCreateSession::end(bool accepted)
{
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kRotatedMarkOrigin);
    host.clearCursor(kRotatedMarkCorner);
    host.checkAndUpdateCursor(kRotatedMarkMouse, current_);
    finishSession(accepted);
}

void CanvasRotatedRectCreateSession::abandonSession()
{
    // Keeps a finished session from ending twice.
    if (!isFinished())
        end(false);
}

} // namespace velloran
