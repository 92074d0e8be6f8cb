// The host path a brush is laid along, measured once per call: each segment with a table of
// its arc length against its curve parameter, so that the hundreds of points a brush places
// along a segment each find their parameter by a binary search in the table rather than by
// measuring pieces of the curve anew. The table's 64 chords come within about a ten-thousandth
// of the segment's size of its length (a chord falls short of its arc by the square of the
// turn it spans), well inside the thousandth the placements ask for.
//
// Positions follow the path's segments as the geometry kernel lists them (the jump between
// subpaths is a straight segment like any other); a distance before the start or beyond the end
// gives the start or the end with the direction there. Values of one thread; nothing shared.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <array>
#include <vector>

namespace velloran {

class BrushHostSegment {
public:
    explicit BrushHostSegment(const CLVBezSegment &segment);

    [[nodiscard]] Point start() const { return start_; }
    [[nodiscard]] Point end() const { return end_; }
    [[nodiscard]] bool curved() const { return curved_; }
    [[nodiscard]] double length() const { return length_; }
    // The width of the curve's exact bounds (the chord's for a line).
    [[nodiscard]] double exactWidth() const { return exactWidth_; }

    // The curve parameter at that fraction of the length: by the table inside the segment,
    // beyond its ends at the pace of the curve there.
    [[nodiscard]] double parameterAtFraction(double fraction) const;
    // The point at that fraction of the length and the direction of the segment there (the
    // tangent's on a curve, the chord's on a line).
    [[nodiscard]] Point pointAtFraction(double fraction, double *direction) const;

private:
    static constexpr int kChords = 64;

    Point start_;
    Point end_;
    bool curved_;
    SegmentCurve curve_;
    double length_ = 0;
    double exactWidth_ = 0;
    double chordDirection_ = 0;
    // Arc length from the start at parameter i / kChords.
    std::array<double, kChords + 1> lengths_{};
};

class BrushHostPath {
public:
    // The path's segments; none for a path of fewer than two elements.
    explicit BrushHostPath(const BezierPath &path);
    explicit BrushHostPath(const CLVBezSegmentList &segments);

    [[nodiscard]] bool isEmpty() const { return segments_.empty(); }
    [[nodiscard]] const std::vector<BrushHostSegment> &segments() const { return segments_; }
    [[nodiscard]] double length() const { return length_; }
    // The point at that distance from the start and the path's direction there.
    [[nodiscard]] Point pointAtDistance(double distance, double *direction) const;
    // The start and end of every segment and the controls of the curved ones.
    [[nodiscard]] const std::vector<Point> &definingPoints() const { return definingPoints_; }

private:
    void addSegments(const CLVBezSegmentList &segments);

    std::vector<BrushHostSegment> segments_;
    std::vector<double> ends_;
    std::vector<Point> definingPoints_;
    double length_ = 0;
};

} // namespace velloran
