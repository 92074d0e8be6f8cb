// The palette of an indexed export of a 4000 x 3000 photograph: building its 256-colour list,
// and indexing every pixel against it. The "photograph" is made in code: smooth light and shade
// over hues, with sensor-like noise, so that it holds hundreds of thousands of colours as a real
// one does.
#include "attributes/ColorTables.h"
#include "model/colorlists/ColorListFromBitmap.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace velloran {
namespace {

const QImage &benchPhotograph()
{
    static const QImage photo = [] {
        QImage image(4000, 3000, QImage::Format_RGB888);
        std::mt19937 noise(80);
        std::uniform_int_distribution<int> grain(-6, 6);
        for (int y = 0; y < image.height(); ++y) {
            std::uint8_t *pixel = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x, pixel += 3) {
                const double light = 0.5 + 0.5 * std::sin(x * 0.0021) * std::cos(y * 0.0017);
                const double hue = 0.5 + 0.5 * std::sin((x + 2 * y) * 0.0009);
                const int base[3] = {int(255 * light * hue), int(255 * light * (1 - hue * 0.6)), int(255 * light * (0.3 + 0.4 * hue))};
                for (int c = 0; c < 3; ++c)
                    pixel[c] = std::uint8_t(std::clamp(base[c] + grain(noise), 0, 255));
            }
        }
        return image;
    }();
    return photo;
}

void BM_ColorListFromPhotograph256(benchmark::State &state)
{
    const QImage &photo = benchPhotograph();
    for (auto _ : state) {
        const CLVColorList list = CLVColorList::makeWithBitmapImageRep(&photo, 256);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_ColorListFromPhotograph256)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IndexPhotographAgainst256(benchmark::State &state)
{
    const QImage &photo = benchPhotograph();
    const CLVColorList list = CLVColorList::makeWithBitmapImageRep(&photo, 256);
    for (auto _ : state) {
        const std::optional<QByteArray> indexes = indexBitmapFromBitmapRep(list.colors(), photo, 256);
        benchmark::DoNotOptimize(indexes->constData());
    }
}
BENCHMARK(BM_IndexPhotographAgainst256)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velloran
