// How well one candidate cubic follows a stretch of a freehand trail. The incremental trail fit
// (CurveFittingTrail.h) shapes each candidate by one-dimensional sweeps (CurveFittingSweeps.h)
// and scores it here: samples are taken along the trail polyline at fractions of its length,
// and each sample's distance to the cubic is searched near the same fraction of the cubic's
// parameter, so that a candidate cannot score well by passing near the right points in the
// wrong order.
//
// A CLVFitError owns its candidate and copies the trail points it measures against, so the
// trail may grow while it lives. Used by one thread at a time.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <span>
#include <vector>

namespace velloran {

// A run of trail point indexes: location and length.
struct TrailFitRange {
    Index location = 0;
    Index length = 0;

    [[nodiscard]] Index end() const { return location + length; }
    friend constexpr bool operator==(TrailFitRange, TrailFitRange) = default;
};

class CLVFitError {
public:
    // The search for a sample's nearest point on the cubic takes this many bisection steps at
    // most and at least: enough for any length a double can express, few enough to stay quick
    // for a limit of 0, a tiny one or one that is not a number.
    static constexpr unsigned kMinDistancePrecision = 5;
    static constexpr unsigned kMaxDistancePrecision = 30;
    // Room for samples when the first are taken.
    static constexpr std::size_t kInitialSampleRoom = 1024;

    // Copies the range's points and run lengths (clipped to the data given) and the segment.
    CLVFitError(const CLVBezSegment &segment, std::span<const Point> trailPoints, std::span<const double> runLengths,
                TrailFitRange range, double errorLimit);
    CLVFitError(const CLVFitError &) = delete;
    CLVFitError &operator=(const CLVFitError &) = delete;

    [[nodiscard]] CLVBezSegment &bezSeg() { return segment_; }
    [[nodiscard]] const CLVBezSegment &bezSeg() const { return segment_; }
    [[nodiscard]] TrailFitRange fitErrorRange() const { return range_; }
    [[nodiscard]] double baseRunLength() const { return baseRunLength_; }
    // The trail length the range covers.
    [[nodiscard]] double segLength() const { return segLength_; }
    [[nodiscard]] unsigned distancePrecision() const { return distancePrecision_; }
    [[nodiscard]] double errorLength() const { return errorLength_; }
    [[nodiscard]] std::size_t sampleCount() const { return samplePoints_.size(); }

    // The point at x times the covered length along the range's polyline.
    [[nodiscard]] Point trailPointAtFractionAlong(double x) const;
    // Samples at the fractions a, a + e, a + 2e, ... below b, e being the larger of 1/(16 n)
    // and 0.05 times the limit over the covered length; none unless a < b.
    void constructTrailPointsStartRange(double a, double b);
    // The mean distance of the samples last constructed to the cubic; not a number without any.
    [[nodiscard]] double fitError() const;
    // constructTrailPointsStartRange then fitError; not a number unless a < b.
    [[nodiscard]] double fitErrorStartRange(double a, double b);
    // The largest distance from the range's own points to the cubic; 0 for an empty range.
    [[nodiscard]] double newMaxError() const;
    // At a fractional point index within the range: the fraction of the covered length there,
    // and the point interpolated between its neighbours.
    [[nodiscard]] double exactPercentAlong(double index) const;
    [[nodiscard]] Point exactTraiPoint(double index) const;

    // Drops the sample buffers, which a fit kept only for its history needs no more.
    void releaseSamples();

private:
    CLVBezSegment segment_;
    std::vector<Point> points_;
    std::vector<double> runLengths_;
    TrailFitRange range_;
    double baseRunLength_ = 0;
    double segLength_ = 0;
    unsigned distancePrecision_ = kMinDistancePrecision;
    double errorLength_ = 0;
    std::vector<Point> samplePoints_;
    std::vector<double> sampleFractions_;
};

// The bisection steps for a covered length and a limit: trunc(log2(length / limit)) + 3, or
// the minimum when that log is below 3, held to the maximum.
[[nodiscard]] unsigned trailDistancePrecision(double segLength, double errorLimit);

} // namespace velloran
