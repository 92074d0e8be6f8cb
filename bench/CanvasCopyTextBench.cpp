// Copy Text As: 1,000 selected paths of 200 elements each copied as SVG path data onto the
// clipboard, and the same paths as a coordinate table.
#include "CanvasBenchDocument.h"

#include "canvas/clipboard/CopySpecialText.h"
#include "model/path/CLVBezier.h"

#include <QClipboard>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace velloran {
namespace {

constexpr int kCopyTextBenchPaths = 1000;
// Elements per path, the opening moveTo included.
constexpr int kCopyTextBenchElements = 200;

// Zigzags of lines and curves, each path its own place.
std::vector<std::shared_ptr<CLVGraphic>> copyTextBenchPaths()
{
    std::vector<std::shared_ptr<CLVGraphic>> paths;
    paths.reserve(kCopyTextBenchPaths);
    for (int p = 0; p < kCopyTextBenchPaths; ++p) {
        auto path = std::make_shared<CLVBezier>();
        // A reference into the graphic, so the calls below build its path in place.
        BezierPath &bezier = path->bezPath();
        const double top = p * 3.25;
        bezier.moveTo({0.125, top});
        // Starts at 1 because the moveTo is the first element: 100 lines at the odd e and 99
        // curves at the even ones make 200 with it.
        for (int e = 1; e < kCopyTextBenchElements; ++e) {
            const double x = e * 2.5;
            // The end point comes first in curveTo, then the two control points. For e = 2 the
            // curve ends at x = 5 with its controls at 3.7 and 4.6.
            if (e % 2)
                bezier.lineTo({x, top + std::sin(e) * 7.3});
            else
                bezier.curveTo({x, top + 1.1}, {x - 1.3, top + 2.7}, {x - 0.4, top + std::cos(e) * 3.9});
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

void copyTextBench(benchmark::State &state, CopySpecialForm form)
{
    // Built once ahead of the loop, so only the copying is timed.
    const auto paths = copyTextBenchPaths();
    CopySpecialSettings settings;
    settings.svgDigits = 3;
    // The clipboard needs a living application object, which runCanvasBenchmarks makes before it
    // runs the benchmarks.
    QClipboard &clipboard = *QGuiApplication::clipboard();
    for (auto _ : state)
        benchmark::DoNotOptimize(copySpecialToClipboard(paths, form, settings, clipboard));
    state.counters["paths"] = kCopyTextBenchPaths;
    // The size of one copy, 1000 x 200 = 200,000 elements, not a sum over the iterations.
    state.counters["elements"] = kCopyTextBenchPaths * kCopyTextBenchElements;
}

void BM_CopyThousandPathsAsSvgPathData(benchmark::State &state)
{
    copyTextBench(state, CopySpecialForm::SvgPathData);
}
BENCHMARK(BM_CopyThousandPathsAsSvgPathData)->Unit(benchmark::kMillisecond);

void BM_CopyThousandPathsAsTable(benchmark::State &state)
{
    copyTextBench(state, CopySpecialForm::Table);
}
BENCHMARK(BM_CopyThousandPathsAsTable)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
