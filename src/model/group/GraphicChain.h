// Chain ordering of path graphics, by their drawing paths: the weld keeps its pieces in this
// order, and the canvas orders the paths of a fillet the same way. Graphics that give no drawing
// path count as empty paths.
#pragma once

#include "model/graphic/CLVGraphic.h"

#include <vector>

namespace velloran {

// Reorders the graphics in place so that each continues the one before it at the nearest ends,
// starting from the first graphic, or with `looseEnd` from the one with the loosest end. Fewer
// than three graphics keep their order.
void orderGraphicsIntoChain(CLVGraphic::GraphicList &graphics, bool looseEnd);
// Moves the graphic whose path has an end farthest from every other path's ends, and its path,
// to the front of both lists (same order, same length); fewer than three are left alone.
void moveLooseEndGraphicToFront(CLVGraphic::GraphicList &graphics, std::vector<BezierPath> &paths);

} // namespace velloran
