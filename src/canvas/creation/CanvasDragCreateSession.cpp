/*
 * Turns a press, its drags and the release into steps of the graphic's own drag creation. The
 * press must come first, because it obtains the state that each later step hands back to the
 * graphic with a snapped point. The release takes one last step before the graphic gives the
 * verdict. The tape and cursor crosses follow each step, since they read the bounds or path it has
 * just changed. The placement session runs the same flow and replaces only the repaint area and
 * the crosses.
 */
#include "canvas/creation/CanvasDragCreateSession.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/PathRole.h"
#include "model/roles/TapeRole.h"

namespace velloran {

namespace {

// Repainted around the graphic so that antialiased edges and the outline are covered.
constexpr double kCreateRepaintOutset = 2;
// The read-outs of a graphic being made: its size, or the length and angle of its segment.
constexpr std::int64_t kTapeCreateSize = 99325;

// The tape's read-out while the graphic is dragged out: a box kind shows its size, a line kind
// the vector of the segment being drawn, any other the plain point.
void loadCreationTapePoint(GraphicViewHost &host, CLVGraphic &made, Point point)
{
    // The size read-out is tried first, so a kind that asks for both shows its size. The segment
    // needs two path elements; with fewer, the plain point is shown.
    TapeMarkInfo mark;
    const TapeRole *tape = made.role<TapeRole>();
    if (tape && tape->useBoundsWidthAndHeightForTapeCreate()) {
        const Rect bounds = made.hiddenBounds();
        mark.width = bounds.width();
        mark.height = bounds.height();
        host.loadCursorTapePoint(point, kTapeCreateSize, mark);
        return;
    }
    const PathRole *path = made.role<PathRole>();
    if (tape && tape->useLengthAndAngleForTapeCreate() && path && path->path().elementCount() >= 2) {
        const BezierPath &drawn = path->path();
        // The last point of an element is where it ends, also for a curve, whose earlier points
        // are controls. A segment from (10, 20) to (40, 60) reads as 30 by 40, and one drawn
        // leftwards gets a negative width.
        const Point start = drawn.elementPoints(drawn.elementCount() - 2).back();
        const Point end = drawn.elementPoints(drawn.elementCount() - 1).back();
        mark.width = end.x - start.x;
        mark.height = end.y - start.y;
        host.loadCursorTapePoint(point, kTapeFoundStraightSegment, mark);
        return;
    }
    host.loadCursorTapePoint(point);
}

} // namespace

void CanvasDragCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    CLVGraphic &made = graphic();
    const Point press = canvas.documentPointFromWindow(event.locationInWindow);
    state_ = made.beginDragCreation(canvas.document(), &canvas.graphicViewHost(), press, canvas.visibleDocumentRect(),
                                    [&canvas, &made](Point point) { return canvas.snappedPoint(point, made); });
}

void CanvasDragCreateSession::dragTo(const CanvasEvent &event)
{
    if (isFinished())
        return;
    CanvasContext &canvas = context();
    CLVGraphic &made = graphic();
    const Point snapped = canvas.snappedPoint(canvas.trackedPointFromEvent(event), made);
    // The area is computed anew on each call: this one covers the graphic as it was, the one after
    // the step covers it as it has become. Without this one a shrinking graphic would leave
    // traces.
    canvas.setNeedsDisplayInRect(repaintRect());
    made.dragCreationTo(state_, snapped);
    GraphicViewHost &host = canvas.graphicViewHost();
    if (host.showCursorTape())
        loadCreationTapePoint(host, made, snapped);
    showCursorsAt(snapped);
    canvas.setNeedsDisplayInRect(repaintRect());
}

void CanvasDragCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished())
        return;
    // The release is a full step of its own, so the graphic ends at the release point even when no
    // drag came before it.
    dragTo(event);
    finishDrag();
}

void CanvasDragCreateSession::abandonSession()
{
    // There is no event to take a last point from; the graphic judges what the latest step left.
    if (!isFinished())
        finishDrag();
}

void CanvasDragCreateSession::finishDrag()
{
    const bool created = graphic().endDragCreation();
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kCreationCornerCursorSlot);
    if (const std::optional<Point> mouse = host.mouseLocationOutsideOfEventStream())
        host.checkAndUpdateCursor(kPointerCursorSlot, *mouse);
    // This comes last because the finish may release the session, and the cursor work above still
    // needs its context.
    finishSession(created);
}

Rect CanvasDragCreateSession::repaintRect()
{
    CLVGraphic &made = graphic();
    // Handles reach outside the visible bounds, so a kind that shows them while it is made needs
    // the larger area.
    const Rect area = made.drawHandlesDuringCreate() ? made.selectedBounds() : made.visibleBounds();
    return rectInset(context().graphicViewHost().centerScanRect(area), -kCreateRepaintOutset, -kCreateRepaintOutset);
}

void CanvasDragCreateSession::showCursorsAt(Point point)
{
    context().graphicViewHost().checkAndUpdateCursor(kCreationCornerCursorSlot, point);
}

Rect CanvasPlacementCreateSession::repaintRect()
{
    return context().graphicViewHost().centerScanRect(
        rectInset(graphic().selectedBounds(), -kCreateRepaintOutset, -kCreateRepaintOutset));
}

void CanvasPlacementCreateSession::showCursorsAt(Point point)
{
    (void)point;
    GraphicViewHost &host = context().graphicViewHost();
    const Rect bounds = graphic().hiddenBounds();
    // The pointer's slot is borrowed for the origin corner, which is why finishDrag puts it back
    // at the mouse. A frame at (10, 20) sized 30 by 40 gets its crosses at (10, 20) and (40, 60).
    host.checkAndUpdateCursor(kPointerCursorSlot, bounds.origin);
    host.checkAndUpdateCursor(kCreationCornerCursorSlot, {bounds.maxX(), bounds.maxY()});
}

} // namespace velloran
