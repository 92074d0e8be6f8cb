// What an opened DXF drawing asks of its document once it is shown: the adjustment the import
// analysis decides (a shift and a drawing scale applied to every graphic), and letting go of the
// analysis sheet.
#include "model/document/CLVDocument.h"

#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/inspector/LayerInspectorRecord.h"

#include <cmath>

namespace velloran {

namespace {

// Shifts and scales closer than these to none are the analysis's rounding, not a change.
constexpr double kDXFAdjustShiftTolerance = 0.01;
constexpr double kDXFAdjustScaleTolerance = 0.005;
constexpr double kDXFAdjustSmallestScale = 1e-9;

} // namespace

void CLVDocument::dxfAdjust(Point offset, double scale)
{
    for (const std::shared_ptr<CLVLayer> &layer : layers())
        cleanSingleElementFreeTransforms(*layer);
    const GraphicList graphics = graphicsForAllLayersIncludeGuides(false);
    if (std::abs(offset.x) > kDXFAdjustShiftTolerance || std::abs(offset.y) > kDXFAdjustShiftTolerance) {
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            graphic->makeBoundsValid();
            graphic->moveBy(-offset.x, -offset.y);
            graphic->didMoveWithVector(-offset.x, -offset.y);
        }
    }
    if (scale > kDXFAdjustSmallestScale && std::abs(scale - 1) > kDXFAdjustScaleTolerance) {
        CLVAffineTrans transform;
        transform.scale(1 / scale, 1 / scale);
        transform.setPureScaling(true);
        transform.setTextMorphMethod(TextMorphMethod::Font);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            graphic->transformGraphicAndGradientFill(transform);
            graphic->didChange();
        }
    }
    clearDXFAnalysis();
    DocumentControllerHost *controller = graphicController();
    if (!controller)
        return;
    if (GraphicViewHost *view = controller->graphicView())
        view->setNeedsDisplay();
    // The rulers show the drawing's units; a page setup without them turns them on.
    if (!pagesSpec().displayRulers()) {
        CLVPagesSpec spec = pagesSpec();
        spec.setDisplayRulers(true);
        setPagesSpec(spec);
    }
    controller->setRulerOn();
    zoomToFull();
}

void CLVDocument::clearDXFAnalysis()
{
    dxfAnalysisSheet_.reset();
    if (pagesSpec().displayAttributesBar()) {
        if (DocumentControllerHost *controller = graphicController())
            controller->syncAttributesBar();
    }
}

} // namespace velloran
