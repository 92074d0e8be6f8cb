// The pattern palette's pixel editor drawn whole, as one repaint of its 128-point view shows it:
// a 31 x 31 tile (every pixel a cell with its grid), and 64 x 64 and 256 x 256 tiles (one scaled
// image with the focus mark), each with transparent pixels.
#include "CanvasBenchDocument.h"

#include "platform/GraphicsContext.h"
#include "ui/palettes/pattern/PatternEditorBitmap.h"
#include "ui/palettes/pattern/PatternEditorDrawing.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace velloran {
namespace {

constexpr int kPatternEditorBenchSide = 128;

void BM_PatternEditorDraw(benchmark::State &state)
{
    const int side = int(state.range(0));
    QImage tile(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            tile.setPixel(x, y, (x + y) % 3 == 0 ? qRgba(0, 0, 0, 0) : qRgba(x * 255 / side, y * 255 / side, 90, 255));
    QImage target(kPatternEditorBenchSide, kPatternEditorBenchSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The bitmap is read on every repaint, as the editor does.
        const PatternEditorBitmap bitmap(tile);
        const PatternEditorPicture picture{bitmap, tile, {double(side), double(side)}, {side / 2, side / 2}};
        GraphicsContext context(target, 1);
        drawPatternEditor(context, {double(kPatternEditorBenchSide), double(kPatternEditorBenchSide)}, &picture);
        context.finish();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["pixels"] = double(side) * side;
}
BENCHMARK(BM_PatternEditorDraw)->Arg(31)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
