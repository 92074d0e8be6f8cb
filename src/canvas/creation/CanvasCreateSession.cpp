/*
 * Gives path-drawing sessions their common frame: mouse tracking switched on at the press and put
 * back at the end, document points read from events, and one report of the outcome to the canvas's
 * session host. The canvas is held weakly, so each use asks sessionContext and copes with null.
 * finished_ makes the first outcome final, and tracking_ tells whether a saved setting is waiting
 * to be restored.
 */
#include "canvas/creation/CanvasCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "foundation/Angles.h"
#include "model/path/CLVBezier.h"
#include "platform/EventTracking.h"
#include "platform/ModifierFlags.h"

#include <QWidget>

namespace velloran {

CanvasPathCreateSession::CanvasPathCreateSession(CanvasContext &context, std::shared_ptr<CLVBezier> graphic,
                                                 const CLVGraphicClass &graphicClass)
    : context_(context.weakReference()), viewport_(context.eventWidget()), graphic_(std::move(graphic)),
      graphicClass_(graphicClass)
{
}

// Matters for a session destroyed before it finished; after a finish tracking_ is false and
// nothing is restored twice.
CanvasPathCreateSession::~CanvasPathCreateSession()
{
    if (tracking_ && viewport_)
        viewport_->setMouseTracking(savedMouseTracking_);
}

CanvasContext *CanvasPathCreateSession::sessionContext() const
{
    // The context lives as long as its canvas; the reference only says whether it still does.
    return context_.lock().get();
}

void CanvasPathCreateSession::beginWithEvent(const CanvasEvent &event)
{
    (void)event;
    // The tracking_ test keeps a second call from saving the switched-on state as the setting to
    // restore.
    if (!sessionContext() || !viewport_ || tracking_)
        return;
    savedMouseTracking_ = viewport_->hasMouseTracking();
    viewport_->setMouseTracking(true);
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
    // Set before the host is told, so a call that comes back here from the report returns at once.
    finished_ = true;
    if (tracking_ && viewport_)
        viewport_->setMouseTracking(savedMouseTracking_);
    tracking_ = false;
    if (CanvasContext *context = sessionContext())
        context->sessions().createSessionDidFinishAccepted(accepted);
}

Point CanvasPathCreateSession::createPointFromEvent(const CanvasEvent &event, Point reference, bool allowConstrain)
{
    CanvasContext *context = sessionContext();
    if (!context)
        return {};
    // A release never scrolls; every other event scrolls as a drag would.
    const Point point = context->trackedPointFromEvent(event);
    // Shift replaces snapping here: snapping the turned point afterwards could move it off its
    // 15-degree line.
    if (allowConstrain && (event.modifierFlags & kShiftKeyModifierFlag))
        return snapPointTo15Degrees(point, reference);
    return context->snappedPoint(point, *graphic_);
}

double CanvasPathCreateSession::overlayScale() const
{
    const CanvasContext *context = sessionContext();
    const double zoom = context ? context->zoomPercent() : 100;
    // The zoom is in percent: 200 gives 0.5 and 50 gives 2. At 1 or below the answer is 1, which
    // also keeps zero out of the division.
    return zoom > 1 ? 100 / zoom : 1;
}

void CanvasPathCreateSession::setGraphicPath(BezierPath path)
{
    // Taken before the path is moved into the graphic; an empty path gets an empty rectangle
    // without being asked for its bounds.
    const Rect bounds = path.isEmpty() ? Rect{} : path.bounds();
    graphic_->willChange();
    graphic_->setBezPath(std::move(path));
    graphic_->setHiddenBounds(bounds);
    graphic_->setHiddenBoundsValid(true);
    graphic_->didChange();
}

} // namespace velloran
