/*
 * Divides the walk from a sector's centre to its rim into equal strips when constructed;
 * buildStrip then works each rectangle out from the stored centre and vectors alone, so strips can
 * be built in any order.
 */
#include "attributes/GradientBlendRun.h"

#include "foundation/Angles.h"

#include <algorithm>
#include <cmath>

namespace velloran {

GradientBlendRun::GradientBlendRun(const GradientSector &sector, Point centre, double chord) : centre_(centre)
{
    const auto distance = [centre](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
    const double walk = sector.oneSide ? std::max(distance(sector.start), distance(sector.end)) : distance(sector.corner);
    const double phi =
        angleBetweenPoints(centre, {(sector.start.x + sector.end.x) / 2, (sector.start.y + sector.end.y) / 2});
    strips_ = conicBlendStripCount(walk, chord);
    length_ = walk / strips_;
    along_ = {std::cos(phi), std::sin(phi)};
    // Half the chord at a right angle to along_: with phi = 0 and a chord of 10 it is (0, 5), so a
    // strip reaches 5 to either side of its middle line.
    side_ = {-std::sin(phi) * chord / 2, std::cos(phi) * chord / 2};
}

void GradientBlendRun::buildStrip(int j, BezierPath &strip) const
{
    const Point a{centre_.x + j * length_ * along_.x, centre_.y + j * length_ * along_.y};
    const Point b{a.x + length_ * along_.x, a.y + length_ * along_.y};
    strip.removeAllPoints();
    strip.moveTo({a.x - side_.x, a.y - side_.y});
    strip.lineTo({b.x - side_.x, b.y - side_.y});
    strip.lineTo({b.x + side_.x, b.y + side_.y});
    strip.lineTo({a.x + side_.x, a.y + side_.y});
    strip.closePath();
}

} // namespace velloran
