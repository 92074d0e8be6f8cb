// Redrawing the technical grids over a 1000 x 1000 point area: a grid rectangle at its cap of
// 2,000 lines in each family (an interval of 0.01 drawn coarser) and a hex grid of radius 5, each
// built and stroked into an image of the area, and the builds of their lines alone.
#include "attributes/CLVGraphicStyle.h"
#include "model/gridshapes/CLVGridRect.h"
#include "model/gridshapes/CLVHexGrid.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

using namespace velloran;

// Times two grid shapes in two ways: rebuilding their lines alone, and drawing them whole into a
// white image. Each shape is set up once before its loop by a helper that sets the spacing, makes
// the path and fixes the bounds. The build benchmarks then make the path again on each pass and
// read its element count, so the work cannot be skipped.
const Rect kGridBenchArea{0, 0, 1000, 1000};

std::shared_ptr<CLVGridRect> cappedGrid()
{
    auto grid = std::make_shared<CLVGridRect>();
    // At this interval 1,000 points would take 100,000 lines a family, far above the cap of 2,000,
    // so the grid must coarsen it.
    grid->setHIntervalGrid(0.01);
    grid->setVIntervalGrid(0.01);
    grid->bezCreateWithRect(kGridBenchArea);
    // The bounds are supplied directly and marked valid, matching the rectangle the path was made
    // with.
    grid->setHiddenBounds(kGridBenchArea);
    grid->setHiddenBoundsValid(true);
    grid->didChange();
    return grid;
}

void BM_GridRectBuildLines(benchmark::State &state)
{
    const std::shared_ptr<CLVGridRect> grid = cappedGrid();
    for (auto _ : state) {
        grid->bezCreateWithRect(kGridBenchArea);
        benchmark::DoNotOptimize(grid->hGridPathForDrawing().elementCount());
    }
    // A line takes two elements, a move and a line, so 2,000 lines make 4,000. Checked after the
    // loop, outside the timing.
    if (grid->vGridPathForDrawing().elementCount() != 4000)
        state.SkipWithError("the vertical family is not at its cap");
}

void BM_GridRectRedraw(benchmark::State &state)
{
    const std::shared_ptr<CLVGridRect> grid = cappedGrid();
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        // drawWithRect is given no context, so the scope supplies the current one. Scope and
        // context both end with the pass, before the image is filled again.
        GraphicsContextScope scope(context);
        grid->drawWithRect(kGridBenchArea, nullptr, 1);
        benchmark::DoNotOptimize(image.constBits());
    }
}

std::shared_ptr<CLVHexGrid> fineHexGrid()
{
    auto grid = std::make_shared<CLVHexGrid>();
    grid->setRadiusHexGrid(5);
    grid->bezCreateWithRect(kGridBenchArea);
    grid->setHiddenBounds(kGridBenchArea);
    grid->setHiddenBoundsValid(true);
    grid->didChange();
    return grid;
}

void BM_HexGridBuildLattice(benchmark::State &state)
{
    const std::shared_ptr<CLVHexGrid> grid = fineHexGrid();
    for (auto _ : state) {
        grid->bezCreateWithRect(kGridBenchArea);
        benchmark::DoNotOptimize(grid->hexGridPathForDrawing().elementCount());
    }
    // Two elements make one piece, so 4,000 elements would be reported as 2,000 pieces.
    state.counters["pieces"] = static_cast<double>(grid->hexGridPathForDrawing().elementCount() / 2);
}

void BM_HexGridRedraw(benchmark::State &state)
{
    const std::shared_ptr<CLVHexGrid> grid = fineHexGrid();
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        grid->drawWithRect(kGridBenchArea, nullptr, 1);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_GridRectBuildLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridRectRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexGridBuildLattice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexGridRedraw)->Unit(benchmark::kMillisecond);

} // namespace
