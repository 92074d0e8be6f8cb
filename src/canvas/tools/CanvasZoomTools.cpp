/*
 * Turns a press into one of two zoom drags and computes the percents they set. The band session
 * only gathers a rectangle while dragging and zooms once at the release. The interactive session
 * sets the zoom on each step, always from the percent and pointer height saved at the press, so
 * errors do not build up and returning to the press height restores the starting zoom. The
 * interactive zoom and the Touch Bar zoom register their undo step at the start, before they
 * change anything.
 */
#include "canvas/tools/CanvasZoomTools.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/tools/CanvasToolTracking.h"
#include "canvas/context/CanvasSessionHost.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "model/hosts/GraphicViewHost.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QWidget>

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
    // The closure keeps a plain pointer, so the registered step must not outlive the document.
    CLVDocument *target = &document;
    undo.registerUndo(
        target, [target, percent, center] { target->setZoomPercent(percent, center.x, center.y); },
        UndoManager::Scope::View);
    undo.setActionName(QCoreApplication::translate("CLVDocument", "Zoom"));
    undo.endUndoGrouping();
}

// Only resets the overlay state and asks for no repaint; the caller marks the band's area itself.
void clearZoomBand(CanvasContext &context)
{
    CanvasOverlays &overlays = context.overlays();
    overlays.rubberbandPath.removeAllPoints();
    overlays.zoomDrag = false;
}

} // namespace

// The comparisons are strict and the near case comes first: 80 against 10 gives 2.5, 700 against
// 200 gives 9, 500 against 200 gives 6, and 400 against 200, exactly twice, gives 3.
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

// Interpolates linearly between the start percent and the full factor by the share of the room
// covered. From 100 percent with 300 points on both sides the factor is 3, so rising 150 gives 200
// percent and falling 150 gives about 66.7. The share is capped at 1, so moving past the edge
// zooms no further.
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
    // Falling divides by the factor where rising multiplies, so a full fall with factor 3 ends at
    // a third of the start and the percent stays above zero.
    return startPercent - (std::min(-dy, roomBelow) / roomBelow) * (startPercent - startPercent / fd);
}

namespace {

// The rectangle that the window fills with at the release, unless it stays within a half handle.
class ZoomBandSession final : public CanvasToolDragSession {
public:
    ZoomBandSession(CanvasContext &context, const CanvasEvent &mouseDown)
        : CanvasToolDragSession(context, mouseDown, false),
          anchor_(context.documentPointFromWindow(mouseDown.locationInWindow)),
          s_(context.drawing().rubberBandRectStrokeWidth()), h_(canvasHalfHandleWidth(context))
    {
    }

private:
    void began() override
    {
        context().cursorTracking().checkAndUpdateCursor(1, anchor_);
        // Stays set for the whole drag; clearZoomBand takes it down at the release.
        context().overlays().zoomDrag = true;
    }

    void step(const CanvasEvent &event) override
    {
        CanvasContext &canvas = context();
        CanvasOverlays &overlays = canvas.overlays();
        const Point point = canvas.trackedPointFromEvent(event);
        if (canvas.cursorTracking().showCursorTape())
            canvas.cursorTracking().loadCursorTapePoint(point);
        canvas.cursorTracking().checkAndUpdateCursor(0, point);
        if (point == anchor_) {
            overlays.rubberbandPath.removeAllPoints();
            return;
        }
        const Rect rect = rectFromPoints(anchor_, point);
        // An unchanged rectangle needs no repaint.
        if (rect == lastRect_)
            return;
        // The old band is marked before lastRect_ is replaced, or its outline would be left
        // behind. The negative inset widens the area by two stroke widths on each side to cover
        // the outline: with a stroke of 1, a band from 10 to 50 marks 8 to 52.
        canvas.setMarksNeedDisplayInRect(rectInset(lastRect_, -2 * s_, -2 * s_));
        overlays.rubberbandPath = BezierPath::withRect(rect);
        canvas.setMarksNeedDisplayInRect(rectInset(rect, -2 * s_, -2 * s_));
        lastRect_ = rect;
    }

