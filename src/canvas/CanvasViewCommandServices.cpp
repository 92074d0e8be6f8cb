#include "canvas/CanvasViewCommandServices.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/arrange/CanvasOrient.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/rotate/CanvasRotateTool.h"
#include "canvas/tools/CanvasBeep.h"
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
    view_.replaceGraphic(oldGraphic, newGraphic);
}

bool CanvasViewCommandServices::replaceGraphicWithGraphics(const std::shared_ptr<CLVGraphic> &graphic, const GraphicList &graphics)
{
    return velloran::replaceGraphicWithGraphics(canvasContextOf(view_), graphic, graphics);
}

void CanvasViewCommandServices::linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text)
{
    view_.linkIDSForGraphic(graphic, text);
}

void CanvasViewCommandServices::disconnectTextFromSelection()
{
    velloran::disconnectTextFromSelection(view_);
}

void CanvasViewCommandServices::moveGraphicsWithUndo(const GraphicList &graphics, Point from, Point to)
{
    undoMoveSelectedGraphics(&view_, graphics, from, to, nullptr);
}

void CanvasViewCommandServices::moveGraphicsBy(const GraphicList &graphics, Point vector)
{
    moveSelectedGraphics(&view_, graphics, vector, nullptr);
}

void CanvasViewCommandServices::beep()
{
    canvasBeep();
}

bool CanvasViewCommandServices::syncsHeldOff() const
{
    const CLVDocumentController *windowController = view_.graphicController();
    return windowController && windowController->anyHoldOffSync();
}

CLVPasteMemory *CanvasViewCommandServices::pasteMemory()
{
    return view_.pasteMemory();
}

CanvasPendingPasteboards &CanvasViewCommandServices::pendingPasteboards()
{
    return view_.pendingPasteboards();
}

std::optional<Point> CanvasViewCommandServices::lastFocusClick() const
{
    if (!view_.lastFocusClickValid())
        return std::nullopt;
    return view_.lastFocusClickPoint();
}

void CanvasViewCommandServices::forgetLastFocusClick()
{
    view_.setLastFocusClickValid(false);
}

Point CanvasViewCommandServices::visibleCentre() const
{
    return view_.canvasGeometry().currentScreenCenter();
}

void CanvasViewCommandServices::snapSelection()
{
    view_.snapGraphics();
}

void CanvasViewCommandServices::loadOnScreenGraphics(GraphicList &graphics, const Rect &rect)
{
    view_.onScreen().loadGraphics(graphics, rect);
}

Rect CanvasViewCommandServices::loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, GraphicList &graphics)
{
    return view_.onScreen().loadTargetFromPoint(fromPoint, toPoint, graphics);
}

CanvasViewCommandServices::GraphicList CanvasViewCommandServices::graphicsUnderPoint(Point point)
{
    return view_.graphicsUnderPoint(point);
}

Point CanvasViewCommandServices::contextMenuHitPoint() const
{
    return view_.contextMenuHitPoint();
}

void CanvasViewCommandServices::queueUpdateOnScreenGraphics()
{
    view_.queueUpdateOnScreenGraphics();
}

void CanvasViewCommandServices::insertGraphicsAtKeyIndex(const GraphicList &graphics, Index keyIndex)
{
    view_.insertGraphicsAtKeyIndex(graphics, keyIndex);
}

void CanvasViewCommandServices::clearSelectionAction()
{
    view_.selection().clearSelectionAction();
}

void CanvasViewCommandServices::convertGraphicsForRotation(const GraphicList &graphics, int flipSpec)
{
    performRequiredRotationConversionsWithGraphics(view_, graphics, flipSpec);
}

void CanvasViewCommandServices::refreshMenuState()
{
    view_.prepareBezierCheck();
}

void CanvasViewCommandServices::prepareMenus()
{
    view_.prepareMenus();
}

void CanvasViewCommandServices::refreshDrawing()
{
    view_.refreshViewMenuAction();
}

const CanvasCommandSettings *CanvasViewCommandServices::commandSettings() const
{
    return view_.commandSettings();
}

} // namespace velloran
