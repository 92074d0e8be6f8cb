#include "formats/dxf/entities/DXFExtrusion.h"

#include <cmath>

namespace velloran {

namespace {

// The arbitrary axis rule: a direction this near the world's z takes its x axis from world y.
constexpr double kArbitraryAxisBound = 1.0 / 64;
// A direction this near (0, 0, 1) is the drawing's plane.
constexpr double kDrawingPlaneTolerance = 1e-12;

void cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool normalize(double v[3])
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(length > 0) || !std::isfinite(length))
        return false;
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
    return true;
}

} // namespace

DXFExtrusion::DXFExtrusion(double x, double y, double z)
{
    double n[3] = {x, y, z};
    if (!normalize(n))
        return;
    if (std::abs(n[0]) < kDrawingPlaneTolerance && std::abs(n[1]) < kDrawingPlaneTolerance && n[2] > 0)
        return;
    const double worldY[3] = {0, 1, 0};
    const double worldZ[3] = {0, 0, 1};
    double ax[3];
    cross(std::abs(n[0]) < kArbitraryAxisBound && std::abs(n[1]) < kArbitraryAxisBound ? worldY : worldZ, n, ax);
    if (!normalize(ax))
        return;
    double ay[3];
    cross(n, ax, ay);
    for (int i = 0; i < 3; ++i) {
        ax_[i] = ax[i];
        ay_[i] = ay[i];
        n_[i] = n[i];
    }
    drawingPlane_ = false;
    // Seen from above, the plane's x and y axes turn the other way round when its normal points
    // down.
    mirrors_ = ax_[0] * ay_[1] - ax_[1] * ay_[0] < 0;
}

Point DXFExtrusion::world(double x, double y, double z) const
{
    if (drawingPlane_)
        return Point{x, y};
    return Point{x * ax_[0] + y * ay_[0] + z * n_[0], x * ax_[1] + y * ay_[1] + z * n_[1]};
}

double DXFExtrusion::worldAngle(double radians) const
{
    if (drawingPlane_)
        return radians;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return std::atan2(c * ax_[1] + s * ay_[1], c * ax_[0] + s * ay_[0]);
}

} // namespace velloran
