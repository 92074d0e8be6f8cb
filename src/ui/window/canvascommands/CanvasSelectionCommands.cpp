#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/context/CanvasBeep.h"
#include "model/graphic/CLVGraphic.h"

#include <cstdlib>
#include <limits>

namespace velloran {

namespace {

void performSelectAll(CLVDocumentView &view, QObject *)
{
    canvasContextOf(view).selection().selectAll();
}

void performDeselectAll(CLVDocumentView &view, QObject *)
{
    canvasContextOf(view).selection().deselectAll();
}

bool anythingSelected(CLVDocumentView &view, QAction *)
{
    return !canvasContextOf(view).selection().selectedGraphics().empty();
}

// Whether the graphic still lies in the drawing: a context menu's action runs after the menu
// closed, and a timer or a key may have removed it meanwhile.
bool stillInDrawing(const CLVDocumentView &view, const CLVGraphic &graphic)
{
    return canvasContextOf(view).document() && graphic.graphicLayer() && graphic.graphicLayerIndex() != kNotFound;
}

// The neighbour of the first selected graphic among those under the context menu's point:
// the nearest above it (the smallest greater position) or below it.
void selectNeighbourUnderHitPoint(CLVDocumentView &view, bool above)
{
    const CanvasContext::GraphicList &ordered = canvasContextOf(view).selection().orderedSelectedGraphics();
    if (ordered.empty() || !ordered.front() || !stillInDrawing(view, *ordered.front())) {
        canvasBeep();
        return;
    }
    const std::shared_ptr<CLVGraphic> first = ordered.front();
    const Index position = first->graphicLayerIndex();
    // Looked up again now: what lay there when the menu opened may be gone.
    const CanvasContext::GraphicList under = canvasContextOf(view).graphicsUnderPoint(canvasContextOf(view).menuState().contextMenuHitPoint());
    std::shared_ptr<CLVGraphic> found;
    Index bestDistance = 0x3FFFFFFF;
    for (const std::shared_ptr<CLVGraphic> &graphic : under) {
        if (!graphic || graphic == first || !stillInDrawing(view, *graphic))
            continue;
        const Index distance = above ? graphic->graphicLayerIndex() - position : position - graphic->graphicLayerIndex();
        if (distance > 0 && distance < bestDistance) {
            bestDistance = distance;
            found = graphic;
            if (distance == 1)
                break;
        }
    }
    if (!found) {
        canvasBeep();
        return;
    }
    canvasContextOf(view).selection().deselectGraphicAction(first);
    canvasContextOf(view).selection().selectGraphicAction(found);
}

void performSelectToFront(CLVDocumentView &view, QObject *)
{
    selectNeighbourUnderHitPoint(view, true);
}

void performSelectToBack(CLVDocumentView &view, QObject *)
{
    selectNeighbourUnderHitPoint(view, false);
}

const CanvasCommandEntry kSelectionCommands[] = {
    // Edit > Select All's rule (some selectable graphic not selected yet) goes by its tag.
    {"selectAll:", performSelectAll, nullptr, nullptr},
    {"deselectAll:", performDeselectAll, anythingSelected, nullptr},
    {"selectToFront:", performSelectToFront, anythingSelected, nullptr},
    {"selectToBack:", performSelectToBack, anythingSelected, nullptr},
};

} // namespace

CanvasCommandSet selectionCommands()
{
    return kSelectionCommands;
}

} // namespace velloran
