#include "canvas/creation/CanvasRotatedRectCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "foundation/Angles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/shapes/CLVRotatedRect.h"
#include "platform/ModifierFlags.h"

#include <QWidget>

namespace velloran {

namespace {

// Cursor marks: the mouse, and the two far corners of the drawn box.
constexpr int kRotatedMarkMouse = 0;
constexpr int kRotatedMarkOrigin = 1;
constexpr int kRotatedMarkCorner = 2;

} // namespace

CanvasRotatedRectCreateSession::CanvasRotatedRectCreateSession(CanvasContext &context,
                                                               std::shared_ptr<CLVRotatedRect> rect,
                                                               const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, rect, graphicClass, std::move(finish)), rect_(*rect)
{
}

CanvasRotatedRectCreateSession::~CanvasRotatedRectCreateSession()
{
    restoreTracking();
}

void CanvasRotatedRectCreateSession::restoreTracking()
{
    if (tracking_ && viewport_)
        viewport_->setMouseTracking(savedMouseTracking_);
    tracking_ = false;
}

void CanvasRotatedRectCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    start_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), rect_);
    current_ = start_;
    rect_.beginRotatedCreation(canvas.document(), start_);
    canvas.graphicViewHost().checkAndUpdateCursor(kRotatedMarkOrigin, start_);
}

void CanvasRotatedRectCreateSession::widthStep(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    rect_.setSnapRequest(1);
    rect_.setReferenceOrientSnap(start_);
    Point p = canvas.snappedPoint(canvas.trackedPointFromEvent(event), rect_);
    if (event.modifierFlags & kShiftKeyModifierFlag)
        p = snapPointTo15Degrees(p, start_);
    current_ = p;
    rect_.rotatedWidthCreationTo(p);
    GraphicViewHost &host = canvas.graphicViewHost();
    if (host.showCursorTape())
        host.loadCursorTapePoint(p);
    updateCursorMarks();
}

void CanvasRotatedRectCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished() || secondStage_)
        return;
    widthStep(event);
}

void CanvasRotatedRectCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished() || secondStage_)
        return;
    widthStep(event);
    if (!rect_.endRotatedWidthCreation(context().zoomPercent())) {
        end(false);
        return;
    }
    secondStage_ = true;
    viewport_ = context().eventWidget();
    if (viewport_) {
        savedMouseTracking_ = viewport_->hasMouseTracking();
        viewport_->setMouseTracking(true);
        tracking_ = true;
    }
}

void CanvasRotatedRectCreateSession::heightStep(const CanvasEvent &event)
{
    if (isFinished() || !secondStage_)
        return;
    CanvasContext &canvas = context();
    const Point raw = canvas.trackedPointFromEvent(event);
    std::optional<Point> point;
    // Outside the visible part of the drawing the height stays where it was.
    if (rectContainsPoint(canvas.visibleDocumentRect(), raw)) {
        current_ = canvas.snappedPoint(raw, rect_);
        point = current_;
    }
    rect_.rotatedHeightCreationTo(point);
    updateCursorMarks();
}

void CanvasRotatedRectCreateSession::flagsChanged(const CanvasEvent &event)
{
    if (secondStage_)
        heightStep(event);
    else if (!isFinished())
        widthStep(event);
}

void CanvasRotatedRectCreateSession::mouseDown(const CanvasEvent &event)
{
    (void)event;
    if (isFinished() || !secondStage_)
        return;
    // The ending click only ends the shape; the pointer's place is not taken again.
    end(true);
}

void CanvasRotatedRectCreateSession::updateCursorMarks()
{
    GraphicViewHost &host = context().graphicViewHost();
    const Rect bounds = rect_.hiddenBounds();
    host.checkAndUpdateCursor(kRotatedMarkOrigin, bounds.origin);
    host.checkAndUpdateCursor(kRotatedMarkCorner, {bounds.maxX(), bounds.maxY()});
}

void CanvasRotatedRectCreateSession::end(bool accepted)
{
    restoreTracking();
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kRotatedMarkOrigin);
    host.clearCursor(kRotatedMarkCorner);
    host.checkAndUpdateCursor(kRotatedMarkMouse, current_);
    finishSession(accepted);
}

void CanvasRotatedRectCreateSession::abandonSession()
{
    if (!isFinished())
        end(false);
}

} // namespace velloran
