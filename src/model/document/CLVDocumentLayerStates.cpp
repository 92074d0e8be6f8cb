// Snapshots of the layers' states for undo, and the guides layer that holds guide lines while
// the grid pair keeps them apart from the drawing.
#include "model/document/CLVDocument.h"

#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// Saves four values per layer (name, state, colour modification, hide-dimensions flag) in one flat
// list and writes such a list back onto the layers, found again by name. Undo and redo share one
// path, because the method that applies a record first registers the present values as its own
// opposite step. The rest keeps the guides layer in step with the grid pair's switch: the layer is
// made when it is wanted but missing, and later turned On or Off rather than removed.
constexpr Index kLayerStateRecordStride = 4;

} // namespace

PlistArray CLVDocument::recordLayerStates(const LayerList &layers)
{
    PlistArray record;
    record.reserve(Index(layers.size()) * kLayerStateRecordStride);
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        // The order of these four appends is the format: applyLayerStateRecord reads them back at
        // offsets 0 to 3, so the third layer's group starts at index 8 and its colour modification
        // is at 10.
        record.append(PlistValue::string(layer->layerName()));
        record.append(PlistValue::integer(std::int64_t(layer->layerState())));
        record.append(PlistValue(layer->layerColorMod()->propertyListRepresentation()));
        record.append(PlistValue::boolean(layer->hideDimensions()));
    }
    return record;
}

void CLVDocument::setValuesForLayersWithRecordArray(const PlistArray &record)
{
    // Taken before anything is applied, since this is what undo restores. It names layers instead
    // of pointing to them, so a layer renamed or removed in between is skipped.
    const PlistArray present = recordLayerStates(layers_);
    undoManager_.registerUndo(this, [this, present] { setValuesForLayersWithRecordArray(present); });
    applyLayerStateRecord(record);
}

CLVDocument::LayerRecordApplied CLVDocument::applyLayerStateRecord(const PlistArray &record)
{
    LayerRecordApplied applied;
    // Whole division drops an incomplete tail: a record of 10 values gives 2 groups, and the reads
    // below stay inside it.
    const Index groups = record.count() / kLayerStateRecordStride;
    const auto layerOfGroup = [&](Index group) {
        const PlistValue &name = record.at(group * kLayerStateRecordStride);
        return name.isString() ? layerWithName(name.toString()) : nullptr;
    };
    const auto stateOfGroup = [&](Index group) { return record.at(group * kLayerStateRecordStride + 1).toInteger(); };
    // Activating first: it turns the layer active before On, and that layer must still end in
    // its own recorded state.
    CLVLayer *toActivate = nullptr;
    for (Index group = 0; group < groups; ++group) {
        CLVLayer *layer = layerOfGroup(group);
        if (layer && stateOfGroup(group) == std::int64_t(LayerState::Active) && layer != activeLayer_)
            toActivate = layer;
    }
    if (toActivate)
        setActiveLayer(toActivate);
    for (Index group = 0; group < groups; ++group) {
        CLVLayer *layer = layerOfGroup(group);
        if (!layer)
            continue;
        ++applied.layersNamed;
        // The range is checked before the cast, so a foreign number leaves the layer's state as it
        // was.
        if (const std::int64_t code = stateOfGroup(group);
            code >= std::int64_t(LayerState::On) && code <= std::int64_t(LayerState::Active))
            layer->setLayerState(LayerState(code));
        if (const PlistValue &colorMod = record.at(group * kLayerStateRecordStride + 2); colorMod.isDictionary())
            layer->layerColorMod()->loadPropertyListRepresentation(colorMod.toDictionary());
        if (const bool hide = record.at(group * kLayerStateRecordStride + 3).toBoolean(); hide != layer->hideDimensions()) {
            layer->setHideDimensions(hide);
            applied.hideDimensionsChanged.push_back(layer);
        }
    }
    return applied;
}

void CLVDocument::syncGuidesLayer()
{
    if (gridPair_ && gridPair_->guidesLayer()) {
        CLVLayer *guides = guidesLayer();
        if (!guides) {
            std::shared_ptr<CLVLayer> made = CLVLayer::nuGuidesLayer();
            if (activeLayer_)
                made->clvScale() = activeLayer_->clvScale();
            made->setLayerDocument(this);
            made->setLayerLoaded(true);
            // The plain pointer is taken before the move below empties the shared one; from then
            // on the list owns the layer. No undo step is registered for it.
            guides = made.get();
            layers_.push_back(std::move(made));
            // Guide snapping stays the user's switch: a drawing read with the guides-layer flag
            // never turns it back on.
        }
        // The active layer keeps its state: exactly one layer is Active.
        if (guides != activeLayer_)
            guides->setLayerState(LayerState::On);
    } else if (CLVLayer *guides = guidesLayer(); guides && guides != activeLayer_) {
        // The layer stays in the list with its guide lines, so switching the guides on again finds
        // them.
        guides->setLayerState(LayerState::Off);
    }
    if (controller_)
        controller_->syncLayersDrawer();
}

void CLVDocument::invalidateGuides()
{
    const CLVLayer *guides = guidesLayer();
    if (!guides)
        return;
    for (const std::shared_ptr<CLVGraphic> &graphic : guides->graphics()) {
        if (graphic->graphicClass().hasKindFact(KindFact::GuideLine))
            graphic->invalidateBounds();
    }
}

} // namespace velloran
