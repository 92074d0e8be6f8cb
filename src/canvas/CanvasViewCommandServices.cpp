/*
 * Passes each request of a command to the canvas view, to a collaborator of the view such as its
 * selection or model roles, or to a free function working on the view's context. Nothing is cached
 * here, so an answer reflects the view at the moment of the call. Several free functions share
 * their name with a method; the velloran:: qualifier selects them, because plain lookup inside a
 * method finds the member first.
 */
#include "canvas/CanvasViewCommandServices.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/snapping/SnapCommands.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/structure/CanvasGrouping.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/tracking/CanvasMovePrimitives.h"

namespace velloran {

void CanvasViewCommandServices::deselectAll()
{
    view_.selection().deselectAll();
}

void CanvasViewCommandServices::selectEveryGraphic(const GraphicList &graphics)
{
    view_.selection().selectEveryGraphic(graphics);
}

// The span owns no nodes. A caller that changes the node selection while walking them needs its
// own copy first.
std::span<const CLVNode> CanvasViewCommandServices::selectedNodes() const
{
    return view_.selection().selectedNodes();
}

void CanvasViewCommandServices::deselectAllNodes()
{
    view_.selection().deselectAllNodes();
}

void CanvasViewCommandServices::replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic, const std::shared_ptr<CLVGraphic> &newGraphic)
{
    view_.modelRoles().replaceGraphic(oldGraphic, newGraphic);
}

bool CanvasViewCommandServices::replaceGraphicWithGraphics(const std::shared_ptr<CLVGraphic> &graphic, const GraphicList &graphics)
{
    return velloran::replaceGraphicWithGraphics(canvasContextOf(view_), graphic, graphics);
}

void CanvasViewCommandServices::linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text)
{
    view_.modelRoles().linkIDSForGraphic(graphic, text);
}

void CanvasViewCommandServices::disconnectTextFromSelection()
{
    velloran::disconnectTextFromSelection(canvasContextOf(view_));
}

// Hands on both end points, where moveGraphicsBy hands on only a vector.
void CanvasViewCommandServices::moveGraphicsWithUndo(const GraphicList &graphics, Point from, Point to)
{
    undoMoveSelectedGraphics(&canvasContextOf(view_), graphics, from, to, nullptr);
}

void CanvasViewCommandServices::moveGraphicsBy(const GraphicList &graphics, Point vector)
{
    moveSelectedGraphics(&canvasContextOf(view_), graphics, vector, nullptr);
}

void CanvasViewCommandServices::beep()
{
    canvasBeep();
}

bool CanvasViewCommandServices::syncsHeldOff() const
{
    // A view without a window controller counts as not held off, so commands on it go ahead with
    // their syncs.
    const CLVDocumentController *windowController = view_.graphicController();
    return windowController && windowController->anyHoldOffSync();
}

std::optional<Point> CanvasViewCommandServices::lastFocusClick() const
{
    // The view keeps the point and its validity apart. Joining them in an optional keeps a caller
    // from using a point that was already forgotten.
    if (!view_.lastFocusClickValid())
        return std::nullopt;
    return view_.lastFocusClickPoint();
}

void CanvasViewCommandServices::forgetLastFocusClick()
{
    // Only the flag is cleared. The old point stays in the view, but lastFocusClick() gives none
    // until the flag is set again.
    view_.setLastFocusClickValid(false);
}

Point CanvasViewCommandServices::visibleCentre() const
{
    return view_.canvasGeometry().currentScreenCenter();
}

void CanvasViewCommandServices::snapSelection()
{
    velloran::snapGraphics(view_.canvasContext());
}

void CanvasViewCommandServices::loadOnScreenGraphics(GraphicList &graphics, const Rect &rect)
{
    view_.onScreen().loadGraphics(graphics, rect);
}

Rect CanvasViewCommandServices::loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics)
{
    return view_.onScreen().loadTargetFromPoint(fromPoint, toPoint, graphics);
}

void CanvasViewCommandServices::queueUpdateOnScreenGraphics()
{
    view_.queueUpdateOnScreenGraphics();
}

void CanvasViewCommandServices::clearSelectionAction()
{
    view_.selection().clearSelectionAction();
}

void CanvasViewCommandServices::convertGraphicsForRotation(const GraphicList &graphics, int flipSpec)
{
    performRequiredRotationConversionsWithGraphics(canvasContextOf(view_), graphics, flipSpec);
}

// Runs the Bezier check alone; a command that wants the menus prepared as well calls
// prepareMenus() separately.
void CanvasViewCommandServices::refreshMenuState()
{
    view_.menuState().prepareBezierCheck();
}

void CanvasViewCommandServices::prepareMenus()
{
    view_.menuState().prepareMenus();
}

void CanvasViewCommandServices::refreshDrawing()
{
    view_.refreshViewMenuAction();
}

void CanvasViewCommandServices::insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex, CLVLayer *layer)
{
    view_.modelRoles().insertGraphicsAtKeyIndex(graphics, keyIndex, layer);
}

bool CanvasViewCommandServices::buildGroup(CanvasCommandFrame &frame, const std::shared_ptr<CLVGroup> &compound,
                                           GroupAcceptor acceptor)
{
    // The qualifier is essential here: the method takes the same three arguments as the free
    // function, so an unqualified call would compile and call itself without end.
    return velloran::buildGroup(frame, compound, acceptor);
}

std::shared_ptr<CLVGraphic> CanvasViewCommandServices::creatingGraphic() const
{
    return view_.creatingGraphic();
}

// Taken by value and moved on, so a caller that moves its pointer in causes no extra reference
// counting.
void CanvasViewCommandServices::setCreatingGraphic(std::shared_ptr<CLVGraphic> graphic)
{
    view_.setCreatingGraphic(std::move(graphic));
}

void CanvasViewCommandServices::setEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    view_.selection().setEditingGraphic(graphic);
}

void CanvasViewCommandServices::syncLayersDrawer()
{
    CLVDocumentController *controller = view_.graphicController();
    // Without a controller, or with the drawer closed, the request is dropped and not remembered.
    // Whatever opens the drawer later cannot count on this call having synced it.
    if (controller && controller->layersDrawerOpen())
        controller->syncLayersDrawer();
}

const CanvasCommandSettings *CanvasViewCommandServices::commandSettings() const
{
    return view_.commandSettings();
}

void CanvasViewCommandServices::deselectGraphic(CLVGraphic &graphic)
{
    view_.selection().deselectGraphic(graphic);
}

std::shared_ptr<CLVGraphic> CanvasViewCommandServices::editingGraphic() const
{
    return view_.selection().editingGraphic();
}

// The keyboard focus goes to the view itself, not to its viewport, which is the widget
// CanvasViewContext::eventWidget() gives.
void CanvasViewCommandServices::focusCanvas()
{
    view_.setFocus();
}

bool CanvasViewCommandServices::crossOversPresent() const
{
    return view_.crossOversPresent();
}

} // namespace velloran
