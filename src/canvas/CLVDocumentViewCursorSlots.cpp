// The drawn cursor slots: which crosses show and where, and the repaints of the bands their lines
// cover. Drawing the lines belongs to the paint pass.

#include "canvas/CLVDocumentView.h"

#include "model/document/CLVDocument.h"

namespace velloran {

// Takes the mode over from the document and brings the pointer slot into line with it. When the
// mouse is unknown or outside the visible rectangle, the slot stays as it was.
void CLVDocumentView::loadCursorMode()
{
    if (!document_)
        return;
    cursorMode_ = document_->cursorMode();
    // Calls updateCursor directly, since clearCursor does nothing once the mode is 0.
    if (cursorMode_ == 0) {
        updateCursor(kPointerCursorSlot, false, kZeroPoint);
        return;
    }
    const std::optional<Point> mouse = mouseLocationOutsideOfEventStream();
    if (mouse && rectContainsPoint(geometry_.visibleRect(), *mouse))
        updateCursor(kPointerCursorSlot, true, *mouse);
}

void CLVDocumentView::updateCursor(int slot, bool show, Point point)
{
    if (slot < 0 || slot >= CanvasCursorSlots::kSlotCount)
        return;
    const Rect bounds = geometry_.canvasRect();
    // Marks two strips crossing at the point, each spanning the whole canvas: with half at 2 and
    // at.y at 50, the horizontal one runs from 48 to 52.
    const auto repaintBands = [&](Point at) {
        const double half = cursorBandHalfWidth(slot, geometry_.zoomFactor(), cursorLineSettings_);
        setNeedsDisplayInRect({{bounds.minX(), at.y - half}, {bounds.width(), 2 * half}});
        setNeedsDisplayInRect({{at.x - half, bounds.minY()}, {2 * half, bounds.height()}});
    };
    // The old bands must be marked before the slot is hidden or moved, while its old point can
    // still be read; otherwise the old lines could stay on screen.
    if (cursorSlots_.shown(slot))
        repaintBands(cursorSlots_.point(slot));
    if (!show) {
        cursorSlots_.hide(slot);
        return;
    }
    cursorSlots_.show(slot, point);
    repaintBands(point);
}

void CLVDocumentView::checkAndUpdateCursor(int slot, Point point)
{
    if (cursorMode_ != 0)
        updateCursor(slot, true, point);
}

void CLVDocumentView::clearCursor(int slot)
{
    if (cursorMode_ != 0)
        updateCursor(slot, false, kZeroPoint);
}

void CLVDocumentView::clearAllCursors()
{
    if (cursorMode_ == 0)
        return;
    for (int slot = 0; slot < CanvasCursorSlots::kSlotCount; ++slot)
        updateCursor(slot, false, kZeroPoint);
}

// Slot 0 takes the corner nearest the point and slot 1 the opposite one.
void CLVDocumentView::checkAndUpdateCursors(Point point, const Rect &rect)
{
    const std::array<Point, 2> corners = CanvasCursorSlots::nearestAndOppositeCorners(point, rect);
    checkAndUpdateCursor(0, corners[0]);
    checkAndUpdateCursor(1, corners[1]);
}

void CLVDocumentView::resetTrackingRect()
{
    if (cursorMode_ == 0 || !cursorSlots_.shown(kPointerCursorSlot))
        return;
    const std::optional<Point> mouse = mouseLocationOutsideOfEventStream();
    if (!mouse)
        return;
    // Worked out before the loop, which may move the pointer slot too. If that slot is at (10, 10)
    // and the mouse at (15, 12), every shown slot shifts by (5, 2), keeping their spacing.
    const Point offset = *mouse - cursorSlots_.point(kPointerCursorSlot);
    for (int slot = 0; slot < CanvasCursorSlots::kSlotCount; ++slot) {
        if (cursorSlots_.shown(slot))
            checkAndUpdateCursor(slot, cursorSlots_.point(slot) + offset);
    }
}

} // namespace velloran
