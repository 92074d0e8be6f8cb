#include "canvas/creation/CanvasCreateSession.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/creation/CanvasCreationEvents.h"
#include "canvas/tracking/CanvasGestures.h"
#include "foundation/Angles.h"
#include "model/path/CLVBezier.h"
#include "platform/EventTracking.h"

namespace velloran {

CanvasPathCreateSession::CanvasPathCreateSession(CLVDocumentView &view, std::shared_ptr<CLVBezier> graphic,
                                                 const CLVGraphicClass &graphicClass)
    : view_(&view), graphic_(std::move(graphic)), graphicClass_(graphicClass)
{
}

CanvasPathCreateSession::~CanvasPathCreateSession()
{
    if (tracking_ && view_)
        view_->viewport()->setMouseTracking(savedMouseTracking_);
}

CLVDocumentView *CanvasPathCreateSession::sessionView() const
{
    return view_;
}

void CanvasPathCreateSession::beginWithEvent(const CanvasEvent &event)
{
    (void)event;
    if (!view_ || tracking_)
        return;
    savedMouseTracking_ = view_->viewport()->hasMouseTracking();
    view_->viewport()->setMouseTracking(true);
    tracking_ = true;
}

bool CanvasPathCreateSession::keyDown(const CanvasEvent &event)
{
    if (!event.characters.isEmpty() && event.characters.front() == QChar(kEscapeCharacter)) {
        cancelSession();
        return true;
    }
    return false;
}

void CanvasPathCreateSession::finishSessionAccepted(bool accepted)
{
    if (finished_)
        return;
    finished_ = true;
    if (tracking_ && view_)
        view_->viewport()->setMouseTracking(savedMouseTracking_);
    tracking_ = false;
    if (view_)
        view_->gestures().createSessionDidFinishAccepted(accepted);
}

Point CanvasPathCreateSession::createPointFromEvent(const CanvasEvent &event, Point reference, bool allowConstrain)
{
    if (!view_)
        return {};
    CreationEvent creation;
    creation.type = event.type == CanvasEventType::LeftMouseUp ? CreationEventType::LeftMouseUp
                                                               : CreationEventType::LeftMouseDragged;
    creation.locationInWindow = event.locationInWindow;
    creation.modifierFlags = event.modifierFlags;
    const Point point = view_->asBezierCreationHost()->checkEdgesAndGetPointFromEvent(creation);
    if (allowConstrain && (event.modifierFlags & kShiftKeyModifierFlag))
        return snapPointTo15Degrees(point, reference);
    return view_->pointSnap(point, *graphic_);
}

double CanvasPathCreateSession::overlayScale() const
{
    const double zoom = view_ ? view_->zoomPercent() : 100;
    return zoom > 1 ? 100 / zoom : 1;
}

void CanvasPathCreateSession::setGraphicPath(BezierPath path)
{
    const Rect bounds = path.isEmpty() ? Rect{} : path.bounds();
    graphic_->willChange();
    graphic_->setBezPath(std::move(path));
    graphic_->setHiddenBounds(bounds);
    graphic_->setHiddenBoundsValid(true);
    graphic_->didChange();
}

} // namespace velloran
