// Periodic waves: one period-knob drag step (the drag, the outline's rebuild and the change
// notice, as resizeByMovingKnob does them) on a sine wave of 500 cycles (8,000 cubic segments)
// and on a square wave of 100 cycles, the most each knob or variable gives; the goal is well
// inside the 8 ms between mouse events at 120 Hz. And laying out an absolute sine wave of 500
// cycles (1,000 arches of six segments, every cusp found exactly).
#include "model/math/waves/CLVSineWave.h"
#include "model/math/waves/CLVStraightWaves.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

template <class Kind>
std::shared_ptr<Kind> benchWave(double period)
{
    auto wave = std::make_shared<Kind>();
    wave->setCenterRotatedRect({300, 300});
    wave->setWidthRotatedRect(200);
    wave->setHeightRotatedRect(400);
    wave->setAngleRotatedRect(0.3);
    wave->setPeriodCyclicMath(period);
    wave->bezCreate();
    return wave;
}

// Drags the period knob back and forth by a point along the middle line, one step per
// iteration, and puts the period back, so that every step rebuilds the densest wave.
template <class Kind>
void periodDragStep(benchmark::State &state, Kind &wave)
{
    const double period = wave.periodCyclicMath();
    double sign = 1;
    Index elements = 0;
    for (auto _ : state) {
        Point vector{0, sign};
        benchmark::DoNotOptimize(wave.resizeByMovingKnob(CLVCyclicMath::kPeriodKnob, vector, 0));
        elements = wave.path().elementCount();
        wave.setPeriodCyclicMath(period);
        sign = -sign;
    }
    state.counters["elements"] = double(elements);
}

void BM_SineWavePeriodDragStep(benchmark::State &state)
{
    auto wave = benchWave<CLVSineWave>(0.002);
    periodDragStep(state, *wave);
}
BENCHMARK(BM_SineWavePeriodDragStep)->Unit(benchmark::kMicrosecond);

void BM_SquareWavePeriodDragStep(benchmark::State &state)
{
    auto wave = benchWave<CLVSquareWave>(0.01);
    periodDragStep(state, *wave);
}
BENCHMARK(BM_SquareWavePeriodDragStep)->Unit(benchmark::kMicrosecond);

void BM_AbsSineWaveLayout(benchmark::State &state)
{
    auto wave = benchWave<CLVAbsSineWave>(0.002);
    for (auto _ : state) {
        wave->bezCreate();
        benchmark::DoNotOptimize(wave->path().elementCount());
    }
    state.counters["elements"] = double(wave->path().elementCount());
}
BENCHMARK(BM_AbsSineWaveLayout)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran
BENCHMARK_MAIN();
