// The held points of a mouse trail: adding, halving, reading, summarising and resampling.
#include "geometry/CLVMouseTrail.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The total input counts at which the trail is rebuilt from the fitted segment, and the sizes.
struct TrailRebuildStep {
    // Matched by equality, so a row fires only on the call where the running total hits it
    // exactly. The total grows by one per added point, so asking after each addition misses no
    // row.
    Index inputCount;
    Index samples;
};
// At input 48 the trail shrinks to 24 points; by input 96 it holds 24 + 48 = 72 and shrinks to 48;
// by input 150 it holds 48 + 54 = 102 and shrinks to 75.
constexpr TrailRebuildStep kTrailRebuildSteps[] = {{48, 24}, {96, 48}, {150, 75}};
constexpr Index kTrailRebuildLongCount = 300;
constexpr Index kTrailRebuildLongSamples = 150;
// Below this many inputs a resampled trail is never pulled toward the bounds.
constexpr Index kTrailPullMinInput = 25;

} // namespace

// The buffer gets its full size here and is never resized; nPoints_ alone says how much of it is
// in use.
CLVMouseTrail::CLVMouseTrail() : points_(static_cast<std::size_t>(kBufferMouseTrailPoints)) {}

void CLVMouseTrail::clear()
{
    // Only the used front needs zeroing, so this must run before nPoints_ is reset.
    std::fill(points_.begin(), points_.begin() + nPoints_, kZeroPoint);
    nPoints_ = 0;
    nTotalInput_ = 0;
    bounds_ = kZeroRect;
    fourPoints_ = {};
    lastBezSeg_.cleanSegment();
}

void CLVMouseTrail::addMouseTrailPoint(Point point)
{
    // Needs a free slot, which the halving at the end of this method leaves for the next call.
    points_[static_cast<std::size_t>(nPoints_)] = point;
    ++nPoints_;
    ++nTotalInput_;
    if (nTotalInput_ == 1) {
        bounds_.origin = point;
    } else if (nTotalInput_ == 2) {
        // The size is taken while the origin is still the first point. With (10, 5) then (4, 9),
        // the size is (6, 4) and the origin becomes (4, 5).
        bounds_.size = {std::fabs(point.x - bounds_.origin.x), std::fabs(point.y - bounds_.origin.y)};
        bounds_.origin = {std::min(point.x, bounds_.origin.x), std::min(point.y, bounds_.origin.y)};
    } else {
        if (point.x < bounds_.minX()) {
            // The width must be computed before the origin moves, because maxX() depends on the
            // old origin.
            bounds_.size.width = bounds_.maxX() - point.x;
            bounds_.origin.x = point.x;
        } else if (point.x > bounds_.maxX()) {
            bounds_.size.width = point.x - bounds_.minX();
        }
        if (point.y < bounds_.minY()) {
            bounds_.size.height = bounds_.maxY() - point.y;
            bounds_.origin.y = point.y;
        } else if (point.y > bounds_.maxY()) {
            bounds_.size.height = point.y - bounds_.minY();
        }
    }
    if (nPoints_ >= kBufferMouseTrailPoints)
        compressMouseTrail();
}

void CLVMouseTrail::compressMouseTrail()
{
    const Index half = nPoints_ / 2;
    for (Index i = 0; i < half; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Averaging in place works front to back: slot i is written from slots 2i and 2i + 1,
        // which no earlier step has overwritten.
        points_[index] = (points_[2 * index] + points_[2 * index + 1]) * 0.5;
    }
    std::fill(points_.begin() + half, points_.begin() + nPoints_, kZeroPoint);
    nPoints_ = half;
}

Point CLVMouseTrail::mouseTrailPointAtIndex(Index index) const
{
    // Without this return an empty trail would clamp to the range 0 to -1, which std::clamp does
    // not allow.
    if (nPoints_ == 0)
        return kZeroPoint;
    return points_[static_cast<std::size_t>(std::clamp<Index>(index, 0, nPoints_ - 1))];
}

Point CLVMouseTrail::interpolateAt(double x) const
{
    // Rounds down, not toward zero, so the fraction stays in 0 to 1 for negative x too: 2.25
    // blends points 2 and 3 as 0.75 and 0.25, and -0.5 reads point 0 twice.
    const double whole = std::floor(x);
    const double fraction = x - whole;
    const auto index = static_cast<Index>(whole);
    return mouseTrailPointAtIndex(index) * (1 - fraction) + mouseTrailPointAtIndex(index + 1) * fraction;
}

