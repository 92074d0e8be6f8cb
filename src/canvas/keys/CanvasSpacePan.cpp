// The space bar as a temporary hand: while it is held, a drag with the mouse pans the canvas; its
// release ends the pan, whether or not a click came.

#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/CanvasEvent.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVSnap.h"
#include "platform/EventTracking.h"

#include <QCursor>
#include <QPointer>

namespace velloran {

namespace {

bool viewDrawsCursors(const CLVDocumentView &view)
{
    const CLVDocument *document = view.graphicDocument();
    return document && document->cursorMode() != 0;
}

} // namespace

bool CanvasKeyChain::checkForSpacePan(const CanvasEvent &event)
{
    if (event.charactersIgnoringModifiers != QStringLiteral(" "))
        return false;
    panWithSpaceBar(event);
    return true;
}

void CanvasKeyChain::panWithSpaceBar(const CanvasEvent &event)
{
    QPointer<CLVDocumentView> alive(&view_);
    TrackingInProgressGuard tracking;
    if (viewDrawsCursors(view_))
        view_.cursorTracking().clearAllCursors();
    if (toolPanel_)
        view_.viewport()->setCursor(toolPanel_->handCursor());
    std::unique_ptr<SpacePanEventSource> source = spacePanSources_ ? spacePanSources_()
                                                                   : makeWindowSpacePanEventSource(view_);
    std::optional<SpacePanEvent> taken;
    if (event.type == CanvasEventType::LeftMouseDown)
        taken = SpacePanEvent{SpacePanEventType::LeftMouseDown, event.locationInWindow};
    else if (event.type != CanvasEventType::KeyUp) {
        do
            taken = source->nextEventMatchingMask(kSpacePanWaitMask);
        while (alive && taken && taken->type != SpacePanEventType::LeftMouseDown
               && taken->type != SpacePanEventType::KeyUp);
    }
    if (!alive)
        return;

    bool mouseDown = false;
    if (taken && taken->type == SpacePanEventType::LeftMouseDown) {
        mouseDown = true;
        Point startLocation = taken->locationInWindow;
        Point startOrigin = view_.canvasGeometry().scrollOrigin();
        for (;;) {
            taken = source->nextEventMatchingMask(kSpacePanDragMask);
            if (!alive || !taken || taken->type == SpacePanEventType::KeyUp)
                break;
            if (taken->type == SpacePanEventType::LeftMouseDown) {
                startLocation = taken->locationInWindow;
                startOrigin = view_.canvasGeometry().scrollOrigin();
                mouseDown = true;
            } else if (taken->type == SpacePanEventType::LeftMouseUp) {
                mouseDown = false;
            } else if (taken->type == SpacePanEventType::LeftMouseDragged) {
                // Window pixels become document points; y runs down in both.
                const double zoom = view_.canvasGeometry().zoomPercent() / 100;
                if (zoom > 0)
                    view_.setScrollOrigin(startOrigin - (taken->locationInWindow - startLocation) * (1 / zoom));
                view_.queueUpdateOnScreenGraphics();
                view_.setLastFocusClickValid(false);
                mouseDown = true;
            }
        }
    }
    if (!alive)
        return;
    if (toolPanel_)
        view_.viewport()->setCursor(toolPanel_->selectionToolCursor());
    const CLVSnap *hGuide = view_.existingSnapObject(SnapObjectKind::HorizontalGuide);
    if (!viewDrawsCursors(view_) && !view_.tapeCursorActive() && !(hGuide && hGuide->watchingSnap()))
        return;
    const std::optional<Point> mouse = view_.mouseLocationOutsideOfEventStream();
    if (!mouse || !rectContainsPoint(view_.documentVisibleRect(), *mouse)) {
        view_.cursorTracking().mouseExited();
        return;
    }
    if (!viewDrawsCursors(view_))
        return;
    view_.cursorTracking().checkAndUpdateCursor(0, *mouse);
    while (mouseDown && alive) {
        taken = source->nextEventMatchingMask(kSpacePanFinishMask);
        if (!alive || !taken || taken->type == SpacePanEventType::LeftMouseUp)
            mouseDown = false;
        if (alive)
            if (const std::optional<Point> now = view_.mouseLocationOutsideOfEventStream())
                view_.cursorTracking().checkAndUpdateCursor(0, *now);
    }
}

} // namespace velloran
