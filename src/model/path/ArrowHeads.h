// The outline of one arrow head on a path, as the SVG writer places it: the least head the
// line-ends subsystem will take over (its forms, relief and custom shapes are not drawn yet).
// A filled form gives a closed triangle, an open form the two barbs as one open stroke.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "platform/BezierPath.h"

#include <cstdint>
#include <optional>

namespace velloran {

class CLVArrow;

enum class ArrowPosition : std::int32_t { Start = 4433, End = 4434, Vertex = 4436 };

// The head with its tip at the end point of element toIndex, aimed along the direction from
// element fromIndex (a curve's nearer control point when the segment is curved), arrowSize long
// at the arrow's pitch. None when an index is outside the path, element toIndex closes a subpath
// or the two points coincide.
[[nodiscard]] std::optional<BezierPath> arrowOnPath(const CLVArrow &arrow, const BezierPath &path, Index toIndex,
                                                    Index fromIndex, ArrowPosition position);

// The style the heads are drawn in: the path's own colours (filled with the line colour at a
// quarter of the line width, or not filled), or the arrow's own style when it has one.
[[nodiscard]] CLVMutableGraphicStyle arrowHeadStyle(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle);

} // namespace velloran
