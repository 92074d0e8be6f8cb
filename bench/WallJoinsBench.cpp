// Straight walls at scale: 10,000 walls joined end to end in a grid (100 runs of 100 walls, each
// run a zigzag whose walls meet at right angles, every inner end mated).
//
// BM_WallOutlinesFromInvalid: every wall's stroke and fill outline rebuilt after a change.
// BM_WallDrawFromCaches: every wall drawn into a 2,200 × 2,200 image from its cached outlines.
// BM_WallEndDragAndUndo: one end of a wall in the middle of the grid dragged away (its join freed)
// and back onto its neighbour's end, where the mate check runs against the 10,000 walls, then the
// step undone.
// BM_WallThicknessDragAndUndo: the thickness handle of a wall in the middle of the grid dragged
// across, the new thickness spreading along its run of 100 joined walls (each looked for among
// the 10,000), which join again at their new thickness; then the step undone.
// The converter's PNG of such a drawing is timed by converter_figures.sh's peers: the goal is
// `velloran -C -t png` within 2.6 s, the fastest peer's time for 10,000 drawables.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/walls/CLVWallLine.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"

#include "support/FakeViewHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace velloran;

constexpr int kRuns = 100;
constexpr int kWallsPerRun = 100;
constexpr double kStep = 20;

struct WallGrid {
    WallGrid()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
        controller.halfHandleWidth = 3;
        // The drawing is set up outside any undo step.
        UndoManager &undo = document.undoManager();
        undo.disableUndoRegistration();
        for (int run = 0; run < kRuns; ++run) {
            Point at{10, 10 + run * 2 * kStep};
            for (int k = 0; k < kWallsPerRun; ++k) {
                // Across, then down or up: the walls of a run meet at right angles.
                const Point next = k % 2 == 0 ? Point{at.x + kStep, at.y} : Point{at.x, at.y + (k % 4 == 1 ? kStep : -kStep)};
                walls.push_back(add(at, next));
                at = next;
            }
        }
        for (const auto &wall : walls)
            wall->checkMateWallEndsWithKeyPoint(std::optional<Point>(wall->endWallPoint()));
        undo.enableUndoRegistration();
    }

    std::shared_ptr<CLVWallLine> add(Point start, Point end)
    {
        auto wall = std::make_shared<CLVWallLine>();
        BezierPath line;
        line.moveTo(start);
        line.lineTo(end);
        wall->setBezPath(std::move(line));
        document.insertGraphic(wall, Index(layer->graphics().size()));
        wall->copyControllerTriad(&controller, layer.get());
        wall->invalidateBounds();
        return wall;
    }

    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    std::vector<std::shared_ptr<CLVWallLine>> walls;
};

WallGrid &grid()
{
    static WallGrid *shared = new WallGrid();
    return *shared;
}

void BM_WallOutlinesFromInvalid(benchmark::State &state)
{
    WallGrid &walls = grid();
    std::size_t elements = 0;
    for (auto _ : state) {
        for (const auto &wall : walls.walls) {
            wall->didChange();
            elements += std::size_t(wall->wallStrokePath().elementCount() + wall->wallFillPath().elementCount());
        }
    }
    benchmark::DoNotOptimize(elements);
    state.SetItemsProcessed(state.iterations() * std::int64_t(walls.walls.size()));
}
BENCHMARK(BM_WallOutlinesFromInvalid)->Unit(benchmark::kMillisecond);

void BM_WallDrawFromCaches(benchmark::State &state)
{
    WallGrid &walls = grid();
    auto context = GraphicsContext::makeImageContext({2200, 4200}, 1);
    GraphicsContextScope scope(*context);
    const Rect all{0, 0, 2200, 4200};
    for (const auto &wall : walls.walls)
        (void)wall->wallFillPath();
    for (auto _ : state) {
        for (const auto &wall : walls.walls)
            wall->drawWithRect(all, nullptr, 0);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(walls.walls.size()));
}
BENCHMARK(BM_WallDrawFromCaches)->Unit(benchmark::kMillisecond);

void BM_WallEndDragAndUndo(benchmark::State &state)
{
    WallGrid &walls = grid();
    const std::shared_ptr<CLVWallLine> &wall = walls.walls[std::size_t(kRuns / 2 * kWallsPerRun + kWallsPerRun / 2)];
    UndoManager &undo = walls.document.undoManager();
    const Index endKnob = 10;
    for (auto _ : state) {
        undo.beginUndoGrouping();
        Point away{0, 7};
        wall->resizeByMovingKnob(endKnob, away, 0);
        Point back{0, -7};
        wall->resizeByMovingKnob(endKnob, back, 0);
        undo.endUndoGrouping();
        undo.undo();
    }
    state.counters["endMated"] = wall->wallSpec().endMated() ? 1 : 0;
}
BENCHMARK(BM_WallEndDragAndUndo)->Unit(benchmark::kMillisecond);

void BM_WallThicknessDragAndUndo(benchmark::State &state)
{
    WallGrid &walls = grid();
    const std::shared_ptr<CLVWallLine> &wall = walls.walls[std::size_t(kRuns / 2 * kWallsPerRun + kWallsPerRun / 2)];
    const std::shared_ptr<CLVWallLine> &runEnd = walls.walls[std::size_t(kRuns / 2 * kWallsPerRun + kWallsPerRun - 1)];
    UndoManager &undo = walls.document.undoManager();
    const Index thicknessKnob = wall->thicknessKnob();
    double reached = 0;
    for (auto _ : state) {
        undo.beginUndoGrouping();
        Point across{0, 3};
        wall->resizeByMovingKnob(thicknessKnob, across, 0);
        undo.endUndoGrouping();
        reached = runEnd->wallSpec().wallThickness();
        undo.undo();
    }
    state.counters["runEndThickness"] = reached;
    state.counters["after"] = runEnd->wallSpec().wallThickness();
}
BENCHMARK(BM_WallThicknessDragAndUndo)->Unit(benchmark::kMillisecond);

} // namespace
