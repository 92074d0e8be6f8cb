// One test pass of a rubber band over 10,000 graphics of which half lie in the band, for each of
// the two tests; and the same for a free lasso of about 60 points.
#include "CanvasBenchDocument.h"

#include "canvas/tools/CanvasAreaTests.h"
#include "model/graphic/CLVGraphic.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace velloran {
namespace {

constexpr int kAreaBenchGraphicCount = 10000;

// 100 columns of 100 graphics, 10 points apart; the band covers the left 50 columns.
CanvasAreaGraphicList makeAreaBenchGraphics()
{
    CanvasAreaGraphicList graphics;
    graphics.reserve(kAreaBenchGraphicCount);
    for (int i = 0; i < kAreaBenchGraphicCount; ++i) {
        auto graphic = std::make_shared<CLVGraphic>();
        graphic->setHiddenBounds({{double(i % 100) * 10, double(i / 100) * 10}, {8, 8}});
        graphic->invalidateBounds();
        graphics.push_back(graphic);
    }
    return graphics;
}

const Rect kAreaBenchBand{{-1, -1}, {500, 1002}};

void runAreaBench(benchmark::State &state, CanvasAreaTest test, const BezierPath &area)
{
    const CanvasAreaGraphicList graphics = makeAreaBenchGraphics();
    CanvasAreaGraphicList found;
    for (auto _ : state) {
        found.clear();
        graphicsCaughtByArea(test, graphics, area, BezierPath().flatness(), found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["caught"] = double(found.size());
}

void BM_RubberbandInsidePass(benchmark::State &state)
{
    runAreaBench(state, CanvasAreaTest::Inside, BezierPath::withRect(kAreaBenchBand));
}
BENCHMARK(BM_RubberbandInsidePass)->Unit(benchmark::kMillisecond);

void BM_RubberbandIntersectingPass(benchmark::State &state)
{
    runAreaBench(state, CanvasAreaTest::Intersecting, BezierPath::withRect(kAreaBenchBand));
}
BENCHMARK(BM_RubberbandIntersectingPass)->Unit(benchmark::kMillisecond);

void BM_LassoIntersectingPass(benchmark::State &state)
{
    // An ellipse over the left half, traced as a lasso with points 12 apart.
    CanvasLassoOutline lasso({250, 0}, 2.5);
    for (int k = 1; k <= 300; ++k) {
        const double angle = 2 * std::numbers::pi * k / 300 - std::numbers::pi / 2;
        lasso.growByPoint({250 + 260 * std::cos(angle), 500 + 510 * std::sin(angle)});
    }
    state.counters["points"] = double(lasso.points().size());
    runAreaBench(state, CanvasAreaTest::Intersecting, lasso.path());
}
BENCHMARK(BM_LassoIntersectingPass)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
