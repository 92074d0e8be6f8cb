// The fixed absolute tolerances of the foundation's plane geometry, angles and transforms, in
// document points or radians. Each is named once here so that callers compare with the value
// the foundation uses. (The geometry kernel keeps its own in geometry/GeometryTolerances.h; its
// direction tolerance is the same 0.00005 as kAngleDirectionTolerance.)
#pragma once

namespace velloran {

// Transform coefficients, translations and determinants closer than this count as equal.
inline constexpr double kTransformTolerance = 0.0001;
// A vector shorter than this has direction 0; angles this close count as the same direction.
inline constexpr double kAngleDirectionTolerance = 0.00005;
// Two points no further apart than this define no line.
inline constexpr double kLinePointTolerance = 0.000006;
// A 2x2 linear part whose determinant is smaller than this is read as degenerate.
inline constexpr double kDegenerateDeterminant = 0.000006;
// Scaled lengths of the transform analysis (a 100-point axis) that differ by less than this
// count as unchanged.
inline constexpr double kAxisLengthTolerance = 0.1;

} // namespace velloran
