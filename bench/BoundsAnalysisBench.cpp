// The DXF import analysis of an opened drawing: the bin counts of 100,000 graphics (rectangles,
// lines and ovals of the sizes a plan holds, a few hundred of them spanning a fifth of the
// drawing, one in a hundred inside groups of ten), over a drawing five times as wide as high
// (75 x 15 bins). The graphics' bounds are computed once before timing, as the reader's build
// leaves them; the analysis then reads them, expands the groups and counts.
#include "model/document/CLVBoundsAnalysis.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace velloran {
namespace {

CLVBoundsAnalysis::GraphicList analysisBenchGraphics(int count)
{
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> x(0, 50000);
    std::uniform_real_distribution<double> y(0, 10000);
    std::uniform_real_distribution<double> side(0, 400);
    CLVBoundsAnalysis::GraphicList graphics;
    graphics.reserve(std::size_t(count));
    std::shared_ptr<CLVGroup> group;
    for (int i = 0; i < count; ++i) {
        const bool wide = i % 300 == 0;
        const double w = wide ? 10000 : side(random);
        const double h = wide ? 2000 : (i % 3 == 0 ? 0 : side(random));
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect({{x(random), y(random)}, {w, h}});
        shape->invalidateBounds();
        (void)shape->hiddenBounds();
        if (i % 100 < 10) {
            if (i % 100 == 0) {
                group = std::make_shared<CLVGroup>();
                graphics.push_back(group);
            }
            group->groupAddGraphics({shape});
            continue;
        }
        graphics.push_back(std::move(shape));
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        (void)graphic->hiddenBounds();
    return graphics;
}

void BM_BoundsAnalysis(benchmark::State &state)
{
    const CLVBoundsAnalysis::GraphicList graphics = analysisBenchGraphics(int(state.range(0)));
    std::uint64_t counted = 0;
    for (auto _ : state) {
        const CLVBoundsAnalysis analysis(graphics);
        counted = analysis.maxCount();
        benchmark::DoNotOptimize(counted);
    }
    state.counters["graphics"] = double(state.range(0));
    state.counters["densest bin"] = double(counted);
}
BENCHMARK(BM_BoundsAnalysis)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
