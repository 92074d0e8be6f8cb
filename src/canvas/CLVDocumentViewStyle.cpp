// The canvas's own style commands: the outline drawing mode and its thickness, the tangent and
// perpendicular snap requests, and the graphic a style command looks at first.
#include "canvas/CLVDocumentView.h"

#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GridPairHost.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

constexpr double kOutlineWidthStep = 1.4;

bool outlineLayerVisible(const CLVLayer &layer)
{
    return layer.layerState() != LayerState::Off;
}

} // namespace

std::shared_ptr<CLVGraphic> CLVDocumentView::focusGraphic() const
{
    if (creatingGraphic())
        return creatingGraphic();
    const GraphicList &ordered = selection_.orderedSelectedGraphics();
    return ordered.empty() ? nullptr : ordered.front();
}

void CLVDocumentView::outlineDrawingAction()
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    bool outlined = document->outlineDrawing();
    for (const auto &layer : document->layers()) {
        if (outlined)
            break;
        outlined = layer && outlineLayerVisible(*layer) && layer->outlineLayer();
    }
    document->setOutlineDrawing(!outlined);
    if (outlined) {
        for (const auto &layer : document->layers()) {
            if (layer && outlineLayerVisible(*layer))
                layer->setOutlineLayer(false);
        }
    }
    setNeedsDisplay();
    prepareMenus();
}

void CLVDocumentView::fatterOutlineAction()
{
    if (CLVDocument *document = graphicDocument()) {
        document->setOutlineLinewidthFraction(document->outlineLinewidthFraction() * kOutlineWidthStep);
        setNeedsDisplay();
        prepareMenus();
    }
}

void CLVDocumentView::thinnerOutlineAction()
{
    if (CLVDocument *document = graphicDocument()) {
        document->setOutlineLinewidthFraction(document->outlineLinewidthFraction() / kOutlineWidthStep);
        setNeedsDisplay();
        prepareMenus();
    }
}

void CLVDocumentView::tangentSnapAction()
{
    if (GridPairHost *pair = graphicController() ? graphicController()->gridPair() : nullptr)
        pair->setLookForTangent(SnapLookFor::Tangent);
}

void CLVDocumentView::perpendicularSnapAction()
{
    if (GridPairHost *pair = graphicController() ? graphicController()->gridPair() : nullptr)
        pair->setLookForTangent(SnapLookFor::Normal);
}

} // namespace velloran
