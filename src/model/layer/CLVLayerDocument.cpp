// The settings of its document that a layer reads while it draws, writes and loads. A layer
// without a document reads the settings of a new drawing.
#include "model/layer/CLVLayer.h"

#include "model/archive/CLVArchiveStore.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"

namespace velloran {

namespace {

constexpr double kNewDrawingOutlineLinewidthFraction = 1.0;

} // namespace

bool CLVLayer::documentOutlineDrawing(const CLVDocument *document)
{
    return document && layerDocumentContextOf(document)->outlineDrawing();
}

double CLVLayer::documentOutlineLinewidthFraction(const CLVDocument *document)
{
    return document ? layerDocumentContextOf(document)->outlineLinewidthFraction() : kNewDrawingOutlineLinewidthFraction;
}

std::optional<Color> CLVLayer::documentPageBackground(const CLVDocument *document)
{
    return document ? layerDocumentContextOf(document)->pagesSpec().backgroundNSColor() : std::nullopt;
}

bool CLVLayer::documentHasUUID(const CLVDocument *document)
{
    return document && layerDocumentContextOf(document)->documentUUID();
}

CLVArchiveStore *CLVLayer::documentLoadingArchiveStore(const CLVDocument *document)
{
    return document ? layerDocumentContextOf(document)->docLoadingArchiveStore().get() : nullptr;
}

DrawingReadBudget *CLVLayer::documentLoadingReadBudget(const CLVDocument *document)
{
    return document ? layerDocumentContextOf(document)->docLoadingReadBudget().get() : nullptr;
}

const CLVDrawingVersion *CLVLayer::documentDrawingVersion(const CLVDocument *document)
{
    return document ? layerDocumentContextOf(document)->drawingVersion() : nullptr;
}

} // namespace velloran
