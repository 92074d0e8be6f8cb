// The details drawer's centre-mark box on 10,000 selected rectangles with the drawer open: the
// mark set on every one as one undo step, and the undo of that step. Goal: each within twice the
// canvas's Align Left Edges and its undo on 10,000 rectangles (WindowSelectionCommandsBench,
// drawer closed). The same align with the drawer open is measured beside them: each aligned
// graphic's change resynchronises the open drawer over the whole selection.
#include "CanvasBenchDocument.h"
#include "DetailsDrawerBenchDrawing.h"

#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsMarkCenter.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

// That many 4 × 4 rectangles in rows of 100.
CLVGraphic::GraphicList smallRectangles(int count)
{
    CLVGraphic::GraphicList rectangles;
    rectangles.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({{double(i % 100) * 6 + 10, double(i / 100) * 6 + 10}, {4, 4}});
        rectangle->invalidateBounds();
        rectangles.push_back(rectangle);
    }
    return rectangles;
}

struct MarkCenterBenchDrawing : DetailsDrawerBenchDrawing {
    explicit MarkCenterBenchDrawing(int count)
        : DetailsDrawerBenchDrawing(smallRectangles(count))
        , commands(window->canvasCommands())
    {
    }

    CanvasCommands *commands = nullptr;
};

// Times the change (undo = false) or the undo of its step (undo = true).
template <class Change>
void runStep(benchmark::State &state, MarkCenterBenchDrawing &drawing, bool undo, Change &&change)
{
    UndoManager &undoManager = drawing.document->undoManager();
    for (auto _ : state) {
        state.PauseTiming();
        undoManager.removeAllActions();
        if (undo) {
            change();
            undoManager.closeEventGroup();
        }
        state.ResumeTiming();
        if (undo) {
            undoManager.undo();
        } else {
            change();
            undoManager.closeEventGroup();
        }
        state.PauseTiming();
        if (!undo)
            undoManager.undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void markCenter(benchmark::State &state, bool undo)
{
    MarkCenterBenchDrawing drawing(int(state.range(0)));
    CLVGDetailsDrawer &drawer = drawing.window->graphicDetailsDrawer();
    runStep(state, drawing, undo, [&drawer] { markCenterAction(drawer, true); });
}

void alignLeftEdges(benchmark::State &state, bool undo)
{
    MarkCenterBenchDrawing drawing(int(state.range(0)));
    const QString action = QStringLiteral("alignLeftEdges:");
    if (!drawing.commands || !drawing.commands->respondsToAction(action)) {
        state.SkipWithError("the window's command table does not align");
        return;
    }
    runStep(state, drawing, undo, [&drawing, &action] { drawing.commands->performAction(action, nullptr); });
}

void BM_MarkCenterOnSelection(benchmark::State &state) { markCenter(state, false); }
void BM_UndoMarkCenterOnSelection(benchmark::State &state) { markCenter(state, true); }
void BM_AlignLeftEdgesWithDrawerOpen(benchmark::State &state) { alignLeftEdges(state, false); }
void BM_UndoAlignLeftEdgesWithDrawerOpen(benchmark::State &state) { alignLeftEdges(state, true); }

BENCHMARK(BM_MarkCenterOnSelection)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoMarkCenterOnSelection)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlignLeftEdgesWithDrawerOpen)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoAlignLeftEdgesWithDrawerOpen)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
