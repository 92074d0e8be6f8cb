/*
 * Converts points to polar form and back; the round trip needs the same centre both times.
 */
#include "geometry/CLVPolar.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

CLVPolar CLVPolar::polarWithPoint(Point point, Point center)
{
    return CLVPolar(angleOfVector(point.x - center.x, point.y - center.y), distanceBetweenPoints(center, point));
}

Point CLVPolar::pointWithCenter(Point center) const
{
    // A negative radius lands opposite the angle's direction.
    return {center.x + rPolar_ * std::cos(angleRdn_), center.y + rPolar_ * std::sin(angleRdn_)};
}

} // namespace velloran
