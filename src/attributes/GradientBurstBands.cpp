/*
 * Matches the points of a burst shape, curve controls included, with radii on the host's outline,
 * and moves each point between the two by a fraction g. The constructor does the matching once and
 * leaves three lists that share one index; mapPointAtIndex reads the same entry of each, and
 * bandPath walks the burst's elements in step with that index to rebuild the shape at g.
 */
#include "attributes/GradientBurstBands.h"

#include "attributes/CLVGradientFill.h"
#include "foundation/Angles.h"
#include "geometry/PolarVertices.h"
#include "platform/AffineTransform.h"

#include <cmath>

namespace velloran {

namespace {

// Below this radius the burst outline has no reach at a point's angle: the point is blended
// straight toward the host instead of in proportion.
constexpr double kBurstMinimumOutlineRadius = 0.0001;
// A symmetry this close to 0 or a whole turn leaves the burst unturned.
constexpr double kBurstSymmetryTolerance = 0.001;

} // namespace

GradientBurstBands::GradientBurstBands(const CLVGradientFill &fill, const GradientHostGeometry &host,
                                       const BezierPath &outline)
{
    const Rect &h = host.hiddenBounds;
    const Rect &r = fill.burstRect();
    const double width = r.width() * h.width();
    const double height = r.height() * h.height();
    // The burst rectangle is held in fractions of the host's bounds: a host 200 wide from x = 0
    // with a rectangle from 0.25, 0.5 wide, puts the centre at 0 + 50 + 50 = 100.
    burstCenter_ = {h.minX() + r.minX() * h.width() + width / 2, h.minY() + r.minY() * h.height() + height / 2};
    hostCenter_ = h.center();
    const BezierPath placed =
        fill.burstPath().transformed(AffineTransform{width, 0, 0, height, burstCenter_.x, burstCenter_.y});

    const std::vector<CLVPolar> hostAngles = polarCoordinateVerticesWithCenter(outline, hostCenter_);
    burst_ = insertVerticesAtAngles(placed, hostAngles, burstCenter_);
    points_ = polarCoordinateVerticesAndControlsWithCenter(burst_, burstCenter_);
    outline_ = points_;
    targets_ = points_;
    computeRAtAngles(burst_, outline_, burstCenter_);
    const double symmetry = normalizeAngle(fill.symmetryAngle());
    if (symmetry > kBurstSymmetryTolerance && std::fabs(symmetry - kTwoPi) > kBurstSymmetryTolerance) {
        for (CLVPolar &polar : outline_)
            polar.setAngleRdn(normalizeAngle(polar.angleRdn() + symmetry));
        for (CLVPolar &polar : points_)
            polar.setAngleRdn(normalizeAngle(polar.angleRdn() + symmetry));
    }
    // Uses the angles from before the turn, since targets_ is left out of the loops above: with a
    // symmetry, points start turned at g = 0 and arrive at the host on their original rays.
    computeRAtAngles(outline, targets_, hostCenter_);
}

Point GradientBurstBands::mapPointAtIndex(std::size_t k, double g) const
{
    if (k >= points_.size())
        return burstCenter_;
    const CLVPolar &s = points_[k];
    const CLVPolar &c = outline_[k];
    const CLVPolar &t = targets_[k];
    const Point pb = s.pointWithCenter(burstCenter_);
    if (c.rPolar() > kBurstMinimumOutlineRadius) {
        // Keeps a point's proportion to the burst outline: a control at radius 12 where the
        // outline has 10 goes to 60 where the host has 50.
        const double reach = t.rPolar() * s.rPolar() / c.rPolar();
        const Point target{hostCenter_.x + reach * std::cos(t.angleRdn()), hostCenter_.y + reach * std::sin(t.angleRdn())};
        return {pb.x + g * (target.x - pb.x), pb.y + g * (target.y - pb.y)};
    }
    const Point onHost = t.pointWithCenter(hostCenter_);
    return {(1 - g) * pb.x + g * onHost.x, (1 - g) * pb.y + g * onHost.y};
}

void GradientBurstBands::bandPath(double g, BezierPath &band) const
{
    band.removeAllPoints();
    std::size_t k = 0;
    const Index count = burst_.elementCount();
    for (Index i = 0; i < count; ++i) {
        switch (burst_.elementAt(i)) {
        case PathElement::MoveTo:
            band.moveTo(mapPointAtIndex(k, g));
            k += 1;
            break;
        case PathElement::LineTo:
            band.lineTo(mapPointAtIndex(k, g));
            k += 1;
            break;
        case PathElement::CurveTo:
            // The list holds a curve's two controls before its end point, while curveTo takes the
            // end point first.
            band.curveTo(mapPointAtIndex(k + 2, g), mapPointAtIndex(k, g), mapPointAtIndex(k + 1, g));
            k += 3;
            break;
        case PathElement::QuadraticCurveTo:
            band.quadraticCurveTo(mapPointAtIndex(k + 1, g), mapPointAtIndex(k, g));
            k += 2;
            break;
        case PathElement::ClosePath:
            // Closing uses no entry of the list, so k stays where it is.
            band.closePath();
            break;
        }
    }
}

} // namespace velloran
