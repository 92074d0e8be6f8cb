// Layers built in memory from a document dictionary, as the DXF writer needs them. The document
// model supplies the layer and archive-store types, so this layer of the program needs none of it.
#pragma once

#include "foundation/DocumentDictionaryKeys.h"
#include "platform/PropertyList.h"

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {


// The store of shared sub-objects that graphics resolve their index strings against.
template <class Store>
concept PasteboardArchiveStore = std::default_initializable<Store> && requires(Store store, const PlistDictionary &d) {
    store.loadPropertyListRepresentation(d);
};

// A layer that loads its own properties and then its graphics.
template <class Layer, class Store>
concept PasteboardLayer = std::default_initializable<Layer>
    && requires(Layer layer, Store *store, const PlistDictionary &d, const PlistArray &graphics) {
           layer.setArchiveStore(store);
           layer.loadSkeletonPropertyListRepresentation(d);
           layer.loadLayerGraphicsFromDictionaries(graphics, store);
           layer.setLayerLoaded(true);
       };

// Appends one new layer per layer dictionary under "CLVLayersList", in order. When the document
// holds "ArchiveMatchStore", a store is loaded from it and handed to each layer while its graphics
// load, then taken back, so no layer keeps a reference to it.
template <class Layer, class Store>
    requires PasteboardArchiveStore<Store> && PasteboardLayer<Layer, Store>
void layersFromPasteboardDictionary(const PlistDictionary &document, std::vector<std::shared_ptr<Layer>> &layers)
{
    std::optional<Store> store;
    const PlistValue &storeValue = document.value(QString::fromLatin1(kArchiveMatchStoreKey));
    if (storeValue.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(storeValue.toDictionary());
    }
    Store *storeRef = store ? &*store : nullptr;
    for (const PlistValue &entry : document.value(QString::fromLatin1(kLayersListKey)).toArray()) {
        if (!entry.isDictionary())
            continue;
        const PlistDictionary &layerDictionary = entry.toDictionary();
        auto layer = std::make_shared<Layer>();
        if (storeRef)
            layer->setArchiveStore(storeRef);
        layer->loadSkeletonPropertyListRepresentation(layerDictionary);
        const PlistValue &graphics = layerDictionary.value(QString::fromLatin1(kGraphicsListKey));
        if (graphics.isArray())
            layer->loadLayerGraphicsFromDictionaries(graphics.toArray(), storeRef);
        layer->setLayerLoaded(true);
        if (storeRef)
            layer->setArchiveStore(nullptr);
        layers.push_back(std::move(layer));
    }
}

} // namespace velloran
