// Distribute Along of 1,000 selected graphics along a closed curved path of 500 segments, as
// the menu reaches the canvas: the places along the path, the nearest graphic for each, every
// graphic moved with its undo. The moves alternate between two paths so that every run moves
// every graphic.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/arrange/CanvasAlign.h"
#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <cmath>
#include <memory>
#include <numbers>

namespace velloran {
namespace {

constexpr int kDistributeBenchGraphicCount = 1000;
constexpr int kDistributeBenchSegmentCount = 500;

// A closed wavy ring of curves about the centre.
BezierPath distributeBenchRing(Point center, double radius)
{
    BezierPath path;
    const auto at = [&](double angle, double r) {
        return Point{center.x + r * std::cos(angle), center.y + r * std::sin(angle)};
    };
    // 500 segments share the full turn, 0.72 degrees each.
    const double step = 2 * std::numbers::pi / kDistributeBenchSegmentCount;
    path.moveTo(at(0, radius));
    for (int i = 0; i < kDistributeBenchSegmentCount; ++i) {
        const double a = step * i;
        // The sign changes from one segment to the next. At radius 300 the first curve has its
        // controls at 312 and 288, the second at 288 and 312, while the ends of both stay on the
        // circle.
        const double wave = (i % 2 == 0) ? 12 : -12;
        path.curveTo(at(a + step, radius), at(a + step / 3, radius + wave), at(a + 2 * step / 3, radius - wave));
    }
    // The last curve already ends at the full turn, back at the start but for rounding; this marks
    // the ring as closed.
    path.closePath();
    return path;
}

// Keeps the document, its window and the graphics alive for one benchmark, with two rings to
// distribute along in turn.
struct DistributeBenchDrawing {
    DistributeBenchDrawing()
    {
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->window()->resize(800, 600);
        controller->window()->show();
        // Undo registration stays off while the drawing is filled and is back on before the first
        // timed move.
        document->undoManager().disableUndoRegistration();
        // Index 0 is the ring of radius 300, index 1 that of 200. Both are centred where the four
        // 612 x 792 pages meet.
        for (const double radius : {300.0, 200.0}) {
            auto ring = std::make_shared<CLVBezier>();
            ring->setBezPath(distributeBenchRing({612, 792}, radius));
            ring->invalidateBounds();
            document->addGraphic(ring);
            rings.push_back(ring);
        }
        for (int i = 0; i < kDistributeBenchGraphicCount; ++i) {
            auto graphic = std::make_shared<CLVGraphic>();
            // 40 columns by 25 rows of 8-point squares, 12 apart. The last one, i = 999, lies at
            // 488, 308.
            graphic->setHiddenBounds({{double(i % 40) * 12 + 20, double(i / 40) * 12 + 20}, {8, 8}});
            graphic->invalidateBounds();
            document->addGraphic(graphic);
            graphics.push_back(graphic);
        }
        document->undoManager().enableUndoRegistration();
    }
    // Runs before the members are destroyed, so the controller and the document still exist here.
    ~DistributeBenchDrawing() { controller->cleanControllerTriad(); }

    // Clearing first drops the other ring, leaving one path selected together with all the
    // graphics. The ring is added ahead of them.
    void selectAlong(std::size_t ring) const
    {
        CanvasSelection &selection = controller->canvasContext()->selection();
        selection.clearSelection();
        selection.selectGraphic(rings[ring]);
        selection.selectGraphics(graphics);
    }

    // Declared before the controller: the constructor body needs it made, and members are
    // destroyed in reverse order, so the controller goes first.
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> rings;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

void BM_DistributeAlong1000On500Segments(benchmark::State &state)
{
    DistributeBenchDrawing drawing;
    UndoManager &undo = drawing.document->undoManager();
    std::size_t ring = 0;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.selectAlong(ring);
        // Takes 0 to 1 and 1 to 0, ready for the next iteration; this one's selection is already
        // made.
        ring = 1 - ring;
        state.ResumeTiming();
        distributeAlongWithDistributeReference(*drawing.controller->canvasContext(), kReferenceCenter);
        state.PauseTiming();
        // The group is closed before the actions are dropped. Both happen outside the timing and
        // keep the undo history from growing with the iterations.
        undo.closeEventGroup();
        undo.removeAllActions();
        state.ResumeTiming();
    }
    // The number of graphics handed to the command, not a count of those it moved.
    state.counters["placed"] = double(drawing.graphics.size());
}
BENCHMARK(BM_DistributeAlong1000On500Segments)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
