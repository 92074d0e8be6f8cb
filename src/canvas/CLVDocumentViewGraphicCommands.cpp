// One graphic changed from outside the canvas (the automation interface) through the canvas's
// own commands: transformed alone, converted for a rotation, and the selection kept and put back.
#include "canvas/CLVDocumentView.h"

#include "canvas/rotate/CanvasRotateTool.h"
#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

void CLVDocumentView::morphGraphicWithTransform(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                                                std::optional<Point> pivot)
{
    if (!graphic)
        return;
    selection_.clearSelection();
    selection_.selectGraphic(graphic);
    morphSelectedGraphicsWithMorph(transform, pivot, true);
}

std::shared_ptr<CLVGraphic> CLVDocumentView::convertGraphicForRotation(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic)
        return nullptr;
    selection_.clearSelection();
    selection_.selectGraphic(graphic);
    performRequiredRotationConversionsWithGraphics(*this, {graphic});
    return selection_.selectedGraphics().empty() ? nullptr : selection_.selectedGraphics().front();
}

void CLVDocumentView::replaceSelection(const GraphicList &graphics)
{
    selection_.clearSelection();
    if (!graphics.empty())
        selection_.selectGraphics(graphics);
}

} // namespace velloran
