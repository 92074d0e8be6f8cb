/*
 * Works out which lines of a hatch family can cross a rectangle, how long each must be, and
 * strokes them. A line is known by its index, each index lying one family offset further on from
 * the base line; hatchLineIndexRange turns the bounds into a first and last index.
 * HatchLineStepper then fits a line's ends to the bounds in whole steps, and strokeHatchLines
 * joins it with walkHatchLines to draw the run. Angles are in radians.
 */
#include "attributes/HatchWalk.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVHatch.h"
#include "foundation/Angles.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

bool nearAngle(double angle, double target)
{
    return std::fabs(angle - target) <= kHatchAxisTolerance;
}

// first for lo > 0 is floor(lo); a non-positive lo gives one less than its ceiling.
double hatchFirstIndex(double lo)
{
    return lo > 0 ? std::floor(lo) : -(std::floor(-lo) + 1);
}

// The counterpart at the upper end: 2.3 and 2 both give 3, and -2.3 gives -2, so the range never
// stops short of hi.
double hatchLastIndex(double hi)
{
    return hi > 0 ? std::floor(hi) + 1 : -std::floor(-hi);
}

// Indices this large are far beyond any drawable run; keeping under 2^53 keeps them exact.
constexpr double kHatchLargestIndex = 9.0e15;

} // namespace

// x is where the line through p crosses y = 0, and y where it crosses x = 0: (3, 4) at 45 degrees
// gives -1 and 1. A line running along an axis has no single crossing with it, so that member
// keeps its default and the division by a near-zero sine or cosine is avoided.
HatchLineIntercepts hatchLineIntercepts(Point p, double theta)
{
    HatchLineIntercepts intercepts;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    if (!nearAngle(theta, 0) && !nearAngle(theta, kPi))
        intercepts.x = p.x - p.y * c / s;
    if (!nearAngle(theta, kPi / 2) && !nearAngle(theta, 3 * kPi / 2))
        intercepts.y = p.y - p.x * s / c;
    return intercepts;
}

// Normalised after adding, because the axis tests compare with fixed angles within one turn and
// would miss the same direction a full turn on.
double hatchFamilyAngle(const CLVHatch &hatch, const CLVHatchPath &family)
{
    return normalizeAngle(family.angleHatchPath() + hatch.angleHatch());
}

