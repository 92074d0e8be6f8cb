// A blend at canvas scale: two closed members of 100 segments each, 1,400 points apart, blended in
// 2,000 manual steps across a 1600 x 1200 image. One computing pass (alignment, interpolation and
// drawing of every step), one replay of the cached steps, a replay for a 100 x 100 dirty
// rectangle (only the steps that meet it are filled), and the conversion of the drawn blend into
// 2,001 paths. Goal: the dirty-rectangle replay at least 5 times faster than the computing pass.
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVBlend.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace velloran {
namespace {

constexpr int kBlendBenchSegments = 100;
constexpr std::int64_t kBlendBenchSteps = 2000;

std::shared_ptr<CLVBezier> blendBenchMember(Point center, double radius, const Color &fill)
{
    auto member = std::make_shared<CLVBezier>();
    BezierPath path;
    for (int i = 0; i < kBlendBenchSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / kBlendBenchSegments;
        const Point p{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closePath();
    member->setBezPath(std::move(path));
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(fill);
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(0, 0, 0));
    style.setLineWidth(1);
    member->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    member->invalidateBounds();
    return member;
}

std::shared_ptr<CLVBlend> blendBenchBlend()
{
    CLVBlendSpec spec = CLVBlendSpec::makeDefaultDefault();
    spec.setBlendOrder(kBlendOrderPainting);
    spec.masterBlendSpecRec()->setBlendSteps(kBlendBenchSteps);
    auto blend = std::make_shared<CLVBlend>();
    blend->setBlendSpec(spec);
    blend->groupAddGraphic(blendBenchMember({100, 600}, 60, Color::srgb(1, 0, 0)), nullptr);
    blend->groupAddGraphic(blendBenchMember({1500, 600}, 90, Color::srgb(0, 0, 1)), nullptr);
    blend->invalidateBounds();
    return blend;
}

void blendBenchDraw(CLVBlend &blend, QImage &image, const Rect &dirty)
{
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    GraphicsContextScope scope(context);
    // As the canvas draws a dirty rectangle: clipped to it.
    context.clipToRect(dirty);
    blend.drawWithRect(dirty, nullptr, 0);
    context.finish();
}

const Rect kBlendBenchWhole{0, 0, 1600, 1200};

void BM_BlendComputingPass(benchmark::State &state)
{
    const std::shared_ptr<CLVBlend> blend = blendBenchBlend();
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        blend->clearCachedSortedArray();
        blendBenchDraw(*blend, image, kBlendBenchWhole);
    }
    state.counters["steps"] = double(blend->blendSpec().blendSpecRecs()[0].blendPathCache()->size());
}

void blendBenchReplay(benchmark::State &state, const Rect &dirty)
{
    const std::shared_ptr<CLVBlend> blend = blendBenchBlend();
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    blendBenchDraw(*blend, image, kBlendBenchWhole);
    for (auto _ : state)
        blendBenchDraw(*blend, image, dirty);
}

void BM_BlendReplay(benchmark::State &state) { blendBenchReplay(state, kBlendBenchWhole); }
void BM_BlendReplayInADirtyRectangle(benchmark::State &state) { blendBenchReplay(state, {750, 550, 100, 100}); }

void BM_BlendConversionIntoPaths(benchmark::State &state)
{
    const std::shared_ptr<CLVBlend> blend = blendBenchBlend();
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    blendBenchDraw(*blend, image, kBlendBenchWhole);
    const CLVGraphicClass &bezier = *graphicClassNamed(u"CLVBezier");
    std::size_t paths = 0;
    for (auto _ : state) {
        const CLVGraphic::GraphicList converted = blend->convertToClass(bezier);
        paths = converted.size();
        benchmark::DoNotOptimize(converted.data());
    }
    state.counters["paths"] = double(paths);
}

BENCHMARK(BM_BlendComputingPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendReplayInADirtyRectangle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendConversionIntoPaths)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
