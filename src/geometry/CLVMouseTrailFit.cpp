// The curve rules of a mouse trail: the fit score, the greedy searches over the working
// segment's arms, and the tangent continuity with the element before.
#include "geometry/CLVMouseTrail.h"

#include "foundation/Angles.h"
#include "platform/BezierPath.h"

#include <cmath>
#include <vector>

namespace velloran {

namespace {

constexpr double kTrailMinFitLength = 0.001;
// Points too near either end of the trail say nothing about the arms.
constexpr double kTrailFitFractionMin = 0.001;
constexpr double kTrailFitFractionMax = 0.999;
// The arc-length positions are solved to this share of the mean point spacing.
constexpr double kTrailFitToleranceDivisor = 100;
// Joints with a shorter first arm are left alone.
constexpr double kTrailContinuityMinArm = 2.5;
constexpr double kTrailQuadContinuityMinArm = 2.0;
// Below these shares of the chord an arm is too short to stretch in proportion.
constexpr double kTrailShortArm1Share = 0.2;
constexpr double kTrailShortArm2Share = 0.05;
constexpr double kTrailShortArm2Start = 0.1;
constexpr double kTrailShortArmSpan = 0.5;

Point trailPolar(Point origin, double length, double angle)
{
    return {origin.x + length * std::cos(angle), origin.y + length * std::sin(angle)};
}

double trailArmAngle(Point from, Point to)
{
    return angleOfVector(to.x - from.x, to.y - from.y);
}

// Writes the segment into the element by the element's own kind: a cubic takes both controls
// and the end, a quadratic the first control and the end, anything else the end alone.
void writeTrailSegment(BezierPath &path, Index index, const CLVBezSegment &segment)
{
    if (index < 0 || index >= path.elementCount())
        return;
    switch (path.elementAt(index)) {
    case PathElement::CurveTo: {
        const Point points[3] = {segment.control1(), segment.control2(), segment.end()};
        path.setElementPoints(index, points);
        break;
    }
    case PathElement::QuadraticCurveTo: {
        const Point points[2] = {segment.control1(), segment.end()};
        path.setElementPoints(index, points);
        break;
    }
    case PathElement::MoveTo:
    case PathElement::LineTo: {
        const Point points[1] = {segment.end()};
        path.setElementPoints(index, points);
        break;
    }
    case PathElement::ClosePath:
        break;
    }
}

// The intersection of the lines a1-a2 and b1-b2; none for parallel lines.
std::optional<Point> trailLineIntersection(Point a1, Point a2, Point b1, Point b2)
{
    const Point r = a2 - a1;
    const Point s = b2 - b1;
    const double denominator = r.x * s.y - r.y * s.x;
    if (denominator == 0 || !std::isfinite(denominator))
        return std::nullopt;
    const Point q = b1 - a1;
    const double t = (q.x * s.y - q.y * s.x) / denominator;
    return a1 + r * t;
}

// The best arms found so far: a candidate replaces them only when it scores strictly lower, so
// a tie keeps the earlier candidate and a search that finds nothing better restores the arms.
struct TrailArmSearch {
    const CLVMouseTrail &trail;
    CLVBezSegment &segment;
    Point best1;
    Point best2;
    double best;

