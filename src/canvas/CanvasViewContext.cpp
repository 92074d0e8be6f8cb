/*
 * Answers what tools, gestures and the selection ask of a canvas by forwarding to the view, its
 * collaborators or its window's controller. The controller and the document are looked up on each
 * call and may be null; methods that need more than the pointer test it and fall back to a neutral
 * answer, the others pass the null on. The free functions go the other way, from a view or a plain
 * QObject to its context.
 */
#include "canvas/CanvasViewContext.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/CanvasViewDragHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/EventTracking.h"

namespace velloran {

CLVDocument *CanvasViewContext::document() const
{
    return view_.graphicDocument();
}

CLVDocumentController *CanvasViewContext::controller() const
{
    return view_.graphicController();
}

// Null while the view has no document, so callers test the result before they register an undo.
UndoManager *CanvasViewContext::undoManager() const
{
    CLVDocument *drawing = document();
    return drawing ? &documentContextOf(drawing)->undoManager() : nullptr;
}

const CanvasServices &CanvasViewContext::services() const
{
    return view_.services();
}

Point CanvasViewContext::documentPointFromWindow(Point windowPoint) const
{
    return view_.convertPointFromWindow(windowPoint);
}

// The scroll comes first and the conversion last. A scroll moves the document under the pointer,
// so a point converted before it would name the place the pointer has just left. This also means
// that asking for the point can move the view, so ask once for each event.
Point CanvasViewContext::trackedPointFromEvent(const CanvasEvent &event)
{
    // A release never scrolls; every other event scrolls as a drag would near the edges.
    CanvasWindowControl *window = windowControl();
    if (window && event.type != CanvasEventType::LeftMouseUp) {
        // The position code is worked out in window coordinates, which a scroll leaves unchanged;
        // 0 means that no scroll is wanted.
        const int code = view_.mousePositionOnWindow(event.locationInWindow);
        if (code != 0)
            window->scrollDragForWindowPosition(code, CLVDocumentView::kAutoscrollMoveFraction);
    }
    return view_.convertPointFromWindow(event.locationInWindow);
}

double CanvasViewContext::zoomPercent() const
{
    return view_.zoomPercent();
}

double CanvasViewContext::documentPointsPerScreenPoint() const
{
    // The zoom is a percentage: at 200 a screen point covers 0.5 document points, at 50 it covers
    // 2. A zoom of zero or less gives 1, which avoids dividing by zero.
    const double zoom = view_.zoomPercent();
    return zoom > 0 ? 100 / zoom : 1;
}

Rect CanvasViewContext::visibleDocumentRect() const
{
    return view_.documentVisibleRect();
}

CanvasSelection &CanvasViewContext::selection()
{
    return view_.selection();
}

const CanvasSelection &CanvasViewContext::selection() const
{
    return view_.selection();
}

std::span<const std::shared_ptr<CLVGraphic>> CanvasViewContext::selectedGraphics() const
{
    return view_.selection().selectedGraphics();
}

// Returned by reference, so a caller that changes the selection while going through the list
// copies it first.
const CanvasContext::GraphicList &CanvasViewContext::orderedSelectedGraphics() const
{
    return view_.selection().orderedSelectedGraphics();
}

void CanvasViewContext::selectGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    view_.selection().selectGraphic(graphic);
}

void CanvasViewContext::selectGraphics(const GraphicList &graphics)
{
    view_.selection().selectGraphics(graphics);
}

void CanvasViewContext::deselectGraphics(const GraphicList &graphics)
{
    view_.selection().deselectGraphics(graphics);
}

void CanvasViewContext::clearSelection()
{
    view_.selection().clearSelection();
}

void CanvasViewContext::endEditing()
{
    view_.selection().endEditing();
}

std::shared_ptr<CLVGraphic> CanvasViewContext::focusGraphic() const
{
    return view_.focusGraphic();
}

void CanvasViewContext::setNeedsDisplayInRect(const Rect &rect)
{
    view_.setNeedsDisplayInRect(rect);
}

void CanvasViewContext::setNeedsDisplay()
{
    view_.setNeedsDisplay();
}

void CanvasViewContext::invalidateGraphic(CLVGraphic &graphic)
{
    view_.invalidateGraphic(graphic);
}

