#include "canvas/clipboard/CanvasLayersPaste.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasWindowControl.h"
#include "canvas/context/DocumentWindowParts.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/LayersPasteboardReading.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"

#include <QMimeData>

#include <algorithm>

namespace velloran {

namespace {

// The layer goes in at the index, made active so that its graphics, renumbered for this
// drawing, go into it as one set (one undo registration for them all: a layer of many graphics
// pastes in step with its size). They were just read, so they keep the bounds they were read
// with, as an opened drawing's do.
void insertPastedLayer(CLVDocument &document, const std::shared_ptr<CLVLayer> &layer, Index index)
{
    std::vector<std::shared_ptr<CLVGraphic>> graphics = layer->graphics();
    layer->removeAllGraphics();
    newPasteIDsWithArray(graphics);
    document.insertLayer(layer, index);
    document.setActiveLayer(layer.get());
    document.insertPreparedGraphics(graphics, 0, CLVDocument::PreparedBounds::AsRead);
    checkAndSnapConnectors(graphics);
}

} // namespace

bool pasteLayersFromPasteboard(CLVDocument &document, const QMimeData &data, Index index)
{
    if (!hasPasteboardData(data, kLayerPasteboardType))
        return false;
    CLVError error;
    const std::vector<std::shared_ptr<CLVLayer>> layers =
        layersFromPasteboardData(document, pasteboardData(data, kLayerPasteboardType), &error);
    if (!error.isNull()) {
        if (DocumentControllerHost *controller = document.graphicController())
            controller->presentError(error);
        return false;
    }
    const Index at = std::clamp<Index>(index, 0, Index(document.layers().size()));
    // Each goes in at the same index, last first, so that they keep their copied order.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        insertPastedLayer(document, *layer, at);
    if (!layers.empty()) {
        CLVLayer *first = layers.front().get();
        document.setActiveLayer(first);
        for (const std::shared_ptr<CLVLayer> &layer : layers) {
            if (layer.get() != first)
                layer->setLayerState(LayerState::On);
        }
        document.setLayerSelect(LayerSelectMode::ShowOthers);
        if (!document.independentLayerScales()) {
            const CLVScale scale = first->clvScale();
            for (const std::shared_ptr<CLVLayer> &layer : layers)
                layer->setWithoutUndoCLVScale(scale);
        }
    }
    if (DocumentControllerHost *controller = document.graphicController())
        controller->syncLayersDrawer();
    document.undoManager().setActionName(
        clvLocalizedString(layers.size() < 2 ? QStringLiteral("Paste Layer") : QStringLiteral("Paste Layers")));
    return !layers.empty();
}

bool pasteLayersOnCanvas(CLVDocumentView &view, const QMimeData &data)
{
    CanvasContext &canvas = canvasContextOf(view);
    CLVDocument *document = canvas.document();
    if (!document)
        return false;
    const CanvasWindowControl *window = canvas.windowControl();
    const DocumentWindowParts *parts = window ? window->windowParts() : nullptr;
    const std::optional<Index> index = parts ? parts->layersPasteIndex() : std::nullopt;
    return pasteLayersFromPasteboard(*document, data, index.value_or(Index(document->layers().size())));
}

} // namespace velloran
