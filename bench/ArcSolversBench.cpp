// The arc's solvers: 1,000 elliptical arcs (axes from 0.3 to 2.9, turned, of varied sweeps) each
// set to a length and then to a chord, the end angle found numerically each time.
#include "model/shapes/arcs/CLVArc.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kSolverBenchArcs = 1000;

std::vector<std::shared_ptr<CLVArc>> solverBenchArcs()
{
    std::vector<std::shared_ptr<CLVArc>> arcs;
    for (int i = 0; i < kSolverBenchArcs; ++i) {
        CLVArc &arc = *arcs.emplace_back(std::make_shared<CLVArc>());
        arc.setCenterArc({100, 100});
        arc.setRadiusArc(40 + i % 30);
        arc.setStartAngleArc(0.01 * (i % 600));
        arc.setEndAngleArc(0.01 * (i % 600) + 0.5 + 0.004 * (i % 1000));
        arc.setClockwiseArc(i % 2 == 0);
        arc.setAxesArc({0.3 + 0.1 * (i % 27), 1});
        arc.setOrientationArc(0.1 * (i % 31));
        arc.bezCreate();
    }
    return arcs;
}

// Each run solves fresh arcs, so no trial starts from an answer found before.
template <typename Solve>
void solveEachArc(benchmark::State &state, Solve solve)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<CLVArc>> arcs = solverBenchArcs();
        state.ResumeTiming();
        for (const std::shared_ptr<CLVArc> &arc : arcs) {
            solve(*arc);
            benchmark::DoNotOptimize(arc->endAngleArc());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSolverBenchArcs);
}

void BM_SetArcLengthOfAThousandEllipticalArcs(benchmark::State &state)
{
    solveEachArc(state, [](CLVArc &arc) { arc.setArcLength(arc.arcLength() * 1.3 + 5); });
}
BENCHMARK(BM_SetArcLengthOfAThousandEllipticalArcs)->Unit(benchmark::kMillisecond);

void BM_SetChordOfAThousandEllipticalArcs(benchmark::State &state)
{
    solveEachArc(state, [](CLVArc &arc) { arc.setChord(arc.chord() * 0.7 + 3); });
}
BENCHMARK(BM_SetChordOfAThousandEllipticalArcs)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

BENCHMARK_MAIN();
