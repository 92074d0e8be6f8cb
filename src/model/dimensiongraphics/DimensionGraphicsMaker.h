// The dimension graphics as the readers of foreign drawings make them (hosts/
// DimensionGraphicMaker.h): free, side, external, angle, diameter and centre dimensions of this
// room. One maker serves the whole program; it keeps no state, so reads on other threads share it.
#pragma once

#include "model/hosts/DimensionGraphicMaker.h"

namespace velloran {

[[nodiscard]] DimensionGraphicMaker &dimensionGraphicsMaker();

} // namespace velloran
