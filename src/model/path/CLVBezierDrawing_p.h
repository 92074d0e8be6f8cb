// Private to the path room: the stroke and shadow extents that bounds and drawing share.
#pragma once

#include "platform/Geometry.h"

#include <memory>

namespace velloran {

class BezierPath;
class CLVGraphic;
class CLVGraphicStyle;
class CLVShadow;

// The extent of the path stroked with the style's width, cap, join and miter limit.
[[nodiscard]] Rect bezierStrokeBounds(const BezierPath &path, const CLVGraphicStyle &style);
// What a shadow covers for a graphic drawn within the rectangle around the centre.
[[nodiscard]] Rect bezierShadowBounds(const CLVShadow &shadow, const Rect &drawn, Point center);
// The graphic's style, or the factory style when it has none; the holder keeps it alive.
[[nodiscard]] const CLVGraphicStyle &bezierStyleOrDefault(const CLVGraphic &graphic,
                                                          std::shared_ptr<const CLVGraphicStyle> &holder);

} // namespace velloran
