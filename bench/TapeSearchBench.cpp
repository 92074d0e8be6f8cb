// The measuring tape's search at one pointer position over 29 selected paths of 1,000 segments
// each, the most the tape asks before it keeps to the graphics on screen. It runs at every mouse
// move while the tape tool is on, so it should stay well under 2 ms. The paths are zigzags across
// the same 1000-point square, so the pointer lies inside every path's grown bounds, each path's
// segments are walked and every path finds a point: the first two finds are then intersected.
#include "model/path/CLVBezier.h"
#include "model/roles/TapeSearch.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using velloran::BezierPath;
using velloran::CLVBezier;
using velloran::CLVGraphic;
using velloran::Point;

constexpr int kTapeBenchPaths = 29;
constexpr int kTapeBenchSegments = 1000;

std::vector<std::shared_ptr<CLVGraphic>> zigzagPaths()
{
    std::vector<std::shared_ptr<CLVGraphic>> paths;
    for (int p = 0; p < kTapeBenchPaths; ++p) {
        BezierPath path;
        const double offset = p * 7.0;
        path.moveTo({0, offset});
        for (int s = 1; s <= kTapeBenchSegments; ++s) {
            const double x = s * 1000.0 / kTapeBenchSegments;
            const double y = offset + ((s % 2) ? 800.0 : 0.0);
            if (s % 4 == 0)
                path.curveTo({x, y}, {x - 0.5, y + 10}, {x - 0.2, y - 10});
            else
                path.lineTo({x, y});
        }
        auto bezier = std::make_shared<CLVBezier>();
        bezier->setBezPath(std::move(path));
        bezier->invalidateBounds();
        paths.push_back(std::move(bezier));
    }
    return paths;
}

void BM_TapeSearchOverTheSelection(benchmark::State &state)
{
    const std::vector<std::shared_ptr<CLVGraphic>> paths = zigzagPaths();
    const Point pointer{500.3, 404};
    for (auto _ : state) {
        const velloran::TapeSearchResult result = velloran::searchTapePoints(paths, pointer, 16, 0);
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_TapeSearchOverTheSelection)->Unit(benchmark::kMicrosecond);

} // namespace
