// 1,000 graphics with gradient fills written to SVG elements: linear fills as native definitions
// sharing their stop lists, Spot rings and Conical wedges as clipped bands.
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace velloran {
namespace {

void BM_GradientGraphicsToSvgElements(benchmark::State &state)
{
    std::vector<std::shared_ptr<CLVRectangle>> shapes;
    shapes.reserve(1000);
    const GradientFillType kinds[] = {GradientFillType::Vertical, GradientFillType::Shade, GradientFillType::Spot,
                                      GradientFillType::Conical};
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    for (int i = 0; i < 1000; ++i) {
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect({(i % 40) * 50.0, (i / 40) * 50.0, 46, 40});
        shape->setGraphicTagString(QStringLiteral("G%1").arg(i));
        auto fill = std::make_shared<CLVMutableGradientFill>(plain, kinds[i % 4]);
        fill->setStartGradientColor(Color::srgb(1, 0, 0));
        fill->setEndGradientColor(Color::srgb(0, 0, 1));
        fill->setLevelsOfGradient(20);
        shape->setGradientFill(fill);
        shapes.push_back(std::move(shape));
    }
    for (auto _ : state) {
        CLVXMLElement defs(QStringLiteral("defs"));
        SvgExportContext context;
        context.definitions = [&defs]() -> CLVXMLElement & { return defs; };
        std::size_t written = 0;
        for (const auto &shape : shapes)
            written += svgGraphicRepresentation(*shape, context) ? 1 : 0;
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
BENCHMARK(BM_GradientGraphicsToSvgElements)->Unit(benchmark::kMillisecond);

// N graphics, each with a linear fill of colours of its own: N stop lists and N gradients, each
// looked up among the definitions before it is added. Linear in N: the time per graphic stays flat
// from 1,000 to 100,000.
void BM_DistinctGradientDefinitions(benchmark::State &state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<CLVRectangle>> shapes;
    shapes.reserve(std::size_t(count));
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    for (int i = 0; i < count; ++i) {
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect({(i % 40) * 50.0, (i / 40) * 50.0, 46, 40});
        shape->setGraphicTagString(QStringLiteral("G%1").arg(i));
        auto fill = std::make_shared<CLVMutableGradientFill>(plain, GradientFillType::Vertical);
        fill->setStartGradientColor(Color::srgb((i % 256) / 255.0, ((i / 256) % 256) / 255.0, 0));
        fill->setEndGradientColor(Color::srgb(0, 0, 1));
        shape->setGradientFill(fill);
        shapes.push_back(std::move(shape));
    }
    for (auto _ : state) {
        CLVXMLElement defs(QStringLiteral("defs"));
        SvgExportContext context;
        context.definitions = [&defs]() -> CLVXMLElement & { return defs; };
        for (const auto &shape : shapes)
            benchmark::DoNotOptimize(svgGraphicRepresentation(*shape, context));
        benchmark::DoNotOptimize(defs.children().size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DistinctGradientDefinitions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N graphics of one stop list, each with a Shade at an angle of its own, 6/N radians apart: each
// is looked for among the written vectors of those stops near its own, never among all of them.
// At 1,000 every one writes a definition; from 10,000 on, angles nearer than the stored angle's
// precision matters share one (the counter says how many definitions were written). Linear in N.
void BM_OneStopListManyAngles(benchmark::State &state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<CLVRectangle>> shapes;
    shapes.reserve(std::size_t(count));
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Shade);
    plain.setStartGradientColor(Color::srgb(1, 0, 0));
    plain.setEndGradientColor(Color::srgb(0, 0, 1));
    for (int i = 0; i < count; ++i) {
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect({(i % 40) * 50.0, (i / 40) * 50.0, 46, 40});
        shape->setGraphicTagString(QStringLiteral("G%1").arg(i));
        auto fill = std::make_shared<CLVMutableGradientFill>(plain, GradientFillType::Shade);
        fill->setGradientAngle(6.0 * i / count);
        shape->setGradientFill(fill);
        shapes.push_back(std::move(shape));
    }
    for (auto _ : state) {
        CLVXMLElement defs(QStringLiteral("defs"));
        SvgExportContext context;
        context.definitions = [&defs]() -> CLVXMLElement & { return defs; };
        for (const auto &shape : shapes)
            benchmark::DoNotOptimize(svgGraphicRepresentation(*shape, context));
        state.counters["definitions"] = double(defs.children().size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OneStopListManyAngles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
