/*
 * Records a drawing's layer set-up, applies it to a document, compares two set-ups and converts
 * them to and from property lists. Layers are tied to records by name alone, so a set-up can be
 * applied to a document whose layers have since been added, removed or moved. The order of the
 * records carries the order of the layers, and applying, comparing and storing all rely on it.
 */
#include "model/document/CLVLayersConfiguration.h"

#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/LayerSelectModeNames.h"

#include <algorithm>
#include <memory>

namespace velloran {

namespace {

QString layersConfigKey(const char *name)
{
    return QString::fromLatin1(name);
}

// The layers of the document in their new order: the matched layers, in the order the records
// matched them, fill the places that matched layers hold now; the other layers stay put.
CLVDocument::LayerList reorderedLayers(const CLVDocument::LayerList &current, const CLVDocument::LayerList &matched)
{
    if (matched.size() == current.size())
        return matched;
    CLVDocument::LayerList result;
    result.reserve(current.size());
    auto next = matched.begin();
    // With layers A, B, C, D and matches D, A, the places of A and D are refilled in matched
    // order, giving D, B, C, A.
    for (const std::shared_ptr<CLVLayer> &layer : current) {
        const bool isMatched = std::find(matched.begin(), matched.end(), layer) != matched.end();
        if (isMatched && next != matched.end())
            result.push_back(*next++);
        else
            result.push_back(layer);
    }
    return result;
}

} // namespace

CLVLayersConfiguration::CLVLayersConfiguration(QString name, const CLVDocument &document)
    : name_(std::move(name))
    , layerSelect_(std::int32_t(document.layerSelect()))
{
    layers_.reserve(document.layers().size());
    for (const std::shared_ptr<CLVLayer> &layer : document.layers())
        layers_.emplace_back(*layer);
}

LayerSelectMode CLVLayersConfiguration::layerSelect() const
{
    return LayerSelectMode(layerSelect_);
}

void CLVLayersConfiguration::applyToDocument(CLVDocument &document) const
{
    // A copy keeps the layers alive while the list is replaced.
    const CLVDocument::LayerList current = document.layers();
    CLVDocument::LayerList matched;
    for (const CLVLayerConfiguration &record : layers_) {
        // A record without a name is skipped, since it would otherwise match the first unnamed
        // layer.
        if (record.layerName().isEmpty())
            continue;
        const auto found = std::find_if(current.begin(), current.end(), [&record](const std::shared_ptr<CLVLayer> &layer) {
            return layer->layerName() == record.layerName();
        });
        // A recorded layer that the document lacks is passed over, and a layer without a record
        // keeps its own settings.
        if (found == current.end())
            continue;
        // The record is applied before setLayers() runs below, because installing the list settles
        // the active layer from the states the layers have by then.
        record.applyToLayer(**found);
        matched.push_back(*found);
    }
    // Installing makes the first Active layer the active one and turns later ones On.
    document.setLayers(reorderedLayers(current, matched));
    document.setLayerSelect(layerSelect());
}

bool CLVLayersConfiguration::targetMatches(const CLVLayersConfiguration &other) const
{
    if (&other == this)
        return true;
    // The counts are compared first, so the loop can index both lists with the same i.
    if (layerSelect_ != other.layerSelect_ || layers_.size() != other.layers_.size())
        return false;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (!layers_[i].targetMatches(other.layers_[i]))
            return false;
    }
    return true;
}

PlistDictionary CLVLayersConfiguration::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    if (!name_.isEmpty())
        propertyList.insert(layersConfigKey(kNameLayersConfigKey), PlistValue::string(name_));
    // A mode without a name is left out; loading then keeps the mode already held. The false flag
    // must agree with the one used for reading the name back.
    if (const QString selectName = layerSelectModeName(layerSelect(), false); !selectName.isEmpty())
        propertyList.insert(layersConfigKey(kLayerSelectKey), PlistValue::string(selectName));
    PlistArray records;
    records.reserve(Index(layers_.size()));
    for (const CLVLayerConfiguration &record : layers_)
        records.append(record.propertyListRepresentation());
    propertyList.insert(layersConfigKey(kLayerConfigurationsKey), records);
    return propertyList;
}

// Replaces only what the dictionary supplies: a missing name, mode or list of records leaves the
// present value, so a fresh object is needed to get exactly the stored set-up.
void CLVLayersConfiguration::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    if (const PlistValue &name = propertyList.value(layersConfigKey(kNameLayersConfigKey)); name.isString())
        name_ = name.toString();
    if (const PlistValue &select = propertyList.value(layersConfigKey(kLayerSelectKey)); select.isString())
        layerSelect_ = std::int32_t(layerSelectModeFromName(select.toString(), false));
    const PlistArray &records = propertyList.value(layersConfigKey(kLayerConfigurationsKey)).toArray();
    // An empty list counts as absent, so a set-up stored with no layers does not clear records
    // already held.
    if (records.isEmpty())
        return;
    // Cleared first so that the loaded records replace the old ones; they are then appended in
    // stored order, which is the layer order.
    layers_.clear();
    layers_.reserve(std::size_t(records.count()));
    for (const PlistValue &record : records) {
        CLVLayerConfiguration configuration;
        configuration.loadPropertyListRepresentation(record.toDictionary());
        layers_.push_back(std::move(configuration));
    }
}

} // namespace velloran
