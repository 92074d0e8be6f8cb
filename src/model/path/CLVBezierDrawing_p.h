// Private to the path room: the stroke and shadow extents that bounds and drawing share.
#pragma once

#include "platform/Geometry.h"

#include <memory>

namespace velloran {

class BezierPath;
class CLVBezier;
class CLVGraphic;
class CLVGraphicStyle;
class CLVShadow;

// The extent of the path stroked with the style's width, cap, join and miter limit.
[[nodiscard]] Rect bezierStrokeBounds(const BezierPath &path, const CLVGraphicStyle &style);
// What a shadow covers for the graphic, drawn within the rectangle: a vector shadow's own bounds,
// a bitmap shadow's blurred copy of the rectangle.
[[nodiscard]] Rect bezierCastShadowBounds(const CLVShadow &shadow, CLVBezier &graphic, const Rect &drawn);
// The graphic's style, or the factory style when it has none; the holder keeps it alive.
[[nodiscard]] const CLVGraphicStyle &bezierStyleOrDefault(const CLVGraphic &graphic,
                                                          std::shared_ptr<const CLVGraphicStyle> &holder);

} // namespace velloran
