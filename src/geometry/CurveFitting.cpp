#include "geometry/CurveFitting.h"

#include "geometry/GeometryTolerances.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velloran {
namespace {

double fitDot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

double fitSquaredDistance(Point a, Point b) { return fitDot(b - a, b - a); }

// The unit vector along v, or the zero vector when v is too short to have a direction.
Point fitUnit(Point v)
{
    const double length = std::sqrt(fitDot(v, v));
    if (!(length > kFitZeroVectorLength))
        return kZeroPoint;
    return {v.x / length, v.y / length};
}

struct FitBernstein {
    double b0, b1, b2, b3;
};

FitBernstein fitBernstein(double u)
{
    const double v = 1.0 - u;
    return {v * v * v, 3.0 * u * v * v, 3.0 * u * u * v, u * u * u};
}

Point fitCubicPoint(const FittedCubic &c, double u)
{
    const FitBernstein b = fitBernstein(u);
    return b.b0 * c.start + b.b1 * c.control1 + b.b2 * c.control2 + b.b3 * c.end;
}

// Q'(u): the quadratic Bezier curve of the control polygon's differences, times 3.
Point fitCubicDerivative(const FittedCubic &c, double u)
{
    const double v = 1.0 - u;
    return 3.0 * (v * v * (c.control1 - c.start) + 2.0 * u * v * (c.control2 - c.control1) + u * u * (c.end - c.control2));
}

// Q''(u): the line of the second differences, times 6.
Point fitCubicSecondDerivative(const FittedCubic &c, double u)
{
    const Point d0 = c.control2 - 2.0 * c.control1 + c.start;
    const Point d1 = c.end - 2.0 * c.control2 + c.control1;
    return 6.0 * ((1.0 - u) * d0 + u * d1);
}

// Parameters proportional to the chord length travelled from points[first].
void fitChordLengthParameters(std::span<const Point> points, Index first, Index last, std::span<double> u)
{
    u[0] = 0;
    for (Index k = first + 1; k <= last; ++k)
        u[k - first] = u[k - first - 1] + std::sqrt(fitSquaredDistance(points[k - 1], points[k]));
    const double total = u[last - first];
    if (!(total >= kFitZeroChordLength))
        return;
    for (Index k = first + 1; k <= last; ++k)
        u[k - first] /= total;
}

struct FitWorstPoint {
    double squaredDistance = 0;
    Index index = 0;
};

// The interior point farthest from its place on the cubic. A NaN distance counts as the worst,
// so that a range that produced one is split rather than accepted.
FitWorstPoint fitWorstPoint(std::span<const Point> points, Index first, Index last, const FittedCubic &cubic,
                            std::span<const double> u)
{
    FitWorstPoint worst{0, (first + last) / 2};
    for (Index k = first + 1; k < last; ++k) {
        const double d = fitSquaredDistance(fitCubicPoint(cubic, u[k - first]), points[k]);
        if (d > worst.squaredDistance || std::isnan(d)) {
            worst = {d, k};
            if (std::isnan(d))
                break;
        }
    }
    return worst;
}

// One Newton-Raphson step towards the root of (Q(u) - P) . Q'(u), the parameter of the nearest
// point of the cubic, for every point of the range.
void fitReparameterize(std::span<const Point> points, Index first, Index last, const FittedCubic &cubic,
                       std::span<double> u)
{
    for (Index k = first; k <= last; ++k) {
        double &t = u[k - first];
        const Point offset = fitCubicPoint(cubic, t) - points[k];
        const Point d1 = fitCubicDerivative(cubic, t);
        const double denominator = fitDot(d1, d1) + fitDot(offset, fitCubicSecondDerivative(cubic, t));
        if (!(std::fabs(denominator) > kFitNewtonMinDenominator))
            continue;
        const double next = t - fitDot(offset, d1) / denominator;
        if (std::isfinite(next))
            t = std::clamp(next, 0.0, 1.0);
    }
}

struct FitRange {
    Index first;
    Index last;
    Point tangent1;
    Point tangent2;
};

// Fits one range with one cubic if it can: appends it and answers nothing, or answers the index
// at which the range must be split.
std::optional<Index> fitSingleCubic(std::span<const Point> points, const FitRange &range, std::span<double> u,
                                    std::vector<FittedCubic> &curves, double squaredErrorLimit)
{
    const Index f = range.first, l = range.last;
    const Point p0 = points[f], p3 = points[l];
    if (l == f + 1) {
        const double d = std::sqrt(fitSquaredDistance(p0, p3)) / 3.0;
        curves.push_back({p0, p0 + d * range.tangent1, p3 + d * range.tangent2, p3});
        return std::nullopt;
    }
    fitChordLengthParameters(points, f, l, u);
    FittedCubic cubic = generateBezierForPointRange(points, f, l, u, range.tangent1, range.tangent2);
    FitWorstPoint worst = fitWorstPoint(points, f, l, cubic, u);
    if (worst.squaredDistance < squaredErrorLimit) {
        curves.push_back(cubic);
        return std::nullopt;
    }
    // Close misses are usually a matter of badly spaced parameters, not of a curve too complex
    // for one cubic: a few Newton rounds are cheaper than a split.
    if (worst.squaredDistance < kFitReparameterizeErrorFactor * squaredErrorLimit) {
        for (int round = 0; round < kFitMaxReparameterizations; ++round) {
            fitReparameterize(points, f, l, cubic, u);
            cubic = generateBezierForPointRange(points, f, l, u, range.tangent1, range.tangent2);
            worst = fitWorstPoint(points, f, l, cubic, u);
            if (worst.squaredDistance < squaredErrorLimit) {
                curves.push_back(cubic);
                return std::nullopt;
            }
        }
    }
    return std::clamp(worst.index, f + 1, l - 1);
}

// Indexes of the corners: runs of points whose chords two points back and two points ahead turn
// by more than the corner angle, each run giving its sharpest point.
std::vector<Index> fitFindCorners(std::span<const Point> points, double cornerAngleDegrees)
{
    std::vector<Index> corners;
    const auto n = static_cast<Index>(points.size());
    if (!(cornerAngleDegrees > 0) || n < 5)
        return corners;
    const double threshold = std::cos(cornerAngleDegrees * std::numbers::pi / 180.0);
    const auto turn = [&](Index j) {
        return fitDot(fitUnit(points[j] - points[j - 2]), fitUnit(points[j + 2] - points[j]));
    };
    Index j = 2;
    while (j <= n - 3) {
        const double dot = turn(j);
        if (!(dot < threshold)) {
            ++j;
            continue;
        }
        Index sharpest = j;
        double sharpestDot = dot;
        Index k = j + 1;
        for (; k <= n - 3; ++k) {
            const double next = turn(k);
            if (!(next < threshold))
                break;
            if (next < sharpestDot) {
                sharpest = k;
                sharpestDot = next;
            }
        }
        corners.push_back(sharpest);
        j = k + 1;
    }
    return corners;
}

} // namespace

