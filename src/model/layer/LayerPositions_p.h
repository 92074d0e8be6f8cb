// Two small walks over a layer's array that the document's insertion primitives need to repair
// a layer whose recorded indexes went out of step with the array. Private to the model library.
#pragma once

#include "platform/Types.h"

namespace velloran {

class CLVGraphic;
class CLVLayer;

// The graphic's position in the layer's array by identity; kNotFound when it is not there.
[[nodiscard]] Index layerPositionOfGraphic(const CLVLayer &layer, const CLVGraphic *graphic);
// Sets every graphic's layer index to its position.
void layerRenumberGraphics(CLVLayer &layer);

} // namespace velloran
