// What the details drawer reads of an arc besides its parameters: the sweep and its middle, the
// length along the stretched arc and the chord between its ends.
#include "model/shapes/arcs/CLVArc.h"

#include "foundation/Angles.h"

#include <cmath>

namespace velloran {

namespace {

// Simpson's rule over this many intervals: the integrand is smooth and periodic, so an ellipse
// of axis ratio 1:33 (the smallest ratio an arc takes) is still measured to well under a
// millionth of its length.
constexpr int kArcLengthIntervals = 512;

// x into [0, period), the way the outline builder takes the sweep.
double positiveRemainder(double x, double period)
{
    const double remainder = std::fmod(x, period);
    return remainder < 0 ? remainder + period : remainder;
}

} // namespace

double CLVArc::sweepAngleArc() const
{
    // As the outline builder sweeps: a whole turn or more from start to end is one whole turn.
    const double difference = endAngle_ - startAngle_;
    if (!std::isfinite(difference))
        return 0;
    if (clockwise_)
        return difference >= kTwoPi ? kTwoPi : positiveRemainder(difference, kTwoPi);
    return difference <= -kTwoPi ? kTwoPi : positiveRemainder(-difference, kTwoPi);
}

double CLVArc::middleAngleArc() const
{
    const double half = sweepAngleArc() / 2;
    return normalizeAngle(clockwise_ ? startAngle_ + half : startAngle_ - half);
}

double CLVArc::arcLength() const
{
    const double sweep = sweepAngleArc();
    if (!std::isfinite(radius_) || sweep == 0)
        return 0;
    if (orientationTransform().isIdentity())
        return std::abs(radius_) * sweep;
    // The speed along the stretched circle at angle a is r * |(-ax sin a, ay cos a)|; the turn by
    // the orientation changes no length.
    const double direction = clockwise_ ? 1 : -1;
    const auto speed = [this, direction](double t) {
        const double angle = startAngle_ + direction * t;
        return std::hypot(axes_.x * std::sin(angle), axes_.y * std::cos(angle));
    };
    const double step = sweep / kArcLengthIntervals;
    double sum = speed(0) + speed(sweep);
    for (int i = 1; i < kArcLengthIntervals; ++i)
        sum += (i % 2 ? 4 : 2) * speed(i * step);
    return std::abs(radius_) * sum * step / 3;
}

double CLVArc::chord() const
{
    const AffineTransform map = orientationTransform();
    const auto end = [this, &map](double angle) {
        return map.transformPoint({center_.x + radius_ * std::cos(angle), center_.y + radius_ * std::sin(angle)});
    };
    // A whole turn ends where it starts.
    if (sweepAngleArc() == kTwoPi)
        return 0;
    const Point from = end(startAngle_);
    const Point to = end(endAngle_);
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    return std::isfinite(distance) ? distance : 0;
}

} // namespace velloran
