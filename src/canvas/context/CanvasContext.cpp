/*
 * Answers tools and commands by forwarding to the canvas view, keeping no copies of the selection,
 * zoom or drawing, so each call sees the view's present state. A few methods do more than forward:
 * they translate an event, derive a scale from the zoom, or supply a fallback when there is no
 * drawing or controller. Points and rectangles pass through in the coordinates the view uses.
 */
#include "canvas/context/CanvasContext.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "platform/EventTracking.h"

namespace velloran {

CLVDocument *CanvasContext::document() const
{
    return view_.graphicDocument();
}

CLVDocumentController *CanvasContext::controller() const
{
    return view_.graphicController();
}

UndoManager *CanvasContext::undoManager() const
{
    CLVDocument *drawing = document();
    // The drawing owns the undo manager, so the pointer is good only as long as the drawing is.
    return drawing ? &drawing->undoManager() : nullptr;
}

Point CanvasContext::documentPointFromWindow(Point windowPoint) const
{
    return view_.convertPointFromWindow(windowPoint);
}

Point CanvasContext::trackedPointFromEvent(const CanvasEvent &event)
{
    TrackedMouseEvent tracked;
    // Just two types come out of this: a left release stays a release, and every other event, a
    // press included, is handed on as a drag. That matters because the view's edge check may
    // scroll for a drag but not for a release.
    tracked.type = event.type == CanvasEventType::LeftMouseUp ? TrackedMouseEventType::LeftMouseUp
                                                              : TrackedMouseEventType::LeftMouseDragged;
    tracked.locationInWindow = event.locationInWindow;
    tracked.modifierFlags = event.modifierFlags;
    return view_.checkEdgesAndGetPointFromEvent(tracked);
}

double CanvasContext::zoomPercent() const
{
    return view_.zoomPercent();
}

double CanvasContext::documentPointsPerScreenPoint() const
{
    const double zoom = view_.zoomPercent();
    // At 200 percent one screen point covers 0.5 document points, at 50 percent it covers 2. A
    // zoom of zero or less gives 1, which avoids dividing by zero.
    return zoom > 0 ? 100 / zoom : 1;
}

Rect CanvasContext::visibleDocumentRect() const
{
    return view_.documentVisibleRect();
}

std::span<const std::shared_ptr<CLVGraphic>> CanvasContext::selectedGraphics() const
{
    return view_.selectedGraphics();
}

const CanvasContext::GraphicList &CanvasContext::orderedSelectedGraphics() const
{
    return view_.orderedSelectedGraphics();
}

void CanvasContext::selectGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    view_.selectGraphic(graphic);
}

void CanvasContext::selectGraphics(const GraphicList &graphics)
{
    view_.selectGraphics(graphics);
}

void CanvasContext::deselectGraphics(const GraphicList &graphics)
{
    view_.deselectGraphics(graphics);
}

void CanvasContext::clearSelection()
{
    view_.clearSelection();
}

void CanvasContext::setNeedsDisplayInRect(const Rect &rect)
{
    view_.setNeedsDisplayInRect(rect);
}

void CanvasContext::setNeedsDisplay()
{
    view_.setNeedsDisplay();
}

void CanvasContext::invalidateGraphic(CLVGraphic &graphic)
{
    view_.invalidateGraphic(graphic);
}

void CanvasContext::setDocumentCursor(CursorKind kind)
{
    view_.setDocumentCursor(kind);
}

void CanvasContext::followPointWithCursor(Point point)
{
    // The tape gets its point only while it is shown; the cursor is updated either way, after the
    // tape.
    if (view_.showCursorTape())
        view_.loadCursorTapePoint(point);
    view_.checkAndUpdateCursor(0, point);
}

double CanvasContext::halfKnobWidth() const
{
    const CLVDocumentController *windowController = controller();
    // Without a controller the width is 0, so callers must accept a knob of no size.
    return windowController ? windowController->graphicHalfHandleWidth() : 0;
}

Point CanvasContext::snappedPoint(Point point, CLVGraphic &graphic)
{
    return view_.pointSnap(point, graphic);
}

CanvasOverlays &CanvasContext::overlays()
{
    return view_.canvasOverlays();
}

QWidget *CanvasContext::eventWidget() const
{
    return view_.viewport();
}

CanvasContext &canvasContextOf(CLVDocumentView &view)
{
    return view.canvasContext();
}

} // namespace velloran
