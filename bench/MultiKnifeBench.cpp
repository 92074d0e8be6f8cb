// One multi-knife sweep, the work of one drag event, across 1,000 paths of 100 segments each:
// against a layout that the knife line does not cross and against one it crosses everywhere.
#include "model/knife/CLVMultiKnife.h"
#include "model/shapes/CLVPath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace velloran {
namespace {

// 1,000 wavy polylines of 100 segments stacked in rows; dense ones all straddle x = 500.
CLVGraphic::GraphicList multiKnifeBenchPaths(bool crossed)
{
    CLVGraphic::GraphicList paths;
    for (int row = 0; row < 1000; ++row) {
        BezierPath outline;
        const double y = row * 12.0;
        const double x0 = crossed ? 0 : 1000;
        for (int i = 0; i <= 100; ++i) {
            const Point p{x0 + i * 10.0, y + 4 * std::sin(i * 0.7)};
            if (i == 0)
                outline.moveTo(p);
            else
                outline.lineTo(p);
        }
        auto path = std::make_shared<CLVPath>();
        path->setBezPath(std::move(outline));
        path->invalidateBounds();
        paths.push_back(std::move(path));
    }
    return paths;
}

void runMultiKnifeSweep(benchmark::State &state, bool crossed)
{
    const CLVGraphic::GraphicList paths = multiKnifeBenchPaths(crossed);
    CLVMultiKnife knife;
    knife.initWithPoint({500.5, -20}, nullptr, paths);
    knife.movePointAtIndexToPoint(1, {505.5, 12020});
    for (auto _ : state) {
        knife.runIntersectCheckWithFlags(0);
        benchmark::DoNotOptimize(knife.cutMarks().size());
    }
    state.counters["marks"] = static_cast<double>(knife.cutMarks().size());
}

void BM_MultiKnifeSweepCrossingFree(benchmark::State &state)
{
    runMultiKnifeSweep(state, false);
}
BENCHMARK(BM_MultiKnifeSweepCrossingFree)->Unit(benchmark::kMillisecond);

void BM_MultiKnifeSweepDense(benchmark::State &state)
{
    runMultiKnifeSweep(state, true);
}
BENCHMARK(BM_MultiKnifeSweepDense)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
