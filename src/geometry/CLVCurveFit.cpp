/*
 * Writes the cubics that fitBezierCurvesToPoints returns as one subpath. Of their start points
 * only the first is read, since each later curve begins where the path already ends.
 */
#include "geometry/CLVCurveFit.h"

#include "geometry/CurveFitting.h"

namespace velloran {

std::optional<BezierPath> CLVCurveFit::fitBezierPathForPoints(std::span<const Point> points, double errorLimit,
                                                              double cornerAngleDegrees, bool closed)
{
    const std::vector<FittedCubic> curves = fitBezierCurvesToPoints(points, closed, errorLimit, cornerAngleDegrees);
    if (curves.empty())
        return std::nullopt;
    BezierPath path;
    path.moveTo(curves.front().start);
    for (const FittedCubic &c : curves)
        path.curveTo(c.end, c.control1, c.control2);
    if (closed)
        path.closePath();
    return path;
}

} // namespace velloran
