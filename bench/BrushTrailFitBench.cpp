// Fitting a freehand brush or pencil trail as the stroke's background fits do: a 2,000-point
// sine dragged across 2,000 points of the page (amplitude 100, wavelength 400), fitted by the
// smooth pass (brush, limit 6) and by the plain pass (pencil, limit 7). The figure that matters
// is the time per point ("per_point", seconds): a mouse reporting 125 points a second leaves
// 8 ms for each, and the fit must keep pace.
#include "model/path/CLVBrushTrail.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using velloran::CLVBrushTrail;
using velloran::Point;

constexpr int kSinePoints = 2000;

CLVBrushTrail sineDrag(int fitMode, double limit)
{
    CLVBrushTrail trail({0, 0}, fitMode);
    trail.setErrorLimit(limit);
    for (int i = 1; i < kSinePoints; ++i)
        trail.addTrailPoint({double(i), 100 * std::sin(2 * std::numbers::pi * i / 400.0)});
    return trail;
}

void fitSineDrag(benchmark::State &state, int fitMode, double limit)
{
    std::size_t segments = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CLVBrushTrail trail = sineDrag(fitMode, limit);
        state.ResumeTiming();
        trail.bootTrail();
        trail.callFitBrushTrial();
        segments = trail.fitState().resultFitErrors.size();
        benchmark::DoNotOptimize(trail.bezPath());
    }
    state.counters["segments"] = double(segments);
    using benchmark::Counter;
    state.counters["per_point"] = Counter(double(kSinePoints), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void BM_BrushTrailSmoothSine(benchmark::State &state)
{
    fitSineDrag(state, velloran::kBrushTrailFitSmooth, 6);
}
BENCHMARK(BM_BrushTrailSmoothSine)->Unit(benchmark::kMillisecond);

void BM_BrushTrailPlainSine(benchmark::State &state)
{
    fitSineDrag(state, velloran::kBrushTrailFitCorners, 7);
}
BENCHMARK(BM_BrushTrailPlainSine)->Unit(benchmark::kMillisecond);

} // namespace
