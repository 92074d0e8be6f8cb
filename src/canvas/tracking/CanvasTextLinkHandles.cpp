#include "canvas/tracking/CanvasTextLinkHandles.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/tracking/CanvasTextLinkTracking.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"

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
bool pullTextLinkFromHandle(CanvasContext &context, CLVTextArea &area, Index knob, const CanvasEvent &mouseDown)
{
    CLVDocument *document = context.document();
    if (!document)
        return false;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.closeEventGroup();
    undo.beginUndoGrouping();
    const bool begun = outLinkTextTrackKnob(context, area, knob, mouseDown,
                                            [document](bool) { documentContextOf(document)->undoManager().endUndoGrouping(); });
    if (!begun)
        undo.endUndoGrouping();
    return begun;
}

std::shared_ptr<CLVGraphic> heldLink(CLVGraphic *link)
{
    return link ? link->shared_from_this() : nullptr;
}

bool selectLinkUnderPress(CanvasContext &context, const std::shared_ptr<CLVGraphic> &link, Point point)
{
    if (!link || !link->graphicIsUnderPoint(point))
        return false;
    context.selection().endEditing();
    context.selection().clearSelection();
    context.selection().selectGraphic(link);
    return true;
}

} // namespace

bool checkLinkHandlesWithEvent(CanvasContext &context, CLVTextArea &area, const CanvasEvent &mouseDown)
{
    const Point point = context.documentPointFromWindow(mouseDown.locationInWindow);
    if (pressHitsLinkKnob(area, kLinkHandlesInKnob, point) && !area.preLinkTextConnector())
        return pullTextLinkFromHandle(context, area, kLinkHandlesInKnob, mouseDown);
    if (pressHitsLinkKnob(area, kLinkHandlesOutKnob, point) && !area.postLinkTextConnector())
        return pullTextLinkFromHandle(context, area, kLinkHandlesOutKnob, mouseDown);
    // Held: ending the editing may remove an area left empty, and its links with it.
    const std::shared_ptr<CLVGraphic> outgoing = heldLink(area.postLinkTextConnector());
    const std::shared_ptr<CLVGraphic> incoming = heldLink(area.preLinkTextConnector());
    const bool outgoingSelected = selectLinkUnderPress(context, outgoing, point);
    const bool incomingSelected = selectLinkUnderPress(context, incoming, point);
    return outgoingSelected || incomingSelected;
}

} // namespace velloran
