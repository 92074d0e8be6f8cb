/*
 * Measures a path once, then answers where a given distance along it falls and which way the path
 * runs there. Construction turns each geometry segment into a measured one and keeps a running
 * total of lengths beside them. A query searches those totals for the segment, gives it a fraction
 * of its length, and the segment converts that fraction to a curve parameter before evaluating its
 * curve. Queries change nothing, so the totals and tables must be complete when construction ends.
 */
#include "model/path/brush/BrushHost.h"

#include "foundation/Angles.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Segments no longer than this, and distances within it of a segment's end, take the end.
constexpr double kBrushHostShortSegment = 0.001;

} // namespace

BrushHostSegment::BrushHostSegment(const CLVBezSegment &segment)
    : start_(segment.start()), end_(segment.end()), curved_(segment.curved()), curve_(segment.curve())
{
    // A line leaves the length table at zeros; parameterAtFraction returns before reading it.
    if (!curved_) {
        length_ = pointDistance(start_, end_);
        exactWidth_ = std::fabs(end_.x - start_.x);
        chordDirection_ = angleBetweenPoints(start_, end_);
        return;
    }
    Point previous = start_;
    // Entry 0 stays 0 and each later entry adds one chord, so the table never decreases, as the
    // binary search requires.
    for (int i = 1; i <= kChords; ++i) {
        const Point next = segmentCurvePoint(curve_, double(i) / kChords);
        lengths_[std::size_t(i)] = lengths_[std::size_t(i - 1)] + segmentPointDistance(previous, next);
        previous = next;
    }
    length_ = lengths_.back();
    exactWidth_ = segment.segBounds().width();
}

double BrushHostSegment::parameterAtFraction(double fraction) const
{
    if (!curved_ || !(length_ > 0))
        return fraction;
    const double wanted = fraction * length_;
    // Beyond an end the parameter runs on at the pace the curve has there, as the polynomial
    // carries on past its ends.
    if (wanted <= 0) {
        // Speed is length gained per unit of parameter. Where it is zero, as with a control lying
        // on the end point, the parameter stays at the end instead of dividing by zero.
        const double speed = segmentPointDistance(kZeroPoint, segmentCurveDerivative(curve_, 0));
        return speed > 0 ? wanted / speed : 0;
    }
    if (wanted >= length_) {
        const double speed = segmentPointDistance(kZeroPoint, segmentCurveDerivative(curve_, 1));
        return speed > 0 ? 1 + (wanted - length_) / speed : 1;
    }
    // Here wanted lies strictly between 0 and the last entry, so both i and i + 1 are inside the
    // table. With entries 0, 2, 5 and wanted 3, i is 1, within is 1/3 and the parameter is (1 +
    // 1/3) / 64.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    const std::size_t i = std::size_t(above - lengths_.begin()) - 1;
    const double span = lengths_[i + 1] - lengths_[i];
    const double within = span > 0 ? (wanted - lengths_[i]) / span : 0;
    return (double(i) + within) / kChords;
}

Point BrushHostSegment::pointAtFraction(double fraction, double *direction) const
{
    if (!curved_) {
        if (direction)
            *direction = chordDirection_;
        return start_ + (end_ - start_) * fraction;
    }
    const double t = parameterAtFraction(fraction);
    if (direction) {
        const Point tangent = segmentCurveDerivative(curve_, t);
        *direction = angleOfVector(tangent.x, tangent.y);
    }
    return segmentCurvePoint(curve_, t);
}

BrushHostPath::BrushHostPath(const BezierPath &path)
{
    if (const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path))
        addSegments(*segments);
}

BrushHostPath::BrushHostPath(const CLVBezSegmentList &segments)
{
    addSegments(segments);
}

void BrushHostPath::addSegments(const CLVBezSegmentList &segments)
{
    segments_.reserve(segments.size());
    for (const CLVBezSegmentPtr &segment : segments) {
        segments_.emplace_back(*segment);
        // The total grows before it is stored, so ends_[i] includes segment i itself.
        length_ += segments_.back().length();
        ends_.push_back(length_);
        definingPoints_.push_back(segment->start());
        definingPoints_.push_back(segment->end());
        if (segment->curved()) {
            definingPoints_.push_back(segment->control1());
            if (segment->cubicSeg())
                definingPoints_.push_back(segment->control2());
        }
    }
}

Point BrushHostPath::pointAtDistance(double distance, double *direction) const
{
    if (segments_.empty()) {
        if (direction)
            *direction = 0;
        return kZeroPoint;
    }
    // The first segment whose end reaches the distance, else the last.
    std::size_t i = std::size_t(std::lower_bound(ends_.begin(), ends_.end(), distance) - ends_.begin());
    // A distance past the total finds no end and is clamped to the last segment. One exactly on a
    // joint takes the earlier segment, and so its direction.
    i = std::min(i, segments_.size() - 1);
    const BrushHostSegment &segment = segments_[i];
    // The fraction is measured back from the segment's end. With ends 10 and 30, distance 15 picks
    // the second segment: beyond is 15, back is 0.75 and the fraction 0.25. A negative distance is
    // capped at back 1, the start.
    const double beyond = ends_[i] - distance;
    double back = 0;
    if (segment.length() > kBrushHostShortSegment && beyond > kBrushHostShortSegment)
        back = std::min(beyond / segment.length(), 1.0);
    return segment.pointAtFraction(1 - back, direction);
}

} // namespace velloran
