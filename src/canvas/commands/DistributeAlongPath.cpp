/*
 * Spaces places evenly along a path and hands them out greedily, one source point per call. Points
 * and directions are filled in step, so index k of one belongs to index k of the other. The
 * choosing function keeps no state of its own: it records used points by overwriting coordinates
 * in the caller's vector, so successive places must be given the same vector.
 */
#include "canvas/commands/DistributeAlongPath.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/SegmentLengths.h"
#include "platform/BezierPath.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// A used-up source point lies out of every contest.
constexpr double kDistributeAlongUsedUp = 9e9;

} // namespace

std::optional<double> distributeAlongAddedDirection(int orient)
{
    switch (orient) {
    case kDistributeAlongParallel: return 0.0;
    case kDistributeAlongAntiParallel: return std::numbers::pi;
    // Angles grow clockwise on screen, so a quarter turn counterclockwise is 3pi/2: added to a
    // path heading right (0), it points up.
    case kDistributeAlongPerpendicularCCW: return 3 * std::numbers::pi / 2;
    case kDistributeAlongPerpendicularCW: return std::numbers::pi / 2;
    default: return std::nullopt;
    }
}

std::optional<DistributeAlongPlaces> distributeAlongPlaces(const BezierPath &path, std::size_t count)
{
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path);
    if (!segments || segments->empty() || count == 0)
        return std::nullopt;
    const double length = totalSegmentLength(*segments);
    const bool closed = CLVBezSegment::pathEffectivelyClosed(path);
    // With length 100 and count 5, an open path gets spacing 25 and ends at 100; a closed one gets
    // 20 and ends at 80, because 100 would repeat the start. A single place on an open path leaves
    // no divisions, and spacing 0 puts it at the start.
    const std::size_t divisions = closed ? count : count - 1;
    const double spacing = divisions > 0 ? length / double(divisions) : 0.0;
    DistributeAlongPlaces places;
    places.points.reserve(count);
    places.directions.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        double direction = 0;
        places.points.push_back(pointAtLengthAlongSegments(*segments, &direction, double(k) * spacing));
        places.directions.push_back(direction);
    }
    return places;
}

std::size_t nextToDistribute(int order, Point place, std::vector<Point> &sources, Point *chosen)
{
    if (sources.empty())
        return 0;
    std::size_t best = 0;
    switch (order) {
    case kDistributeAlongNearest: {
        double nearest = pointDistance(place, sources[0]);
        for (std::size_t i = 1; i < sources.size(); ++i) {
            const double distance = pointDistance(place, sources[i]);
            if (distance < nearest) {
                nearest = distance;
                best = i;
            }
        }
        break;
    }
    case kDistributeAlongLeftRight:
    case kDistributeAlongRightLeft:
    case kDistributeAlongUpDown:
    case kDistributeAlongDownUp: {
        const bool alongX = order == kDistributeAlongLeftRight || order == kDistributeAlongRightLeft;
        // On the flipped canvas y grows downward, so up to down starts from the smallest y.
        const bool smallest = order == kDistributeAlongLeftRight || order == kDistributeAlongUpDown;
        const auto key = [alongX](Point point) { return alongX ? point.x : point.y; };
        for (std::size_t i = 1; i < sources.size(); ++i) {
            if (smallest ? key(sources[i]) < key(sources[best]) : key(sources[i]) > key(sources[best]))
                best = i;
        }
        break;
    }
    default: return 0;
    }
    if (chosen)
        *chosen = sources[best];
    // This refers to the caller's element, so the copy to `chosen` has to come first. The
    // directional orders overwrite just the coordinate they compare, with the sign that loses:
    // right to left seeks the greatest x and therefore marks with -9e9.
    Point &used = sources[best];
    switch (order) {
    case kDistributeAlongNearest: used = {kDistributeAlongUsedUp, kDistributeAlongUsedUp}; break;
    case kDistributeAlongLeftRight: used.x = kDistributeAlongUsedUp; break;
    case kDistributeAlongRightLeft: used.x = -kDistributeAlongUsedUp; break;
    case kDistributeAlongUpDown: used.y = kDistributeAlongUsedUp; break;
    case kDistributeAlongDownUp: used.y = -kDistributeAlongUsedUp; break;
    default: break;
    }
    return best;
}

} // namespace velloran
