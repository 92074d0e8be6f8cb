#include "ui/window/canvasmenus/TextLinkTargets.h"

#include "canvas/CLVDocumentView.h"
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
    if (const CLVGraphic *editing = view.textEditing().textEditingGraphic())
        return takesTextLinks(*editing) ? editing : nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : view.selection().selectedGraphics()) {
        if (graphic && takesTextLinks(*graphic))
            return graphic.get();
    }
    return nullptr;
}

bool shouldEnableFlowAround(const CLVDocumentView &view)
{
    if (view.selection().selectedGraphics().empty())
        return true;
    const CLVGraphic *target = firstSelectedTextLinkTarget(view);
    return target && target->acceptsFlowAround();
}

} // namespace velloran
