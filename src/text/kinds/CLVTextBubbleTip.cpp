// The tip that the rounded, oval and shout bubbles set into their outlines: two cubics from the
// base start out to the tip's point and back to the base end. With no bend and the tip along the
// normal the sides are straight; the bend pulls both towards the quarter turn clockwise of the
// tip's direction. The constants are the designed ones, not exact thirds.
#include "text/kinds/CLVTextBubble.h"

#include "foundation/Angles.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kTipNear = 0.3333;
constexpr double kTipFar = 0.6666;
constexpr double kTipBendPull = 1.6;

} // namespace

Point appendBubbleTip(BezierPath &path, const BubbleTipShape &tip)
{
    const Point u{std::cos(tip.thetaRadians), std::sin(tip.thetaRadians)};
    const double normal = tip.thetaRadians - kPi / 2;
    const Point n{std::cos(normal), std::sin(normal)};
    const double k = kTipBendPull * std::tan(radiansFromDegrees(tip.bendDegrees));
    const double h1 = kTipFar * tip.baseWidth / 2;
    const double h2 = kTipNear * tip.baseWidth / 2;
    const Point m = tip.baseCentre;
    const double l = tip.length;
    const Point point = m + l * u;
    path.curveTo(point, m + kTipNear * l * u + h1 * (1 - k) * n, m + kTipFar * l * u + h2 * (1 - k) * n);
    path.curveTo(tip.baseEnd, m + kTipFar * l * u - h2 * (1 + k) * n, m + kTipNear * l * u - h1 * (1 + k) * n);
    return point;
}

} // namespace velloran
