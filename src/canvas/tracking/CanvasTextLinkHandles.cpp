#include "canvas/tracking/CanvasTextLinkHandles.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/tracking/CanvasTextLinkTracking.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"

#include <QPointer>

namespace velloran {

namespace {

constexpr Index kLinkHandlesInKnob = 13;
constexpr Index kLinkHandlesOutKnob = 14;

bool pressHitsLinkKnob(CLVTextArea &area, Index knob, Point point)
{
    return rectContainsPoint(area.handleHitRectAtPoint(area.rotatedPointForKnob(knob)), point);
}

// The pull is one step of its own: the group opened at the press closes when the drag ends, so
// that the events of the drag close no automatic group in the middle of it.
bool pullTextLinkFromHandle(CLVDocumentView &view, CLVTextArea &area, Index knob, const CanvasEvent &mouseDown)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document)
        return false;
    UndoManager &undo = document->undoManager();
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    const bool begun = outLinkTextTrackKnob(view, area, knob, mouseDown,
                                            [document](bool) { document->undoManager().endUndoGrouping(); });
    if (!begun)
        undo.endUndoGrouping();
    return begun;
}

std::shared_ptr<CLVGraphic> heldLink(CLVGraphic *link)
{
    return link ? link->shared_from_this() : nullptr;
}

bool selectLinkUnderPress(CLVDocumentView &view, const std::shared_ptr<CLVGraphic> &link, Point point)
{
    if (!link || !link->graphicIsUnderPoint(point))
        return false;
    canvasContextOf(view).selection().endEditing();
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).selection().selectGraphic(link);
    return true;
}

} // namespace

bool checkLinkHandlesWithEvent(CLVDocumentView &view, CLVTextArea &area, const CanvasEvent &mouseDown)
{
    const Point point = canvasContextOf(view).documentPointFromWindow(mouseDown.locationInWindow);
    if (pressHitsLinkKnob(area, kLinkHandlesInKnob, point) && !area.preLinkTextConnector())
        return pullTextLinkFromHandle(view, area, kLinkHandlesInKnob, mouseDown);
    if (pressHitsLinkKnob(area, kLinkHandlesOutKnob, point) && !area.postLinkTextConnector())
        return pullTextLinkFromHandle(view, area, kLinkHandlesOutKnob, mouseDown);
    // Held: ending the editing may remove an area left empty, and its links with it.
    const std::shared_ptr<CLVGraphic> outgoing = heldLink(area.postLinkTextConnector());
    const std::shared_ptr<CLVGraphic> incoming = heldLink(area.preLinkTextConnector());
    const bool outgoingSelected = selectLinkUnderPress(view, outgoing, point);
    const bool incomingSelected = selectLinkUnderPress(view, incoming, point);
    return outgoingSelected || incomingSelected;
}

} // namespace velloran
