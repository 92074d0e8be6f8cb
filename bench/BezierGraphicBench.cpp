// Path graphics at canvas scale: drawing 10,000 of them into an image, and hit-testing a point
// against all of them, so that the canvas's frame budget can be followed.
#include "attributes/CLVGraphicStyle.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Laid out 100 to a row at 10-point spacing, this count fills 100 rows and so just covers the 1000
// x 1000 image; a larger one would put paths below its bottom edge.
constexpr int kBenchGraphics = 10000;

std::vector<std::shared_ptr<CLVBezier>> benchBeziers()
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.4, 0.8));
    style.setLineWidth(1.5);
    // One immutable style serves every path, so the set-up makes no copy per graphic.
    const auto shared = std::make_shared<const CLVGraphicStyle>(style);
    std::vector<std::shared_ptr<CLVBezier>> graphics;
    graphics.reserve(kBenchGraphics);
    for (int i = 0; i < kBenchGraphics; ++i) {
        auto bezier = std::make_shared<CLVBezier>();
        // Column and row of a 10-point grid: i = 1234 gives x = 340, y = 120.
        const double x = (i % 100) * 10.0;
        const double y = (i / 100) * 10.0;
        BezierPath &path = bezier->bezPath();
        path.moveTo({x, y});
        // The end point comes first, then the two control points.
        path.curveTo({x + 8, y + 2}, {x + 3, y - 3}, {x + 6, y + 5});
        path.lineTo({x + 4, y + 8});
        path.closePath();
        bezier->setGraphicStyle(shared);
        graphics.push_back(std::move(bezier));
    }
    return graphics;
}

void BM_DrawTenThousandPaths(benchmark::State &state)
{
    const auto graphics = benchBeziers();
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing the image and setting up the context are timed along with the drawing.
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &graphic : graphics)
            graphic->drawWithRect({0, 0, 1000, 1000}, nullptr, 1);
        context.finish();
    }
    state.SetItemsProcessed(state.iterations() * kBenchGraphics);
}
BENCHMARK(BM_DrawTenThousandPaths)->Unit(benchmark::kMillisecond);

void BM_HitTestTenThousandPaths(benchmark::State &state)
{
    const auto graphics = benchBeziers();
    // Asked for once before timing, so that bounds worked out on first request don't weigh on the
    // measured loop.
    for (const auto &graphic : graphics)
        (void)graphic->visibleBounds();
    for (auto _ : state) {
        int hits = 0;
        // The point falls inside path 5050, whose cell starts at (500, 500). The loop doesn't stop
        // at a hit, so each iteration tests all the paths.
        for (const auto &graphic : graphics)
            hits += graphic->graphicHitPoint({505.5, 503.5}, 2) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kBenchGraphics);
}
BENCHMARK(BM_HitTestTenThousandPaths)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran
