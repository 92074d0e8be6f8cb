/*
 * Keeps a list of intersection points whose count is separate from its storage: the first
 * intersectionCount_ slots are live, and the slots after them stay allocated and can still be read
 * and written by index. Adding appends to the live range, while removing duplicates, deleting and
 * sorting rework that range in place without shrinking the storage. A separate table of parameter
 * pairs is handed out as scratch space and does not follow the points when a spec is copied.
 */
#include "geometry/CLVIntersectionSpec.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velloran {

CLVIntersectionSpec::CLVIntersectionSpec() : intersectionData_(kCapacityStep) {}

CLVIntersectionSpec::CLVIntersectionSpec(const CLVIntersectionSpec &other)
    : intersectionCount_(other.intersectionCount_)
    , intersectionData_(other.intersectionData_)
{
}

CLVIntersectionSpec &CLVIntersectionSpec::operator=(const CLVIntersectionSpec &other)
{
    // The parameter pairs are cleared rather than taken from the other spec, so pairs gathered
    // earlier in this one are lost, even on self-assignment.
    intersectionCount_ = other.intersectionCount_;
    intersectionData_ = other.intersectionData_;
    segmentIntersectionData_ = {};
    return *this;
}

CLVIntersectionSpec::~CLVIntersectionSpec() = default;

namespace {

// Storage grows in whole steps until it holds `needed` points; new points are zero.
void intersectionSpecReserve(std::vector<Point> &data, Index needed)
{
    if (needed <= static_cast<Index>(data.size()))
        return;
    const Index step = CLVIntersectionSpec::kCapacityStep;
    // Rounds up to a whole number of steps: with a step of 10, a need for 11 points gives 20, and
    // a need for 20 stays 20.
    const Index grown = (needed + step - 1) / step * step;
    data.resize(static_cast<std::size_t>(grown));
}

} // namespace

// A negative count becomes zero. Lowering the count erases nothing, so raising it again brings
// back whatever the slots still hold.
void CLVIntersectionSpec::setIntersectionCount(Index count)
{
    intersectionCount_ = std::max<Index>(count, 0);
    intersectionSpecReserve(intersectionData_, intersectionCount_);
}

void CLVIntersectionSpec::addIntersection(Point point)
{
    // The new point goes into the slot just past the live range, growing the storage if needed,
    // before the count takes it in.
    setIntersection(point, intersectionCount_);
    ++intersectionCount_;
}

// Writes the slot but leaves the count alone: setting index 3 in an empty spec stores the point,
// yet it is not live until the count reaches 4.
void CLVIntersectionSpec::setIntersection(Point point, Index index)
{
    if (index < 0)
        return;
    intersectionSpecReserve(intersectionData_, index + 1);
    intersectionData_[static_cast<std::size_t>(index)] = point;
}

Point CLVIntersectionSpec::intersectionWithIndex(Index index) const
{
    // The limit is the capacity, not the count, so a slot past the live range gives its stored
    // value. The zero point returned for a bad index looks the same as a real intersection at the
    // origin.
    if (index < 0 || index >= intersectionCapacity())
        return kZeroPoint;
    return intersectionData_[static_cast<std::size_t>(index)];
}

void CLVIntersectionSpec::swapIndex(Index first, Index second)
{
    const Index capacity = intersectionCapacity();
    if (first < 0 || second < 0 || first >= capacity || second >= capacity)
        return;
    std::swap(intersectionData_[static_cast<std::size_t>(first)], intersectionData_[static_cast<std::size_t>(second)]);
}

// Later points move down one place and keep their order. The vacated slot is not zeroed: removing
// index 0 from [a, b, c] leaves [b, c, c] with a count of 2.
void CLVIntersectionSpec::clearIntersectionAtIndex(Index index)
{
    if (index < 0 || index >= intersectionCount_)
        return;
    const auto begin = intersectionData_.begin();
    std::move(begin + index + 1, begin + intersectionCount_, begin + index);
    --intersectionCount_;
}

void CLVIntersectionSpec::clearIntersections()
{
    std::fill_n(intersectionData_.begin(), intersectionCount_, kZeroPoint);
    intersectionCount_ = 0;
}

void CLVIntersectionSpec::cleanDupicates()
{
    // Each kept point removes the later points near it; the survivors close up in place.
    Index kept = 0;
    for (Index i = 0; i < intersectionCount_; ++i) {
        const Point candidate = intersectionData_[static_cast<std::size_t>(i)];
        bool duplicate = false;
        // Candidates are compared with kept points only. With a limit of 1, points at 0, 0.6 and
        // 1.2 on a line leave 0 and 1.2, because 0.6 is already gone when 1.2 is tested. A
        // distance that is not a number never counts as a duplicate.
        for (Index j = 0; j < kept && !duplicate; ++j)
            duplicate = pointDistance(intersectionData_[static_cast<std::size_t>(j)], candidate)
                < kIntersectionDuplicateDistance;
        if (!duplicate)
            intersectionData_[static_cast<std::size_t>(kept++)] = candidate;
    }
    intersectionCount_ = kept;
}

void CLVIntersectionSpec::sortByDistanceFrom(Point point)
{
    if (intersectionCount_ < 2)
        return;
    // Distances once, then an order by them; a point whose distance is not a number goes last
    // so that the order stays well defined.
    struct Keyed {
        double distance;
        Point point;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(intersectionCount_));
    for (Index i = 0; i < intersectionCount_; ++i) {
        const Point p = intersectionData_[static_cast<std::size_t>(i)];
        const double d = pointDistance(point, p);
        keyed.push_back({std::isnan(d) ? std::numeric_limits<double>::infinity() : d, p});
    }
    // The stable sort leaves points at equal distance in the order they had before.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.distance < b.distance; });
    for (Index i = 0; i < intersectionCount_; ++i)
        intersectionData_[static_cast<std::size_t>(i)] = keyed[static_cast<std::size_t>(i)].point;
}

// Each call wipes the table and returns a view of the member itself, so pairs from an earlier call
// are gone and the view must not outlive this spec.
std::span<SegmentParameterPair, kIntersectionMaxPairs> CLVIntersectionSpec::segmentIntersectionCleanData()
{
    segmentIntersectionData_ = {};
    return segmentIntersectionData_;
}

namespace {

// printf's "%6.1f" without the process locale: one decimal, right-aligned in six places.
void intersectionSpecAppendNumber(std::string &out, double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    const std::string_view text(buffer, result.ptr - buffer);
    // Pads short text only: 3.14159 becomes "3.1" behind three spaces, while text of six or more
    // characters goes out whole and widens the column.
    if (text.size() < 6)
        out.append(6 - text.size(), ' ');
    out.append(text);
}

} // namespace

QString CLVIntersectionSpec::description() const
{
    std::string text = "Intersection Spec with " + std::to_string(intersectionCount_) + " intersections\n";
    for (Index i = 0; i < intersectionCount_; ++i) {
        const Point p = intersectionWithIndex(i);
        text += "intersection " + std::to_string(i) + ": ";
        intersectionSpecAppendNumber(text, p.x);
        text += ' ';
        intersectionSpecAppendNumber(text, p.y);
        text += '\n';
    }
    return QString::fromStdString(text);
}

} // namespace velloran
