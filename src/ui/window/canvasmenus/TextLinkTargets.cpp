/*
 * Picks the one graphic that speaks for the selection in text linking, and asks it whether text
 * may flow around. Both functions read the selection afresh from the view's canvas context and
 * keep nothing between calls.
 */
#include "ui/window/canvasmenus/TextLinkTargets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/CLVTextLinkTarget.h"

namespace velloran {

namespace {

bool takesTextLinks(const CLVGraphic &graphic)
{
    return graphic.role<CLVTextLinkTarget>() && graphic.acceptsTextLink();
}

} // namespace

const CLVGraphic *firstSelectedTextLinkTarget(const CLVDocumentView &view)
{
    // The edited graphic settles the answer alone: if it takes no links the result is null, and
    // the selected graphics are not tried.
    if (const CLVGraphic *editing = canvasContextOf(view).selection().editingGraphic().get())
        return takesTextLinks(*editing) ? editing : nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().selectedGraphics()) {
        if (graphic && takesTextLinks(*graphic))
            return graphic.get();
    }
    return nullptr;
}

bool shouldEnableFlowAround(const CLVDocumentView &view)
{
    if (canvasContextOf(view).selection().selectedGraphics().empty())
        return true;
    const CLVGraphic *target = firstSelectedTextLinkTarget(view);
    return target && target->acceptsFlowAround();
}

} // namespace velloran
