// 1,000 circles of 46 points filled with 100-level gradients into a 2000 × 2000 image:
// the bands painted one by one against the fill drawn at once (one platform gradient for
// Vertical, Shade, Spot and Conical; one kept picture of the bands for Rectangle and RectBurst,
// whose first drawing paints the bands into the picture and whose later drawings reuse it), and
// the same fills written to a PDF page as shadings or band paths.
#include "attributes/CLVGradientFill.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"

#include <QBuffer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kOnePassSide = 2000;
constexpr int kOnePassPerRow = 40;
constexpr double kOnePassCell = 50;

std::vector<BezierPath> onePassShapes()
{
    std::vector<BezierPath> shapes;
    shapes.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        const double x = (i % kOnePassPerRow) * kOnePassCell;
        const double y = (i / kOnePassPerRow) * kOnePassCell;
        shapes.push_back(BezierPath::withOval({x + 2, y + 2, kOnePassCell - 4, kOnePassCell - 4}));
    }
    return shapes;
}

// One immutable fill per shape, as a drawing holds them.
std::vector<std::shared_ptr<const CLVGradientFill>> onePassFills(GradientFillType type, std::size_t count)
{
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    CLVMutableGradientFill fill(plain, type);
    fill.setStartGradientColor(Color::srgb(0.84, 0.15, 0.16));
    fill.setEndGradientColor(Color::srgb(0.12, 0.47, 0.71));
    fill.setIntermediateColors({Color::srgb(1, 0.5, 0.05)});
    fill.setIntermediateTransitions({0.5});
    fill.setGradientAngle(0.5);
    fill.setLevelsOfGradient(100);
    std::vector<std::shared_ptr<const CLVGradientFill>> fills;
    fills.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        fills.push_back(std::make_shared<const CLVGradientFill>(fill));
    return fills;
}

void drawBandByBand(GraphicsContext &context, const CLVGradientFill &fill, const BezierPath &shape)
{
    context.saveGraphicsState();
    context.clipToPath(shape);
    GradientBandPainter sink(context);
    fill.paintGradientBands(sink, shape, nullptr, GradientHostGeometry::fromOutline(shape));
    context.restoreGraphicsState();
}

void drawAll(QImage &image, const std::vector<std::shared_ptr<const CLVGradientFill>> &fills,
             const std::vector<BezierPath> &shapes, bool once)
{
    GraphicsContext context(image, 1);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (once)
            fills[i]->drawGradientFill(context, &shapes[i]);
        else
            drawBandByBand(context, *fills[i], shapes[i]);
    }
    context.finish();
}

// Arguments: the kind, and 0 to paint the bands one by one, 1 to draw each fill at once for the
// first time (as a conversion does), 2 to draw them again (as a repaint does, from what the
// fills kept).
void BM_GradientFillsIntoAnImage(benchmark::State &state)
{
    const auto type = static_cast<GradientFillType>(state.range(0));
    const bool once = state.range(1) != 0;
    const bool again = state.range(1) == 2;
    const std::vector<BezierPath> shapes = onePassShapes();
    auto fills = onePassFills(type, shapes.size());
    QImage image(kOnePassSide, kOnePassSide, QImage::Format_ARGB32_Premultiplied);
    // A picture is made on the second drawing at one place and scale.
    for (int warm = 0; again && warm < 2; ++warm)
        drawAll(image, fills, shapes, true);
    for (auto _ : state) {
        if (once && !again) {
            state.PauseTiming();
            fills = onePassFills(type, shapes.size());
            state.ResumeTiming();
        }
        drawAll(image, fills, shapes, once);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
BENCHMARK(BM_GradientFillsIntoAnImage)
    ->ArgsProduct({{static_cast<int>(GradientFillType::Vertical), static_cast<int>(GradientFillType::Shade),
                    static_cast<int>(GradientFillType::Spot), static_cast<int>(GradientFillType::Conical),
                    static_cast<int>(GradientFillType::Rectangle), static_cast<int>(GradientFillType::RectBurst)},
                   {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The same fills on one PDF page; the counter is the file's size.
void BM_GradientFillsOnAPdfPage(benchmark::State &state)
{
    const auto type = static_cast<GradientFillType>(state.range(0));
    const bool once = state.range(1) != 0;
    const std::vector<BezierPath> shapes = onePassShapes();
    const auto fills = onePassFills(type, shapes.size());
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        auto pdf = GraphicsContext::makePdfContext(buffer, {kOnePassSide, kOnePassSide});
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (once)
                fills[i]->drawGradientFill(*pdf, &shapes[i]);
            else
                drawBandByBand(*pdf, *fills[i], shapes[i]);
        }
        pdf->finish();
        bytes = data.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GradientFillsOnAPdfPage)
    ->ArgsProduct({{static_cast<int>(GradientFillType::Vertical), static_cast<int>(GradientFillType::Spot)}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
