/*
 * Runs one operation over all layers of a document, in layer order. Each public function wraps a
 * single per-layer call in a lambda and hands it to forEachDocumentLayer, which walks a copy of
 * the layer list.
 */
#include "model/document/services/DocumentLayerFanOuts.h"

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/inspector/LayerImageTiling.h"
#include "model/document/LayerInspectorRecord.h"

namespace velloran {

namespace {

// A snapshot of the list: a fan-out may not change the layers, but it must not trip over them
// if a graphic's callback does.
template <typename Visit>
void forEachDocumentLayer(const CLVDocument &document, Visit visit)
{
    // The copied shared pointers also keep each layer alive until the walk ends, even if a
    // callback removes it from the document.
    const CLVDocument::LayerList layers = document.layers();
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        visit(*layer);
}

} // namespace

void documentCleanSingleElementFreeTransforms(CLVDocument &document)
{
    forEachDocumentLayer(document, [](CLVLayer &layer) { cleanSingleElementFreeTransforms(layer); });
}

void documentLoadFontConversionInfo(const CLVDocument &document,
                                    std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records)
{
    // All layers get the same vector in turn, so a later layer sees the records that earlier ones
    // added.
    forEachDocumentLayer(document, [&records](const CLVLayer &layer) { layer.loadFontConversionInfo(records); });
}

void documentFitTextBox(CLVDocument &document)
{
    forEachDocumentLayer(document, [](CLVLayer &layer) { layer.fitTextBox(); });
}

void documentImageTilingCheck(CLVDocument &document)
{
    const ImageTilingFunctions &tiling = document.services().imageTiling;
    forEachDocumentLayer(document, [&tiling](CLVLayer &layer) { layerImageTilingCheck(layer, tiling); });
}

} // namespace velloran
