// A reusable list of intersection points, with scratch room for the crossing parameters of one
// pair of segments. Searches add to it; callers clear it between searches. The point storage
// only grows (32 points at a time), so a list kept by its owner stops allocating after its
// first searches. One thread at a time; the list shares nothing with other lists.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <array>
#include <span>
#include <vector>

class QString;

namespace velloran {

// Where one pair of segments crosses: the parameter on each.
struct SegmentParameterPair {
    double tA = 0;
    double tB = 0;
};

class CLVIntersectionSpec {
public:
    static constexpr Index kCapacityStep = 32;

    CLVIntersectionSpec();
    // The same count and points; the pair scratch starts zeroed.
    CLVIntersectionSpec(const CLVIntersectionSpec &other);
    CLVIntersectionSpec &operator=(const CLVIntersectionSpec &other);
    virtual ~CLVIntersectionSpec();

    [[nodiscard]] Index intersectionCount() const { return intersectionCount_; }
    // Storage grows to hold the count; a negative count is 0.
    void setIntersectionCount(Index count);
    [[nodiscard]] Index intersectionCapacity() const { return static_cast<Index>(intersectionData_.size()); }

    // Stores the point at index count, then counts it.
    void addIntersection(Point point);
    // Stores the point at index (growing the storage as needed); the count is not changed.
    void setIntersection(Point point, Index index);
    // The zero point outside the storage.
    [[nodiscard]] Point intersectionWithIndex(Index index) const;
    void swapIndex(Index first, Index second);
    // Removes one counted point, moving the later ones down.
    void clearIntersectionAtIndex(Index index);
    // Zeroes the counted points, then the count.
    void clearIntersections();
    // Removes every point closer than 0.05 to an earlier kept point.
    void cleanDupicates();
    // Ascending distance from the point.
    void sortByDistanceFrom(Point point);

    // Zeroes the pair scratch and hands it out.
    std::span<SegmentParameterPair, kIntersectionMaxPairs> segmentIntersectionCleanData();

    // "Intersection Spec with N intersections" and one line per point.
    [[nodiscard]] QString description() const;

private:
    Index intersectionCount_ = 0;
    std::vector<Point> intersectionData_;
    std::array<SegmentParameterPair, kIntersectionMaxPairs> segmentIntersectionData_{};
};

} // namespace velloran
