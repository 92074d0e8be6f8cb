// A path's vertices as polar points about a centre, and vertices added where rays from a centre
// meet the path. Burst gradients match two outlines ray by ray this way: each gets a vertex on
// every ray at which the other has one.
#pragma once

#include "geometry/CLVPolar.h"
#include "platform/BezierPath.h"

#include <span>
#include <vector>

namespace velloran {

class PathLineSearch;

// A unit-size path is reached by scaling with 1 / its larger side; sides this small or smaller
// are left unscaled.
inline constexpr double kNormalizeMinSide = 1e-5;

// One polar per element, of its end point (move-tos and lines their point, curves their end);
// close-paths give none.
[[nodiscard]] std::vector<CLVPolar> polarCoordinateVerticesWithCenter(const BezierPath &path, Point center);
// Control points too, in element order: a cubic gives control 1, control 2 and end, a
// quadratic its control and end.
[[nodiscard]] std::vector<CLVPolar> polarCoordinateVerticesAndControlsWithCenter(const BezierPath &path,
                                                                                 Point center);

// Where the ray from the point in the direction of the angle first crosses the path (first in
// segment order), looking as far as twice the larger side of the path's bounds; the point
// itself when it crosses nothing or the path is empty.
[[nodiscard]] Point pointAtAngle(const BezierPath &path, double angle, Point point);

// A copy of the path with a vertex added where the search's line crosses it (the first crossed
// segment is cut in two there: curves into two curves of their kind, anything else into two
// lines); the path unchanged when the line crosses nothing.
[[nodiscard]] BezierPath addVertexWithIntersect(const BezierPath &path, PathLineSearch &search);
// The path with a vertex added on the ray from the centre at each polar's angle, in order.
[[nodiscard]] BezierPath insertVerticesAtAngles(const BezierPath &path, std::span<const CLVPolar> polars,
                                                Point center);
// Sets each polar's radius to the distance from the centre to the path along its angle.
void computeRAtAngles(const BezierPath &path, std::span<CLVPolar> polars, Point center);

// A copy centred on the origin whose larger side is 1.
[[nodiscard]] BezierPath normalizeAndCenter(const BezierPath &path);

} // namespace velloran
