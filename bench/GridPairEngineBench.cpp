// The snapping engine over a dense drawing, as every mouse event of a drag runs it: 10,000
// rectangles, ovals and lines on screen (a 100 x 100 field, 30 points apart, each line crossing
// its neighbour rectangle), with ends, crossings and guidelines on. Goal: one snap under 2 ms.
// And a moved selection: the snap list gathered for 100 moving graphics among 10,000 (within its
// 0.15 s budget), then one step of the move against it (goal: under 1 ms).
#include "model/document/CLVDocument.h"
#include "model/grids/CLVGridPair.h"
#include "model/grids/CLVSnapDrawing.h"
#include "model/grids/CLVSnapGuide.h"
#include "model/grids/CLVSnapList.h"
#include "model/grids/CLVSnapVertex.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "support/FakeViewHost.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

// Stands in for the on-screen canvas that the snapping engine queries, and times the engine over a
// dense field of shapes. The canvas owns the shapes and the snap markers; the engine is reached
// through the document's grid pair, finds its candidates here and leaves its results in the
// markers. One benchmark snaps a single pointer, one gathers the snap list for a moving selection,
// and one gathers that list once and then times single steps against it.
class BenchSnapCanvas final : public SnapCanvasRole, public test::FakeViewHost {
public:
    explicit BenchSnapCanvas(const CLVDocument *document)
        : vertex(document), horizontal(document), vertical(document), orient(document), list(document), drawing(document)
    {
    }
    // All three queries return the same list, so every shape is a candidate for ends, guidelines
    // and crossings alike.
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVertexGraphics() override { return graphics; }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenGuidelineGraphics() override { return graphics; }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVisibleGraphics() override { return graphics; }
    // The pointer refers to a member of this canvas and stays valid as long as the canvas does.
    // Without a default case, compilers can warn when a new kind is not handled.
    [[nodiscard]] CLVSnap *snapMarker(SnapObjectKind kind) override
    {
        switch (kind) {
        case SnapObjectKind::Vertex:
            return &vertex;
        case SnapObjectKind::HorizontalGuide:
            return &horizontal;
        case SnapObjectKind::VerticalGuide:
            return &vertical;
        case SnapObjectKind::Orient:
            return &orient;
        case SnapObjectKind::List:
            return &list;
        case SnapObjectKind::Drawing:
            return &drawing;
        }
        return nullptr;
    }
    void clearSnaps() override
    {
        // The markers are of different classes, so the list type is spelled out to treat them all
        // through their base pointer.
        for (CLVSnap *snap : std::initializer_list<CLVSnap *>{&vertex, &horizontal, &vertical, &orient, &list, &drawing})
            snap->snapSnap(false);
    }
    // Covers the whole field: 100 cells of 30 points each way.
    [[nodiscard]] Rect visibleSnapRect() const override { return {0, 0, 3000, 3000}; }
    // Left empty, so no repainting enters the timings.
    void snapMarksChanged() override {}
    [[nodiscard]] SnapCanvasRole *asSnapCanvasRole() override { return this; }

    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    CLVSnapVertex vertex;
    CLVSnapGuide horizontal;
    CLVSnapGuide vertical;
    CLVSnapOrient orient;
    CLVSnapList list;
    CLVSnapDrawing drawing;
};

std::shared_ptr<CLVGraphic> shapeAt(int row, int column)
{
    const Rect cell{column * 30.0, row * 30.0, 20, 15};
    // The kind changes with each step along a row or column, so direct neighbours always differ:
    // row 2, column 3 gives 5 % 3 = 2, a line.
    switch ((row + column) % 3) {
    case 0: {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(cell);
        rectangle->invalidateBounds();
        return rectangle;
    }
    case 1: {
        auto oval = std::make_shared<CLVOval>();
        oval->bezCreateWithRect(cell);
        oval->invalidateBounds();
        return oval;
    }
    default: {
        // Slanting back into the cell before it, so it crosses that shape.
        auto line = std::make_shared<CLVLine>();
        BezierPath path;
        // For row 2, column 3 the line runs from (75, 62) to (110, 75) and so starts inside the
        // shape before it, which spans x = 60 to 80. In column 0 it starts at x = -15 with nothing
        // to cross.
        path.moveTo({cell.minX() - 15, cell.minY() + 2});
        path.lineTo({cell.maxX(), cell.maxY()});
        line->setBezPath(std::move(path));
        line->invalidateBounds();
        return line;
    }
    }
}

