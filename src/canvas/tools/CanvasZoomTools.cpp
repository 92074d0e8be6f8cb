#include "canvas/tools/CanvasZoomTools.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/tracking/CanvasGestures.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QPointer>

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

namespace {

// The rectangle that the window fills with at the release, unless it stays within a half handle.
class ZoomBandSession final : public CanvasToolDragSession {
public:
    ZoomBandSession(CLVDocumentView &view, const CanvasEvent &mouseDown)
        : CanvasToolDragSession(view, mouseDown, false), anchor_(view.convertPointFromWindow(mouseDown.locationInWindow)),
          s_(view.drawing().rubberBandRectStrokeWidth()), h_(view.graphicController()->graphicHalfHandleWidth())
    {
    }

private:
    void began() override
    {
        context().cursorTracking().checkAndUpdateCursor(1, anchor_);
        context().overlays().zoomDrag = true;
    }

    void step(const CanvasEvent &event) override
    {
        CLVDocumentView &view = this->view();
        CanvasOverlays &overlays = view.drawing().overlays();
        const Point point = context().trackedPointFromEvent(event);
        if (view.cursorTracking().showCursorTape())
            view.cursorTracking().loadCursorTapePoint(point);
        view.cursorTracking().checkAndUpdateCursor(0, point);
        if (point == anchor_) {
            overlays.rubberbandPath.removeAllPoints();
            return;
        }
        const Rect rect = rectFromPoints(anchor_, point);
        if (rect == lastRect_)
            return;
        view.setMarksNeedDisplayInRect(rectInset(lastRect_, -2 * s_, -2 * s_));
        overlays.rubberbandPath = BezierPath::withRect(rect);
        view.setMarksNeedDisplayInRect(rectInset(rect, -2 * s_, -2 * s_));
        lastRect_ = rect;
    }

    void ended(const CanvasEvent &up) override
    {
        (void)up;
        const QPointer<CLVDocumentView> view(&this->view());
        view->cursorTracking().clearCursor(1);
        view->setMarksNeedDisplayInRect(rectInset(lastRect_, -2 * s_, -2 * s_));
        clearZoomBand(*view);
        if (lastRect_.width() > h_ && lastRect_.height() > h_)
            document().zoomToSize(lastRect_.width(), lastRect_.height(), lastRect_.midX(), lastRect_.midY());
        if (!view)
            return;
        view->cursorTracking().checkAndUpdateCursor(0, view->mouseLocationOutsideOfEventStream().value_or(anchor_));
    }

    Point anchor_;
    double s_;
    double h_;
    Rect lastRect_ = kZeroRect;
};

// The zoom follows the pointer's height from the press, about the visible area's centre.
class InteractiveZoomSession final : public CanvasToolDragSession {
public:
    InteractiveZoomSession(CLVDocumentView &view, const CanvasEvent &mouseDown)
        : CanvasToolDragSession(view, mouseDown, false), startPercent_(view.graphicDocument()->zoomPercent()),
          center_(view.documentVisibleRect().center()), pressY_(mouseDown.locationInWindow.y)
    {
        registerZoomUndo(*view.graphicDocument(), startPercent_, view.graphicController()->currentScreenCenter());
        // Window y runs down here: the room above the press is its distance from the scroll
        // area's top edge, the room below its distance from the bottom edge.
        const QPoint areaTop = view.mapTo(view.window(), QPoint(0, 0));
        roomAbove_ = pressY_ - areaTop.y();
        roomBelow_ = areaTop.y() + view.height() - pressY_;
    }

private:
    void step(const CanvasEvent &event) override
    {
        const double risen = pressY_ - event.locationInWindow.y;
        document().setZoomPercent(interactiveZoomPercent(startPercent_, risen, roomAbove_, roomBelow_), center_.x, center_.y,
                                  false);
    }
    void ended(const CanvasEvent &up) override { (void)up; }

    double startPercent_;
    Point center_;
    double pressY_;
    double roomAbove_ = 0;
    double roomBelow_ = 0;
};

} // namespace

void rubberbandZoomWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    if (view.graphicDocument() && view.graphicController())
        CanvasToolDragSession::begin(std::make_shared<ZoomBandSession>(view, mouseDown));
}

void interactiveZoomWithEvent(CLVDocumentView &view, const CanvasEvent &mouseDown)
{
    if (view.graphicDocument() && view.graphicController() && !view.gestures().toolSession())
        CanvasToolDragSession::begin(std::make_shared<InteractiveZoomSession>(view, mouseDown));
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
