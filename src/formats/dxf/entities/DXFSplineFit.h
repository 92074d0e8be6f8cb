// The curve a CAD program draws through a SPLINE's fit points when the file gives no control
// points: the cubic B-spline of global interpolation with end derivatives (Piegl and Tiller,
// "The NURBS Book", 9.2.2 and 9.2.4). Its parameters are the running chord lengths, its knots
// the fit points' own parameters (each interior one once, so the curve is C2 throughout), and
// its ends leave along the start and end tangents the file holds (codes 12 and 13), else along
// directions estimated from five points about each end (Akima's weights), each as long as the
// whole chord polygon. Its n + 1 fit points give n + 3 control points.
#pragma once

#include "formats/dxf/entities/CLVNURB.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <span>

namespace velloran {

// None when fewer than two distinct points remain (fit points closer than a thousandth of a
// point are one), or when the points give no curve (a system that cannot be solved, or a
// coordinate that is not finite).
[[nodiscard]] std::unique_ptr<CLVNURB> dxfCurveThroughFitPoints(std::span<const Point> fitPoints,
                                                                std::optional<Point> startTangent = std::nullopt,
                                                                std::optional<Point> endTangent = std::nullopt);

} // namespace velloran
