// A point written as a radius and an angle about a centre that the caller keeps. Burst
// gradients and the polar vertex lists of paths work on these: matching two outlines ray by ray
// is simpler in polar form than in x and y.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVPolar {
public:
    CLVPolar() = default;
    CLVPolar(double angleRdn, double rPolar) : angleRdn_(angleRdn), rPolar_(rPolar) {}

    // Radius: the distance from the centre; angle: the direction of point - centre (0 for a
    // point on the centre).
    [[nodiscard]] static CLVPolar polarWithPoint(Point point, Point center);

    [[nodiscard]] double angleRdn() const { return angleRdn_; }
    void setAngleRdn(double angle) { angleRdn_ = angle; }
    [[nodiscard]] double rPolar() const { return rPolar_; }
    void setRPolar(double radius) { rPolar_ = radius; }

    // centre + radius * (cos angle, sin angle).
    [[nodiscard]] Point pointWithCenter(Point center) const;

    friend bool operator==(const CLVPolar &, const CLVPolar &) = default;

private:
    double angleRdn_ = 0;
    double rPolar_ = 0;
};

} // namespace velloran
