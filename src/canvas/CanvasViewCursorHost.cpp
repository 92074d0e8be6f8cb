/*
 * Cursor tracking reads and changes the canvas through these calls, and the view keeps all the
 * state behind them. Geometry questions go to the view's CanvasGeometry, the tape tool's pause is
 * a bit in the view's flags word, and snap objects come from the view's snaps. Knob size and tool
 * choice need the window controller, which may be absent, so those two have an answer for that
 * case.
 */
#include "canvas/CanvasViewCursorHost.h"

#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasToolPalette.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/snapping/CanvasSnaps.h"

namespace velloran {

CLVDocument *CanvasViewCursorHost::cursorDocument() const
{
    return view_.graphicDocument();
}

Rect CanvasViewCursorHost::canvasRect() const
{
    return view_.canvasGeometry().canvasRect();
}

Rect CanvasViewCursorHost::visibleRect() const
{
    return view_.canvasGeometry().visibleRect();
}

double CanvasViewCursorHost::zoomFactor() const
{
    return view_.canvasGeometry().zoomFactor();
}

Point CanvasViewCursorHost::documentPointFromViewport(Point device) const
{
    return view_.canvasGeometry().deviceToDocument(device);
}

void CanvasViewCursorHost::setMarksNeedDisplayInRect(const Rect &rect)
{
    view_.setMarksNeedDisplayInRect(rect);
}

std::optional<Point> CanvasViewCursorHost::mouseLocation() const
{
    // Empty when the view has no location to give, so callers must test it before use.
    return view_.mouseLocationOutsideOfEventStream();
}

QAbstractScrollArea &CanvasViewCursorHost::trackedArea()
{
    return view_;
}

bool CanvasViewCursorHost::tapeCursorActive() const
{
    return view_.tapeCursorActive();
}

void CanvasViewCursorHost::setTapeCursorActive(bool active)
{
    view_.setTapeCursorActive(active);
}

bool CanvasViewCursorHost::tapeToolPaused() const
{
    return view_.docViewFlag(kTapeToolPausedBit);
}

void CanvasViewCursorHost::setTapeToolPaused(bool paused)
{
    view_.setDocViewFlag(kTapeToolPausedBit, paused);
}

// With make false this only looks, and gives null for a snap object not made yet; with make true
// it asks for the object to be made if needed. Any value other than the two guides is taken as the
// vertex, so a new WatchSnap value needs its own branch here.
CLVSnap *CanvasViewCursorHost::watchSnap(WatchSnap which, bool make)
{
    const SnapObjectKind kind = which == WatchSnap::HorizontalGuide ? SnapObjectKind::HorizontalGuide
                                : which == WatchSnap::VerticalGuide ? SnapObjectKind::VerticalGuide
                                                                    : SnapObjectKind::Vertex;
    return make ? view_.snaps().snapObject(kind) : view_.snaps().existingSnapObject(kind);
}

const CanvasCursorHost::GraphicList &CanvasViewCursorHost::onScreenVisibleGraphics()
{
    // A reference to the list held by the on-screen lists, not a copy; take a copy to keep it
    // while the canvas changes.
    return view_.onScreen().visibleGraphics();
}

double CanvasViewCursorHost::halfHandleWidth() const
{
    const CLVDocumentController *controller = view_.graphicController();
    // Without a controller to size the knobs, half a knob counts as 4.
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

void CanvasViewCursorHost::resetToolChoice(bool tape)
{
    CLVDocumentController *controller = view_.graphicController();
    // No controller, no palette or a palette without the action tool role all end in a null
    // pointer, and the request is then dropped. Otherwise true chooses the tape tool and false the
    // arrow.
    if (auto *tools = controller ? dynamic_cast<CanvasActionToolRole *>(controller->toolPalette()) : nullptr)
        tools->resetToolSelectionWithTool(tape ? kTapeActionTool : kArrowActionTool);
}

} // namespace velloran
