// The arithmetic of distributing graphics along a path: the places at equal arc lengths along
// the path with the path's direction there, and the order in which the graphics take them.
// Document points on the flipped canvas; directions in radians, growing clockwise on screen.
#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace velloran {

class BezierPath;

// The order settings: which graphic takes the next place.
enum DistributeAlongOrderCode : int {
    kDistributeAlongNearest = 2478,
    kDistributeAlongLeftRight = 2479,
    kDistributeAlongRightLeft = 2480,
    kDistributeAlongUpDown = 2481,
    kDistributeAlongDownUp = 2482,
};
// The orientation settings: off, or the direction added to the path's at each place.
enum DistributeAlongOrientCode : int {
    kDistributeAlongNoOrient = 2378,
    kDistributeAlongParallel = 2379,
    kDistributeAlongAntiParallel = 2380,
    kDistributeAlongPerpendicularCCW = 2381,
    kDistributeAlongPerpendicularCW = 2382,
};

// What the orientation adds to the path's direction; none when it turns nothing.
[[nodiscard]] std::optional<double> distributeAlongAddedDirection(int orient);

struct DistributeAlongPlaces {
    std::vector<Point> points;
    // The path's direction at each place, in [0, 2pi).
    std::vector<double> directions;
};

// `count` places at equal lengths along the path, the first at its start. On an open path the
// last place is its end (spacing length / (count - 1)); on a closed one it stops one spacing
// short of the start (length / count). None when the path yields no segment (fewer than two
// elements): every place would otherwise fall on the origin.
[[nodiscard]] std::optional<DistributeAlongPlaces> distributeAlongPlaces(const BezierPath &path, std::size_t count);

// The source point that takes the place under the order setting, and uses it up (marked so that
// it is never chosen again). Ties go to the lower index. Answers the index chosen and copies its
// point, as it was before marking, to `chosen`; an unknown order answers 0 and copies nothing.
std::size_t nextToDistribute(int order, Point place, std::vector<Point> &sources, Point *chosen);

} // namespace velloran
