// Graphics dragged from a canvas (this drawing's or another's) and dropped on a row of the layers
// table go into that row's layer, at the end of its list. Graphics that would all lie out of
// sight arrive centred on the visible part of the canvas; they are selected when the layer's
// graphics may be selected.
#include "ui/layers/CLVLayersDataSource.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/guides/GuideLineRole.h"
#include "model/layer/CLVLayer.h"

#include <QMimeData>

namespace velloran {

namespace {

// The row past the last names the last layer.
CLVLayer *graphicsDropTargetLayer(const CLVDocument &document, int row)
{
    const int count = int(document.layers().size());
    if (row < 0 || row > count || count == 0)
        return nullptr;
    return document.layers()[std::size_t(row == count ? count - 1 : row)].get();
}

bool offersDroppableGraphics(const QMimeData &data)
{
    return hasPasteboardData(data, kCopyPasteboardType) || hasPasteboardData(data, kCopyJSONPasteboardType);
}

// Moves every graphic but the guide lines by the vector, redrawing where it was and where it is.
void moveDroppedGraphics(CanvasContext &canvas, const std::vector<std::shared_ptr<CLVGraphic>> &graphics, Point by)
{
    const bool locked = setMoveConnectionLocksWithGraphics(graphics);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic->role<GuideLineRole>())
            continue;
        canvas.invalidateGraphic(*graphic);
        graphic->makeBoundsValid();
        graphic->moveBy(by.x, by.y);
        graphic->didMoveWithVector(by.x, by.y);
        canvas.invalidateGraphic(*graphic);
        graphic->didChange();
    }
    if (locked)
        clearMoveConnectionLocksWithGraphics(graphics);
}

} // namespace

bool CLVLayersDataSource::canDropGraphics(const QMimeData &data, int row) const
{
    CLVDocument *doc = document();
    if (!doc || !offersDroppableGraphics(data))
        return false;
    const CLVLayer *target = graphicsDropTargetLayer(*doc, row);
    return target && doc->visibleLayer(target);
}

bool CLVLayersDataSource::dropGraphics(const QMimeData &data, int row)
{
    CLVDocument *doc = document();
    CanvasContext *context = canvas();
    CLVLayer *target = doc ? graphicsDropTargetLayer(*doc, row) : nullptr;
    if (!target || !context || !doc->visibleLayer(target))
        return false;
    // Read with the paste's budget and given tags of this drawing, so that a drop of graphics
    // this drawing already holds does not give two graphics one tag.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics = pastedGraphicsFromMimeData(*doc, data);
    if (graphics.empty())
        return false;
    bool anyVisible = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        graphic->unlockForDuplicate();
        target->addGraphic(graphic);
        graphic->setTravelingScaleDictionary(std::nullopt);
        graphic->generateAllBounds();
        anyVisible = anyVisible || doc->graphicVisible(*graphic);
    }
    if (!anyVisible && controller_) {
        const Point centre = doc->hiddenBoundsForGraphics(graphics, false).center();
        const Point screen = controller_->currentScreenCenter();
        moveDroppedGraphics(*context, graphics, {screen.x - centre.x, screen.y - centre.y});
    }
    context->commandServices().queueUpdateOnScreenGraphics();
    context->setNeedsDisplay();
    context->selection().deselectAll();
    if (doc->selectableLayer(target))
        context->selection().selectGraphics(graphics);
    return true;
}

} // namespace velloran
