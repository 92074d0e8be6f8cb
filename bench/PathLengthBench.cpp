// The whole length of a long path, as the details drawer measures the selected path each time it
// resyncs: 100,000 cubic elements of varied bends. A fixed seed keeps runs comparable.
#include "geometry/PathLength.h"
#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using velloran::BezierPath;
using velloran::Point;

constexpr int kElementCount = 100000;

BezierPath longWavyPath()
{
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> bend(-40.0, 40.0);
    BezierPath path;
    Point at{0, 0};
    path.moveTo(at);
    for (int i = 0; i < kElementCount; ++i) {
        const Point end{at.x + 30, at.y + bend(engine) * 0.25};
        path.curveTo(end, Point{at.x + 10, at.y + bend(engine)}, Point{at.x + 20, end.y + bend(engine)});
        at = end;
    }
    return path;
}

void wholePathLength(benchmark::State &state)
{
    const BezierPath path = longWavyPath();
    double total = 0;
    for (auto _ : state)
        total += velloran::lengthBezier(path);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kElementCount);
}
BENCHMARK(wholePathLength)->Unit(benchmark::kMillisecond);

} // namespace
