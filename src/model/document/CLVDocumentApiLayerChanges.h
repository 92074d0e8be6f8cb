// The undoable layer changes the automation interface makes to a drawing: a layer's on/off state,
// the active layer, the layer-select mode and a saved layer configuration. Each registers, with
// what it replaces, its own reverse as the undo, so undo and redo go back and forth through the
// same operation; the caller names the step. Main thread.
#pragma once

#include "model/layer/CLVLayer.h"

#include <cstdint>

namespace velloran {

class CLVDocument;
class CLVLayersConfiguration;
enum class LayerSelectMode : std::int32_t;

// Sets the state of a layer that is not the active one (On or Off) and redraws.
void clvAPISetLayerState(CLVDocument &document, CLVLayer &layer, LayerState state);
// Makes the layer the active one; the former active layer turns On. Undo restores every layer's
// former state and the former active layer.
void clvAPISetActiveLayer(CLVDocument &document, CLVLayer &layer);
void clvAPISetLayerSelect(CLVDocument &document, LayerSelectMode mode);
// Applies the configuration; undo applies the set-up recorded just before.
void clvAPIApplyLayersConfiguration(CLVDocument &document, const CLVLayersConfiguration &configuration);

} // namespace velloran