void CanvasViewContext::graphicTranslating(const CLVGraphic *graphic, Point vector)
{
    view_.graphicTranslating(graphic, vector);
}

void CanvasViewContext::graphicDragStarting(const CLVGraphic &graphic)
{
    view_.graphicDragStarting(graphic);
}

void CanvasViewContext::dragTranslationsEnded(const GraphicList &graphics)
{
    view_.dragTranslationsEnded(graphics);
}

void CanvasViewContext::setDocumentCursor(CursorKind kind)
{
    view_.setDocumentCursor(kind);
}

void CanvasViewContext::followPointWithCursor(Point point)
{
    view_.cursorTracking().followPoint(point);
}

CanvasCursorTracking &CanvasViewContext::cursorTracking()
{
    return view_.cursorTracking();
}

double CanvasViewContext::halfKnobWidth() const
{
    // Without a controller the knobs have no width, so code that adds this to a rectangle leaves
    // it as it is.
    const CLVDocumentController *windowController = controller();
    return windowController ? windowController->graphicHalfHandleWidth() : 0;
}

Point CanvasViewContext::snappedPoint(Point point, CLVGraphic &graphic)
{
    return view_.pointSnap(point, graphic);
}

// These are the drawing's own overlays, not a copy. Reaching them requests no redraw, so a gesture
// that changes them also has to mark the area for display.
CanvasOverlays &CanvasViewContext::overlays()
{
    return view_.drawing().overlays();
}

// Qt delivers the mouse events of a scroll area to its viewport, so code that watches or receives
// them needs this widget; canvasWidget() gives the view around it.
QWidget *CanvasViewContext::eventWidget() const
{
    return view_.viewport();
}

// The controller itself fills this role and that of windowControl(), so both are null together
// when the view has no controller.
SyncHoldOffRole *CanvasViewContext::syncHoldOff() const
{
    return controller();
}

CanvasWindowControl *CanvasViewContext::windowControl() const
{
    return controller();
}

const CanvasGeometry &CanvasViewContext::geometry() const
{
    return view_.canvasGeometry();
}

bool CanvasViewContext::docViewFlag(DocViewFlagBit bit) const
{
    return view_.docViewFlag(bit);
}

void CanvasViewContext::setDocViewFlag(DocViewFlagBit bit, bool on)
{
    view_.setDocViewFlag(bit, on);
}

CanvasContext::GraphicList CanvasViewContext::graphicsUnderPoint(Point point)
{
    return view_.graphicsUnderPoint(point);
}

CanvasRepeatHost *CanvasViewContext::repeatHost() const
{
    return view_.repeatHost();
}

// The address serves as an identity. The view has several base classes, and a void pointer made
// from one of them can differ from this one, so compare only with a pointer converted from
// CLVDocumentView.
const void *CanvasViewContext::notificationSender() const
{
    return &view_;
}

CLVDocument *CanvasViewContext::selectionDocument() const
{
    return view_.graphicDocument();
}

const CanvasSelectionOwner::GraphicList &CanvasViewContext::selectableGraphics()
{
    return view_.onScreen().selectableGraphics();
}

// Only the attributes' hold-off stops the details drawer from following, whereas
// selectionAnnouncementHeldOff() gives way to any hold-off. A hold-off of another kind therefore
// silences the announcement but not this sync.
void CanvasViewContext::selectionFollowedByPanels()
{
    CLVDocumentController *windowController = controller();
    if (!windowController || windowController->attributesHoldOffSync())
        return;
    windowController->syncGDetailsDrawer();
}

bool CanvasViewContext::selectionAnnouncementHeldOff() const
{
    const CLVDocumentController *windowController = controller();
    return windowController && windowController->anyHoldOffSync();
}

const CLVGraphicClass *CanvasViewContext::chosenToolGraphicClass() const
{
    // Either the controller or its palette can be missing; both cases read as no tool chosen.
    const CLVDocumentController *windowController = controller();
    const CanvasToolPalette *palette = windowController ? windowController->toolPalette() : nullptr;
    return palette ? palette->currentGraphicClass() : nullptr;
}

