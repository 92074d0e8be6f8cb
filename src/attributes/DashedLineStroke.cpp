/*
 * Draws a straight line as separate strokes, one per visible dash, through a callback that
 * receives the prepared path. The dash walk starts before the line and clips each dash to it, so
 * the pattern's offset is kept at the start. Patterns that cannot be walked give one plain stroke,
 * and very long walks hand the pattern to the pen instead.
 */
#include "attributes/DashedLineStroke.h"

#include "attributes/CLVDashPattern.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velloran {

namespace {

Point pointAlongDashedLine(Point start, Point direction, double distance)
{
    return {start.x + direction.x * distance, start.y + direction.y * distance};
}

} // namespace

PathStroke strokeInCurrentContext()
{
    // The context is looked up at each stroke, not when the function is made, so a kept callback
    // follows the current context.
    return [](const BezierPath &path) {
        if (GraphicsContext *context = GraphicsContext::current())
            context->strokePath(path);
    };
}

void strokeDashedLine(const CLVDashPattern &pattern, BezierPath &path, Point start, Point end, double angle)
{
    strokeDashedLine(pattern, path, start, end, angle, strokeInCurrentContext());
}

void strokeDashedLine(const CLVDashPattern &pattern, BezierPath &path, Point start, Point end, double angle,
                      const PathStroke &stroke)
{
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    const Index count = std::min<Index>(pattern.countDash(), static_cast<Index>(pattern.patternDash().size()));
    const std::vector<double> counted(pattern.patternDash().begin(), pattern.patternDash().begin() + std::max<Index>(count, 0));
    const bool solid = count < 2 || std::any_of(counted.begin(), counted.end(), [](double l) {
                           return !std::isfinite(l) || l < kDashedLineMinimumLength;
                       });
    if (solid) {
        path.moveTo(start);
        path.lineTo(end);
        stroke(path);
        return;
    }

    // Only whole (dash, space) pairs are walked; an odd last length is not used.
    const std::vector<double> pairs(counted.begin(), counted.begin() + (count / 2) * 2);
    double period = 0;
    for (const double l : pairs)
        period += l;
    // The total includes an odd last length although the period does not. Lengths 4, 2, 1 give
    // period 6 and total 7; with phase 0 the walk starts at -7, and the first visible dash runs
    // from 0 to 3.
    double total = 0;
    for (const double l : counted)
        total += l;
    // Read before the path's dash is cleared below, which would lose it.
    const double phase = std::isfinite(path.dashPhase()) ? path.dashPhase() : 0;
    path.setLineDash({}, 0);
    if (!std::isfinite(length) || !std::isfinite(period + total))
        return;

    // The walk begins at -(total + phase); whole periods before the start draw nothing, so it
    // begins within two periods of it instead, whatever phase a file holds.
    double position = std::fmod(-(total + std::fmod(phase, period)), period) - period;
    const Point direction{std::cos(angle), std::sin(angle)};
    // The estimate is the periods left, rounded up, times the dashes in a period. In the single
    // stroke, the negated start position becomes the pen's phase, so the dashes fall where the
    // walk would put them.
    if (std::ceil((length - position) / period) * static_cast<double>(pairs.size() / 2) > kDashedLineMaximumDashes) {
        path.removeAllPoints();
        path.moveTo(start);
        path.lineTo(pointAlongDashedLine(start, direction, length));
        path.setLineDash(pairs, -position);
        stroke(path);
        path.setLineDash({}, 0);
        return;
    }
    std::size_t pair = 0;
    // Lengths below the minimum were turned away above, so the position moves forward on each pass
    // and the loop ends.
    while (!(position > length)) {
        const double dashEnd = position + pairs[pair];
        path.removeAllPoints();
        // A dash that ends at or before the start is skipped; one that straddles an end of the
        // line is clipped to it.
        if (dashEnd > 0) {
            path.moveTo(pointAlongDashedLine(start, direction, std::max(position, 0.0)));
            path.lineTo(pointAlongDashedLine(start, direction, std::min(dashEnd, length)));
            stroke(path);
        }
        position = dashEnd + pairs[pair + 1];
        pair = (pair + 2) % pairs.size();
    }
}

} // namespace velloran
