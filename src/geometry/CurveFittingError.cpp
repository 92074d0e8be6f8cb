#include "geometry/CurveFittingError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// Samples are never closer than this share of the covered length per range point, nor than
// kFitSampleLimitShare of the error limit: finer sampling would cost without telling more.
constexpr double kFitSamplesPerPoint = 16;
constexpr double kFitSampleLimitShare = 0.05;
// A sample at fraction u is looked for on the cubic within u -/+ this, or in the end windows
// near the ends, where the trail and the cubic's parameter differ most.
constexpr double kFitSampleWindow = 0.15;
constexpr double kFitStartWindowEnd = 0.33;
constexpr double kFitEndWindowStart = 0.66;
// Growth beyond what a construction needs, so that neighbouring windows reuse the buffers.
constexpr std::size_t kFitSampleSlack = 256;
constexpr int kFitMaxErrorPrecision = 5;
constexpr double kFitNotANumber = std::numeric_limits<double>::quiet_NaN();

Point fitLerpPoint(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

unsigned trailDistancePrecision(double segLength, double errorLimit)
{
    // Worked in doubles: a zero, tiny or non-numeric limit makes the log infinite or NaN,
    // which no integer can hold.
    const double steps = std::trunc(std::log2(segLength / errorLimit));
    if (!(steps >= 3))
        return CLVFitError::kMinDistancePrecision;
    return static_cast<unsigned>(std::min(steps + 3, double(CLVFitError::kMaxDistancePrecision)));
}

CLVFitError::CLVFitError(const CLVBezSegment &segment, std::span<const Point> trailPoints,
                         std::span<const double> runLengths, TrailFitRange range, double errorLimit)
    : segment_(segment), errorLength_(errorLimit)
{
    const Index available = static_cast<Index>(std::min(trailPoints.size(), runLengths.size()));
    const Index first = std::clamp<Index>(range.location, 0, available);
    const Index last = std::clamp<Index>(range.location + std::max<Index>(range.length, 0), first, available);
    range_ = {first, last - first};
    points_.assign(trailPoints.begin() + first, trailPoints.begin() + last);
    runLengths_.assign(runLengths.begin() + first, runLengths.begin() + last);
    if (!runLengths_.empty()) {
        baseRunLength_ = runLengths_.front();
        segLength_ = runLengths_.back() - baseRunLength_;
    }
    distancePrecision_ = trailDistancePrecision(segLength_, errorLimit);
}

Point CLVFitError::trailPointAtFractionAlong(double x) const
{
    if (points_.empty())
        return {};
    if (points_.size() == 1 || !(segLength_ > 0))
        return points_.front();
    const double target = baseRunLength_ + x * segLength_;
    // The first point whose run length reaches the target ends the enclosing step.
    const auto above = std::lower_bound(runLengths_.begin() + 1, runLengths_.end() - 1, target);
    const std::size_t high = static_cast<std::size_t>(above - runLengths_.begin());
    const double from = runLengths_[high - 1];
    const double step = runLengths_[high] - from;
    const double t = step > 0 ? std::clamp((target - from) / step, 0.0, 1.0) : 0.0;
    return fitLerpPoint(points_[high - 1], points_[high], t);
}

void CLVFitError::constructTrailPointsStartRange(double a, double b)
{
    samplePoints_.clear();
    sampleFractions_.clear();
    if (points_.empty() || !(a < b))
        return;
    double e = 1.0 / (kFitSamplesPerPoint * double(points_.size()));
    if (const double byLimit = kFitSampleLimitShare * errorLength_ / segLength_; byLimit > e)
        e = byLimit;
    // e >= 1/(16 n) bounds the count for the fractions of [0, 1] the fit asks.
    const double span = std::min(b - a, 1.0);
    const std::size_t count = static_cast<std::size_t>(std::ceil(span / e));
    if (samplePoints_.capacity() < count) {
        const std::size_t room = std::max(kInitialSampleRoom, count + kFitSampleSlack);
        samplePoints_.reserve(room);
        sampleFractions_.reserve(room);
    }
    for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) {
        const double u = a + double(i) * e;
        if (i > 0 && !(u < b))
            break;
        sampleFractions_.push_back(u);
        samplePoints_.push_back(trailPointAtFractionAlong(u));
    }
}

double CLVFitError::fitError() const
{
    if (samplePoints_.empty())
        return kFitNotANumber;
    const int precision = static_cast<int>(distancePrecision_);
    double sum = 0;
    for (std::size_t i = 0; i < samplePoints_.size(); ++i) {
        const double u = sampleFractions_[i];
        double low = u - kFitSampleWindow;
        double high = u + kFitSampleWindow;
        if (low < 0) {
            low = 0;
            high = kFitStartWindowEnd;
        } else if (high > 1) {
            low = kFitEndWindowStart;
            high = 1;
        }
        sum += segment_.distanceToPoint(samplePoints_[i], precision, nullptr, low, high);
    }
    return sum / double(samplePoints_.size());
}

double CLVFitError::fitErrorStartRange(double a, double b)
{
    constructTrailPointsStartRange(a, b);
    return fitError();
}

double CLVFitError::newMaxError() const
{
    double worst = 0;
    for (Point p : points_)
        worst = std::max(worst, segment_.distanceToPoint(p, kFitMaxErrorPrecision));
    return worst;
}

double CLVFitError::exactPercentAlong(double index) const
{
    if (runLengths_.empty() || !(segLength_ > 0))
        return 0;
    const double clamped = std::clamp(index, 0.0, double(runLengths_.size() - 1));
    const std::size_t low = static_cast<std::size_t>(std::floor(clamped));
    const std::size_t high = std::min(low + 1, runLengths_.size() - 1);
    const double t = clamped - double(low);
    const double run = runLengths_[low] + (runLengths_[high] - runLengths_[low]) * t;
    return (run - baseRunLength_) / segLength_;
}

Point CLVFitError::exactTraiPoint(double index) const
{
    if (points_.empty())
        return {};
    const double clamped = std::clamp(index, 0.0, double(points_.size() - 1));
    const std::size_t low = static_cast<std::size_t>(std::floor(clamped));
    const std::size_t high = std::min(low + 1, points_.size() - 1);
    return fitLerpPoint(points_[low], points_[high], clamped - double(low));
}

void CLVFitError::releaseSamples()
{
    std::vector<Point>().swap(samplePoints_);
    std::vector<double>().swap(sampleFractions_);
}

} // namespace velloran
