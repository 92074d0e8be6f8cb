// CLVMouseTrail: the points of one creation drag, and the rules that keep the last element of
// the path being drawn fitted to them.
//
// Every creation loop that builds a path point by point owns one trail and hands it each new
// pointer position together with the path (addPoint); the trail rewrites the path's trailing
// element in place by its path constraint: a fitted cubic or quadratic (optionally made
// tangent-continuous with the element before), a straight line, a line centred on the press
// point, a horizontal or vertical line, or a right-angled corner. Other constraint codes only
// record the point.
//
// The curve fit is a greedy search, not a least-squares solve: starting from the working
// segment's current arms, the arms are turned and stretched over fixed grids of candidates and a
// candidate is kept only when it strictly lowers the mean distance between the held points and
// the curve, so a tie keeps the earlier candidate. The working segment carries its start and
// controls from one call to the next; only clear() resets it.
//
// To bound the cost of a long drag the buffer holds 512 points and is halved when full, and at
// fixed input counts the held points are replaced by samples of the fitted segment. These rules
// shape what the user draws; they are behaviour, not tuning.
//
// The trail never keeps the path: it is passed to every call.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velloran {

class BezierPath;

// How the trailing element follows the trail; the codes that every path-like graphic answers.
enum class PathConstraint : std::int32_t {
    HorizontalVertical = 0,
    RightAngledCorner = 1,
    StraightLine = 2,
    CenteredLine = 3,
    Quadratic = 4,
    QuadraticContinuous = 5,
    Cubic = 6,
    CubicContinuous = 7,
};

class CLVMouseTrail {
public:
    static constexpr Index kBufferMouseTrailPoints = 512;

    CLVMouseTrail();
    CLVMouseTrail(const CLVMouseTrail &) = delete;
    CLVMouseTrail &operator=(const CLVMouseTrail &) = delete;

    // Forgets the points, the counts, the bounds, the four points and the working segment; the
    // constraint stays.
    void clear();

    [[nodiscard]] std::int32_t pathConstraint() const { return pathConstraint_; }
    // Any value; codes outside 0..7 make addPoint only record the point.
    void setPathConstraint(std::int32_t constraint) { pathConstraint_ = constraint; }
    void setPathConstraint(PathConstraint constraint) { pathConstraint_ = static_cast<std::int32_t>(constraint); }
    // Kept for the callers that set it; no fitting step reads it.
    [[nodiscard]] double controlLimit() const { return controlLimit_; }
    void setControlLimit(double limit) { controlLimit_ = limit; }

    // --- the held points ---------------------------------------------------------------------

    [[nodiscard]] static constexpr Index bufferMouseTrailPoints() { return kBufferMouseTrailPoints; }
    [[nodiscard]] Index nMouseTrailPoints() const { return nPoints_; }
    // Points added since the last clear; compression and resampling do not lower it.
    [[nodiscard]] Index nTotalInputMouseTrailPoints() const { return nTotalInput_; }
    // The bounds of every point added since the last clear.
    [[nodiscard]] const Rect &mouseTrailBounds() const { return bounds_; }
    // Appends a point; a full buffer is then halved.
    void addMouseTrailPoint(Point point);
    // Point i becomes the mean of points 2i and 2i + 1; an odd last point is dropped.
    void compressMouseTrail();
    // Indexes below 0 read point 0, past the end the last point; the zero point when none is held.
    [[nodiscard]] Point mouseTrailPointAtIndex(Index index) const;
    // Linear interpolation between points floor(x) and floor(x) + 1.
    [[nodiscard]] Point interpolateAt(double x) const;
    // The mean of the interpolated points x - w/2 .. x + w/2 (step 1); the point at x for w < 2.
    [[nodiscard]] Point averageAt(double x, Index width) const;
    [[nodiscard]] double trailLength() const;
    // Four points that summarise the trail (the ends and two smoothed inner points).
    void reduceToFourPoints();
    [[nodiscard]] const std::array<Point, 4> &fourPoints() const { return fourPoints_; }

    // --- fitting -------------------------------------------------------------------------------

    // The working segment (start, controls, end and kind), carried from call to call.
    [[nodiscard]] const CLVBezSegment &lastBezSeg() const { return lastBezSeg_; }
    // The mean distance of the interior held points from the segment at the same arc-length
    // fraction; 0 for fewer than 3 points or a trail no longer than 0.001.
    [[nodiscard]] double fitErrorForBezSeg(CLVBezSegment &segment) const;
    // How far the interior points lie from the corner (b.x, a.y); 0 for fewer than 4 points.
    [[nodiscard]] double orthogonalFitErrorWithPoint(Point a, Point b) const;
    // The straight working segment from the first to the last held point.
    void buildBezSeg();
    // Turns the arms by offsets -range, -range + step, ... below range (degrees).
    void sweepDegrees(double range, double step, CLVBezSegment &segment) const;
    // Stretches the arms over steps candidate lengths around their lengths.
    void sweepRadii(double factor, Index steps, CLVBezSegment &segment) const;
    // Aligns the joint at the segment's start: the incoming control *control and the segment's
    // first control end up on one line through the start, three quarters toward the incoming
    // direction. Nothing for a first arm no longer than 2.5.
    static void makeSegment(CLVBezSegment &segment, Point *control);
    // The number of samples the trail is rebuilt from at a total input count; 0 for none.
    [[nodiscard]] static Index rebuildCountForCount(Index count);
    // Replaces the held points by samples of the segment at the rebuilding counts.
    void checkRebuildMouseTrailWithBezSegment(const CLVBezSegment &segment);

    // --- the trailing-element rules ------------------------------------------------------------

    void loadTrailingSegmentOfHorizontalVerticalPath(BezierPath &path, Point point) const;
    void loadTrailingSegmentOfOrthogonalPath(BezierPath &path, Point point) const;
    void loadTrailingSegmentOfLinearPath(BezierPath &path, Point point) const;
    void loadTrailingSegmentOfLinearCenteredPath(BezierPath &path, Point point) const;
    void loadTrailingSegmentOfPath_Quadratic(BezierPath &path);
    void loadTrailingSegmentOfPath_Quadratic_Continuous(BezierPath &path);
    void loadTrailingSegmentOfPath_Cubic(BezierPath &path);
    void loadTrailingSegmentOfPath_Cubic_Continuous(BezierPath &path);

    // Records the point, then applies the rule of the constraint to the path.
    void addPoint(Point point, BezierPath &path);

private:
    [[nodiscard]] bool quadraticConstraint() const;
    [[nodiscard]] bool cubicConstraint() const;
    // The curve rules of codes 4 to 7 before continuity.
    void loadTrailingCurve(BezierPath &path);

    std::vector<Point> points_;
    Index nPoints_ = 0;
    Index nTotalInput_ = 0;
    Rect bounds_;
    double controlLimit_ = 0;
    CLVBezSegment lastBezSeg_;
    std::array<Point, 4> fourPoints_{};
    std::int32_t pathConstraint_ = 0;
};

} // namespace velloran
