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

constexpr Index kLayerStateRecordStride = 4;
constexpr char kGuideLineClassName[] = "CLVGuideLine";

} // namespace

PlistArray CLVDocument::recordLayerStates(const LayerList &layers)
{
    PlistArray record;
    record.reserve(Index(layers.size()) * kLayerStateRecordStride);
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        record.append(PlistValue::string(layer->layerName()));
        record.append(PlistValue::integer(std::int64_t(layer->layerState())));
        record.append(PlistValue(layer->layerColorMod()->propertyListRepresentation()));
        record.append(PlistValue::boolean(layer->hideDimensions()));
    }
    return record;
}

void CLVDocument::setValuesForLayersWithRecordArray(const PlistArray &record)
{
    const PlistArray present = recordLayerStates(layers_);
    undoManager_.registerUndo(this, [this, present] { setValuesForLayersWithRecordArray(present); });
    CLVLayer *toActivate = nullptr;
    for (Index group = 0; group + kLayerStateRecordStride <= record.count(); group += kLayerStateRecordStride) {
        const PlistValue &name = record.at(group);
        const PlistValue &state = record.at(group + 1);
        const PlistValue &colorMod = record.at(group + 2);
        const PlistValue &hideDimensions = record.at(group + 3);
        CLVLayer *layer = name.isString() ? layerWithName(name.toString()) : nullptr;
        const std::int64_t code = state.toInteger();
        if (!layer || code < std::int64_t(LayerState::On) || code > std::int64_t(LayerState::Active))
            continue;
        layer->setLayerState(LayerState(code));
        if (colorMod.isDictionary())
            layer->layerColorMod()->loadPropertyListRepresentation(colorMod.toDictionary());
        layer->setHideDimensions(hideDimensions.toBoolean());
        if (LayerState(code) == LayerState::Active && layer != activeLayer_)
            toActivate = layer;
    }
    if (toActivate)
        setActiveLayer(toActivate);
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
            guides = made.get();
            layers_.push_back(std::move(made));
        }
        // The active layer keeps its state: exactly one layer is Active.
        if (guides != activeLayer_)
            guides->setLayerState(LayerState::On);
        gridPair_->setSnapGuidelines(true);
    } else if (CLVLayer *guides = guidesLayer(); guides && guides != activeLayer_) {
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
        if (graphic->isKindOfClassNamed(kGuideLineClassName))
            graphic->invalidateBounds();
    }
}

} // namespace velloran
