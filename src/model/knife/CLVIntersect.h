// The knife-line solver: where a straight knife segment crosses one segment of a path. The
// segment is written as a linear, quadratic or cubic Bezier in u from 0 to 1, a signed error
// says on which side of the knife line B(u) lies, and a bracketed false-position iteration with
// a bisection fallback looks for the change of sign. A found u is then checked against the
// knife's own extent. One object serves a whole sweep: set the knife line once, then ask about
// as many segments as needed. Nothing here allocates except the even-cut adjustment.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

class BezierPath;

// Shared with every caller that runs the solver: they compare against these values.
enum class IntersectResult : int {
    Converging = 321,
    NoCrossing = 322,
    CrossingFound = 323,
    SegmentRefused = 324,
};

class CLVIntersect {
public:
    // Sign states of an estimate.
    enum class EstimateState : int { Positive = 123, NotPositive = 124, Unevaluated = 125 };
    // Form of the loaded segment.
    enum class IntersectTarget : int { Linear = 0, Quadratic = 1, Cubic = 2, None = 3 };

    struct Estimate {
        double u = 0;
        double e = 0;
        EstimateState s = EstimateState::Unevaluated;
    };
    struct EstimateRange {
        Estimate start;
        Estimate guess;
        Estimate end;
    };

    // At most this many bracket steps per segment.
    static constexpr int kMaxIterations = 14;

    CLVIntersect() { clearIntersect(); }
    virtual ~CLVIntersect() = default;

    void clearIntersect();
    // The knife line is the path's first two elements: a move-to and a line-to. Anything else
    // clears the vertical and horizontal flags and leaves the old end points.
    void setIntersectLine(const BezierPath &knifeLine);

    [[nodiscard]] IntersectResult intersectsWithPath(const BezierPath &path, Index segment);
    // The first segment that the knife crosses, or kNotFound.
    [[nodiscard]] Index segmentIntersectWithPath(const BezierPath &path);
    [[nodiscard]] Point intersection() const { return intersection_; }
    // The parameter of the point found last on its segment.
    [[nodiscard]] double uCut() const { return estRange_.guess.u; }
    // Moves the found point onto the nearest of 0, 1/4, 1/3, 1/2, 2/3, 3/4 and 1 of the
    // segment; uCut() keeps the parameter actually found.
    void adjustToEvenCutWithPath(const BezierPath &path, Index segment);

    // Segment i runs from the end of element i to the end of element i + 1.
    bool loadControlsForPath(const BezierPath &path, Index segment);
    [[nodiscard]] IntersectResult intersectsWithCurve();

    [[nodiscard]] double xOfCurveAtU(double u) const;
    [[nodiscard]] double yOfCurveAtU(double u) const;
    [[nodiscard]] double yKnifeLineAtX(double x) const { return knifeSlope_ * x + yKnifeIntercept_; }
    [[nodiscard]] double errorAtU(double u) const;

    [[nodiscard]] bool verticalKnifeLine() const { return verticalKnifeLine_; }
    [[nodiscard]] bool horizontalKnifeLine() const { return horizontalKnifeLine_; }
    [[nodiscard]] Point knifeLineP1() const { return knifeLineP1_; }
    [[nodiscard]] Point knifeLineP2() const { return knifeLineP2_; }
    [[nodiscard]] IntersectTarget intersectTarget() const { return intersectTarget_; }

    // --- steps of the iteration --------------------------------------------------------------
    void evalAnEstimate(Estimate &estimate) const;
    void evalEstimateRange(EstimateRange &range) const;
    void initEstimateRange(EstimateRange &range) const;
    void nextEstimateRange(EstimateRange &range) const;
    // Two crossings with both ends on one side: search the half nearer the knife's middle.
    void pickBestRangeRange(EstimateRange &range) const;
    [[nodiscard]] IntersectResult convergeStateForEstimate(EstimateRange &range) const;
    [[nodiscard]] IntersectResult verifyIntersection();

private:
    [[nodiscard]] Point curveAtU(double u) const;

    Point controls_[4];
    Point knifeLineP1_;
    Point knifeLineP2_;
    bool verticalKnifeLine_ = false;
    bool horizontalKnifeLine_ = false;
    Point intersection_;
    double knifeSlope_ = 0;
    double yKnifeIntercept_ = 0;
    double errorLimit_ = 0.05;
    EstimateRange estRange_;
    IntersectTarget intersectTarget_ = IntersectTarget::None;
};

} // namespace velloran
