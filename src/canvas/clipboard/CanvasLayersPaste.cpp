#include "canvas/clipboard/CanvasLayersPaste.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"

#include <QMimeData>

namespace velloran {

bool pasteLayersFromMimeData(CLVDocument &document, const QMimeData &data)
{
    const PlistValue value = plistFromData(pasteboardData(data, kLayerPasteboardType));
    if (!value.isDictionary())
        return false;
    const CLVDocument::LayerList layers = document.layersFromDocumentDictionary(value.toDictionary());
    if (layers.empty())
        return false;
    Index index = 0;
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        document.insertLayer(layer, index++);
    document.undoManager().setActionName(clvLocalizedString(QStringLiteral("Paste Layers")));
    return true;
}

} // namespace velloran
