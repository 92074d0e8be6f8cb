// Exact stroke bounds of closed paths of 10, 100 and 1,000 random lines, cubics and quadratics
// in a 500-point square: the drawn bounds of every path graphic are computed this way whenever
// its geometry or line style changes. A fixed seed keeps runs comparable.
#include "geometry/StrokeBounds.h"
#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using velloran::BezierPath;
using velloran::Point;

BezierPath randomClosedPath(int segments, unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0);
    std::uniform_int_distribution<int> kind(0, 2);
    const auto point = [&] { return Point{coordinate(engine), coordinate(engine)}; };
    BezierPath path;
    path.moveTo(point());
    for (int i = 0; i < segments; ++i) {
        switch (kind(engine)) {
        case 0:
            path.lineTo(point());
            break;
        case 1:
            path.curveTo(point(), point(), point());
            break;
        default:
            path.quadraticCurveTo(point(), point());
            break;
        }
    }
    path.closePath();
    return path;
}

// join: 0 miter (limit 10), 1 round, 2 bevel; butt caps, line width 4.
void strokeBounds(benchmark::State &state, unsigned join)
{
    const BezierPath path = randomClosedPath(static_cast<int>(state.range(0)), 20240601);
    for (auto _ : state)
        benchmark::DoNotOptimize(velloran::strokeBoundsWithDrawsLine(path, true, 4, 0, join, 10));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void strokeBoundsMiter(benchmark::State &state) { strokeBounds(state, 0); }
void strokeBoundsRound(benchmark::State &state) { strokeBounds(state, 1); }

// An open polyline with square caps: the common case of lines, connectors and polygons.
void strokeBoundsPolyline(benchmark::State &state)
{
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0);
    BezierPath path;
    path.moveTo({coordinate(engine), coordinate(engine)});
    for (int i = 0; i < state.range(0); ++i)
        path.lineTo({coordinate(engine), coordinate(engine)});
    for (auto _ : state)
        benchmark::DoNotOptimize(velloran::strokeBoundsWithDrawsLine(path, true, 4, 2, 0, 10));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(strokeBoundsMiter)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(strokeBoundsRound)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(strokeBoundsPolyline)->Arg(10)->Arg(100)->Arg(1000);
