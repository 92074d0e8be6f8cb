// How one layer is set up, as a layer configuration records it: its state, lock, hide-dimensions
// flag and colour modification, under the layer's name. The document's configuration
// (CLVLayersConfiguration) pairs it with the layer of that name. Its stored form uses the layer
// dictionary's keys for the same fields.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVLayer;

class CLVLayerConfiguration {
public:
    // Nothing recorded: no name, state 0, flags off, no colour modification. Made to be loaded.
    CLVLayerConfiguration() = default;
    // The layer's name, state, flags, and its colour modification only while that is on.
    explicit CLVLayerConfiguration(const CLVLayer &layer);

    // The recorded colour modification, or the layer's turned off when none was recorded; then
    // the state (when one was recorded), lock and hide-dimensions flag.
    void applyToLayer(CLVLayer &layer) const;
    // Equal state, flags and name, and colour modifications that draw alike.
    [[nodiscard]] bool targetMatches(const CLVLayerConfiguration &other) const;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // Empty means none.
    [[nodiscard]] const QString &layerName() const { return layerName_; }
    // 1 On, 2 Off, 3 Active; 0 when nothing was recorded.
    [[nodiscard]] std::int32_t layerState() const { return layerState_; }
    [[nodiscard]] bool hideDimensions() const { return hideDimensions_; }
    [[nodiscard]] bool layerLock() const { return layerLock_; }
    [[nodiscard]] const std::optional<PlistDictionary> &layerColorModDict() const { return layerColorModDict_; }

private:
    QString layerName_;
    std::int32_t layerState_ = 0;
    bool hideDimensions_ = false;
    bool layerLock_ = false;
    std::optional<PlistDictionary> layerColorModDict_;
};

} // namespace velloran