FittedCubic generateBezierForPointRange(std::span<const Point> points, Index first, Index last,
                                        std::span<const double> parameters, Point tangent1, Point tangent2)
{
    if (first < 0 || last < first || last >= static_cast<Index>(points.size())
        || static_cast<Index>(parameters.size()) < last - first + 1)
        return {};
    const Point p0 = points[first], p3 = points[last];
    // Normal equations of the least-squares problem in the two control distances alpha1 and
    // alpha2 along the fixed tangents (Schneider's derivation).
    double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
    for (Index k = first; k <= last; ++k) {
        const FitBernstein b = fitBernstein(parameters[k - first]);
        const Point a1 = b.b1 * tangent1, a2 = b.b2 * tangent2;
        const Point rest = points[k] - ((b.b0 + b.b1) * p0 + (b.b2 + b.b3) * p3);
        c11 += fitDot(a1, a1);
        c12 += fitDot(a1, a2);
        c22 += fitDot(a2, a2);
        x1 += fitDot(a1, rest);
        x2 += fitDot(a2, rest);
    }
    double alpha1 = 0, alpha2 = 0;
    const double det = c11 * c22 - c12 * c12;
    if (std::fabs(det) > kFitSingularDeterminant) {
        alpha1 = (x1 * c22 - c12 * x2) / det;
        alpha2 = (c11 * x2 - c12 * x1) / det;
    }
    // A control on the wrong side of its end, or on top of it, makes loops and cusps; the
    // Wu-Barsky heuristic of a third of the chord is the safe fallback.
    const double chord = std::sqrt(fitSquaredDistance(p0, p3));
    if (alpha1 < kFitMinControlShare * chord || alpha2 < kFitMinControlShare * chord)
        alpha1 = alpha2 = chord / 3.0;
    return {p0, p0 + alpha1 * tangent1, p3 + alpha2 * tangent2, p3};
}

