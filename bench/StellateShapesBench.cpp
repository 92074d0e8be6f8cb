// Radial shapes at canvas scale, 10,000 of a family at 50 points each: rebuilding every outline
// from its parameters, drawing them into an image beside plain polygons of the same vertex count
// (the goal: within 1.5 times the plain polygons), and a native round trip (each written to its
// stored dictionary and read back into a new shape, its outline rebuilt). The families: regular
// polygons, stars, cross stars, free stars, gears and rectangle spokes; BM_DrawPlainLike draws
// plain polygons with as many elements as each family's outline.
#include "attributes/CLVGraphicStyle.h"
#include "model/shapes/stellate/CLVFreeStar.h"
#include "model/shapes/stellate/CLVGear.h"
#include "model/shapes/stellate/CLVSpoke.h"
#include "model/shapes/stellate/CLVStar.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kBenchShapes = 10000;
constexpr Index kBenchPoints = 50;

enum Family : int { Polygon, Star, CrossStar, FreeStar, Gear, RectSpokes };

std::shared_ptr<CLVEquilateralPolygon> makeOf(int family)
{
    switch (family) {
    case Star:
        return std::make_shared<CLVStar>();
    case CrossStar:
        return std::make_shared<CLVCrossStar>();
    case FreeStar:
        return std::make_shared<CLVFreeStar>();
    case Gear:
        return std::make_shared<CLVGearStellate>();
    case RectSpokes: {
        auto spokes = std::make_shared<CLVRectSpoke>();
        // Rounded ends, so that the outline is the family's fullest.
        spokes->setCornerFraction(0.02);
        return spokes;
    }
    default:
        return std::make_shared<CLVEquilateralPolygon>();
    }
}

std::shared_ptr<const CLVGraphicStyle> benchStyle()
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.4, 0.8));
    style.setLineWidth(1);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::vector<std::shared_ptr<CLVEquilateralPolygon>> benchShapes(int family)
{
    const auto style = benchStyle();
    std::vector<std::shared_ptr<CLVEquilateralPolygon>> shapes;
    shapes.reserve(kBenchShapes);
    for (int i = 0; i < kBenchShapes; ++i) {
        auto shape = makeOf(family);
        shape->setSidesStellate(family == CrossStar ? kBenchPoints + 1 : kBenchPoints);
        shape->setCenterStellate({5 + (i % 100) * 10.0, 5 + (i / 100) * 10.0});
        shape->setRadiusStellate(4.5);
        shape->setInsideRadiusStellate(family == RectSpokes ? 1 : 2.5);
        shape->setGraphicStyle(style);
        shape->bezCreate();
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

void BM_BezCreate(benchmark::State &state)
{
    const auto shapes = benchShapes(int(state.range(0)));
    for (auto _ : state) {
        for (const auto &shape : shapes)
            shape->bezCreate();
    }
    state.SetItemsProcessed(state.iterations() * kBenchShapes);
}
BENCHMARK(BM_BezCreate)->ArgName("family")->DenseRange(Polygon, RectSpokes)->Unit(benchmark::kMillisecond);

template <typename Shape>
void drawAll(benchmark::State &state, const std::vector<std::shared_ptr<Shape>> &shapes)
{
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &shape : shapes)
            shape->drawWithRect({0, 0, 1000, 1000}, nullptr, 1);
        context.finish();
    }
    state.SetItemsProcessed(state.iterations() * kBenchShapes);
}

void BM_Draw(benchmark::State &state)
{
    drawAll(state, benchShapes(int(state.range(0))));
}
BENCHMARK(BM_Draw)->ArgName("family")->DenseRange(Polygon, RectSpokes)->Unit(benchmark::kMillisecond);

// Plain polygons of the vertex count given, on the same grid: what the radial shapes are held to.
void BM_DrawPlainPolygons(benchmark::State &state)
{
    const auto style = benchStyle();
    const Index vertices = state.range(0);
    std::vector<std::shared_ptr<CLVPolygon>> polygons;
    polygons.reserve(kBenchShapes);
    for (int i = 0; i < kBenchShapes; ++i) {
        auto polygon = std::make_shared<CLVPolygon>();
        const Point center{5 + (i % 100) * 10.0, 5 + (i / 100) * 10.0};
        BezierPath &path = polygon->bezPath();
        for (Index v = 0; v < vertices; ++v) {
            const double a = 2 * 3.14159265358979 * double(v) / double(vertices);
            const double r = v % 2 ? 2.5 : 4.5;
            const Point at{center.x + r * std::cos(a), center.y + r * std::sin(a)};
            if (v == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        path.closePath();
        polygon->setGraphicStyle(style);
        polygons.push_back(std::move(polygon));
    }
    drawAll(state, polygons);
}
BENCHMARK(BM_DrawPlainPolygons)->ArgName("vertices")->Arg(kBenchPoints)->Arg(2 * kBenchPoints)->Unit(benchmark::kMillisecond);

// Plain polygons with as many drawn elements as the family's outline, on the same grid.
void BM_DrawPlainLike(benchmark::State &state)
{
    const Index elements = benchShapes(int(state.range(0))).front()->path().elementCount();
    const auto style = benchStyle();
    std::vector<std::shared_ptr<CLVPolygon>> polygons;
    polygons.reserve(kBenchShapes);
    for (int i = 0; i < kBenchShapes; ++i) {
        auto polygon = std::make_shared<CLVPolygon>();
        const Point center{5 + (i % 100) * 10.0, 5 + (i / 100) * 10.0};
        BezierPath &path = polygon->bezPath();
        // The move, the lines and the close with the move it leaves.
        const Index vertices = std::max<Index>(3, elements - 2);
        for (Index v = 0; v < vertices; ++v) {
            const double a = 2 * 3.14159265358979 * double(v) / double(vertices);
            const double r = v % 2 ? 2.5 : 4.5;
            const Point at{center.x + r * std::cos(a), center.y + r * std::sin(a)};
            if (v == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        path.closePath();
        polygon->setGraphicStyle(style);
        polygons.push_back(std::move(polygon));
    }
    state.counters["elements"] = double(elements);
    drawAll(state, polygons);
}
BENCHMARK(BM_DrawPlainLike)->ArgName("family")->DenseRange(Polygon, RectSpokes)->Unit(benchmark::kMillisecond);

void BM_NativeRoundTrip(benchmark::State &state)
{
    const int family = int(state.range(0));
    const auto shapes = benchShapes(family);
    for (auto _ : state) {
        for (const auto &shape : shapes) {
            const PlistDictionary stored = shape->propertyListRepresentation();
            const std::shared_ptr<CLVEquilateralPolygon> read = makeOf(family);
            read->loadPropertyListRepresentation(stored);
            read->bezCreate();
            benchmark::DoNotOptimize(read->path().elementCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchShapes);
}
BENCHMARK(BM_NativeRoundTrip)->ArgName("family")->DenseRange(Polygon, RectSpokes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

BENCHMARK_MAIN();
