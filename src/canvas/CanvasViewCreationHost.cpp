/*
 * Graphics being created, and the freehand tools, reach the canvas through these calls. Mouse
 * events are rewritten as canvas events and tracked by the view's context, while geometry,
 * snapping and cursors go to the view or its parts. Pencil and brush settings come from the
 * drawing's tablet, and the tool hold from the window's palette, each looked up anew on every
 * call. Nothing is cached here, so a changed drawing or palette counts from the next call.
 */
#include "canvas/CanvasViewCreationHost.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/creation/CanvasToolHoldRole.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVTablet.h"
#include "platform/EventTracking.h"

namespace velloran {

CLVDocument *CanvasViewCreationHost::graphicDocument() const
{
    return view_.graphicDocument();
}

Point CanvasViewCreationHost::convertPointFromWindow(Point windowPoint) const
{
    return view_.convertPointFromWindow(windowPoint);
}

Point CanvasViewCreationHost::checkEdgesAndGetPointFromEvent(const CreationEvent &event)
{
    // A release never scrolls; every other event scrolls as a drag would.
    CanvasEvent tracked;
    // A LeftMouseDown, for example, is passed on as LeftMouseDragged, and only LeftMouseUp keeps
    // its type.
    tracked.type = event.type == CreationEventType::LeftMouseUp ? CanvasEventType::LeftMouseUp
                                                                 : CanvasEventType::LeftMouseDragged;
    // Only the type, the place and the modifiers are carried over; the other fields of the canvas
    // event keep their defaults.
    tracked.locationInWindow = event.locationInWindow;
    tracked.modifierFlags = event.modifierFlags;
    return view_.canvasContext().trackedPointFromEvent(tracked);
}

Point CanvasViewCreationHost::pointSnap(Point point, CLVGraphic &graphic)
{
    // The cast makes the call through the GraphicViewHost interface, whatever the view's own class
    // declares under that name.
    return static_cast<GraphicViewHost &>(view_).pointSnap(point, graphic);
}

Rect CanvasViewCreationHost::viewBounds() const
{
    return view_.canvasGeometry().canvasRect();
}

Point CanvasViewCreationHost::convertWindowPointToScreen(Point windowPoint) const
{
    // The point is relative to the top-level window, so the window maps it and not the view. With
    // the window's origin at (100, 50) on the screen, (20, 30) becomes (120, 80). QPointF keeps
    // fractions.
    const QPointF onScreen = view_.window()->mapToGlobal(QPointF(windowPoint.x, windowPoint.y));
    return {onScreen.x(), onScreen.y()};
}

std::optional<Rect> CanvasViewCreationHost::enclosingScrollViewFrameOnScreen() const
{
    const QPoint origin = view_.mapToGlobal(QPoint(0, 0));
    // This is the whole scroll area, scroll bars included, and not just its viewport. A view of
    // 800 by 600 whose corner is at (100, 50) on the screen gives {{100, 50}, {800, 600}}. The
    // optional is always filled here.
    return Rect{{double(origin.x()), double(origin.y())}, {double(view_.width()), double(view_.height())}};
}

bool CanvasViewCreationHost::showCursorTape() const
{
    return view_.showCursorTape();
}

void CanvasViewCreationHost::loadCursorTapePoint(Point point)
{
    view_.loadCursorTapePoint(point);
}

void CanvasViewCreationHost::checkAndUpdateCursor(Point point)
{
    view_.checkAndUpdateCursor(0, point);
}

void CanvasViewCreationHost::clearSnaps()
{
    view_.clearSnaps();
}

void CanvasViewCreationHost::checkAndUpdateCursors(Point point, const Rect &bounds)
{
    view_.cursorTracking().checkAndUpdateCursors(point, bounds);
}

double CanvasViewCreationHost::zoomPercent() const
{
    return view_.canvasGeometry().zoomPercent();
}

// --- the freehand tools -----------------------------------------------------------------------------

namespace {

// Half a knob's width where the view has no controller to size its knobs.
constexpr double kDetachedHalfHandleWidth = 3;

// Null in three cases: the context has no window control, the window has no palette, or the
// palette does not implement the hold role. A dynamic_cast of a null pointer gives null, so the
// palette needs no test of its own.
CanvasToolHoldRole *toolHoldOf(const CanvasContext &context)
{
    const CanvasWindowControl *window = context.windowControl();
    return window ? dynamic_cast<CanvasToolHoldRole *>(window->toolPalette()) : nullptr;
}

} // namespace

const CLVTablet &CanvasViewCreationHost::fitTablet() const
{
    // Built on first use and shared by all hosts. Being static, it can be returned by reference; a
    // local one would be gone when the caller read it.
    static const CLVTablet factory;
    const CLVDocument *document = view_.graphicDocument();
    return document ? document->clvTablet() : factory;
}

double CanvasViewCreationHost::pencilFit() const
{
    return fitTablet().pencilFit();
}

bool CanvasViewCreationHost::pencilDynamic() const
{
    return fitTablet().pencilDynamic();
}

double CanvasViewCreationHost::brushFit() const
{
    return fitTablet().brushFit();
}

bool CanvasViewCreationHost::brushDynamic() const
{
    return fitTablet().brushDynamic();
}

bool CanvasViewCreationHost::holdButtonOnUse() const
{
    const CanvasToolHoldRole *hold = toolHoldOf(view_.canvasContext());
    // False means either that the palette does not hold its tool or that no palette could be
    // asked.
    return hold && hold->holdButtonOnUse();
}

void CanvasViewCreationHost::setHoldButtonOnUse(bool hold)
{
    if (CanvasToolHoldRole *palette = toolHoldOf(view_.canvasContext()))
        palette->setHoldButtonOnUse(hold);
}

void CanvasViewCreationHost::externalDoubleClick()
{
    if (CanvasToolHoldRole *palette = toolHoldOf(view_.canvasContext()))
        palette->externalDoubleClick();
}

std::uint64_t CanvasViewCreationHost::currentModifierFlags() const
{
    return view_.currentEvent().modifierFlags;
}

double CanvasViewCreationHost::graphicHalfHandleWidth() const
{
    const CanvasContext &context = view_.canvasContext();
    // The controller is tested first because canvasHalfHandleWidth sizes the knob from the
    // context; without a controller the answer is 3.
    return context.controller() ? canvasHalfHandleWidth(context) : kDetachedHalfHandleWidth;
}

} // namespace velloran
