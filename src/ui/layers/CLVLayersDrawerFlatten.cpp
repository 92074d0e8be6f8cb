// Flatten: the graphics of every visible layer (the guides left out) are copied, in place, into
// one new layer on top, which becomes the active layer, and the drawing shows the active layer
// only. The copy goes straight to the canvas's paste in place, never through the clipboard, so
// that whatever the user copied last is still there afterwards.
#include "ui/layers/CLVLayersDrawer.h"

#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/CLVLayersDataSource.h"

#include <QMimeData>
#include <QPointer>

namespace velloran {

namespace {

constexpr char kFlattenLayersActionName[] = "Flatten Layers";
// The paste of a flatten belongs to no clipboard contents: no cascade follows from it.
constexpr std::int64_t kFlattenPasteChangeCount = -1;

} // namespace

void CLVLayersDrawer::layerFlattenButton()
{
    CLVDocument *document = graphicDocument();
    CanvasContext *context = canvas();
    if (!document || !context)
        return;
    document->undoManager().registerUndo(this, [this, mode = document->layerSelect()] { unflattenLayers(mode); });
    context->selection().clearSelection();
    const std::vector<std::shared_ptr<CLVGraphic>> graphics = document->graphicsForVisibleLayersIncludeGuides(false);
    const std::optional<QByteArray> copy = document->documentCopeePasteDataForGraphics(graphics);
    dataSource_->addLayerAction();
    document->setLayerSelect(LayerSelectMode::ActiveOnly);
    if (copy) {
        QMimeData data;
        data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), *copy);
        context->pasteMimeData(data, kFlattenPasteChangeCount, CanvasContext::PastePlacement::AsCopied);
    }
    dataSource_->reloadData();
    table_->selectLayer(document->activeLayer());
    requestLayersDrawerSync();
    document->undoManager().setActionName(clvLocalizedString(QLatin1String(kFlattenLayersActionName)));
    syncManagerFlush();
}

void CLVLayersDrawer::unflattenLayers(LayerSelectMode mode)
{
    CLVDocument *document = graphicDocument();
    if (!document || !document->activeLayer())
        return;
    std::shared_ptr<CLVLayer> flattened;
    for (const std::shared_ptr<CLVLayer> &layer : document->layers()) {
        if (layer.get() == document->activeLayer())
            flattened = layer;
    }
    // Registered before the removal, whose own inverse (putting the layer back) then runs first
    // on redo: the layer is in the drawing again by the time it is made active.
    document->undoManager().registerUndo(this, [this, mode, flattened] { reflattenLayers(mode, flattened); });
    document->removeLayer(flattened.get());
    document->setLayerSelect(mode);
    requestLayersDrawerSync();
}

void CLVLayersDrawer::reflattenLayers(LayerSelectMode mode, const std::shared_ptr<CLVLayer> &layer)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    document->undoManager().registerUndo(this, [this, mode, layer] { reunflattenLayers(mode, layer); });
    document->setLayerSelect(LayerSelectMode::ActiveOnly);
    document->setActiveLayer(layer.get());
    requestLayersDrawerSync();
}

void CLVLayersDrawer::reunflattenLayers(LayerSelectMode mode, const std::shared_ptr<CLVLayer> &layer)
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    document->undoManager().registerUndo(this, [this, mode, layer] { reflattenLayers(mode, layer); });
    document->setLayerSelect(mode);
    requestLayersDrawerSync();
}

} // namespace velloran
