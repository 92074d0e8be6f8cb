// Union and difference of two closed paths of 2,000 cubic segments each that cross at 400
// points: two rings about one centre whose radii wave in opposite phase, 200 waves a turn, so
// that the outlines cross wherever the waves pass the mean radius. Cutting compares every
// segment of one outline with every segment of the other; judging the pieces tests each against
// the other outline.
#include "geometry/PathCombine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using velloran::BezierPath;
using velloran::Point;

constexpr int kSegments = 2000;
constexpr int kWaves = 200;
constexpr double kMeanRadius = 1000;
constexpr double kWaveHeight = 10;

// A ring of cubics along r(a) = mean + sign * height * sin(waves * a), each cubic tangent to
// the curve at both ends.
BezierPath wavingRing(double sign)
{
    const auto radius = [sign](double a) { return kMeanRadius + sign * kWaveHeight * std::sin(kWaves * a); };
    const auto slope = [sign](double a) { return sign * kWaveHeight * kWaves * std::cos(kWaves * a); };
    const auto at = [&](double a) { return Point{radius(a) * std::cos(a), radius(a) * std::sin(a)}; };
    const auto derivative = [&](double a) {
        return Point{slope(a) * std::cos(a) - radius(a) * std::sin(a), slope(a) * std::sin(a) + radius(a) * std::cos(a)};
    };
    const double step = 2 * std::numbers::pi / kSegments;
    BezierPath path;
    path.moveTo(at(0));
    for (int k = 0; k < kSegments; ++k) {
        const double a0 = k * step;
        const double a1 = (k + 1) * step;
        const Point p0 = at(a0), d0 = derivative(a0), d1 = derivative(a1);
        const Point p1 = k + 1 == kSegments ? at(0) : at(a1);
        path.curveTo(p1, {p0.x + d0.x * step / 3, p0.y + d0.y * step / 3}, {p1.x - d1.x * step / 3, p1.y - d1.y * step / 3});
    }
    path.closePath();
    return path;
}

void combineRings(benchmark::State &state, velloran::CombineKeep keep)
{
    const BezierPath a = wavingRing(1);
    const BezierPath b = wavingRing(-1);
    const velloran::Rect box = velloran::combineWatchBox(a.bounds(), b.bounds());
    velloran::Index elements = 0;
    for (auto _ : state) {
        velloran::CombineResult result = velloran::combineOutlines(a, b, keep, box, 8.0);
        elements = result.path ? result.path->elementCount() : 0;
        benchmark::DoNotOptimize(result);
    }
    // The size of the result, to see that the rings were cut where they cross.
    state.counters["elements"] = double(elements);
}

void ringUnion(benchmark::State &state)
{
    combineRings(state, velloran::kCombineUnion);
}

void ringDifference(benchmark::State &state)
{
    combineRings(state, velloran::kCombineDifference);
}

BENCHMARK(ringUnion)->Unit(benchmark::kMillisecond);
BENCHMARK(ringDifference)->Unit(benchmark::kMillisecond);

} // namespace
