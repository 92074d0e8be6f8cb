// Arc length of one segment and the parameter at a given length.
#include "geometry/CLVBezSegment.h"

#include "geometry/CLVBezSegment_p.h"
#include "geometry/GeometryTolerances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace velloran {

namespace {

// The curve in power form, a t^3 + b t^2 + d t + p0: half the work of the Bernstein form in the
// chord sums, and the rounding stays far below their tolerance.
struct PowerForm {
    Point a, b, d, p0;

    explicit PowerForm(const SegmentCurve &c) : p0(c.start)
    {
        if (c.kind == SegmentKind::Cubic) {
            a = c.end - c.start + 3.0 * (c.control1 - c.control2);
            b = 3.0 * (c.start - 2.0 * c.control1 + c.control2);
            d = 3.0 * (c.control1 - c.start);
        } else {
            a = kZeroPoint;
            b = c.start - 2.0 * c.control1 + c.end;
            d = 2.0 * (c.control1 - c.start);
        }
    }
    [[nodiscard]] Point at(double t) const
    {
        return {((a.x * t + b.x) * t + d.x) * t + p0.x, ((a.y * t + b.y) * t + d.y) * t + p0.y};
    }
    [[nodiscard]] Point derivative(double t) const
    {
        return {(3.0 * a.x * t + 2.0 * b.x) * t + d.x, (3.0 * a.y * t + 2.0 * b.y) * t + d.y};
    }
};

double lengthChordSum(const PowerForm &curve, double t0, double t1, int intervals)
{
    double sum = 0;
    Point previous = curve.at(t0);
    const double step = (t1 - t0) / intervals;
    for (int i = 1; i <= intervals; ++i) {
        const Point next = curve.at(i == intervals ? t1 : t0 + i * step);
        sum += segmentPointDistance(previous, next);
        previous = next;
    }
    return sum;
}

// Chord sums over 16, 32, ... 2048 intervals. A chord sum S(n) falls short of the length by
// about C/n^2 on a smooth curve, so (4 S(2n) - S(n)) / 3 cancels that term and comes within
// about 1/n^4: two successive extrapolations agreeing to the tolerance are accepted after a few
// dozen chords where the plain sums need a thousand. Near a cusp or with coincident controls the
// error is not that smooth and the extrapolations may keep moving; then two agreeing plain sums,
// or the last one, answer.
double lengthOfPiece(const PowerForm &curve, double t0, double t1, double tolerance)
{
    double previous = lengthChordSum(curve, t0, t1, kArcLengthFirstIntervals);
    double previousExtrapolated = std::numeric_limits<double>::quiet_NaN();
    for (int n = 2 * kArcLengthFirstIntervals; n <= kArcLengthMaxIntervals; n *= 2) {
        const double sum = lengthChordSum(curve, t0, t1, n);
        if (!(std::fabs(sum - previous) >= tolerance))
            return sum;
        const double extrapolated = (4.0 * sum - previous) / 3.0;
        if (std::fabs(extrapolated - previousExtrapolated) < tolerance)
            return extrapolated;
        previous = sum;
        previousExtrapolated = extrapolated;
    }
    return previous;
}

// The parameters inside (0, 1) where the curve all but stops: a straight curve that doubles back
// on itself, or a cusp. A chord across such a turn cuts it short by an amount that does not fall
// smoothly with the chord count, so the sums converge on a wrong length unless the turn is a
// chord's end. Only x or y can turn there, so the roots of their derivatives are the candidates.
int stationaryParameters(const PowerForm &curve, double extent, double (&found)[4])
{
    int count = 0;
    const auto consider = [&](double t) {
        if (!(t > 1e-9 && t < 1 - 1e-9))
            return;
        const Point velocity = curve.derivative(t);
        if (segmentPointDistance(kZeroPoint, velocity) > extent * 1e-3)
            return;
        for (int i = 0; i < count; ++i) {
            if (std::fabs(found[i] - t) < 1e-9)
                return;
        }
        // Kept in order as they come: at most four.
        int at = count++;
        for (; at > 0 && found[at - 1] > t; --at)
            found[at] = found[at - 1];
        found[at] = t;
    };
    for (const auto &[a, b, d] : {std::array{curve.a.x, curve.b.x, curve.d.x}, std::array{curve.a.y, curve.b.y, curve.d.y}}) {
        // The derivative 3a t^2 + 2b t + d.
        const double qa = 3.0 * a, qb = 2.0 * b, qc = d;
        if (std::fabs(qa) <= 1e-12 * (std::fabs(qb) + std::fabs(qc))) {
            if (qb != 0)
                consider(-qc / qb);
            continue;
        }
        const double discriminant = qb * qb - 4.0 * qa * qc;
        if (discriminant < 0)
            continue;
        // The root of larger magnitude first, the other from their product: no cancellation.
        const double q = -0.5 * (qb + std::copysign(std::sqrt(discriminant), qb));
        consider(q / qa);
        if (q != 0)
            consider(qc / q);
    }
    return count;
}

double lengthByChordSums(const SegmentCurve &c)
{
    if (!c.isCurve())
        return pointDistance(c.start, c.end);
    const Rect bounds = segmentCurveQuickBounds(c);
    const double extent = std::max(bounds.width(), bounds.height());
    const double tolerance = extent * kArcLengthRelativeTolerance;
    const PowerForm curve(c);
    double stops[4];
    const int stopCount = stationaryParameters(curve, extent, stops);
    double length = 0;
    double from = 0;
    for (int i = 0; i <= stopCount; ++i) {
        const double to = i < stopCount ? stops[i] : 1.0;
        length += lengthOfPiece(curve, from, to, tolerance);
        from = to;
    }
    return length;
}

double lengthByFourChords(const SegmentCurve &c, double tolerance, int regressLimit)
{
    Point points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = segmentCurvePoint(c, i / 4.0);
    double estimate = 0;
    for (int i = 0; i < 4; ++i)
        estimate += pointDistance(points[i], points[i + 1]);
    if (regressLimit > 0 && estimate - pointDistance(c.start, c.end) > tolerance) {
        SegmentCurve left, right;
        halveSegmentCurve(c, left, right);
        return lengthByFourChords(left, tolerance, regressLimit - 1)
            + lengthByFourChords(right, tolerance, regressLimit - 1);
    }
    return estimate;
}

} // namespace

