// The pixel operations of the pattern tools on large bitmaps: marking the touching region of a
// 4000 x 3000 bitmap whose region is all of it (the scanline fill at its worst, every pixel
// taken), and a quarter turn of a 50-megapixel RGBA bitmap beside Qt's own turn of the same
// pixels (QImage::transformed by 90 degrees), the goal being within 1.5 times Qt's time.
#include "attributes/images/BitmapFlips.h"
#include "attributes/images/BitmapPixelTests.h"

#include <QImage>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <cstring>

namespace velloran {
namespace {

BitmapImageRep benchRgbaBitmap(int wide, int high, bool patterned)
{
    QByteArray samples(qsizetype(wide) * high * 4, Qt::Uninitialized);
    auto *pixel = reinterpret_cast<std::uint32_t *>(samples.data());
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            *pixel++ = patterned ? 0xFF000000u | std::uint32_t((x * 7 + y * 3) & 0xFF) << 16 | std::uint32_t((x ^ y) & 0xFF)
                                 : 0xFF336699u;
    return *BitmapImageRep::make(wide, high, BitmapLayout::RGBA32, 8, 0, samples);
}

void BM_MarkTouchingRegionOfTheWholeBitmap(benchmark::State &state)
{
    const BitmapImageRep bitmap = benchRgbaBitmap(4000, 3000, false);
    for (auto _ : state) {
        PixelIndexList list;
        loadPixelsTouching(bitmap, list, 2000, 1500);
        if (list.size() != 4000u * 3000u)
            state.SkipWithError("the region is not the whole bitmap");
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * 4000 * 3000);
}
BENCHMARK(BM_MarkTouchingRegionOfTheWholeBitmap)->Unit(benchmark::kMillisecond);

// 8660 x 5774: just over 50 million pixels.
constexpr int kTurnWide = 8660;
constexpr int kTurnHigh = 5774;

void BM_QuarterTurnOf50MegapixelRgba(benchmark::State &state)
{
    const BitmapImageRep bitmap = benchRgbaBitmap(kTurnWide, kTurnHigh, true);
    for (auto _ : state) {
        std::optional<BitmapImageRep> turned = flippedBitmapRep(bitmap, 3);
        benchmark::DoNotOptimize(turned->row(0));
    }
    state.SetItemsProcessed(state.iterations() * kTurnWide * kTurnHigh);
}
BENCHMARK(BM_QuarterTurnOf50MegapixelRgba)->Unit(benchmark::kMillisecond);

void BM_QtQuarterTurnOf50MegapixelRgba(benchmark::State &state)
{
    const BitmapImageRep bitmap = benchRgbaBitmap(kTurnWide, kTurnHigh, true);
    QImage image(kTurnWide, kTurnHigh, QImage::Format_RGBA8888);
    for (int y = 0; y < kTurnHigh; ++y)
        std::memcpy(image.scanLine(y), bitmap.row(y), std::size_t(kTurnWide) * 4);
    for (auto _ : state) {
        QImage turned = image.transformed(QTransform().rotate(90));
        benchmark::DoNotOptimize(turned.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kTurnWide * kTurnHigh);
}
BENCHMARK(BM_QtQuarterTurnOf50MegapixelRgba)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
