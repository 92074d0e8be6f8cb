// The spiral's outline generation: the default spiral (3.9 turns of 4 segments, 16 cubics and a
// line) and a 49-turn spiral of 20 segments per turn (981 cubics), each rebuilt 10,000 times.
#include "model/shapes/arcs/CLVSpiral.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kBenchRebuilds = 10000;

void rebuildSpiral(benchmark::State &state, double turns, double segments)
{
    CLVSpiral spiral;
    spiral.setCenterArc({100, 100});
    spiral.setRadiusArc(80);
    spiral.setTurns(turns);
    spiral.setSegmentsPerRevolution(segments);
    for (auto _ : state) {
        for (int i = 0; i < kBenchRebuilds; ++i) {
            spiral.bezCreate();
            benchmark::DoNotOptimize(spiral.bezPath().elementCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchRebuilds);
}

void BM_DefaultSpiral(benchmark::State &state)
{
    rebuildSpiral(state, 3.9, 4);
}
BENCHMARK(BM_DefaultSpiral)->Unit(benchmark::kMillisecond);

void BM_FortyNineTurnsOfTwentySegments(benchmark::State &state)
{
    rebuildSpiral(state, 49, 20);
}
BENCHMARK(BM_FortyNineTurnsOfTwentySegments)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

BENCHMARK_MAIN();
