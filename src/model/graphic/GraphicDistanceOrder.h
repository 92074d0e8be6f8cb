// Ordering graphics by their distance from a point, nearest first: the canvas orders the graphics
// under a click, the context menus the graphics whose colours they list.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "platform/Geometry.h"

#include <optional>

namespace velloran {

// -1 when a is nearer, +1 when b is, 0 when the distances are equal. With a point each graphic is
// measured now (nearestDistanceToPoint); without one, the distances they last computed
// (computeDistanceToPoint) are compared. A distance that is not a number sorts after every
// number, so a graphic that cannot measure itself never comes first.
[[nodiscard]] int compareGraphicsByDistance(CLVGraphic &a, CLVGraphic &b, std::optional<Point> point);

// Sorts nearest first with the stable sort of the graphic comparators: graphics at equal distances
// keep their order.
void sortGraphicsByDistance(CLVGraphic::GraphicList &graphics, std::optional<Point> point);

} // namespace velloran
