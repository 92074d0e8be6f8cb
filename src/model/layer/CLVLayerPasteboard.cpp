// The layers clipboard data: whole layers, their graphics' shared attribute objects written once
// through one archive store for all of them.
#include "model/layer/CLVLayer.h"

#include "model/archive/CLVArchiveStore.h"

namespace velloran {

QByteArray layersPasteboardData(std::span<const std::shared_ptr<CLVLayer>> layers)
{
    if (layers.empty())
        return {};
    CLVArchiveStore store;
    PlistArray layerDictionaries;
    layerDictionaries.reserve(Index(layers.size()));
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        layer->setArchiveStore(&store);
        layerDictionaries.append(layer->propertyListRepresentation());
        layer->setArchiveStore(nullptr);
    }
    const PlistDictionary data = layersPasteboardDictionary(layerDictionaries, store.propertyListRepresentation());
    return plistToData(PlistValue(data), PlistFormat::Binary);
}

} // namespace velloran
