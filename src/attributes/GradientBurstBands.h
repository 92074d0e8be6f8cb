// The bands of a burst gradient: the burst shape placed in its rectangle inside the host, given
// a vertex on every ray on which the host outline has one, and each of its points matched to
// the host outline at the same angle, so that the band at fraction g lies g of the way from the
// burst (g = 0) to the host's outline (g = 1). The drawing fills these bands; the SVG output
// writes them.
#pragma once

#include "geometry/CLVPolar.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <vector>

namespace velloran {

class CLVGradientFill;
struct GradientHostGeometry;

class GradientBurstBands {
public:
    // Prepares the bands of the fill's burst shape and rectangle inside the host's bounds,
    // reaching out to the outline.
    GradientBurstBands(const CLVGradientFill &fill, const GradientHostGeometry &host, const BezierPath &outline);

    // The band at g into the path (emptied first); empty when the burst shape is.
    void bandPath(double g, BezierPath &band) const;
    // The point k of the burst at g.
    [[nodiscard]] Point mapPointAtIndex(std::size_t k, double g) const;

    [[nodiscard]] Point burstCenter() const { return burstCenter_; }
    [[nodiscard]] Point hostCenter() const { return hostCenter_; }
    [[nodiscard]] const BezierPath &burst() const { return burst_; }

private:
    BezierPath burst_;
    Point burstCenter_;
    Point hostCenter_;
    std::vector<CLVPolar> points_;   // the burst's points about its centre, turned by the symmetry
    std::vector<CLVPolar> outline_;  // the burst outline's radius at each point's angle, turned too
    std::vector<CLVPolar> targets_;  // the host outline's radius at each point's unturned angle
};

} // namespace velloran