void fitCubicToPointRange(std::span<const Point> points, Index first, Index last, std::vector<FittedCubic> &curves,
                          Point tangent1, Point tangent2, double squaredErrorLimit)
{
    if (first < 0 || last <= first || last >= static_cast<Index>(points.size()))
        return;
    // One parameter array for the whole range: the pieces of a split overlap only in their
    // shared end point, and a piece is finished before the next one starts. The pending pieces
    // live on a stack of our own, so that a long stroke split into many pieces cannot exhaust
    // the call stack; every split shortens a piece, so the work ends.
    std::vector<double> parameters(static_cast<std::size_t>(last - first + 1));
    std::vector<FitRange> pending{{first, last, tangent1, tangent2}};
    while (!pending.empty()) {
        const FitRange range = pending.back();
        pending.pop_back();
        const std::span<double> u(parameters.data() + (range.first - first),
                                  static_cast<std::size_t>(range.last - range.first + 1));
        const std::optional<Index> split = fitSingleCubic(points, range, u, curves, squaredErrorLimit);
        if (!split)
            continue;
        const Index s = *split;
        const Point centre = fitUnit(points[s - 1] - points[s + 1]);
        pending.push_back({s, range.last, kZeroPoint - centre, range.tangent2});
        pending.push_back({range.first, s, range.tangent1, centre});
    }
}

std::vector<FittedCubic> fitBezierCurvesToPoints(std::span<const Point> points, bool closed, double errorLimit,
                                                 double cornerAngleDegrees)
{
    if (points.size() < 2 || !(errorLimit > 0))
        return {};
    if (!std::all_of(points.begin(), points.end(), isFinitePoint))
        return {};
    std::vector<Point> kept;
    kept.reserve(points.size() + 1);
    for (const Point p : points) {
        if (kept.empty() || fitSquaredDistance(kept.back(), p) > kFitRepeatedPointSquaredDistance)
            kept.push_back(p);
    }
    if (closed && kept.size() >= 3 && fitSquaredDistance(kept.back(), kept.front()) > kFitRepeatedPointSquaredDistance)
        kept.push_back(kept.front());
    if (kept.size() < 2)
        return {};

    std::vector<Index> stops = fitFindCorners(kept, cornerAngleDegrees);
    stops.push_back(static_cast<Index>(kept.size()) - 1);
    std::vector<FittedCubic> curves;
    curves.reserve(16);
    const double squaredLimit = errorLimit * errorLimit;
    Index start = 0;
    for (const Index stop : stops) {
        if (stop > start) {
            fitCubicToPointRange(kept, start, stop, curves, fitUnit(kept[start + 1] - kept[start]),
                                 fitUnit(kept[stop - 1] - kept[stop]), squaredLimit);
        }
        start = stop;
    }
    return curves;
}

} // namespace velloran
