// Stored class names that the path and oval conversions test or make: the curve variants, the
// circle, the radial and arc shapes and the walls.
// Those built elsewhere are looked up in the graphic registry by name; a class that is not
// registered is neither offered nor made.
#pragma once

#include "model/shapes/ShapeClassNames.h" // the curve variants

namespace velloran {

inline constexpr char kCLVCircleClassName[] = "CLVCircle";
inline constexpr char kCLVArcClassName[] = "CLVArc";
inline constexpr char kCLVPieClassName[] = "CLVPie";
inline constexpr char kCLVEquilateralPolygonClassName[] = "CLVEquilateralPolygon";
inline constexpr char kCLVStarClassName[] = "CLVStar";
inline constexpr char kCLVPathPathClassName[] = "CLVPathPath";
inline constexpr char kCLVWallFreePathClassName[] = "CLVWallFreePath";
inline constexpr char kCLVWallLineClassName[] = "CLVWallLine";
inline constexpr char kCLVSmoothWallClassName[] = "CLVSmoothWall";
inline constexpr char kCLVBezWallClassName[] = "CLVBezWall";

} // namespace velloran
