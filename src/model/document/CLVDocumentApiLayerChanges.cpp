/*
 * Records what a layer change is about to replace, registers an undo holding that record, makes
 * the change and refreshes the display through clvAPIRefreshLayerVisibility. Undo closures hold
 * the document by raw pointer but layers weakly, so the undo stack does not keep a removed layer
 * alive. The record has to be taken before the change, or undo would bring back the new state.
 */
#include "model/document/CLVDocumentApiLayerChanges.h"

#include "model/document/CLVDocument.h"
#include "model/document/CLVDocumentApiChanges.h"
#include "model/document/CLVLayersConfiguration.h"
#include "platform/UndoManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// Every layer's state and the active layer, held weakly: a layer removed meanwhile is passed over.
struct LayerStatesSnapshot {
    std::vector<std::pair<std::weak_ptr<CLVLayer>, LayerState>> states;
    std::weak_ptr<CLVLayer> active;
};

LayerStatesSnapshot snapshotLayerStates(const CLVDocument &document)
{
    LayerStatesSnapshot snapshot;
    snapshot.states.reserve(document.layers().size());
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        snapshot.states.emplace_back(layer, layer->layerState());
        // With no active layer this never matches, and the empty pointer makes a restore leave the
        // active layer alone.
        if (layer.get() == document.activeLayer())
            snapshot.active = layer;
    }
    return snapshot;
}

void restoreLayerStates(CLVDocument &document, const LayerStatesSnapshot &snapshot)
{
    const LayerStatesSnapshot present = snapshotLayerStates(document);
    CLVDocument *target = &document;
    document.undoManager().registerUndo(target, [target, present] { restoreLayerStates(*target, present); });
    // The active layer goes first because activating one turns the former one On, which the loop
    // then corrects. Say A was active and B Off, and B was activated: undo activates A, which
    // turns B On, then the loop sets B back to Off.
    if (const std::shared_ptr<CLVLayer> active = snapshot.active.lock())
        document.setActiveLayer(active.get());
    for (const auto &[weakLayer, state] : snapshot.states) {
        if (const std::shared_ptr<CLVLayer> layer = weakLayer.lock())
            layer->setLayerState(state);
    }
    clvAPIRefreshLayerVisibility(document);
}

// Finds the document's own shared pointer to the layer, since a plain reference cannot tell later
// whether the layer still exists. A layer outside the document's list gives an empty pointer, and
// its undo then does nothing.
std::weak_ptr<CLVLayer> sharedLayerOf(const CLVDocument &document, const CLVLayer &layer)
{
    for (const std::shared_ptr<CLVLayer> &held : document.layers()) {
        if (held.get() == &layer)
            return held;
    }
    return {};
}

} // namespace

void clvAPISetLayerState(CLVDocument &document, CLVLayer &layer, LayerState state)
{
    const LayerState former = layer.layerState();
    CLVDocument *target = &document;
    const std::weak_ptr<CLVLayer> weakLayer = sharedLayerOf(document, layer);
    document.undoManager().registerUndo(target, [target, weakLayer, former] {
        if (const std::shared_ptr<CLVLayer> changed = weakLayer.lock())
            clvAPISetLayerState(*target, *changed, former);
    });
    layer.setLayerState(state);
    clvAPIRefreshLayerVisibility(document);
}

void clvAPISetActiveLayer(CLVDocument &document, CLVLayer &layer)
{
    // Activating a layer alters the former active one too, so the states of all layers are
    // recorded rather than just this layer's.
    const LayerStatesSnapshot former = snapshotLayerStates(document);
    CLVDocument *target = &document;
    document.undoManager().registerUndo(target, [target, former] { restoreLayerStates(*target, former); });
    document.setActiveLayer(&layer);
    clvAPIRefreshLayerVisibility(document);
}

void clvAPISetLayerSelect(CLVDocument &document, LayerSelectMode mode)
{
    const LayerSelectMode former = document.layerSelect();
    CLVDocument *target = &document;
    document.undoManager().registerUndo(target, [target, former] { clvAPISetLayerSelect(*target, former); });
    document.setLayerSelect(mode);
    clvAPIRefreshLayerVisibility(document);
}

void clvAPIApplyLayersConfiguration(CLVDocument &document, const CLVLayersConfiguration &configuration)
{
    // Built from the document before the new configuration is applied; the closure keeps its own
    // copy, so undo does not depend on the caller's object.
    const CLVLayersConfiguration former(QString(), document);
    CLVDocument *target = &document;
    document.undoManager().registerUndo(target, [target, former] { clvAPIApplyLayersConfiguration(*target, former); });
    configuration.applyToDocument(document);
    clvAPIRefreshLayerVisibility(document);
}

} // namespace velloran
