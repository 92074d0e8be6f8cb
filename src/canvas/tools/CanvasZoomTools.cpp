#include "canvas/tools/CanvasZoomTools.h"

#include "canvas/CanvasEvent.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/tracking/CanvasGestures.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/document/CLVDocument.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"

#include <QCoreApplication>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kZoomNearRoom = 100;
constexpr double kZoomNearFactor = 2.5;

// Registers the document's present zoom about the centre as the undo step "Zoom", in a group of
// its own, when the document has something to undo already.
void registerZoomUndo(CLVDocument &document, double percent, Point center)
{
    UndoManager &undo = document.undoManager();
    if (!undo.canUndo())
        return;
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    CLVDocument *target = &document;
    undo.registerUndo(
        target, [target, percent, center] { target->setZoomPercent(percent, center.x, center.y); },
        UndoManager::Scope::View);
    undo.setActionName(QCoreApplication::translate("CLVDocument", "Zoom"));
    undo.endUndoGrouping();
}

void clearZoomBand(CLVDocumentView &view)
{
    CanvasOverlays &overlays = view.drawing().overlays();
    overlays.rubberbandPath.removeAllPoints();
    overlays.zoomDrag = false;
}

} // namespace

double interactiveZoomFactor(double room, double otherRoom)
{
    if (room <= kZoomNearRoom)
        return kZoomNearFactor;
    if (room > 3 * otherRoom)
        return 9;
    if (room > 2 * otherRoom)
        return 6;
    return 3;
}

double interactiveZoomPercent(double startPercent, double dy, double roomAbove, double roomBelow)
{
    // A press on the scroll area's edge leaves no room on that side: dividing by it would give a
    // NaN zoom, so that side zooms nothing.
    if (dy > 0) {
        if (!(roomAbove > 0))
            return startPercent;
        const double fu = interactiveZoomFactor(roomAbove, roomBelow);
        return startPercent + (std::min(dy, roomAbove) / roomAbove) * (fu * startPercent - startPercent);
    }
    if (!(roomBelow > 0))
        return startPercent;
    const double fd = interactiveZoomFactor(roomBelow, roomAbove);
    return startPercent - (std::min(-dy, roomBelow) / roomBelow) * (startPercent - startPercent / fd);
}

void rubberbandZoomWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    CanvasToolTracking tracking(view);
    if (!tracking.ready())
        return;
    CLVDocument *document = &tracking.document();
    CLVDocumentController *controller = &tracking.controller();
    const Point anchor = view.convertPointFromWindow(mouseDown.locationInWindow);
    const double s = view.drawing().rubberBandRectStrokeWidth();
    const double h = controller->graphicHalfHandleWidth();
    CanvasOverlays &overlays = view.drawing().overlays();
    Rect lastRect = kZeroRect;

    tracking.open();
    std::optional<TrackedMouseEvent> event = tracking.next();
    view.checkAndUpdateCursor(1, anchor);
    overlays.zoomDrag = true;
    while (tracking.viewAlive() && event && !event->isMouseUp()) {
        const Point point = view.checkEdgesAndGetPointFromEvent(*event);
        if (view.showCursorTape())
            view.loadCursorTapePoint(point);
        view.checkAndUpdateCursor(0, point);
        if (point == anchor) {
            overlays.rubberbandPath.removeAllPoints();
        } else {
            const Rect rect = rectFromPoints(anchor, point);
            if (rect != lastRect) {
                view.setMarksNeedDisplayInRect(rectInset(lastRect, -2 * s, -2 * s));
                overlays.rubberbandPath = BezierPath::withRect(rect);
                view.setMarksNeedDisplayInRect(rectInset(rect, -2 * s, -2 * s));
                lastRect = rect;
            }
        }
        event = tracking.next();
    }
    if (!tracking.viewAlive())
        return;
    tracking.close();
    view.clearCursor(1);
    view.setMarksNeedDisplayInRect(rectInset(lastRect, -2 * s, -2 * s));
    clearZoomBand(view);
    if (lastRect.width() > h && lastRect.height() > h)
        document->zoomToSize(lastRect.width(), lastRect.height(), lastRect.midX(), lastRect.midY());
    if (!tracking.viewAlive())
        return;
    view.checkAndUpdateCursor(0, view.mouseLocationOutsideOfEventStream().value_or(anchor));
}

void interactiveZoomWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    CanvasToolTracking tracking(view);
    if (!tracking.ready())
        return;
    CLVDocument *document = &tracking.document();
    CLVDocumentController *controller = &tracking.controller();
    const double startPercent = document->zoomPercent();
    const Rect visible = view.documentVisibleRect();
    registerZoomUndo(*document, startPercent, controller->currentScreenCenter());
    const Point center = visible.center();
    // Window y runs down here: the room above the press is its distance from the scroll area's
    // top edge, the room below its distance from the bottom edge.
    const QPoint areaTop = view.mapTo(view.window(), QPoint(0, 0));
    const double pressY = mouseDown.locationInWindow.y;
    const double roomAbove = pressY - areaTop.y();
    const double roomBelow = areaTop.y() + view.height() - pressY;

    tracking.open();
    std::optional<TrackedMouseEvent> event = tracking.next();
    while (tracking.viewAlive() && event && !event->isMouseUp()) {
        const double risen = pressY - event->locationInWindow.y;
        document->setZoomPercent(interactiveZoomPercent(startPercent, risen, roomAbove, roomBelow), center.x, center.y,
                                 false);
        event = tracking.next();
    }
}

CanvasZoomStart startTouchBarZoom(CLVDocumentView &view)
{
    CanvasZoomStart start{view.documentVisibleRect().center(), 100};
    CLVDocument *document = view.graphicDocument();
    if (!document)
        return start;
    start.zoomPercent = document->zoomPercent();
    registerZoomUndo(*document, start.zoomPercent, start.center);
    return start;
}

} // namespace velloran
