// Colour dictionaries of mixed forms written and read back, and gradient fills drawn into a
// large image.
#include "attributes/CLVGradientFill.h"
#include "attributes/ColorCatalog.h"
#include "attributes/ColorPropertyList.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <vector>

namespace velloran {
namespace {

// Times two independent jobs: colours turned into property lists and parsed back, and a gradient
// painted through an oval path. The round trip depends on a process-wide colour catalogue, which
// has to be installed before the colours are built and is put back once timing ends. The gradient
// benchmark uses neither the catalogue nor the colour list.
constexpr int kColorDictionaryCount = 100000;

std::vector<Color> mixedColours()
{
    std::vector<Color> colours;
    colours.reserve(kColorDictionaryCount);
    for (int i = 0; i < kColorDictionaryCount; ++i) {
        // Runs from 0 to 996/997, so v and 1 - v stay within 0 to 1. As 997 and 5 share no factor,
        // each form that uses v meets every step: i = 1000 gives 3/997 in the first form.
        const double v = (i % 997) / 997.0;
        switch (i % 5) {
        case 0:
            colours.push_back(Color::srgb(v, 1 - v, 0.5, 1));
            break;
        case 1:
            colours.push_back(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.25, v, 0.75, 0.5));
            break;
        case 2:
            colours.push_back(Color::gray(v, 1));
            break;
        case 3:
            colours.push_back(Color::cmyk(v, 0.1, 0.2, 0.3, 1));
            break;
        default:
            // Dereferenced at once, so the installed catalogue must answer for these keys. For i =
            // 4 the key is "4", which the benchmark's catalogue turns into gray 0.25.
            colours.push_back(*catalogColorNamed(QStringLiteral("Bench"), QString::number(i % 16)));
            break;
        }
    }
    return colours;
}

void BM_ColorDictionariesWriteAndRead(benchmark::State &state)
{
    // Catalog colours resolve through a lookup, as the colour lists install it in the program.
    const std::shared_ptr<ColorCatalog> before = installedColorCatalog();
    setColorCatalog(std::make_shared<FunctionColorCatalog>([](const QString &, const QString &key) -> std::optional<Color> {
        return Color::gray(key.toInt() / 16.0, 1);
    }));
    const std::vector<Color> colours = mixedColours();
    std::vector<PlistValue> written;
    written.reserve(colours.size());
    for (auto _ : state) {
        // Clearing keeps the reserved capacity, so no pass pays for growing the vector.
        written.clear();
        for (const Color &colour : colours)
            written.emplace_back(*propertyListFromColor(colour));
        std::size_t read = 0;
        for (const PlistValue &dictionary : written)
            read += colorFromPropertyList(dictionary).has_value();
        benchmark::DoNotOptimize(read);
    }
    // One item is a colour both written and read.
    state.SetItemsProcessed(state.iterations() * kColorDictionaryCount);
    setColorCatalog(before);
}
BENCHMARK(BM_ColorDictionariesWriteAndRead)->Unit(benchmark::kMillisecond);

void BM_GradientDrawing(benchmark::State &state)
{
    CLVMutableGradientFill fill;
    // The argument registered below is the enum value cast to an integer, so it is cast back here.
    fill.setGradientFillType(static_cast<GradientFillType>(state.range(0)));
    fill.setStartGradientColor(Color::srgb(1, 0, 0));
    fill.setEndGradientColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 1));
    fill.setGradientAngle(0.5);
    fill.setLevelsOfGradient(100);
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    const BezierPath outline = BezierPath::withOval({10, 10, 1980, 1980});
    for (auto _ : state) {
        GraphicsContext context(image, 1);
        fill.drawGradientFill(context, &outline);
        context.finish();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GradientDrawing)
    ->Arg(static_cast<int>(GradientFillType::Vertical))
    ->Arg(static_cast<int>(GradientFillType::Shade))
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