// The document is declared first because the canvas, its markers and the controller all receive
// its address, and it must outlive them. The shapes are held only by the canvas and are not
// inserted into the document.
struct DenseDrawing {
    DenseDrawing() : canvas(&document), controller(&document, &canvas)
    {
        document.setGraphicController(&controller);
        for (int row = 0; row < 100; ++row) {
            for (int column = 0; column < 100; ++column)
                canvas.graphics.push_back(shapeAt(row, column));
        }
    }
    ~DenseDrawing() { document.setGraphicController(nullptr); }

    CLVDocument document;
    BenchSnapCanvas canvas;
    test::FakeDocumentController controller;
};

void BM_SnapWithEndsCrossingsAndGuidelinesOverTenThousandShapes(benchmark::State &state)
{
    DenseDrawing drawing;
    CLVGridPair &pair = drawing.document.ownGridPair();
    pair.setSnapEnds(true);
    pair.setSnapGuidelines(true);
    // Not one of the shapes on the canvas, so all 10,000 remain candidates.
    CLVRectangle dragged;
    int step = 0;
    for (auto _ : state) {
        // Between the shapes' vertices, where guidelines and crossings are looked for too.
        Point vector{1525.0 + (step++ % 5), 1524};
        pair.snapVectorPointer(&vector, {0, 0}, dragged, 0);
        benchmark::DoNotOptimize(vector);
    }
    drawing.canvas.clearSnaps();
}

void BM_SnapListForAHundredMovingAmongTenThousand(benchmark::State &state)
{
    DenseDrawing drawing;
    CLVGridPair &pair = drawing.document.ownGridPair();
    pair.setSnapEnds(true);
    pair.setSnapGuidelines(true);
    // Indices 4950 to 5049: the right half of row 49 and the left half of row 50. They stay in the
    // canvas's list too, so the engine meets the moving shapes among its candidates.
    std::vector<std::shared_ptr<CLVGraphic>> moving(drawing.canvas.graphics.begin() + 4950,
                                                    drawing.canvas.graphics.begin() + 5050);
    for (auto _ : state) {
        pair.buildSnapListWithMovingGraphics(moving, true, true);
        benchmark::DoNotOptimize(drawing.canvas.list.sceneSnapList().points.size());
    }
    // Gathering works within a time budget, so these sizes show how much of the scene the last
    // pass collected; a time means little without them.
    state.counters["scene points"] = double(drawing.canvas.list.sceneSnapList().points.size());
    state.counters["scene lines"] = double(drawing.canvas.list.sceneSnapList().lines.size());
}

void BM_OneMoveStepAgainstTheSnapList(benchmark::State &state)
{
    DenseDrawing drawing;
    CLVGridPair &pair = drawing.document.ownGridPair();
    pair.setSnapEnds(true);
    pair.setSnapGuidelines(true);
    std::vector<std::shared_ptr<CLVGraphic>> moving(drawing.canvas.graphics.begin() + 4950,
                                                    drawing.canvas.graphics.begin() + 5050);
    // Gathered once, ahead of the loop, so that only the step against the finished list is timed.
    pair.buildSnapListWithMovingGraphics(moving, true, true);
    CLVGraphic &key = *moving.front();
    int step = 0;
    for (auto _ : state) {
        // The offset cycles through 7, 7.5, 8, 8.5 and 9 across, so successive passes do not ask
        // the same question.
        Point vector{7.0 + (step++ % 5) * 0.5, 6};
        pair.moveSnapVectorPointer(&vector, {0, 0}, key, true, 0);
        benchmark::DoNotOptimize(vector);
    }
}

BENCHMARK(BM_SnapWithEndsCrossingsAndGuidelinesOverTenThousandShapes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapListForAHundredMovingAmongTenThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneMoveStepAgainstTheSnapList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran
