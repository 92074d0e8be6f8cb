// The settings of its document that a layer reads while it draws, writes and loads. A layer
// without a document reads the settings of a new drawing.
#include "model/CLVLayer.h"

#include "model/CLVDocument.h"

namespace velloran {

bool CLVLayer::documentOutlineDrawing(const CLVDocument *document)
{
    (void)document;
    return false;
}

double CLVLayer::documentOutlineLinewidthFraction(const CLVDocument *document)
{
    (void)document;
    return 1.0;
}

std::optional<Color> CLVLayer::documentPageBackground(const CLVDocument *document)
{
    (void)document;
    return std::nullopt;
}

bool CLVLayer::documentHasUUID(const CLVDocument *document)
{
    return document && document->documentUUID();
}

CLVArchiveStore *CLVLayer::documentLoadingArchiveStore(const CLVDocument *document)
{
    (void)document;
    return nullptr;
}

const CLVDrawingVersion *CLVLayer::documentDrawingVersion(const CLVDocument *document)
{
    (void)document;
    return nullptr;
}

} // namespace velloran
