// The fixed absolute tolerances of the foundation's geometry, in document points or radians.
// Each is named once here so that callers compare with the same value the foundation uses;
// the geometry library's own tolerances build on these.
#pragma once

namespace velloran {

// Transform coefficients, translations and determinants closer than this count as equal.
inline constexpr double kTransformTolerance = 0.0001;
// A vector shorter than this has direction 0; angles this close count as the same direction.
inline constexpr double kDirectionTolerance = 0.00005;
// Two points no further apart than this define no line.
inline constexpr double kLinePointTolerance = 0.000006;
// A 2x2 linear part whose determinant is smaller than this is read as degenerate.
inline constexpr double kDegenerateDeterminant = 0.000006;
// Scaled lengths of the transform analysis (a 100-point axis) that differ by less than this
// count as unchanged.
inline constexpr double kAxisLengthTolerance = 0.1;

} // namespace velloran
