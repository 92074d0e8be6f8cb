// Attribute drawing at canvas scale, into an image of 2000 x 2000 pixels: 1,000 rectangles of
// 200 x 200 points hatched with the default hatch and with a three-family dashed hatch, and
// 1,000 paths with soft vector shadows (filled and stroked) and with bitmap shadows. The goal is
// the canvas's: a full repaint of a busy drawing within a few frames.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Times full repaints of one set of overlapping shapes under different hatches and shadows. Each
// benchmark builds its paths with attributeBenchGraphics, hangs a single shared hatch or shadow on
// all of them, and passes them to drawAttributeBench, which holds the timed loop. Building the
// paths and attributes therefore stays outside the measurement. The paths also share one style, so
// the runs differ in the attribute, the outline and whether it is filled or stroked.
constexpr int kAttributeBenchGraphics = 1000;
constexpr double kAttributeBenchImage = 2000;

// Fill and line exclude each other here: true gives a filled shape without an outline, false an
// outline without a fill.
std::shared_ptr<const CLVGraphicStyle> attributeBenchStyle(bool fill)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill);
    style.setFillColor(Color::srgb(0.9, 0.9, 0.7));
    style.setDrawsLine(!fill);
    style.setLineColor(Color::srgb(0.1, 0.1, 0.3));
    style.setLineWidth(2);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// 200 x 200 squares laid over the image in a grid of 10 x 10, ten layers deep with small shifts.
std::vector<std::shared_ptr<CLVBezier>> attributeBenchGraphics(bool curved, bool fill)
{
    const auto style = attributeBenchStyle(fill);
    std::vector<std::shared_ptr<CLVBezier>> graphics;
    graphics.reserve(kAttributeBenchGraphics);
    for (int i = 0; i < kAttributeBenchGraphics; ++i) {
        auto bezier = std::make_shared<CLVBezier>();
        // The units digit of i is the column, the tens digit the row and the hundreds the layer: i
        // = 237 gives column 7, row 3, layer 2, so (1264, 544). Steps of 180 make neighbours
        // overlap by 20, and the last square ends at 1638 + 200 = 1838, inside the image.
        const double x = (i % 10) * 180.0 + (i / 100) * 2.0;
        const double y = ((i / 10) % 10) * 180.0 + (i / 100) * 2.0;
        BezierPath &path = bezier->bezPath();
        path.moveTo({x, y});
        // Only the top edge changes: it becomes a curve that meets the right side 60 points lower.
        if (curved)
            path.curveTo({x + 200, y + 60}, {x + 80, y - 40}, {x + 160, y + 20});
        else
            path.lineTo({x + 200, y});
        path.lineTo({x + 200, y + 200});
        path.lineTo({x, y + 200});
        path.closePath();
        bezier->setGraphicStyle(style);
        graphics.push_back(std::move(bezier));
    }
    return graphics;
}

void drawAttributeBench(benchmark::State &state, const std::vector<std::shared_ptr<CLVBezier>> &graphics)
{
    const int side = static_cast<int>(kAttributeBenchImage);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing is part of the timed repaint and gives each pass the same starting pixels;
        // otherwise translucent drawing would pile up from pass to pass.
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        // drawWithRect is given no context, so the scope is opened before the loop and stays open
        // through it.
        GraphicsContextScope scope(context);
        for (const auto &graphic : graphics)
            graphic->drawWithRect({0, 0, kAttributeBenchImage, kAttributeBenchImage}, nullptr, 1);
        context.finish();
    }
    state.SetItemsProcessed(state.iterations() * kAttributeBenchGraphics);
}

std::shared_ptr<const CLVHatch> threeFamilyDashedHatch()
{
    CLVMutableHatch hatch;
    hatch.setOnHatch(true);
    HatchPaths families;
    for (int i = 0; i < 3; ++i) {
        // Each family starts as a copy of the default and changes only its angle and offset: 0, 1
        // and 2 for the angles, (8, 8), (12, 8) and (16, 8) for the offsets.
        CLVMutableHatchPath family(*CLVHatchPath::sharedDefaultDefault());
        family.setAngleHatchPath(i * 1.0);
        family.setOffsetVectorHatchPath({8.0 + 4 * i, 8.0});
        families.push_back(std::make_shared<const CLVHatchPath>(family));
    }
    hatch.setPathsHatch(std::move(families));
    return std::make_shared<const CLVHatch>(hatch);
}

void BM_HatchDefault(benchmark::State &state)
{
    auto graphics = attributeBenchGraphics(false, true);
    // Works on a mutable copy, so the shared default stays as it is for its other users.
    CLVMutableHatch hatch(*CLVHatch::sharedDefaultDefault());
    hatch.setOnHatch(true);
    const auto shared = std::make_shared<const CLVHatch>(hatch);
    for (auto &graphic : graphics)
        graphic->setGraphicHatch(shared);
    drawAttributeBench(state, graphics);
}
BENCHMARK(BM_HatchDefault)->Unit(benchmark::kMillisecond);

void BM_HatchThreeDashedFamilies(benchmark::State &state)
{
    auto graphics = attributeBenchGraphics(false, true);
    const auto shared = threeFamilyDashedHatch();
    for (auto &graphic : graphics)
        graphic->setGraphicHatch(shared);
    drawAttributeBench(state, graphics);
}
BENCHMARK(BM_HatchThreeDashedFamilies)->Unit(benchmark::kMillisecond);

void benchShadow(benchmark::State &state, ShadowMethod method, bool fill)
{
    auto graphics = attributeBenchGraphics(true, fill);
    CLVMutableShadow shadow;
    // Just the switch and the method are set; the other shadow settings keep their defaults, the
    // same for both methods.
    shadow.setShadowOn(true);
    shadow.setShadowMethod(method);
    const auto shared = std::make_shared<const CLVShadow>(shadow);
    for (auto &graphic : graphics)
        graphic->setGraphicShadow(shared);
    drawAttributeBench(state, graphics);
}

void BM_SoftVectorShadowFilled(benchmark::State &state)
{
    benchShadow(state, ShadowMethod::Vector, true);
}
BENCHMARK(BM_SoftVectorShadowFilled)->Unit(benchmark::kMillisecond);

void BM_SoftVectorShadowStroked(benchmark::State &state)
{
    benchShadow(state, ShadowMethod::Vector, false);
}
BENCHMARK(BM_SoftVectorShadowStroked)->Unit(benchmark::kMillisecond);

// Uses the filled shapes, so the run to compare it with is BM_SoftVectorShadowFilled.
void BM_BitmapShadow(benchmark::State &state)
{
    benchShadow(state, ShadowMethod::Bitmap, true);
}
BENCHMARK(BM_BitmapShadow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