void CanvasViewContext::clearToolChoice()
{
    // The controller is only read, so const is enough for it; the palette it hands out is still
    // open to change.
    const CLVDocumentController *windowController = controller();
    if (CanvasToolPalette *palette = windowController ? windowController->toolPalette() : nullptr)
        palette->clearAllToolSelections();
}

// The selection's interface and graphicViewHost() ask for the same thing under two names; both
// must keep giving the same view.
GraphicViewHost &CanvasViewContext::selectionGraphicView()
{
    return view_;
}

CanvasContext &canvasContextOf(CLVDocumentView &view)
{
    return view.canvasContext();
}

GraphicViewHost &CanvasViewContext::graphicViewHost()
{
    return view_;
}

const CanvasContext &canvasContextOf(const CLVDocumentView &view)
{
    return view.canvasContext();
}

// The cast gives null both for a null object and for one that is no canvas view, so callers can
// pass any QObject. A viewport is not the view, so pass the widget from canvasWidget(), not the
// one from eventWidget().
CanvasContext *canvasContextOfWidget(QObject *object)
{
    auto *view = dynamic_cast<CLVDocumentView *>(object);
    return view ? &view->canvasContext() : nullptr;
}

// --- snapping ---

CanvasSnaps &CanvasViewContext::snaps()
{
    return view_.snaps();
}

// --- the menu state and the window's menus and commands on the canvas ---
CanvasMenuState &CanvasViewContext::menuState()
{
    return view_.menuState();
}

const CanvasMenuState &CanvasViewContext::menuState() const
{
    return view_.menuState();
}

// A const method can give out a changeable widget because the context only refers to the view, and
// its own constness does not extend to it.
QWidget *CanvasViewContext::canvasWidget() const
{
    return &view_;
}

// --- the gestures and the hit tests ---

CanvasSessionHost &CanvasViewContext::sessions()
{
    return view_.gestures();
}

CanvasOnScreenLists &CanvasViewContext::onScreen()
{
    return view_.onScreen();
}

// Nothing here closes the batch by itself, so a caller pairs this with endOnScreenBatch() on every
// way out, early returns included.
void CanvasViewContext::beginOnScreenBatch()
{
    view_.onScreen().beginBatch();
}

void CanvasViewContext::endOnScreenBatch()
{
    view_.onScreen().endBatch();
}

std::vector<EditTextMenuItem> CanvasViewContext::tabMarkerMenuItems(Point point)
{
    return view_.textEditing().tabMarkerMenuItems(point);
}

// --- the clipboard's state ---

CanvasClipboardState &CanvasViewContext::clipboardState()
{
    return view_.clipboardState();
}

// --- in-place text editing and the view cursor ---

CanvasTextEditing &CanvasViewContext::textEditing()
{
    return view_.textEditing();
}

CanvasViewCursor &CanvasViewContext::viewCursor()
{
    return view_.viewCursor();
}

// Each call makes a new host. A caller that needs the same one throughout a drag keeps the
// pointer, since asking again gives a different object.
std::shared_ptr<CanvasDragHost> CanvasViewContext::dragHost()
{
    return std::make_shared<CanvasViewDragHost>(view_);
}

CanvasViewDrawing &CanvasViewContext::drawing()
{
    return view_.drawing();
}

void CanvasViewContext::setMarksNeedDisplayInRect(const Rect &rect)
{
    view_.setMarksNeedDisplayInRect(rect);
}

void CanvasViewContext::setScrollOrigin(Point origin)
{
    view_.setScrollOrigin(origin);
}

bool CanvasViewContext::pasteMimeData(const QMimeData &data, std::int64_t changeCount, PastePlacement placement)
{
    // Only AsCopied pastes in place; a placement added to the enum later would go to the canvas
    // paste until it gets a case here.
    return placement == PastePlacement::AsCopied ? pasteMimeDataInPlace(view_, data, changeCount)
                                                 : pasteMimeDataOnCanvas(view_, data, changeCount);
}

void CanvasViewContext::setLastFocusClick(Point point)
{
    // The point is stored before the flag that vouches for it, so the flag never covers an older
    // point. Both are needed: with the flag off, CanvasViewCommandServices::lastFocusClick() gives
    // none whatever the point is.
    view_.setLastFocusClickPoint(point);
    view_.setLastFocusClickValid(true);
}

} // namespace velloran