double CLVBezSegment::segmentLength()
{
    if (segmentLength_ < 0)
        return computeSegmentLength();
    return segmentLength_;
}

double CLVBezSegment::computeSegmentLength()
{
    segmentLength_ = lengthByChordSums(curve());
    return segmentLength_;
}

double CLVBezSegment::computeSegmentLengthWithDelLimit(double tolerance, int regressLimit)
{
    segmentLength_ = lengthByFourChords(curve(), tolerance, std::clamp(regressLimit, 0, kArcLengthMaxRegress));
    return segmentLength_;
}

double CLVBezSegment::cachedPieceLength(const SegmentCurve &piece, int node)
{
    if (node >= LengthSearchCache::kNodeCount)
        return lengthByChordSums(piece);
    if (!lengthSearchCache_)
        lengthSearchCache_ = std::make_unique<LengthSearchCache>();
    double &length = lengthSearchCache_->lengths[static_cast<std::size_t>(node)];
    if (length < 0)
        length = lengthByChordSums(piece);
    return length;
}

double CLVBezSegment::bezFractForLength(double length, double tolerance, int regressLimit)
{
    // Bisection over the halving tree: at each level the wanted length falls in the first half
    // or in the second. The halves are de Casteljau's, so a straight cubic with uneven
    // controls keeps its own parameterisation all the way down.
    SegmentCurve piece = curve();
    double pieceLength = segmentLength();
    double remaining = length;
    double offset = 0;
    double scale = 1;
    int node = 1;
    // Below 2^-60 of the parameter a further level changes nothing.
    int levels = std::min(regressLimit, 60);
    for (;;) {
        if (!(remaining > tolerance) || std::fabs(pieceLength - remaining) < tolerance)
            return offset + scale * (pieceLength <= kLengthSearchMinLength ? 0.0 : remaining / pieceLength);
        if (levels <= 0)
            return offset + scale * (pieceLength <= kLengthSearchMinLength ? 0.5 : remaining / pieceLength);
        SegmentCurve first, second;
        halveSegmentCurve(piece, first, second);
        const double firstLength = cachedPieceLength(first, 2 * node);
        if (firstLength > remaining) {
            piece = first;
            pieceLength = firstLength;
            node = 2 * node;
        } else {
            remaining -= firstLength;
            offset += scale * 0.5;
            piece = second;
            node = 2 * node + 1;
            pieceLength = cachedPieceLength(second, node);
        }
        scale *= 0.5;
        --levels;
        // Node numbers past the cached levels are only ever compared against the cache size.
        node = std::min(node, LengthSearchCache::kNodeCount);
    }
}

Point CLVBezSegment::evalAtLengthFractionAlong(double fraction, double *t, double tolerance)
{
    if (!curved()) {
        if (t)
            *t = fraction;
        return segmentCurvePoint({start_, kZeroPoint, kZeroPoint, end_, SegmentKind::Line}, fraction);
    }
    const double parameter = bezFractForLength(fraction * segmentLength(), tolerance, kLengthFractionRegressLimit);
    if (t)
        *t = parameter;
    return evalAtPercentAlong(parameter);
}

double CLVBezSegment::totalLengthWithIntervalValues(std::span<const double> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double CLVBezSegment::intervalForPercent(double percent, std::span<const double> values, double totalLength)
{
    const double target = percent * totalLength;
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (target < sum) {
            if (values[i] == 0)
                return static_cast<double>(i);
            return static_cast<double>(i) + 1.0 - (sum - target) / values[i];
        }
    }
    return 0;
}

} // namespace velloran
