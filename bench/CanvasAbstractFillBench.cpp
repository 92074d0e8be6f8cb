// The abstract fill's cell map over a 1920 × 1080 visible area holding 10,000 small rectangles at
// a cell size of 2, and the tracing of one region in it (the flood, the border and the path).
#include "canvas/abstractfill/CLVBuildCellmapAbstractFill.h"
#include "model/graphic/CLVGraphicBSegs.h"
#include "model/path/CLVBezier.h"
#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#include <random>

namespace velloran {
namespace {

constexpr Rect kBenchVisibleArea{0, 0, 1920, 1080};
constexpr double kBenchCellSize = 2;

// 10,000 rectangles of 8 to 30 points at seeded places, crossing one another often, plus one
// large rectangle in a clear band at the top whose inside the tracing benchmark floods.
std::vector<CLVGraphicBSegs> abstractFillBenchOutlines()
{
    std::mt19937 random(35);
    std::uniform_real_distribution<double> x(10, 1880), y(200, 1040), side(8, 30);
    std::vector<CLVGraphicBSegs> outlines;
    outlines.reserve(10001);
    const auto add = [&](const Rect &r, std::uint32_t tag) {
        auto graphic = std::make_shared<CLVBezier>();
        BezierPath path;
        path.appendRect(r);
        graphic->setBezPath(path);
        graphic->setGraphicTag(tag);
        graphic->invalidateBounds();
        outlines.emplace_back(*graphic);
    };
    for (std::uint32_t tag = 1; tag <= 10000; ++tag)
        add({x(random), y(random), side(random), side(random)}, tag);
    add({20, 20, 1800, 150}, 10001);
    return outlines;
}

void BM_AbstractFillCellMap(benchmark::State &state)
{
    const std::vector<CLVGraphicBSegs> outlines = abstractFillBenchOutlines();
    for (auto _ : state) {
        CLVBuildCellmapAbstractFill job(outlines, kBenchCellSize, kBenchVisibleArea);
        job.main();
        benchmark::DoNotOptimize(job.pathCellMap());
    }
}
BENCHMARK(BM_AbstractFillCellMap)->Unit(benchmark::kMillisecond);

void BM_AbstractFillTraceOneRegion(benchmark::State &state)
{
    const std::vector<CLVGraphicBSegs> outlines = abstractFillBenchOutlines();
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<CLVBuildCellmapAbstractFill>(outlines, kBenchCellSize, kBenchVisibleArea);
        job->main();
        state.ResumeTiming();
        const std::optional<BezierPath> path = job->abstractPathWithHitPoint({900, 100});
        state.PauseTiming();
        if (!path)
            state.SkipWithError("the region was not traced");
        benchmark::DoNotOptimize(path);
        // Releasing the map is not part of the tracing.
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbstractFillTraceOneRegion)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

BENCHMARK_MAIN();
