// The fit cost of one drag event during Bezier creation: addPoint with the cubic constraint on
// a trail that already holds 50, 150 or 511 points. Every drag event runs this full greedy search
// (329 fit scores, each linear in the held points); the buffer cap and the resampling keep the
// held points, and so this cost, bounded however long the drag.
#include "geometry/CLVMouseTrail.h"
#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using velloran::BezierPath;
using velloran::CLVMouseTrail;
using velloran::Point;

Point mouseTrailBenchPoint(int i)
{
    // A wide S swing of a hand-drawn curve, one point per pixel or so.
    const double t = i / 60.0;
    return {3.0 * i, 80 * std::sin(t) + 10 * std::sin(5 * t)};
}

void BM_MouseTrailCubicDragEvent(benchmark::State &state)
{
    const int held = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CLVMouseTrail trail;
        trail.setPathConstraint(velloran::PathConstraint::Cubic);
        BezierPath path;
        path.moveTo(mouseTrailBenchPoint(0));
        path.curveTo(mouseTrailBenchPoint(0), mouseTrailBenchPoint(0), mouseTrailBenchPoint(0));
        // The held points are recorded without fitting; one fit primes the working segment.
        for (int i = 0; i < held - 1; ++i)
            trail.addMouseTrailPoint(mouseTrailBenchPoint(i));
        trail.buildBezSeg();
        state.ResumeTiming();
        trail.addPoint(mouseTrailBenchPoint(held), path);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_MouseTrailCubicDragEvent)->Arg(50)->Arg(150)->Arg(511)->Unit(benchmark::kMillisecond);

} // namespace