Point hatchTurnedVector(Point v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Passing the offset as a point gives the signed distance between neighbouring lines, measured
// along each axis. The axis with the larger distance is used, which keeps the divisor away from
// zero whenever either one is.
std::optional<HatchLineIndexRange> hatchLineIndexRange(Point p0, double theta, Point offset, const Rect &bounds)
{
    const HatchLineIntercepts spacing = hatchLineIntercepts(offset, theta);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    double values[4];
    if (std::fabs(spacing.y) > std::fabs(spacing.x)) {
        // The vertical edges: where the line through p0 crosses x = minX and x = maxX.
        const double edge = spacing.y > 0 ? bounds.minY() : bounds.maxY();
        const double crossings[2] = {p0.y + (bounds.minX() - p0.x) * s / c, p0.y + (bounds.maxX() - p0.x) * s / c};
        for (int i = 0; i < 2; ++i) {
            values[2 * i] = (edge - crossings[i]) / spacing.y;
            values[2 * i + 1] = values[2 * i] + bounds.height() / std::fabs(spacing.y);
        }
    } else {
        const double edge = spacing.x > 0 ? bounds.minX() : bounds.maxX();
        const double crossings[2] = {p0.x + (bounds.minY() - p0.y) * c / s, p0.x + (bounds.maxY() - p0.y) * c / s};
        for (int i = 0; i < 2; ++i) {
            values[2 * i] = (edge - crossings[i]) / spacing.x;
            values[2 * i + 1] = values[2 * i] + bounds.width() / std::fabs(spacing.x);
        }
    }
    const double lo = *std::min_element(std::begin(values), std::end(values));
    const double hi = *std::max_element(std::begin(values), std::end(values));
    // Division by a zero spacing gives infinities or NaN; converting those to an integer is
    // undefined, so such a run is refused here.
    const double first = hatchFirstIndex(lo);
    const double last = hatchLastIndex(hi);
    if (!std::isfinite(first) || !std::isfinite(last) || std::fabs(first) > kHatchLargestIndex ||
        std::fabs(last) > kHatchLargestIndex)
        return std::nullopt;
    return HatchLineIndexRange{static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
}

// A width that is NaN or infinite counts as the minimum width, so it gives the most generous limit
// instead of zero or NaN.
double hatchMaxLines(const Rect &bounds, double lineWidth)
{
    const double width = std::isfinite(lineWidth) ? std::max(lineWidth, kHatchLimitMinimumWidth) : kHatchLimitMinimumWidth;
    return std::floor((bounds.width() + bounds.height()) / (kHatchMinimumSpacingInWidths * width));
}

HatchLineStepper::HatchLineStepper(const CLVDashPattern *pattern, double theta, const Rect &bounds)
{
    const double total = pattern ? pattern->totalDashLength() : 0;
    dashed_ = pattern && pattern->dash() && total >= kHatchMinimumDashTotal;
    // A dashed line steps by one full pattern length, so moving its start by whole steps leaves
    // the dashes where they were. A solid line has no such tie and takes a tenth of width plus
    // height: 50 for 300 by 200.
    stepLength_ = dashed_ ? total : 0.1 * (bounds.width() + bounds.height());
    step_ = Point{std::cos(theta), std::sin(theta)} * stepLength_;
    xDominant_ = std::fabs(step_.x) > std::fabs(step_.y);
    const double component = alongAxis(step_);
    const double lowEdge = xDominant_ ? bounds.minX() : bounds.minY();
    const double highEdge = xDominant_ ? bounds.maxX() : bounds.maxY();
    // Near and far follow the direction of travel, so for a step towards smaller coordinates the
    // near edge is the high one.
    near_ = component > 0 ? lowEdge : highEdge;
    far_ = component > 0 ? highEdge : lowEdge;
}

HatchLineEnds HatchLineStepper::endsFrom(Point base, Point far) const
{
    HatchLineEnds ends{base, far};
    const double component = alongAxis(step_);
    const double stepOnAxis = std::fabs(component);
    // Written as a negated test so that NaN is refused along with zero; the ends then stay as
    // given.
    if (!(stepOnAxis > 0) || !std::isfinite(stepOnAxis))
        return ends;
    const bool forward = component > 0;
    // Back from the base to at most one step beyond the near edge, when the base lies inside it.
    const double b = alongAxis(base);
    if (forward ? b > near_ : b < near_) {
        // With a step of 10 along x, a near edge at 0 and a base at 25, n is 3 and the start lands
        // at -5. A base already on or outside the edge isn't moved.
        const double n = std::floor(std::fabs(b - near_) / stepOnAxis) + 1;
        ends.start = base - step_ * n;
    }
    const double a = alongAxis(far);
    if (forward ? a < far_ : a > far_) {
        const double n = std::floor(std::fabs(far_ - a) / stepOnAxis) + 1;
        ends.end = far + step_ * n;
    }
    return ends;
}

// The caller's path serves as scratch space: its points are replaced for every line, and the last
// line's remain afterwards.
void strokeHatchLines(Index count, BezierPath &path, const CLVDashPattern *pattern, Point start, double theta,
                      Point offset, const Rect &bounds, const PathStroke &stroke)
{
    if (count <= 0)
        return;
    const HatchLineStepper stepper(pattern, theta, bounds);
    // Clears any dash the path came with; once is enough, as the solid branch never sets one.
    if (!stepper.dashed())
        path.setLineDash({}, 0);
    walkHatchLines(count, stepper, start, theta, offset, [&](const HatchLineEnds &ends) {
        path.removeAllPoints();
        // A dashed stepper implies a pattern that isn't null, so the pointer can be used here
        // unchecked.
        if (stepper.dashed()) {
            // Each line takes the pattern's own phase, from the line's start.
            pattern->setDashPatternInBezier(path, 0);
            strokeDashedLine(*pattern, path, ends.start, ends.end, theta, stroke);
        } else {
            path.moveTo(ends.start);
            path.lineTo(ends.end);
            stroke(path);
        }
    });
}

} // namespace velloran
