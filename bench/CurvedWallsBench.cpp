// Curved walls rebuilt from their pieces.
//
// BM_SmoothWallRebuild: a smooth wall of 1,000 nodes along a gentle wave (999 curves, 6 thick):
// its pieces cut and judged again, then its stroke and fill outlines built from them, as after any
// change but a move.
// BM_TightCrossingWallRebuild: a smooth wall of 100 nodes whose every curve is a tight loop, so
// that its band overlaps itself everywhere: pieces, pinches, the search of every face against
// every other for crossings, the interior region, then both outlines cut at the crossings.
// BM_SmoothWallFreshRebuild: the 1,000-node wave rebuilt on a wall made anew each time, so that
// no piece comes from the cache of the previous rebuild: against BM_SmoothWallRebuild, what the
// pieces' circulation between the piece list and the cache saves.
// BM_SmoothWallMove: the wave moved by a vector and both outlines asked again: the pieces are
// translated with the wall and the outlines built from them, no piece cut or judged again.
// BM_BezierWallRebuild/N: a Bezier wall of N nodes, every inner node a corner (a zigzag of
// curves), rebuilt with its faces split into legs and joined at each corner by its join style.
#include "attributes/CLVGraphicStyle.h"
#include "model/walls/CLVBezWall.h"
#include "model/walls/CLVSmoothWall.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace velloran;

template <class Wall = CLVSmoothWall>
std::shared_ptr<Wall> curvedBenchWall(BezierPath centre, double thickness)
{
    auto wall = std::make_shared<Wall>();
    wall->setBezPath(std::move(centre));
    CLVWallSpec spec;
    spec.setWallThickness(thickness);
    wall->setWallSpec(spec);
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setDrawsFill(true);
    style.setLineWidth(1);
    wall->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    return wall;
}

void rebuildAndOutline(benchmark::State &state, CLVSmoothWall &wall)
{
    std::size_t pieces = 0;
    for (auto _ : state) {
        wall.rebuildWallSegments();
        wall.didChange();
        benchmark::DoNotOptimize(wall.wallStrokePath().elementCount());
        benchmark::DoNotOptimize(wall.wallFillPath().elementCount());
        pieces = wall.smoothWallBezSegments().size();
    }
    state.counters["pieces"] = double(pieces);
    state.counters["crossing"] = wall.foundIntersections() ? 1 : 0;
}

BezierPath curvedBenchWave()
{
    BezierPath wave;
    constexpr int kNodes = 1000;
    constexpr double kStep = 40;
    wave.moveTo({0, 0});
    for (int k = 1; k < kNodes; ++k) {
        const double x0 = (k - 1) * kStep;
        const double y0 = (k - 1) % 2 == 0 ? 0 : 20;
        const double y1 = k % 2 == 0 ? 0 : 20;
        wave.curveTo({x0 + kStep, y1}, {x0 + kStep / 3, y0}, {x0 + 2 * kStep / 3, y1});
    }
    return wave;
}

void BM_SmoothWallRebuild(benchmark::State &state)
{
    auto wall = curvedBenchWall(curvedBenchWave(), 6);
    rebuildAndOutline(state, *wall);
}
BENCHMARK(BM_SmoothWallRebuild)->Unit(benchmark::kMillisecond);

void BM_SmoothWallFreshRebuild(benchmark::State &state)
{
    const BezierPath wave = curvedBenchWave();
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto wall = curvedBenchWall(wave, 6);
        state.ResumeTiming();
        wall->rebuildWallSegments();
        wall->didChange();
        benchmark::DoNotOptimize(wall->wallStrokePath().elementCount());
        benchmark::DoNotOptimize(wall->wallFillPath().elementCount());
        pieces = wall->smoothWallBezSegments().size();
        state.PauseTiming();
        wall.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_SmoothWallFreshRebuild)->Unit(benchmark::kMillisecond);

void BM_SmoothWallMove(benchmark::State &state)
{
    auto wall = curvedBenchWall(curvedBenchWave(), 6);
    benchmark::DoNotOptimize(wall->wallStrokePath().elementCount());
    double dx = 1;
    for (auto _ : state) {
        wall->moveBoundsWithVector(dx, 0.5);
        dx = -dx;
        benchmark::DoNotOptimize(wall->wallStrokePath().elementCount());
        benchmark::DoNotOptimize(wall->wallFillPath().elementCount());
    }
    state.counters["pieces"] = double(wall->smoothWallBezSegments().size());
}
BENCHMARK(BM_SmoothWallMove)->Unit(benchmark::kMillisecond);

void BM_BezierWallRebuild(benchmark::State &state)
{
    BezierPath zigzag;
    const auto kNodes = int(state.range(0));
    constexpr double kStep = 40;
    zigzag.moveTo({0, 0});
    for (int k = 1; k < kNodes; ++k) {
        const double x0 = (k - 1) * kStep;
        const double y1 = k % 2 == 0 ? 0 : 30;
        // Each curve bulges the same way, so that consecutive curves meet at a corner.
        zigzag.curveTo({x0 + kStep, y1}, {x0 + kStep / 4, 15 + 10}, {x0 + 3 * kStep / 4, 15 + 10});
    }
    auto wall = curvedBenchWall<CLVBezWall>(std::move(zigzag), 6);
    std::size_t pieces = 0;
    for (auto _ : state) {
        wall->rebuildWallSegments();
        wall->didChange();
        benchmark::DoNotOptimize(wall->wallStrokePath().elementCount());
        benchmark::DoNotOptimize(wall->wallFillPath().elementCount());
        pieces = wall->smoothWallBezSegments().size();
    }
    state.counters["pieces"] = double(pieces);
    state.counters["crossing"] = wall->foundIntersections() ? 1 : 0;
}
BENCHMARK(BM_BezierWallRebuild)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TightCrossingWallRebuild(benchmark::State &state)
{
    BezierPath loops;
    constexpr int kNodes = 100;
    constexpr double kStep = 30;
    loops.moveTo({0, 0});
    for (int k = 1; k < kNodes; ++k) {
        const double x0 = (k - 1) * kStep;
        // Controls crossed over: each curve loops back on itself.
        loops.curveTo({x0 + kStep, 0}, {x0 + 1.5 * kStep, 30}, {x0 - 0.5 * kStep, 30});
    }
    auto wall = curvedBenchWall(std::move(loops), 6);
    rebuildAndOutline(state, *wall);
}
BENCHMARK(BM_TightCrossingWallRebuild)->Unit(benchmark::kMillisecond);

} // namespace
