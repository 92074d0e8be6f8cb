// The pattern laid along a line: the walk that the ticker graphic draws, bounds and hit-tests.
#include "model/ruler/CLVTickPattern.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

// Intervals this short draw nothing: the ticks would merge into a solid band.
constexpr double kTickerMinInterval = 0.01;
// A phase shift below this counts as none.
constexpr double kTickerPhaseTolerance = 0.0001;
// A line many million intervals long is not drawable tick by tick; the walk stops there so that a
// huge line or a tiny interval cannot hang the program.
constexpr double kTickerMaxPeriods = 1.0e6;

// Both ends lie on one perpendicular to the line: from at the offset, to at the tick's own reach.
struct TickerSegment {
    Point from;
    Point to;
};

// Visits each tick segment of the walk; the visitor answers true to end the walk once the current
// period is finished.
void walkTickerTicks(const std::vector<double> &positions, const std::vector<double> &lengths, Point start,
                     Point end, double interval, double height, double offset, double phase,
                     const std::function<bool(const TickerSegment &)> &visit)
{
    // Written as a negated comparison so that NaN is refused as well; the second test refuses an
    // infinite interval.
    if (!(interval > kTickerMinInterval) || !std::isfinite(interval))
        return;
    const double lineLength = std::hypot(end.x - start.x, end.y - start.y);
    if (!std::isfinite(lineLength) || !std::isfinite(phase) || lineLength / interval > kTickerMaxPeriods)
        return;
    const double shift = phase * interval;
    // A forward shift moves the first period's ticks away from the start, so the walk begins one
    // period early to fill the gap. With interval 10, phase 0.25 and a tick at position 0.9, the
    // early period puts a tick at 9 - 10 + 2.5 = 1.5.
    double periodStart = shift > kTickerPhaseTolerance ? -interval : 0.0;
    // A zero-length line without a shift ends here, before an angle is taken between two equal
    // points. With a shift it goes on, but the distance tests below let no tick through.
    if (lineLength <= periodStart)
        return;
    const double along = normalizeAngle(angleBetweenPoints(start, end));
    // A quarter turn from the line's direction. A line towards +x has the across unit (0, 1), so a
    // positive height reaches towards +y, and swapping start and end flips the side.
    const double across = normalizeAngle(along + kPi / 2);
    const Point alongUnit{std::cos(along), std::sin(along)};
    const Point acrossUnit{std::cos(across), std::sin(across)};
    bool stop = false;
    while (periodStart < lineLength && !stop) {
        for (std::size_t k = 0; k < positions.size(); ++k) {
            // Positions are fractions of an interval. Ticks before the start are skipped, and the
            // end itself is excluded: a line of 20 with interval 10 and position 0 has ticks at 0
            // and 10 but not at 20. The break relies on ascending positions, as a smaller one
            // after it would be passed over.
            const double distance = positions[k] * interval + periodStart + shift;
            if (distance < 0)
                continue;
            if (distance >= lineLength)
                break;
            const Point foot{start.x + distance * alongUnit.x, start.y + distance * alongUnit.y};
            // Lengths are read by the index of the position, so there must be at least as many
            // lengths as positions.
            const double reach = lengths[k] * height;
            const TickerSegment tick{{foot.x + offset * acrossUnit.x, foot.y + offset * acrossUnit.y},
                                     {foot.x + reach * acrossUnit.x, foot.y + reach * acrossUnit.y}};
            // The visitor stands first so that it still runs for the rest of the period after a
            // stop; with the operands swapped, those ticks would not be visited.
            stop = visit(tick) || stop;
        }
        periodStart += interval;
    }
}

} // namespace

// Each tick becomes its own move and line, added after whatever the path already holds. The
// visitor answers false throughout, so the walk covers the whole line.
void CLVTickPattern::appendTicksToBezier(BezierPath &path, Point start, Point end, double interval, double height,
                                         double offset, double phase) const
{
    walkTickerTicks(positions_, lengths_, start, end, interval, height, offset, phase,
                    [&path](const TickerSegment &tick) {
                        path.moveTo(tick.from);
                        path.lineTo(tick.to);
                        return false;
                    });
}

// Tests the same segments that are drawn, so both calls need the same geometry arguments to agree.
// The walk ends after the period in which a tick is hit.
bool CLVTickPattern::graphicIsUnderPoint(Point point, double hitDistance, Point start, Point end, double interval,
                                         double height, double offset, double phase) const
{
    bool hit = false;
    walkTickerTicks(positions_, lengths_, start, end, interval, height, offset, phase,
                    [&](const TickerSegment &tick) {
                        const PerpendicularFoot foot = perpendicularFootOnLine(point, tick.from, tick.to);
                        if (foot.distance < hitDistance && !foot.outside)
                            hit = true;
                        return hit;
                    });
    return hit;
}

// Uses just the first two elements of the path, which must be a move and a line. The box spans the
// offset and the full height at both ends, where height is the reach of a tick of length 1; no
// tick is walked.
Rect CLVTickPattern::tickerBoundsForPath(const BezierPath &path, const CLVGraphicStyle *hostStyle,
                                         double minLineWidth, double height, double offset) const
{
    if (path.elementCount() < 2 || path.elementAt(0) != PathElement::MoveTo || path.elementAt(1) != PathElement::LineTo)
        return kZeroRect;
    const Point a = path.elementPoints(0)[0];
    const Point b = path.elementPoints(1)[0];
    const double across = normalizeAngle(angleBetweenPoints(a, b) + kPi / 2);
    const Point unit{std::cos(across), std::sin(across)};
    const double lineWidth = std::max(minLineWidth, hostStyle ? hostStyle->lineWidth() : 0.0);
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (Point p : {a, b}) {
        for (double reach : {offset, height}) {
            const Point q{p.x + reach * unit.x, p.y + reach * unit.y};
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
    }
    // Half the line width is added on each side. A line from (0, 0) to (100, 0) with offset 0,
    // height 10 and line width 2 gives origin (-1, -1) and size 102 by 12.
    return Rect(minX - lineWidth / 2, minY - lineWidth / 2, maxX - minX + lineWidth, maxY - minY + lineWidth);
}

} // namespace velloran
