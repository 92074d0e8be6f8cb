// The image drop target's halving: an 8000 x 6000 RGBA bitmap down to 1/16 in four passes, each
// a quarter of the one before, the raw routine alone and the whole picture step (format
// conversion and buffers included).
#include "model/image/BitmapHalving.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

const QImage &benchLargeBitmap()
{
    static const QImage bitmap = [] {
        QImage image(8000, 6000, QImage::Format_RGBA8888_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            auto *pixel = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                pixel[x] = 0xFF000000u | std::uint32_t((x * 7 + y * 3) & 0xFF) << 16 | std::uint32_t((x ^ y) & 0xFF) << 8
                           | std::uint32_t((x * y) & 0xFF);
        }
        return image;
    }();
    return bitmap;
}

void BM_HalveDownToASixteenth(benchmark::State &state)
{
    const QImage &bitmap = benchLargeBitmap();
    for (auto _ : state) {
        QImage current = bitmap;
        for (int pass = 0; pass < 4; ++pass)
            current = halvedImage(current).value_or(QImage());
        benchmark::DoNotOptimize(current.constBits());
    }
    state.SetItemsProcessed(state.iterations() * bitmap.width() * bitmap.height());
}
BENCHMARK(BM_HalveDownToASixteenth)->Unit(benchmark::kMillisecond);

void BM_HalveOnePassRaw(benchmark::State &state)
{
    const QImage &bitmap = benchLargeBitmap();
    QImage target(bitmap.width() / 2, bitmap.height() / 2, bitmap.format());
    const HalvingBuffers buffers{bitmap.width(), bitmap.height(), 4, bitmap.bytesPerLine(), target.bytesPerLine()};
    for (auto _ : state) {
        halveBitmap8(bitmap.constBits(), target.bits(), buffers);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * bitmap.width() * bitmap.height());
}
BENCHMARK(BM_HalveOnePassRaw)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
