// Segment-segment intersection and arc length on random cubics in a 200-point square, the
// work behind hit testing, snapping, boolean operations, dashes and text along paths.
// A fixed seed keeps runs comparable.
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using velloran::CLVBezSegment;
using velloran::CLVBezSegmentList;
using velloran::Point;

constexpr int kSegmentCount = 1024;

CLVBezSegmentList randomCubics(unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 200.0);
    const auto point = [&] { return Point{coordinate(engine), coordinate(engine)}; };
    CLVBezSegmentList segments;
    for (int i = 0; i < kSegmentCount; ++i) {
        auto s = std::make_shared<CLVBezSegment>();
        s->setStart(point());
        s->setControl1(point());
        s->setControl2(point());
        s->setEnd(point());
        s->setCubicSeg(true);
        s->setSegValid(true);
        segments.push_back(std::move(s));
    }
    return segments;
}

// One pair per iteration, limit 0.1 (the flatness the canvas uses for hit testing).
void segmentIntersection(benchmark::State &state)
{
    const CLVBezSegmentList a = randomCubics(1);
    const CLVBezSegmentList b = randomCubics(2);
    velloran::CLVIntersectionSpec spec;
    std::size_t i = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        spec.clearIntersections();
        a[i]->findIntersections(*b[i], 0.1, std::nullopt, spec, false, false);
        found += spec.intersectionCount();
        i = (i + 1) % a.size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
    state.counters["crossings/pair"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(segmentIntersection);

// One length per iteration, measured afresh (the cache would answer at once).
void arcLength(benchmark::State &state)
{
    const CLVBezSegmentList segments = randomCubics(3);
    std::size_t i = 0;
    double total = 0;
    for (auto _ : state) {
        total += segments[i]->computeSegmentLength();
        i = (i + 1) % segments.size();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(arcLength);

} // namespace
