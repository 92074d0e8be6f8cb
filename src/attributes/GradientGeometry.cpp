/*
 * Cuts a rectangle into pie sectors around a centre and works out how many strips a blend sector
 * needs. The corner angles are measured once per rectangle and centre; each ray is then matched
 * against them to find the side it leaves by, and the ray's meeting point with that side becomes a
 * vertex of the sector. Angles grow from right through bottom and left to top, because y points
 * down. The same centre must be passed throughout, and it must lie inside the rectangle.
 */
#include "attributes/GradientGeometry.h"

#include "foundation/Angles.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kGradientSideAngleTolerance = 1e-5;
constexpr int kConicBlendMinimumStrips = 4;
constexpr int kConicBlendMaximumStrips = 5000;

} // namespace

GradientRectCorners::GradientRectCorners(const Rect &rect, Point centre)
    : corners{Point{rect.minX(), rect.minY()}, Point{rect.maxX(), rect.minY()}, Point{rect.maxX(), rect.maxY()},
              Point{rect.minX(), rect.maxY()}}
{
    for (std::size_t i = 0; i < corners.size(); ++i)
        angles[i] = angleBetweenPoints(centre, corners[i]);
}

GradientRectSide rectSideForAngle(const GradientRectCorners &rect, double theta)
{
    // Each quarter turn holds one corner, so a single comparison settles the side. In a square
    // seen from its middle, corner 2 lies at π/4: 0.5 leaves by the right and 1.0 by the bottom. A
    // ray exactly through a corner goes to the side that follows it.
    if (theta <= kPi / 2)
        return theta < rect.angles[2] ? GradientRectSide::Right : GradientRectSide::Bottom;
    if (theta <= kPi)
        return theta < rect.angles[3] ? GradientRectSide::Bottom : GradientRectSide::Left;
    if (theta <= 3 * kPi / 2)
        return theta < rect.angles[0] ? GradientRectSide::Left : GradientRectSide::Top;
    return theta < rect.angles[1] ? GradientRectSide::Top : GradientRectSide::Right;
}

Point rectSideIntersection(const GradientRectCorners &rect, GradientRectSide side, double theta, Point centre)
{
    const double left = rect.corners[0].x;
    const double top = rect.corners[0].y;
    const double right = rect.corners[2].x;
    const double bottom = rect.corners[2].y;
    // Near these angles the tangent is almost zero, and dividing by it for the top or bottom side
    // would throw the point far away or make it infinite.
    const bool alongX = std::fabs(theta) < kGradientSideAngleTolerance || std::fabs(theta - kPi) < kGradientSideAngleTolerance
                        || std::fabs(theta - kTwoPi) < kGradientSideAngleTolerance;
    switch (side) {
    case GradientRectSide::Right:
        return {right, centre.y + std::tan(theta) * (right - centre.x)};
    case GradientRectSide::Left:
        // The horizontal distance is taken as positive here although the ray runs left, hence the
        // minus sign.
        return {left, centre.y - std::tan(theta) * (centre.x - left)};
    case GradientRectSide::Bottom:
        return {alongX ? centre.x : centre.x + (bottom - centre.y) / std::tan(theta), bottom};
    case GradientRectSide::Top:
        return {alongX ? centre.x : centre.x - (centre.y - top) / std::tan(theta), top};
    }
    return centre;
}

Point cornerBetweenRectSides(GradientRectSide a, GradientRectSide b, const GradientRectCorners &rect)
{
    const auto has = [a, b](GradientRectSide s, GradientRectSide t) {
        return (a == s && b == t) || (a == t && b == s);
    };
    if (has(GradientRectSide::Right, GradientRectSide::Top))
        return rect.corners[1];
    if (has(GradientRectSide::Right, GradientRectSide::Bottom))
        return rect.corners[2];
    if (has(GradientRectSide::Bottom, GradientRectSide::Left))
        return rect.corners[3];
    if (has(GradientRectSide::Left, GradientRectSide::Top))
        return rect.corners[0];
    // buildGradientSector adds at most one corner, so its two rays must leave by the same side or
    // by adjacent ones.
    return {0, 0};
}

GradientSector buildGradientSector(BezierPath &path, const GradientRectCorners &rect, Point centre, double theta1,
                                   double theta2)
{
    // rectSideForAngle compares within a single turn, so -π/4 has to become 7π/4 before a side is
    // chosen.
    theta1 = normalizeAngle(theta1);
    theta2 = normalizeAngle(theta2);
    const GradientRectSide s1 = rectSideForAngle(rect, theta1);
    const GradientRectSide s2 = rectSideForAngle(rect, theta2);
    GradientSector sector;
    sector.start = rectSideIntersection(rect, s1, theta1, centre);
    sector.end = rectSideIntersection(rect, s2, theta2, centre);
    sector.oneSide = s1 == s2;
    path.removeAllPoints();
    path.moveTo(centre);
    path.lineTo(sector.start);
    if (!sector.oneSide) {
        sector.corner = cornerBetweenRectSides(s1, s2, rect);
        path.lineTo(sector.corner);
    }
    path.lineTo(sector.end);
    path.closePath();
    return sector;
}

int conicBlendStripCount(double walkRadius, double chord)
{
    const double quarter = chord / 4;
    const double count = quarter > 0 ? std::trunc(walkRadius / quarter) : 0;
    // Written as a negated >= so that NaN also gets the minimum. A walk radius of 100 with a chord
    // of 40 gives 100 / 10, so 10 strips.
    if (!(count >= 5))
        return kConicBlendMinimumStrips;
    // The limit is applied while the count is still a double, since converting one too large for
    // int is undefined.
    return count > kConicBlendMaximumStrips ? kConicBlendMaximumStrips : static_cast<int>(count);
}

} // namespace velloran
