// 1,000 rectangles filled with one pattern through the pattern image cache, drawn into a bitmap:
// cold (a tile new to the cache at every drawing, so the first fill builds the tiled picture) and
// warm (the picture already kept).
#include "attributes/CLVPattern.h"
#include "attributes/PatternImageCache.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

// A 16 x 16 checker; the shade of its first pixel tells one tile from another.
CLVMutablePattern checkerPattern(int shade)
{
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(30, 90, 200) : qRgb(250, 240, 220));
    tile.setPixel(0, 0, qRgb(shade & 0xFF, (shade >> 8) & 0xFF, (shade >> 16) & 0xFF));
    CLVMutablePattern made;
    made.setImagePattern(tile);
    return made;
}

void drawThousandRectangles(const CLVMutablePattern &pattern)
{
    QImage canvas(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    GraphicsContext context(canvas, 1);
    for (int i = 0; i < 1000; ++i) {
        BezierPath path;
        path.appendRect({double(i % 40) * 25, double(i / 40) * 40, 60, 45});
        pattern.fillPatternWithPath(context, path);
    }
    context.finish();
    benchmark::DoNotOptimize(canvas.constBits());
}

void BM_PatternRectanglesCold(benchmark::State &state)
{
    // A tile the cache has not seen at every drawing, so that its first fill builds the picture.
    int shade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CLVMutablePattern fresh = checkerPattern(++shade);
        state.ResumeTiming();
        drawThousandRectangles(fresh);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PatternRectanglesCold)->Unit(benchmark::kMillisecond);

void BM_PatternRectanglesWarm(benchmark::State &state)
{
    const CLVMutablePattern pattern = checkerPattern(0xFFFFFF);
    drawThousandRectangles(pattern);
    for (auto _ : state)
        drawThousandRectangles(pattern);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PatternRectanglesWarm)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
