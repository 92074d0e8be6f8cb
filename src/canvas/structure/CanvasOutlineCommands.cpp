// The outline drawing mode, its line width, and the snap requests of the canvas.
#include "canvas/structure/CanvasOutlineCommands.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// Fatter and thinner use the same factor, so one step each way brings 1.0 to 1.4 and back to 1.0,
// but for rounding.
constexpr double kOutlineWidthStep = 1.4;

bool outlineLayerVisible(const CLVLayer &layer)
{
    // Any state other than Off counts as visible here.
    return layer.layerState() != LayerState::Off;
}

// The outline changed how the drawing shows: it is drawn again and the menus' checks follow.
void redrawOutline(CanvasContext &canvas)
{
    canvas.setNeedsDisplay();
    canvas.commandServices().prepareMenus();
}

void stepOutlineWidth(CanvasContext &canvas, bool fatter)
{
    if (CLVDocument *document = canvas.document()) {
        const double fraction = document->outlineLinewidthFraction();
        document->setOutlineLinewidthFraction(fatter ? fraction * kOutlineWidthStep : fraction / kOutlineWidthStep);
        redrawOutline(canvas);
    }
}

// The window's snapping; none without a window.
GridPairHost *snapRequestPair(const CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    // A document without a grid pair also gives null, and both snap requests then do nothing.
    if (!canvas.controller() || !document || !document->gridPair())
        return nullptr;
    return document->gridPair()->gridPairHost();
}

} // namespace

void outlineDrawingAction(CanvasContext &canvas)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    // Starts from the document's flag and stops at the first visible layer that is marked; null
    // entries and layers that are Off have no say.
    bool outlined = document->outlineDrawing();
    for (const auto &layer : document->layers()) {
        if (outlined)
            break;
        outlined = layer && outlineLayerVisible(*layer) && layer->outlineLayer();
    }
    // With the flag off and one visible layer marked, outlined is true: the flag stays off and the
    // loop below clears the mark, without which the next call would find the drawing outlined
    // again. With neither set, only the flag goes on and no layer is touched.
    document->setOutlineDrawing(!outlined);
    if (outlined) {
        // Layers that are Off keep their marks, so one shown again later makes the drawing count
        // as outlined again.
        for (const auto &layer : document->layers()) {
            if (layer && outlineLayerVisible(*layer))
                layer->setOutlineLayer(false);
        }
    }
    redrawOutline(canvas);
}

void fatterOutlineAction(CanvasContext &canvas)
{
    stepOutlineWidth(canvas, true);
}

void thinnerOutlineAction(CanvasContext &canvas)
{
    stepOutlineWidth(canvas, false);
}

void tangentSnapAction(CanvasContext &canvas)
{
    if (GridPairHost *pair = snapRequestPair(canvas))
        pair->setLookForTangent(SnapLookFor::Tangent);
}

void perpendicularSnapAction(CanvasContext &canvas)
{
    if (GridPairHost *pair = snapRequestPair(canvas))
        pair->setLookForTangent(SnapLookFor::Normal);
}

} // namespace velloran
