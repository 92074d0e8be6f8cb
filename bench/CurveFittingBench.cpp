// Fitting a finished polyline at once: 1,000 pointer samples of a looping trail drawn over eight
// seconds at 120 samples a second, with half a point of hand and sensor jitter. A fixed seed keeps
// runs comparable. The error limits bracket what the pencil and brush tools pass; the tools
// themselves fit while the pointer moves (BrushTrailFitBench.cpp).
#include "geometry/CLVCurveFit.h"
#include "geometry/CurveFitting.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using velloran::Point;

constexpr int kSampleCount = 1000;
constexpr double kRate = 120;

struct Sample {
    Point point;
    double time;
};

std::vector<Sample> freehandTrail()
{
    std::mt19937 engine(2024);
    std::normal_distribution<double> jitter(0.0, 0.5);
    std::vector<Sample> samples;
    for (int i = 0; i < kSampleCount; ++i) {
        const double t = i / kRate;
        // Loops and swings of changing speed across a 400-point area.
        const Point smooth{200 + 150 * std::sin(0.9 * t) + 40 * std::sin(3.1 * t),
                           200 + 120 * std::sin(1.3 * t + 0.5) + 30 * std::cos(4.7 * t)};
        samples.push_back({{smooth.x + jitter(engine), smooth.y + jitter(engine)}, t});
    }
    return samples;
}

std::vector<Point> pointsOf(const std::vector<Sample> &samples)
{
    std::vector<Point> points;
    for (const Sample &s : samples)
        points.push_back(s.point);
    return points;
}

// The raw samples fitted; the argument is the error limit in tenths of a point.
void fitRawTrail(benchmark::State &state)
{
    const std::vector<Point> points = pointsOf(freehandTrail());
    const double limit = state.range(0) / 10.0;
    std::size_t cubics = 0;
    for (auto _ : state) {
        const auto curves = velloran::fitBezierCurvesToPoints(points, false, limit, 45);
        cubics = curves.size();
        benchmark::DoNotOptimize(curves.data());
    }
    state.SetItemsProcessed(state.iterations() * kSampleCount);
    state.counters["cubics"] = double(cubics);
}
BENCHMARK(fitRawTrail)->Arg(5)->Arg(20)->Arg(40);

// The stroke fitted into one path.
void fitTrailIntoPath(benchmark::State &state)
{
    const std::vector<Point> points = pointsOf(freehandTrail());
    const double limit = state.range(0) / 10.0;
    velloran::Index elements = 0;
    for (auto _ : state) {
        const auto path = velloran::CLVCurveFit::fitBezierPathForPoints(points, limit, 45, false);
        elements = path ? path->elementCount() : 0;
        benchmark::DoNotOptimize(elements);
    }
    state.SetItemsProcessed(state.iterations() * kSampleCount);
    state.counters["cubics"] = double(elements - 1);
}
BENCHMARK(fitTrailIntoPath)->Arg(5)->Arg(20)->Arg(40);

} // namespace
