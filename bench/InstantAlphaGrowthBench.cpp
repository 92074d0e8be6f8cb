// Instant alpha on a photograph: a 4000 x 3000 picture (a sky graded from deep to pale blue over
// its upper 60 %, green ground below, both with a little noise), pressed in the sky and grown at
// tolerance 0.3 (limit 162) until done, summed over the calls of about 0.1 second the canvas
// makes; each call's preview is written too, as the session does.
#include "attributes/images/InstantAlphaMask.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace velloran {
namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr std::uint64_t kLimitAtToleranceThreeTenths = 162;

const WorkingBitmap &benchPhotograph()
{
    static const WorkingBitmap photo = [] {
        WorkingBitmap bitmap;
        bitmap.pixelsWide = kPhotoWidth;
        bitmap.pixelsHigh = kPhotoHeight;
        bitmap.bytes = QByteArray(bitmap.bytesPerRow() * kPhotoHeight, Qt::Uninitialized);
        auto *bytes = reinterpret_cast<std::uint8_t *>(bitmap.bytes.data());
        std::uint32_t seed = 12345;
        const auto noise = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return int(seed >> 29) - 3;
        };
        const int horizon = kPhotoHeight * 6 / 10;
        for (int y = 0; y < kPhotoHeight; ++y) {
            const double t = y < horizon ? double(y) / horizon : 0;
            const int sky[3] = {int(60 + 120 * t), int(110 + 100 * t), int(200 + 40 * t)};
            const int ground[3] = {70, 110, 40};
            const int *base = y < horizon ? sky : ground;
            std::uint8_t *row = bytes + y * bitmap.bytesPerRow();
            for (int x = 0; x < kPhotoWidth; ++x) {
                for (int c = 0; c < 3; ++c)
                    row[x * 4 + c] = std::uint8_t(std::clamp(base[c] + noise(), 0, 255));
                row[x * 4 + 3] = 255;
            }
        }
        return bitmap;
    }();
    return photo;
}

void BM_InstantAlphaGrowthInTheSky(benchmark::State &state)
{
    const WorkingBitmap &photo = benchPhotograph();
    std::int64_t calls = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkingBitmap shown = photo;
        shown.bytes.detach();
        CLVAlphaRGBImageMask mask(kPhotoHeight, kPhotoWidth);
        mask.setAcrossFocusPixel(kPhotoWidth / 2);
        mask.setDownFocusPixel(kPhotoHeight / 10);
        mask.seedImageMask();
        mask.loadMatchColor(averageMaskColor(shown, mask));
        state.ResumeTiming();
        do {
            expandAlphaMask(shown, mask, kLimitAtToleranceThreeTenths);
            applyMaskAlpha(shown, mask, kMaskAlphaPreview);
            ++calls;
        } while (!mask.expandDone());
        rows = mask.activeRowIndices().length;
        benchmark::DoNotOptimize(shown.bytes.constData());
    }
    state.counters["calls"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_InstantAlphaGrowthInTheSky)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velloran
