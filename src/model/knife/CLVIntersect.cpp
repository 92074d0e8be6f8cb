/*
 * Finds where a straight knife line crosses one segment of a path, by narrowing a range of the
 * curve parameter u in which the signed error to the knife changes sign. The line has to be set
 * first, because loading a segment already compares its ends with the knife's. A path test then
 * loads the control points, brackets and refines the parameter in estRange_, and checks the point
 * found against the knife's extent. These steps share the object's fields, so each test overwrites
 * the controls and range of the one before. The last computed point stays in intersection_, where
 * the even-cut adjustment picks it up.
 */
#include "model/knife/CLVIntersect.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"

#include <array>
#include <cmath>

namespace velloran {
namespace {

// Knife ends closer than this in x (or y) make the knife vertical (or horizontal).
constexpr double kIntersectAxisTolerance = 0.001;
// Steeper than this, an oblique knife is solved as vertical: the slope form loses precision.
constexpr double kIntersectSteepSlope = 5000;
// A segment this short, or with an end this close to a knife end, is not tested.
constexpr double kIntersectRefuseDistance = 0.0001;
// Errors closer than this give no usable false-position step.
constexpr double kIntersectFlatError = 1e-6;

// The end point of an element, the start of the segment that follows it.
bool intersectElementEnd(const BezierPath &path, Index index, Point &end)
{
    Point points[3];
    switch (path.elementAt(index, points)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        end = points[0];
        return true;
    case PathElement::CurveTo:
        end = points[2];
        return true;
    case PathElement::QuadraticCurveTo:
        end = points[1];
        return true;
    case PathElement::ClosePath:
        break;
    }
    return false;
}

// Walks back to the MoveTo that opened the subpath, the point a ClosePath draws to. If there is
// none, the path's first point stands in, or the origin for an empty path.
Point intersectSubpathStart(const BezierPath &path, Index from)
{
    for (Index i = from; i >= 0; --i) {
        if (path.elementAt(i) == PathElement::MoveTo)
            return path.elementPoints(i)[0];
    }
    return path.elementCount() > 0 && !path.elementPoints(0).empty() ? path.elementPoints(0)[0] : Point{};
}

// The bounds may come in either order and both count as inside.
bool intersectInside(double value, double a, double b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

// An error of exactly zero counts as NotPositive, so an evaluated estimate has one of two signs
// and Unevaluated stays distinct.
CLVIntersect::EstimateState intersectSignOf(double e)
{
    return e > 0 ? CLVIntersect::EstimateState::Positive : CLVIntersect::EstimateState::NotPositive;
}

} // namespace

void CLVIntersect::clearIntersect()
{
    errorLimit_ = 0.05;
    for (Point &c : controls_)
        c = {};
    knifeLineP1_ = knifeLineP2_ = intersection_ = {};
    verticalKnifeLine_ = horizontalKnifeLine_ = false;
    knifeSlope_ = yKnifeIntercept_ = 0;
    estRange_ = {};
    intersectTarget_ = IntersectTarget::None;
}

void CLVIntersect::setIntersectLine(const BezierPath &knifeLine)
{
    // A path too short to hold a line leaves the previous knife untouched.
    if (knifeLine.elementCount() < 2)
        return;
    verticalKnifeLine_ = horizontalKnifeLine_ = false;
    knifeSlope_ = yKnifeIntercept_ = 0;
    if (knifeLine.elementAt(0) != PathElement::MoveTo || knifeLine.elementAt(1) != PathElement::LineTo)
        return;
    knifeLineP1_ = knifeLine.elementPoints(0)[0];
    knifeLineP2_ = knifeLine.elementPoints(1)[0];
    const double dx = knifeLineP2_.x - knifeLineP1_.x;
    const double dy = knifeLineP2_.y - knifeLineP1_.y;
    // Tested before the slope is formed, as it guards the division by dx; a knife of no length
    // therefore counts as vertical.
    if (std::fabs(dx) < kIntersectAxisTolerance) {
        verticalKnifeLine_ = true;
        return;
    }
    if (std::fabs(dy) < kIntersectAxisTolerance) {
        horizontalKnifeLine_ = true;
        return;
    }
    knifeSlope_ = dy / dx;
    // For example, dx = 0.01 and dy = 100 give a slope of 10000, and the knife is then solved at
    // the mean x of its ends.
    if (std::fabs(knifeSlope_) > kIntersectSteepSlope) {
        verticalKnifeLine_ = true;
        return;
    }
    yKnifeIntercept_ = knifeLineP1_.y - knifeSlope_ * knifeLineP1_.x;
    intersection_ = knifeLineP1_;
}

// Segment i runs from the end of element i to the end of element i + 1, so the last element starts
// none. Controls a kind does not use keep old values: a line fills 0 and 3, a quadratic 0, 1 and
// 3, and curveAtU reads just those.
bool CLVIntersect::loadControlsForPath(const BezierPath &path, Index segment)
{
    if (segment < 0 || segment + 1 >= path.elementCount())
        return false;
    if (!intersectElementEnd(path, segment, controls_[0]))
        return false;
    Point points[3];
    switch (path.elementAt(segment + 1, points)) {
    case PathElement::CurveTo:
        intersectTarget_ = IntersectTarget::Cubic;
        controls_[1] = points[0];
        controls_[2] = points[1];
        controls_[3] = points[2];
        break;
    case PathElement::QuadraticCurveTo:
        intersectTarget_ = IntersectTarget::Quadratic;
        controls_[1] = points[0];
        controls_[3] = points[1];
        break;
    case PathElement::LineTo:
        intersectTarget_ = IntersectTarget::Linear;
        controls_[3] = points[0];
        break;
    case PathElement::ClosePath:
        intersectTarget_ = IntersectTarget::Linear;
        controls_[3] = intersectSubpathStart(path, segment);
        break;
    // A MoveTo draws nothing, so there is no segment to cut.
    case PathElement::MoveTo:
        return false;
    }
    const Point c0 = controls_[0];
    const Point c3 = controls_[3];
    // Also refuses the closing line of a subpath that already ended at its start, and a curve
    // whose two ends coincide.
    if (distanceBetweenPoints(c0, c3) < kIntersectRefuseDistance)
        return false;
    for (const Point knifeEnd : {knifeLineP1_, knifeLineP2_}) {
        if (distanceBetweenPoints(c0, knifeEnd) < kIntersectRefuseDistance
            || distanceBetweenPoints(c3, knifeEnd) < kIntersectRefuseDistance)
            return false;
    }
    return true;
}

Point CLVIntersect::curveAtU(double u) const
{
    const double v = 1 - u;
    switch (intersectTarget_) {
    case IntersectTarget::Linear:
        return v * controls_[0] + u * controls_[3];
    case IntersectTarget::Quadratic:
        return v * v * controls_[0] + 2 * u * v * controls_[1] + u * u * controls_[3];
    case IntersectTarget::Cubic:
        return v * v * v * controls_[0] + 3 * u * v * v * controls_[1] + 3 * u * u * v * controls_[2]
            + u * u * u * controls_[3];
    case IntersectTarget::None:
        break;
    }
    return {};
}

double CLVIntersect::xOfCurveAtU(double u) const { return curveAtU(u).x; }

double CLVIntersect::yOfCurveAtU(double u) const { return curveAtU(u).y; }

// The signed offset from the endless knife line, whose sign tells the side. It is measured along x
// for a vertical knife and along y otherwise, so for an oblique knife it is not the perpendicular
// distance.
double CLVIntersect::errorAtU(double u) const
{
    const Point b = curveAtU(u);
    if (verticalKnifeLine_)
        return b.x - (knifeLineP1_.x + knifeLineP2_.x) / 2;
    if (horizontalKnifeLine_)
        return b.y - (knifeLineP1_.y + knifeLineP2_.y) / 2;
    return b.y - yKnifeLineAtX(b.x);
}

void CLVIntersect::evalAnEstimate(Estimate &estimate) const
{
    estimate.e = errorAtU(estimate.u);
    estimate.s = intersectSignOf(estimate.e);
}

// Evaluates the ends if they are still unevaluated, then places the guess where a straight line
// through the two errors reaches zero. Errors of -1 at u = 0 and 3 at u = 1 give u = 0.25.
void CLVIntersect::evalEstimateRange(EstimateRange &range) const
{
    if (range.start.s == EstimateState::Unevaluated)
        evalAnEstimate(range.start);
    if (range.end.s == EstimateState::Unevaluated)
        evalAnEstimate(range.end);
    const double midpoint = (range.start.u + range.end.u) / 2;
    const double de = range.end.e - range.start.e;
    double u = midpoint;
    if (std::fabs(de) > kIntersectFlatError) {
        u = range.start.u - (range.end.u - range.start.u) * range.start.e / de;
        // Ends of equal sign put the zero outside the range: errors of 1 and 3 over 0 to 1 give
        // -0.5, and the midpoint 0.5 is used.
        if (u < range.start.u || u > range.end.u)
            u = midpoint;
    }
    range.guess.u = u;
    evalAnEstimate(range.guess);
}

void CLVIntersect::initEstimateRange(EstimateRange &range) const
{
    range.start = {0, 0, EstimateState::Unevaluated};
    range.guess = {0, 0, EstimateState::Unevaluated};
    range.end = {1, 0, EstimateState::Unevaluated};
    evalEstimateRange(range);
}

void CLVIntersect::nextEstimateRange(EstimateRange &range) const
{
    // Narrowing needs a sign change between evaluated ends; without one the range is left as it
    // is.
    if (range.start.s == EstimateState::Unevaluated || range.guess.s == EstimateState::Unevaluated
        || range.end.s == EstimateState::Unevaluated || range.start.s == range.end.s)
        return;
    // The guess may replace just the end that shares its sign, otherwise the sign change would
    // drop out of the range.
    Estimate &sameSide = range.guess.s == range.start.s ? range.start : range.end;
    if (std::fabs(range.guess.e) < std::fabs(sameSide.e)) {
        sameSide = range.guess;
    } else {
        // The guess is no better than the end it would replace, so the range is split at its
        // midpoint instead, which keeps it shrinking.
        Estimate mid{(range.start.u + range.end.u) / 2, 0, EstimateState::Unevaluated};
        evalAnEstimate(mid);
        if (mid.s == range.guess.s) {
            Estimate &replaced = mid.s == range.start.s ? range.start : range.end;
            replaced = mid;
        } else if (range.guess.u < mid.u) {
            // Guess and midpoint have opposite signs, so the crossing lies between them and they
            // become the new ends, in order of u.
            range.start = range.guess;
            range.end = mid;
        } else {
            range.start = mid;
            range.end = range.guess;
        }
    }
    range.guess.s = EstimateState::Unevaluated;
    evalEstimateRange(range);
}

// Used when both ends lie on the same side of the knife, as when a curve crosses it twice. It
// keeps the half whose curve end is nearer the knife's middle and guesses close to that end: u =
// 0.125 in the first half of 0 to 1, 0.875 in the second.
void CLVIntersect::pickBestRangeRange(EstimateRange &range) const
{
    const Point middle = 0.5 * (knifeLineP1_ + knifeLineP2_);
    const double d0 = distanceBetweenPoints(controls_[0], middle);
    const double d3 = distanceBetweenPoints(controls_[3], middle);
    Estimate mid{(range.start.u + range.end.u) / 2, 0, EstimateState::Unevaluated};
    evalAnEstimate(mid);
    if (d3 > d0) {
        range.end = mid;
        range.guess.u = (3 * range.start.u + mid.u) / 4;
    } else {
        range.start = mid;
        range.guess.u = (3 * range.end.u + mid.u) / 4;
    }
    evalAnEstimate(range.guess);
}

IntersectResult CLVIntersect::convergeStateForEstimate(EstimateRange &range) const
{
    const double limit = errorLimit_;
    if (std::fabs(range.guess.e) < limit)
        return IntersectResult::CrossingFound;
    // The ends are tried before the sign test, so a curve that just touches the knife at an end
    // counts as crossing without a sign change.
    if (std::fabs(range.start.e) < limit) {
        range.guess = range.start;
        return IntersectResult::CrossingFound;
    }
    if (std::fabs(range.end.e) < limit) {
        range.guess = range.end;
        return IntersectResult::CrossingFound;
    }
    if (range.start.s == range.end.s)
        return IntersectResult::NoCrossing;
    // The same limit also bounds the width in u: at 0.05, a range from 0.40 to 0.44 is narrow
    // enough and the best of its three estimates is taken.
    if (std::fabs(range.start.u - range.end.u) >= limit)
        return IntersectResult::Converging;
    if (std::fabs(range.guess.e) > std::fabs(range.start.e) || std::fabs(range.guess.e) > std::fabs(range.end.e))
        range.guess = std::fabs(range.end.e) > std::fabs(range.start.e) ? range.start : range.end;
    return IntersectResult::CrossingFound;
}

IntersectResult CLVIntersect::intersectsWithCurve()
{
    initEstimateRange(estRange_);
    IntersectResult code = convergeStateForEstimate(estRange_);
    if (code == IntersectResult::NoCrossing)
        pickBestRangeRange(estRange_);
    // Step 0 runs even after NoCrossing, to give the half just picked one chance; a second
    // NoCrossing ends the loop. Running out of steps returns Converging, which callers do not
    // count as a crossing.
    for (int step = 0; step < kMaxIterations
         && (code == IntersectResult::Converging || (step == 0 && code == IntersectResult::NoCrossing));
         ++step) {
        nextEstimateRange(estRange_);
        code = convergeStateForEstimate(estRange_);
    }
    return code == IntersectResult::CrossingFound ? verifyIntersection() : code;
}

// The search treats the knife as endless; here the point must also fall between its ends.
// intersection_ is overwritten even when the answer is NoCrossing.
IntersectResult CLVIntersect::verifyIntersection()
{
    const double u = estRange_.guess.u;
    if (u < 0 || u > 1)
        return IntersectResult::NoCrossing;
    intersection_ = curveAtU(u);
    const bool inY = intersectInside(intersection_.y, knifeLineP1_.y, knifeLineP2_.y);
    const bool inX = intersectInside(intersection_.x, knifeLineP1_.x, knifeLineP2_.x);
    bool inside = inX && inY;
    // Along a vertical knife the ends' x values nearly coincide, and a point within the error
    // limit could miss that thin span, so y alone decides. A horizontal knife is the mirror case.
    if (verticalKnifeLine_)
        inside = inY;
    else if (horizontalKnifeLine_)
        inside = inX;
    return inside ? IntersectResult::CrossingFound : IntersectResult::NoCrossing;
}

IntersectResult CLVIntersect::intersectsWithPath(const BezierPath &path, Index segment)
{
    if (!loadControlsForPath(path, segment))
        return IntersectResult::SegmentRefused;
    return intersectsWithCurve();
}

// Returns the first crossed segment in path order, with intersection_ left on its crossing.
// Refused segments are passed over like missed ones.
Index CLVIntersect::segmentIntersectWithPath(const BezierPath &path)
{
    const Index n = path.elementCount();
    for (Index i = 0; i + 1 < n; ++i) {
        if (intersectsWithPath(path, i) == IntersectResult::CrossingFound)
            return i;
    }
    return kNotFound;
}

// Moves the crossing to the nearest of the fractions, however far that is: on a straight segment
// 12 long, a crossing 4.4 along goes to the third, at 4.
void CLVIntersect::adjustToEvenCutWithPath(const BezierPath &path, Index segment)
{
    static constexpr std::array<double, 7> kEvenFractions{0, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1};
    const CLVBezSegment bezSegment(path, segment);
    Point best = intersection_;
    double bestDistance = INFINITY;
    for (const double t : kEvenFractions) {
        const Point sample = bezSegment.evalAtPercentAlong(t);
        const double d = distanceBetweenPoints(sample, intersection_);
        // On an exact tie the later fraction wins.
        if (d <= bestDistance) {
            bestDistance = d;
            best = sample;
        }
    }
    intersection_ = best;
}

} // namespace velloran