    // The release point is not used; the zoom takes the rectangle left by the last step.
    void ended(const CanvasEvent &up) override
    {
        (void)up;
        CanvasContext &canvas = context();
        canvas.cursorTracking().clearCursor(1);
        canvas.setMarksNeedDisplayInRect(rectInset(lastRect_, -2 * s_, -2 * s_));
        clearZoomBand(canvas);
        // Both sides must exceed half a handle, so a plain click or a thin sliver leaves the zoom
        // alone.
        if (lastRect_.width() > h_ && lastRect_.height() > h_)
            document().zoomToSize(lastRect_.width(), lastRect_.height(), lastRect_.midX(), lastRect_.midY());
        if (!viewAlive())
            return;
        // The pointer may now lie over another part of the drawing, so the cursor is refreshed
        // from its present place, or from the press when that is unknown.
        canvas.cursorTracking().checkAndUpdateCursor(
            0, canvas.graphicViewHost().mouseLocationOutsideOfEventStream().value_or(anchor_));
    }

    Point anchor_;
    double s_;
    double h_;
    Rect lastRect_ = kZeroRect;
};

// The zoom follows the pointer's height from the press, about the visible area's centre.
class InteractiveZoomSession final : public CanvasToolDragSession {
public:
    InteractiveZoomSession(CanvasContext &context, const CanvasEvent &mouseDown)
        : CanvasToolDragSession(context, mouseDown, false), startPercent_(context.document()->zoomPercent()),
          center_(context.visibleDocumentRect().center()), pressY_(mouseDown.locationInWindow.y)
    {
        const CanvasWindowControl *window = context.windowControl();
        // Registered at the press, so even a press without a drag records the step if the document
        // has something to undo.
        registerZoomUndo(*context.document(), startPercent_, window ? window->currentScreenCenter() : center_);
        // Window y runs down here: the room above the press is its distance from the scroll
        // area's top edge, the room below its distance from the bottom edge. The scroll area is
        // the viewport's parent.
        QWidget *viewport = context.eventWidget();
        QWidget *area = viewport && viewport->parentWidget() ? viewport->parentWidget() : viewport;
        // Without a widget both rooms stay 0, and the drag then keeps the start percent.
        if (!area)
            return;
        // Mapped to window coordinates to match pressY_. With the area's top at 80, a height of
        // 600 and a press at 230, the rooms are 150 above and 450 below, so rising multiplies by
        // up to 3 and falling divides by up to 6.
        const QPoint areaTop = area->mapTo(area->window(), QPoint(0, 0));
        roomAbove_ = pressY_ - areaTop.y();
        roomBelow_ = areaTop.y() + area->height() - pressY_;
    }

private:
    void step(const CanvasEvent &event) override
    {
        // Window y grows downward, so the difference is positive when the pointer has risen: a
        // press at 400 and a pointer at 340 give 60.
        const double risen = pressY_ - event.locationInWindow.y;
        document().setZoomPercent(interactiveZoomPercent(startPercent_, risen, roomAbove_, roomBelow_), center_.x, center_.y,
                                  false);
    }
    // Nothing is left to do, since the last step has already set the zoom.
    void ended(const CanvasEvent &up) override { (void)up; }

    double startPercent_;
    Point center_;
    double pressY_;
    double roomAbove_ = 0;
    double roomBelow_ = 0;
};

} // namespace

void rubberbandZoomWithEvent(CanvasContext &context, const CanvasEvent &mouseDown)
{
    if (context.document() && context.controller())
        CanvasToolDragSession::begin(std::make_shared<ZoomBandSession>(context, mouseDown));
}

void interactiveZoomWithEvent(CanvasContext &context, const CanvasEvent &mouseDown)
{
    // A running session is ruled out before construction, because the constructor itself registers
    // the undo step and a session refused later would leave that step behind.
    if (context.document() && context.controller() && !context.sessions().toolSession())
        CanvasToolDragSession::begin(std::make_shared<InteractiveZoomSession>(context, mouseDown));
}

CanvasZoomStart startTouchBarZoom(CanvasContext &context)
{
    CanvasZoomStart start{context.visibleDocumentRect().center(), 100};
    CLVDocument *document = context.document();
    if (!document)
        return start;
    start.zoomPercent = document->zoomPercent();
    // Uses the same centre and percent the caller receives, so undoing returns to exactly the
    // reported start.
    registerZoomUndo(*document, start.zoomPercent, start.center);
    return start;
}

} // namespace velloran
