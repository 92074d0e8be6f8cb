// The canvas's hit test for callers holding the view (the rules are in hittest/) and the ruler
// query.

#include "canvas/CLVDocumentView.h"

#include "canvas/hittest/CanvasContextHitTests.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

CLVDocumentView::GraphicList CLVDocumentView::graphicsUnderPoint(Point point)
{
    return velloran::graphicsUnderPoint(context_, point);
}

bool CLVDocumentView::shouldCheckRuler() const
{
    if (selection_.selectedGraphics().empty())
        return creatingGraphic_ != nullptr;
    int masters = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection_.selectedGraphics()) {
        if (graphic->isMasterGraphic() && ++masters == 2)
            return false;
    }
    return masters == 1;
}

} // namespace velloran
