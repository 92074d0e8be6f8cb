// How far a point lies from a segment, and where the nearest point is. Several searches exist
// side by side, each tuned for its callers; straight segments are always solved exactly by the
// foot of the perpendicular. Every search is bounded by a fixed number of rounds or a minimum
// parameter width and works on the stack.
#include "geometry/CLVBezSegment.h"

#include "geometry/GeometryTolerances.h"
#include "geometry/SegmentPlaneMath_p.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The shrinking window's first step and inner samples, and its shrink factor per round: thirds
// truncated as the search has always taken them, so its answers stay the same.
constexpr double kWindowFirstStep = 0.333333;
constexpr double kWindowSecondSample = 0.6666666;
constexpr double kWindowShrink = 0.666666;

struct StraightDistance {
    double distance = 0;
    double t = 0;
};

// The exact distance from p to the straight segment start-end: to the foot of the
// perpendicular when it falls within the segment, else to the nearer end. The foot is found
// by projection, so a point beside a horizontal or vertical segment is never taken for one
// beyond its ends through rounding.
StraightDistance distanceToStraight(Point p, Point start, Point end)
{
    const double toStart = segmentPointDistance(p, start);
    const double toEnd = segmentPointDistance(p, end);
    const Point chord = end - start;
    const double chordSquared = segDot(chord, chord);
    const double u = chordSquared > 0 ? segDot(p - start, chord) / chordSquared : -1.0;
    if (!(u >= 0 && u <= 1))
        return {std::min(toStart, toEnd), toEnd < toStart ? 1.0 : 0.0};
    const double perpendicular = std::fabs(segCross(chord, p - start)) / std::sqrt(chordSquared);
    const double extent = std::max(std::fabs(chord.x), std::fabs(chord.y));
    return {perpendicular, extent > kFootMinExtent ? u : 0.0};
}

} // namespace

double CLVBezSegment::distanceToPoint(Point p, int precision) const
{
    if (!curved())
        return distanceToStraight(p, start_, end_).distance;
    if (precision < 1)
        return 0;
    const auto at = [&](double t) { return segmentPointDistance(p, evalAtPercentAlong(t)); };
    // A window of three steps that shrinks by a third each round and follows the nearer side.
    double low = 0;
    double step = kWindowFirstStep;
    double m1 = kWindowFirstStep;
    double m2 = kWindowSecondSample;
    double dLow = at(0);
    double dHigh = at(1);
    double answer = 0;
    const int rounds = std::min(precision, kDistanceMaxRounds);
    for (int round = 0; round < rounds; ++round) {
        const double d1 = at(m1);
        const double d2 = at(m2);
        const double nextStep = step * kWindowShrink;
        double nextLow, nextDLow, nextDHigh;
        if (d1 <= std::min(dLow, dHigh)) {
            if (d2 > d1) {
                nextLow = low, nextDLow = dLow, nextDHigh = d2, answer = d1;
            } else {
                nextLow = m1, nextDLow = d1, nextDHigh = dHigh, answer = d2;
            }
        } else if (dHigh > dLow) {
            if (d2 <= dLow) {
                nextLow = m1, nextDLow = d1, nextDHigh = dHigh, answer = d2;
            } else if (m1 - 3 * nextStep > 0) {
                nextLow = m1 - 3 * nextStep, nextDLow = at(nextLow), nextDHigh = d1, answer = dLow;
            } else {
                nextLow = 0, nextDLow = dLow, nextDHigh = at(3 * nextStep), answer = dLow;
            }
        } else {
            if (d2 <= dHigh) {
                nextLow = m1, nextDLow = d1, nextDHigh = dHigh, answer = d2;
            } else if (m2 + 3 * nextStep <= 1) {
                nextLow = m2, nextDLow = d2, nextDHigh = at(m2 + 3 * nextStep), answer = dHigh;
            } else {
                nextLow = 1 - 3 * nextStep, nextDLow = at(nextLow), nextDHigh = dHigh, answer = dHigh;
            }
        }
        low = nextLow;
        dLow = nextDLow;
        dHigh = nextDHigh;
        step = nextStep;
        m1 = low + nextStep;
        m2 = m1 + nextStep;
    }
    return answer;
}

double CLVBezSegment::distanceToPoint(Point p, int precision, double &closestT) const
{
    return distanceToPoint(p, precision, &closestT, 0.0, 1.0);
}

double CLVBezSegment::distanceToPoint(Point p, int precision, double *closestT, double uMinimum, double uMaximum) const
{
    if (!curved()) {
        const StraightDistance straight = distanceToStraight(p, start_, end_);
        if (closestT)
            *closestT = straight.t;
        return straight.distance;
    }
    // Bisection that keeps the nearer end of the interval.
    const auto at = [&](double t) { return segmentPointDistance(p, evalAtPercentAlong(t)); };
    double a = uMinimum, b = uMaximum;
    double da = at(a), db = at(b);
    const int rounds = std::clamp(precision, 0, kDistanceMaxRounds);
    for (int round = 0; round < rounds; ++round) {
        const double mid = (a + b) * 0.5;
        const double dm = at(mid);
        if (db > da) {
            b = mid;
            db = dm;
        } else {
            a = mid;
            da = dm;
        }
    }
    const bool upper = db < da;
    if (closestT)
        *closestT = upper ? b : a;
    return upper ? db : da;
}

