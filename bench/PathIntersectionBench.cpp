// Crossing points and overlap of two closed paths of 10, 100 and 1,000 segments: wavy rings of
// cubics, quadratics and lines around a circle of radius 100, the second ring moved by 40 points
// so that the outlines cross many times. Both operations compare every segment of one path with
// every segment of the other, so the cost should grow with the square of the segment count.
// A fixed seed keeps runs comparable.
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathIntersection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using velloran::BezierPath;
using velloran::Point;

// A closed ring of `count` segments whose radius wobbles randomly between 90 and 110.
BezierPath wavyRing(int count, Point centre, unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> wobble(90.0, 110.0);
    const auto at = [&](double angle, double radius) {
        return Point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    };
    const double step = 2 * std::numbers::pi / count;
    BezierPath path;
    path.moveTo(at(0, 100));
    for (int k = 1; k <= count; ++k) {
        const double a = k * step;
        const Point end = k == count ? at(0, 100) : at(a, wobble(engine));
        switch (k % 3) {
        case 0:
            path.curveTo(end, at(a - step * 2 / 3, wobble(engine)), at(a - step / 3, wobble(engine)));
            break;
        case 1:
            path.quadraticCurveTo(end, at(a - step / 2, wobble(engine)));
            break;
        default:
            path.lineTo(end);
            break;
        }
    }
    path.closePath();
    return path;
}

void pathCrossings(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const BezierPath a = wavyRing(count, {0, 0}, 1), b = wavyRing(count, {40, 0}, 2);
    velloran::CLVIntersectionSpec spec;
    for (auto _ : state) {
        spec.clearIntersections();
        velloran::intersect(a, b, std::nullopt, spec, 0.1);
        benchmark::DoNotOptimize(spec.intersectionCount());
    }
    state.counters["crossings"] = benchmark::Counter(double(spec.intersectionCount()));
    state.SetComplexityN(count);
}
BENCHMARK(pathCrossings)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

void pathOverlap(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const BezierPath a = wavyRing(count, {0, 0}, 1), b = wavyRing(count, {40, 0}, 2);
    velloran::Index elements = 0;
    for (auto _ : state) {
        const std::optional<BezierPath> overlap = velloran::intersectWithPath(a, b);
        elements = overlap ? overlap->elementCount() : 0;
        benchmark::DoNotOptimize(elements);
    }
    state.counters["elements"] = benchmark::Counter(double(elements));
    state.SetComplexityN(count);
}
BENCHMARK(pathOverlap)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
