// Layers built in memory from a document dictionary, as the DXF writer needs them. The document
// model supplies the layer and archive-store types, so this layer of the program needs none of it.
#pragma once

#include "foundation/DocumentDictionaryKeys.h"
#include "platform/PropertyList.h"

#include <algorithm>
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

// The number of graphic dictionaries takeLayersFromPasteboardDictionary hands a layer at a time.
inline constexpr Index kPasteboardGraphicsSlice = 2048;

namespace pasteboard_detail {

// The document's store, when it holds one, into store (which need not move).
template <class Store>
void loadArchiveStore(const PlistDictionary &document, std::optional<Store> &store)
{
    const PlistValue &storeValue = document.value(QString::fromLatin1(kArchiveMatchStoreKey));
    if (storeValue.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(storeValue.toDictionary());
    }
}

// One layer from its dictionary: its skeleton, then its graphics by loadGraphics, the store lent
// meanwhile.
template <class Layer, class Store, class LoadGraphics>
std::shared_ptr<Layer> layerFromDictionary(const PlistDictionary &layerDictionary, Store *storeRef,
                                           const LoadGraphics &loadGraphics)
{
    auto layer = std::make_shared<Layer>();
    if (storeRef)
        layer->setArchiveStore(storeRef);
    layer->loadSkeletonPropertyListRepresentation(layerDictionary);
    loadGraphics(*layer);
    layer->setLayerLoaded(true);
    if (storeRef)
        layer->setArchiveStore(nullptr);
    return layer;
}

} // namespace pasteboard_detail

// Appends one new layer per layer dictionary under "CLVLayersList", in order. When the document
// holds "ArchiveMatchStore", a store is loaded from it and handed to each layer while its graphics
// load, then taken back, so no layer keeps a reference to it.
template <class Layer, class Store>
    requires PasteboardArchiveStore<Store> && PasteboardLayer<Layer, Store>
void layersFromPasteboardDictionary(const PlistDictionary &document, std::vector<std::shared_ptr<Layer>> &layers)
{
    std::optional<Store> store;
    pasteboard_detail::loadArchiveStore(document, store);
    Store *storeRef = store ? &*store : nullptr;
    for (const PlistValue &entry : document.value(QString::fromLatin1(kLayersListKey)).toArray()) {
        if (!entry.isDictionary())
            continue;
        const PlistDictionary &layerDictionary = entry.toDictionary();
        layers.push_back(pasteboard_detail::layerFromDictionary<Layer, Store>(layerDictionary, storeRef, [&](Layer &layer) {
            const PlistValue &graphics = layerDictionary.value(QString::fromLatin1(kGraphicsListKey));
            if (graphics.isArray())
                layer.loadLayerGraphicsFromDictionaries(graphics.toArray(), storeRef);
        }));
    }
}

// The same layers, taking "CLVLayersList" out of the document: each layer's graphics are handed
// to it a slice at a time and each slice's dictionaries go once their graphics are made, so that
// a large drawing does not stand in memory as its dictionary and its graphics at once (where
// nothing else shares the list). The rest of the document stays.
template <class Layer, class Store>
    requires PasteboardArchiveStore<Store> && PasteboardLayer<Layer, Store>
void takeLayersFromPasteboardDictionary(PlistDictionary &document, std::vector<std::shared_ptr<Layer>> &layers)
{
    std::optional<Store> store;
    pasteboard_detail::loadArchiveStore(document, store);
    Store *storeRef = store ? &*store : nullptr;
    const QString layersKey = QString::fromLatin1(kLayersListKey);
    const QString graphicsKey = QString::fromLatin1(kGraphicsListKey);
    PlistArray list = document.value(layersKey).toArray();
    document.remove(layersKey);
    for (Index index = 0; index < list.count(); ++index) {
        if (!list.at(index).isDictionary())
            continue;
        PlistDictionary layerDictionary = list.at(index).toDictionary();
        list.replace(index, PlistValue());
        layers.push_back(pasteboard_detail::layerFromDictionary<Layer, Store>(layerDictionary, storeRef, [&](Layer &layer) {
            const PlistValue &value = layerDictionary.value(graphicsKey);
            if (!value.isArray())
                return;
            PlistArray graphics = value.toArray();
            layerDictionary.remove(graphicsKey);
            const Index count = graphics.count();
            for (Index start = 0; start < count || start == 0; start += kPasteboardGraphicsSlice) {
                PlistArray slice;
                const Index end = std::min(count, start + kPasteboardGraphicsSlice);
                slice.reserve(end - start);
                for (Index at = start; at < end; ++at) {
                    slice.append(graphics.at(at));
                    graphics.replace(at, PlistValue());
                }
                layer.loadLayerGraphicsFromDictionaries(slice, storeRef);
            }
        }));
    }
}

} // namespace velloran
