// A named snapshot of how a drawing's layers are set up: each layer's state, lock, hide-
// dimensions flag and colour modification, the order of the layers, and the layer-select mode.
// The layers drawer records and applies them by name; the automation interface and the
// command-line converter apply them too. Applying registers no undo: a caller that needs one
// records the current set-up first and applies that as the undo.
#pragma once

#include "model/layer/CLVLayerConfiguration.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velloran {

class CLVDocument;
enum class LayerSelectMode : std::int32_t;

inline constexpr char kNameLayersConfigKey[] = "NameLayersConfig";
inline constexpr char kLayerSelectKey[] = "LayerSelect";
inline constexpr char kLayerConfigurationsKey[] = "LayerConfigurations";

class CLVLayersConfiguration {
public:
    // Nothing recorded: no name, mode 0, no layers. Made to be loaded.
    CLVLayersConfiguration() = default;
    // The document's layer-select mode and one record per layer, top first.
    CLVLayersConfiguration(QString name, const CLVDocument &document);

    // Each record applies to the first layer of its name. The matched layers take the recorded
    // order among the places that matched layers held; the others keep their places. Then the
    // layer-select mode.
    void applyToDocument(CLVDocument &document) const;
    // Equal modes and records that match position by position; the names are not compared.
    [[nodiscard]] bool targetMatches(const CLVLayersConfiguration &other) const;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // Empty means none.
    [[nodiscard]] const QString &nameLayersConfiguration() const { return name_; }
    [[nodiscard]] LayerSelectMode layerSelect() const;
    [[nodiscard]] const std::vector<CLVLayerConfiguration> &layersConfigurations() const { return layers_; }

private:
    QString name_;
    std::int32_t layerSelect_ = 0;
    std::vector<CLVLayerConfiguration> layers_;
};

} // namespace velloran