double CLVBezSegment::distanceToPoint2(Point p, double &closestT, double handleHalfWidth) const
{
    return distanceToPoint2(p, closestT, handleHalfWidth, 0.0, 1.0);
}

double CLVBezSegment::distanceToPoint2(Point p, double &closestT, double handleHalfWidth, double range1,
                                       double range2) const
{
    if (!curved()) {
        const StraightDistance straight = distanceToStraight(p, start_, end_);
        closestT = straight.t;
        return straight.distance;
    }
    // The entry level may always split; its halves get the full depth.
    return distanceToPoint2r(p, closestT, handleHalfWidth, range1, range2, kDistanceSearchDepth + 1);
}

double CLVBezSegment::distanceToPoint2r(Point p, double &closestT, double handleHalfWidth, double range1,
                                        double range2, int limit) const
{
    const Point a = evalAtPercentAlong(range1);
    const Point b = evalAtPercentAlong(range2);
    const double middle = (range1 + range2) * 0.5;
    const Point m = evalAtPercentAlong(middle);
    const double splitSpan = kDistanceSplitSpanFactor * handleHalfWidth;
    if (limit > 0
        && (!(segmentPointDistance(a, b) <= splitSpan) || !(segmentPointDistance(a, m) <= splitSpan)
            || !(segmentPointDistance(m, b) <= splitSpan))
        && range1 != middle && middle != range2) {
        double firstT = range1, secondT = range2;
        const double first = distanceToPoint2r(p, firstT, handleHalfWidth, range1, middle, limit - 1);
        const double second = distanceToPoint2r(p, secondT, handleHalfWidth, middle, range2, limit - 1);
        const bool takeFirst = first < second;
        closestT = takeFirst ? firstT : secondT;
        return takeFirst ? first : second;
    }
    const double da = segmentPointDistance(p, a);
    const double db = segmentPointDistance(p, b);
    SegmentDistanceBest best = da < db ? SegmentDistanceBest{range1, da} : SegmentDistanceBest{range2, db};
    distanceToPointX(p, range1, range2, kDistanceRefineSpanFactor * handleHalfWidth, best);
    closestT = best.t;
    return best.distance;
}

void CLVBezSegment::distanceToPointX(Point p, double range1, double range2, double maxSpan,
                                     SegmentDistanceBest &best) const
{
    SegmentDistanceSample samples[5];
    bool improved = false;
    for (int i = 0; i < 5; ++i) {
        const double t = range1 + (range2 - range1) * i / 4.0;
        const Point point = evalAtPercentAlong(t);
        samples[i] = {t, point, segmentPointDistance(p, point)};
        if (samples[i].distance < best.distance) {
            best = {t, samples[i].distance};
            improved = true;
        }
    }
    if (!(segmentPointDistance(samples[0].point, samples[4].point) > maxSpan))
        return;
    const auto &[s0, s1, s2, s3, s4] = samples;
    if (s2.distance < s1.distance && s2.distance < s3.distance) {
        distanceToPointX(p, maxSpan, best, s1, s2, s3);
        return;
    }
    if (!improved)
        return;
    if (s0.distance <= s1.distance || s1.distance < s2.distance)
        distanceToPointX(p, maxSpan, best, s0, s1, s2);
    if (s4.distance <= s3.distance || s3.distance < s2.distance)
        distanceToPointX(p, maxSpan, best, s2, s3, s4);
}

void CLVBezSegment::distanceToPointX(Point p, double maxSpan, SegmentDistanceBest &best,
                                     const SegmentDistanceSample &s1, const SegmentDistanceSample &s2,
                                     const SegmentDistanceSample &s3) const
{
    // Each level halves the bracket, so the parameter width bounds the depth (about 17 levels
    // over [0, 1]); a NaN anywhere stops it at once.
    if (!(segmentPointDistance(s1.point, s3.point) > maxSpan) || !(std::fabs(s1.t - s3.t) > kDistanceRefineMinSpan))
        return;
    const auto sample = [&](double t) {
        const Point point = evalAtPercentAlong(t);
        return SegmentDistanceSample{t, point, segmentPointDistance(p, point)};
    };
    const SegmentDistanceSample left = sample((s1.t + s2.t) * 0.5);
    const SegmentDistanceSample right = sample((s2.t + s3.t) * 0.5);
    bool improved = false;
    for (const SegmentDistanceSample &s : {left, right}) {
        if (s.distance < best.distance) {
            best = {s.t, s.distance};
            improved = true;
        }
    }
    if (s2.distance < left.distance && s2.distance < right.distance) {
        distanceToPointX(p, maxSpan, best, left, s2, right);
        return;
    }
    if (!improved)
        return;
    if (s1.distance <= left.distance || s2.distance > left.distance)
        distanceToPointX(p, maxSpan, best, s1, left, s2);
    if (s3.distance <= right.distance || s2.distance > right.distance)
        distanceToPointX(p, maxSpan, best, s2, right, s3);
}

double CLVBezSegment::maxDistanceToSeg(const CLVBezSegment &other, int precision) const
{
    if (precision < 3)
        return std::max(segmentPointDistance(start_, other.start_), segmentPointDistance(end_, other.end_));
    const int n = std::min(precision, kMaxDistanceSamples);
    const double step = 1.0 / n;
    double t = 0;
    double largest = 0;
    for (int i = 0; i <= n; ++i, t += step)
        largest = std::max(largest, segmentPointDistance(evalAtPercentAlong(t), other.evalAtPercentAlong(t)));
    return largest;
}

} // namespace velloran
