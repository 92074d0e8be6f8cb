// The details drawer's segment page of a long free Bezier (100,000 elements): loading it for one
// segment, and stepping through segments as the index stepper does (each step makes the vertex
// the tickled one and reloads the shown page). The pages read only the elements they show, so each
// load costs the same however long the path is. Goal: under 1 ms per load.
#include "CanvasBenchDocument.h"
#include "DetailsDrawerBenchDrawing.h"

#include "model/path/CLVBezier.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/paths/DetailsSegmentEdits.h"
#include "ui/window/CLVDocumentWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

// A free Bezier of that many elements, its curves wavering along the x axis.
std::shared_ptr<CLVBezier> longBezier(Index elements)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.reserveElements(elements, 3 * elements);
    outline.moveTo({0, 0});
    for (Index i = 1; i < elements; ++i) {
        const double x = double(i) * 2;
        outline.curveTo({x, double(i % 7)}, {x - 1.5, -3}, {x - 0.5, 3});
    }
    path->setBezPath(std::move(outline));
    path->invalidateBounds();
    return path;
}

// The long Bezier alone in a drawing window, selected, with the details drawer open.
struct LongBezierDrawing {
    explicit LongBezierDrawing(Index elements) : path(longBezier(elements)), drawing({path}) {}

    std::shared_ptr<CLVBezier> path;
    DetailsDrawerBenchDrawing drawing;
};

// The page alone: the drawer's resynchronisation also sums the selection's content metric (the
// whole path's length), which is not the page's.
void BM_LoadBezierSegmentPage(benchmark::State &state)
{
    LongBezierDrawing drawing(state.range(0));
    CLVGDetailsDrawer &drawer = drawing.drawing.window->graphicDetailsDrawer();
    drawing.path->setLastTickledVertex(state.range(0) / 2);
    DetailsDrawerPage *page = drawer.page(u"Bez");
    if (!page) {
        state.SkipWithError("no Bez page");
        return;
    }
    const DetailsPageLoad load{drawer, *drawing.drawing.document, drawing.path.get(), drawer.orderedSelectedGraphics(),
                               QColor(Qt::black), true};
    for (auto _ : state)
        benchmark::DoNotOptimize(page->loadPage(load));
    state.counters["elements"] = double(drawing.path->path().elementCount());
}
BENCHMARK(BM_LoadBezierSegmentPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_StepThroughBezierSegments(benchmark::State &state)
{
    LongBezierDrawing drawing(state.range(0));
    CLVGDetailsDrawer &drawer = drawing.drawing.window->graphicDetailsDrawer();
    Index vertex = 0;
    for (auto _ : state) {
        vertex = vertex + 97 < state.range(0) ? vertex + 97 : 1;
        tickleDetailsVertex(drawer, vertex);
    }
    state.counters["elements"] = double(drawing.path->path().elementCount());
}
BENCHMARK(BM_StepThroughBezierSegments)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
