// Chart shapes drawn in a frame: hit testing 1,000 points against 10,000 of them (trapezoids,
// parallelograms, triangles, box arrows and tear-offs in a grid, half of the points near an
// outline), as a click over a crowded chart asks each shape in turn; and reading a drawing of
// 10,000 of them through the graphic factory, each rebuilt from its frame after loading.
#include "StoredGraphicsRead.h"

#include "model/chart/CLVTearOff.h"
#include "model/chart/CLVTrapezoid.h"
#include "model/chart/CLVTriangle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kChartShapes = 10000;
constexpr int kChartPoints = 1000;

std::shared_ptr<CLVRectGraphic> benchChartShape(int i)
{
    std::shared_ptr<CLVRectGraphic> shape;
    switch (i % 5) {
    case 0: shape = std::make_shared<CLVDownTrapezoid>(); break;
    case 1: shape = std::make_shared<CLVBParallelogram>(); break;
    case 2: shape = std::make_shared<CLVTriangleRight>(); break;
    case 3: shape = std::make_shared<CLVDownBoxArrow>(); break;
    default: shape = std::make_shared<CLVLeftTearOff>(); break;
    }
    shape->bezCreateWithRect({double(i % 100) * 60, double(i / 100) * 60, 50, 40});
    shape->invalidateBounds();
    return shape;
}

std::vector<std::shared_ptr<CLVRectGraphic>> benchChartShapes()
{
    std::vector<std::shared_ptr<CLVRectGraphic>> shapes;
    shapes.reserve(kChartShapes);
    for (int i = 0; i < kChartShapes; ++i)
        shapes.push_back(benchChartShape(i));
    return shapes;
}

void BM_ChartShapesHitTest(benchmark::State &state)
{
    const auto shapes = benchChartShapes();
    std::vector<Point> points;
    points.reserve(kChartPoints);
    for (int k = 0; k < kChartPoints; ++k) {
        // Every other point on a frame's upper edge, the rest in the gaps between frames.
        const int i = (k * 37) % kChartShapes;
        const double x = double(i % 100) * 60;
        const double y = double(i / 100) * 60;
        points.push_back(k % 2 == 0 ? Point{x + 25, y + 0.5} : Point{x + 55, y + 45});
    }
    for (auto _ : state) {
        int hits = 0;
        for (const Point &point : points) {
            for (const auto &shape : shapes)
                hits += shape->graphicHitPoint(point, 2) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kChartPoints * kChartShapes);
}
BENCHMARK(BM_ChartShapesHitTest)->Unit(benchmark::kMillisecond);

void BM_ReadStoredChartShapes(benchmark::State &state)
{
    readStoredGraphicsBench(state, kChartShapes, benchChartShape);
}
BENCHMARK(BM_ReadStoredChartShapes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

BENCHMARK_MAIN();