Point CLVMouseTrail::averageAt(double x, Index width) const
{
    if (width < 2)
        return interpolateAt(x);
    // The window is symmetric, so an even width takes one sample more than it names: widths 4 and
    // 5 both average five samples.
    const Index half = width / 2;
    Point sum;
    for (Index i = -half; i <= half; ++i)
        sum = sum + interpolateAt(x + static_cast<double>(i));
    return sum * (1.0 / static_cast<double>(2 * half + 1));
}

double CLVMouseTrail::trailLength() const
{
    double length = 0;
    for (Index i = 1; i < nPoints_; ++i)
        length += pointDistance(mouseTrailPointAtIndex(i - 1), mouseTrailPointAtIndex(i));
    return length;
}

void CLVMouseTrail::reduceToFourPoints()
{
    const Index n = nPoints_;
    const Point first = mouseTrailPointAtIndex(0);
    if (n <= 1) {
        fourPoints_ = {first, first, first, first};
        return;
    }
    Point p1;
    Point p2;
    // One third of the index range: 7 points give c = 2, so the inner points centre on indexes 2
    // and 4.
    const double c = static_cast<double>(n - 1) / 3.0;
    // Weighted means about the thirds: wider windows for longer trails smooth the hand's jitter.
    const auto narrow = [this](double centre) {
        return interpolateAt(centre - 1) * 0.25 + interpolateAt(centre) * 0.5 + interpolateAt(centre + 1) * 0.25;
    };
    const auto wide = [this](double centre) {
        // The weights add up to 3, hence the final third.
        return (interpolateAt(centre - 2) * 0.25 + interpolateAt(centre - 1) * 0.75 + interpolateAt(centre)
                + interpolateAt(centre + 1) * 0.75 + interpolateAt(centre + 2) * 0.25)
               * (1.0 / 3.0);
    };
    if (n == 2) {
        p1 = interpolateAt(1.0 / 3.0);
        p2 = interpolateAt(2.0 / 3.0);
    } else if (n == 3) {
        p1 = interpolateAt(2.0 / 3.0);
        p2 = interpolateAt(4.0 / 3.0);
    } else if (n == 4) {
        p1 = mouseTrailPointAtIndex(1);
        p2 = mouseTrailPointAtIndex(2);
    } else if (n <= 11) {
        p1 = narrow(c);
        p2 = narrow(2 * c);
    } else if (n <= 17) {
        p1 = wide(c);
        p2 = wide(2 * c);
    } else {
        const double nn = static_cast<double>(n);
        // With 18 points this averages indexes 3 to 9, and the next line indexes 9 to 15.
        p1 = averageAt(nn / 3.0, n / 3);
        p2 = averageAt(2.0 * nn / 3.0, n / 3);
    }
    fourPoints_ = {first, p1, p2, mouseTrailPointAtIndex(n - 1)};
}

Index CLVMouseTrail::rebuildCountForCount(Index count)
{
    // From here on, unlike the table's single hits, each further input triggers a rebuild to the
    // same size.
    if (count >= kTrailRebuildLongCount)
        return kTrailRebuildLongSamples;
    for (const TrailRebuildStep &step : kTrailRebuildSteps) {
        if (count == step.inputCount)
            return step.samples;
    }
    return 0;
}

void CLVMouseTrail::checkRebuildMouseTrailWithBezSegment(const CLVBezSegment &segment)
{
    const Index k = rebuildCountForCount(nTotalInput_);
    // Also keeps k - 1 below from being zero.
    if (k < 2)
        return;
    // The new count can be smaller than the old one, so stale points past it are wiped. The total
    // and the bounds are left alone: later rebuild counts and the limit below still refer to what
    // was drawn.
    std::fill(points_.begin(), points_.begin() + nPoints_, kZeroPoint);
    // A fitted segment that swings far beyond what was drawn is pulled back: the bounds doubled
    // about their centre are the limit.
    const Rect limit{bounds_.midX() - bounds_.width(), bounds_.midY() - bounds_.height(), 2 * bounds_.width(),
                     2 * bounds_.height()};
    bool strayed = false;
    for (Index i = 0; i < k; ++i) {
        // Dividing by k - 1 puts the first sample at 0 and the last at exactly 1, so both ends of
        // the segment are held.
        const Point sample = segment.evalAtPercentAlong(static_cast<double>(i) / static_cast<double>(k - 1));
        points_[static_cast<std::size_t>(i)] = sample;
        if (nTotalInput_ > kTrailPullMinInput
            && (sample.x < limit.minX() || sample.x > limit.maxX() || sample.y < limit.minY() || sample.y > limit.maxY()))
            strayed = true;
    }
    nPoints_ = k;
    if (!strayed)
        return;
    for (Index i = 0; i + 2 < k; ++i) {
        Point &sample = points_[static_cast<std::size_t>(i)];
        sample = (sample + bounds_.origin) * 0.5;
    }
}

} // namespace velloran