    TrailArmSearch(const CLVMouseTrail &owner, CLVBezSegment &searched)
        : trail(owner), segment(searched), best1(searched.control1()), best2(searched.control2())
    {
        segment.clearSegment();
        best = trail.fitErrorForBezSeg(segment);
    }
    void tryArms(Point control1, Point control2)
    {
        segment.setControl1(control1);
        segment.setControl2(control2);
        segment.clearSegment();
        const double error = trail.fitErrorForBezSeg(segment);
        if (error < best) {
            best = error;
            best1 = control1;
            best2 = control2;
        }
    }
    // Applies the best arms; a quadratic keeps both slots equal.
    void finish(bool quadratic)
    {
        segment.setControl1(best1);
        segment.setControl2(quadratic ? best1 : best2);
        segment.clearSegment();
    }
};

} // namespace

bool CLVMouseTrail::quadraticConstraint() const
{
    return pathConstraint_ == static_cast<std::int32_t>(PathConstraint::Quadratic)
           || pathConstraint_ == static_cast<std::int32_t>(PathConstraint::QuadraticContinuous);
}

bool CLVMouseTrail::cubicConstraint() const
{
    return pathConstraint_ == static_cast<std::int32_t>(PathConstraint::Cubic)
           || pathConstraint_ == static_cast<std::int32_t>(PathConstraint::CubicContinuous);
}

double CLVMouseTrail::fitErrorForBezSeg(CLVBezSegment &segment) const
{
    const Index n = nPoints_;
    if (n < 3)
        return 0;
    std::vector<double> cumulative(static_cast<std::size_t>(n), 0.0);
    for (Index i = 1; i < n; ++i)
        cumulative[static_cast<std::size_t>(i)] = cumulative[static_cast<std::size_t>(i - 1)]
                                                  + pointDistance(points_[static_cast<std::size_t>(i - 1)],
                                                                  points_[static_cast<std::size_t>(i)]);
    const double total = cumulative.back();
    if (total <= kTrailMinFitLength)
        return 0;
    const double tolerance = total / static_cast<double>(n) / kTrailFitToleranceDivisor;
    double sum = 0;
    Index compared = 0;
    for (Index k = 1; k <= n - 2; ++k) {
        // The fraction reached at the point before k, not at k: the search's choices, and so
        // the curves users draw, depend on this lag of one point.
        const double fraction = cumulative[static_cast<std::size_t>(k - 1)] / total;
        if (!(fraction > kTrailFitFractionMin && fraction < kTrailFitFractionMax))
            continue;
        const Point onCurve = segment.evalAtLengthFractionAlong(fraction, nullptr, tolerance);
        sum += pointDistance(onCurve, points_[static_cast<std::size_t>(k)]);
        ++compared;
    }
    return compared > 0 ? sum / static_cast<double>(compared) : sum;
}

void CLVMouseTrail::buildBezSeg()
{
    const Point start = mouseTrailPointAtIndex(0);
    const Point end = mouseTrailPointAtIndex(nPoints_ - 1);
    lastBezSeg_.cleanSegment();
    lastBezSeg_.setStart(start);
    lastBezSeg_.setEnd(end);
    if (quadraticConstraint()) {
        const Point middle = (start + end) * 0.5;
        lastBezSeg_.setControl1(middle);
        lastBezSeg_.setControl2(middle);
        lastBezSeg_.setQuadSeg(true);
    } else {
        lastBezSeg_.setControl1(start * (2.0 / 3.0) + end * (1.0 / 3.0));
        lastBezSeg_.setControl2(start * (1.0 / 3.0) + end * (2.0 / 3.0));
        lastBezSeg_.setCurved(true);
    }
    lastBezSeg_.setSegValid(true);
}

void CLVMouseTrail::sweepDegrees(double range, double step, CLVBezSegment &segment) const
{
    if (range <= 0 || step <= 0 || !(cubicConstraint() || quadraticConstraint()))
        return;
    std::vector<double> offsets;
    for (double u = -range; u < range; u += step)
        offsets.push_back(radiansFromDegrees(u));

    const Point s = segment.start();
    const Point e = segment.end();
    const Point control1 = segment.control1();
    const Point control2 = segment.control2();
    const double length1 = pointDistance(s, control1);
    const double angle1 = trailArmAngle(s, control1);
    const double length2 = pointDistance(e, control2);
    const double angle2 = trailArmAngle(e, control2);
    TrailArmSearch search(*this, segment);
    if (cubicConstraint()) {
        for (const double u1 : offsets) {
            const Point c1 = trailPolar(s, length1, normalizeAngle(angle1 + u1));
            for (const double u2 : offsets)
                search.tryArms(c1, trailPolar(e, length2, normalizeAngle(angle2 + u2)));
        }
    } else {
        // A quadratic has one control: turn it about the start.
        for (const double u : offsets) {
            const Point c1 = trailPolar(s, length1, normalizeAngle(angle1 + u));
            search.tryArms(c1, c1);
        }
    }
    search.finish(!cubicConstraint());
}

void CLVMouseTrail::sweepRadii(double factor, Index steps, CLVBezSegment &segment) const
{
    if (steps <= 0 || !(cubicConstraint() || quadraticConstraint()))
        return;
    const Point s = segment.start();
    const Point e = segment.end();
    const double chord = pointDistance(s, e);
    const Point control1 = segment.control1();
    const Point control2 = segment.control2();
    const double length1 = pointDistance(s, control1);
    const double angle1 = trailArmAngle(s, control1);
    const double length2 = pointDistance(e, control2);
    const double angle2 = trailArmAngle(e, control2);
    const double n = static_cast<double>(steps);

    std::vector<double> lengths1;
    const double step1 = factor * length1 / n;
    for (Index i = 0; i < steps; ++i) {
        const double ii = static_cast<double>(i);
        lengths1.push_back(length1 < kTrailShortArm1Share * chord
                               ? kTrailShortArm1Share * chord + ii * (kTrailShortArmSpan * chord / n)
                               : length1 - n * step1 / 4 + ii * step1);
    }
    std::vector<double> lengths2;
    const double step2 = factor * length2 / n;
    for (Index j = 0; j < steps; ++j) {
        const double jj = static_cast<double>(j);
        lengths2.push_back(length2 < kTrailShortArm2Share * chord
                               ? kTrailShortArm2Start * chord + jj * (kTrailShortArmSpan * chord / n)
                               : length2 - n * step2 / 2 + jj * step2);
    }

    TrailArmSearch search(*this, segment);
    if (cubicConstraint()) {
        for (const double g : lengths1) {
            const Point c1 = trailPolar(s, g, angle1);
            for (const double w : lengths2)
                search.tryArms(c1, trailPolar(e, w, angle2));
        }
    } else {
        for (const double g : lengths1) {
            const Point c1 = trailPolar(s, g, angle1);
            search.tryArms(c1, c1);
        }
    }
    search.finish(!cubicConstraint());
}

void CLVMouseTrail::makeSegment(CLVBezSegment &segment, Point *control)
{
    if (!control)
        return;
    const Point s = segment.start();
    const double d = pointDistance(s, segment.control1());
    if (d <= kTrailContinuityMinArm)
        return;
    const double m = pointDistance(*control, s);
    const double outgoing = trailArmAngle(s, segment.control1());
    const double incoming = trailArmAngle(*control, s);
    // Three quarters of the way toward the incoming direction: the part already drawn moves less.
    const double joint = bisectAngles(bisectAngles(outgoing, incoming), incoming);
    *control = s - Point{std::cos(joint), std::sin(joint)} * m;
    segment.setControl1(trailPolar(s, d, joint));
    segment.clearSegment();
}

void CLVMouseTrail::loadTrailingCurve(BezierPath &path)
{
    const Index e = path.elementCount();
    if (e == 0)
        return;
    if (nPoints_ <= 4) {
        buildBezSeg();
    } else {
        lastBezSeg_.setEnd(mouseTrailPointAtIndex(nPoints_ - 1));
        lastBezSeg_.clearSegment();
        sweepDegrees(60, 10, lastBezSeg_);
        sweepRadii(0.75, 9, lastBezSeg_);
        sweepDegrees(5, 5, lastBezSeg_);
        sweepRadii(0.2, 10, lastBezSeg_);
    }
    writeTrailSegment(path, e - 1, lastBezSeg_);
    checkRebuildMouseTrailWithBezSegment(lastBezSeg_);
}

void CLVMouseTrail::loadTrailingSegmentOfPath_Cubic(BezierPath &path)
{
    loadTrailingCurve(path);
}

void CLVMouseTrail::loadTrailingSegmentOfPath_Quadratic(BezierPath &path)
{
    loadTrailingCurve(path);
}

void CLVMouseTrail::loadTrailingSegmentOfPath_Cubic_Continuous(BezierPath &path)
{
    loadTrailingCurve(path);
    const Index e = path.elementCount();
    // Only a cubic before the joint has an incoming control to align; its second point.
    if (e < 3 || path.elementAt(e - 2) != PathElement::CurveTo)
        return;
    Point points[3];
    path.elementAt(e - 2, points);
    makeSegment(lastBezSeg_, &points[1]);
    path.setElementPoints(e - 2, points);
    writeTrailSegment(path, e - 1, lastBezSeg_);
}

void CLVMouseTrail::loadTrailingSegmentOfPath_Quadratic_Continuous(BezierPath &path)
{
    loadTrailingCurve(path);
    const Index e = path.elementCount();
    if (e < 3 || pointDistance(lastBezSeg_.control1(), lastBezSeg_.start()) <= kTrailQuadContinuityMinArm
        || path.elementAt(e - 2) == PathElement::ClosePath)
        return;
    if (e == 3) {
        // The first curve's control turns with the joint.
        if (path.elementAt(1) != PathElement::QuadraticCurveTo)
            return;
        Point points[3];
        path.elementAt(1, points);
        makeSegment(lastBezSeg_, &points[0]);
        path.setElementPoints(1, points);
        writeTrailSegment(path, 2, lastBezSeg_);
        return;
    }
    if (path.elementAt(e - 3) == PathElement::ClosePath || path.elementAt(e - 2) != PathElement::QuadraticCurveTo)
        return;
    // The earlier quadratic keeps its tangent at its start A; its control slides along it to
    // where the new segment's tangent line crosses.
    Point previous[3];
    path.elementAt(e - 2, previous);
    Point before[3];
    const PathElement beforeKind = path.elementAt(e - 3, before);
    const Point a = before[pathElementPointCount(beforeKind) - 1];
    const std::optional<Point> control
        = trailLineIntersection(a, previous[0], lastBezSeg_.control1(), lastBezSeg_.start());
    if (!control)
        return;
    previous[0] = *control;
    path.setElementPoints(e - 2, previous);
    writeTrailSegment(path, e - 1, lastBezSeg_);
}

} // namespace velloran
