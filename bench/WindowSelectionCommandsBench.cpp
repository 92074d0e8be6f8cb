// Commands on a large selection, sent by name through a drawing window's command table as the
// menu bar sends them: 1,000, 10,000, 20,000 and 100,000 rectangles spread over three layers, all
// selected; Delete, Send to Front, Align Left Edges and Paste (of a copy of them all) each as one
// undo step, and the undo of each step. The selection is made again, untimed, before every
// command. Each should grow in step with the number of graphics: ten times the graphics, about
// ten times the time, and Delete of 20,000 and its undo well within 0.3 s each.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/drawing/CanvasDrawingCache.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kSelectionBenchLayerCount = 3;

struct SelectionBenchDrawing {
    explicit SelectionBenchDrawing(int count)
    {
        std::vector<std::shared_ptr<CLVLayer>> layers;
        for (int i = 0; i < kSelectionBenchLayerCount; ++i) {
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerName(QStringLiteral("Layer %1").arg(i + 1));
            layer->setLayerState(i == 0 ? LayerState::Active : LayerState::On);
            layer->setLayerLoaded(true);
            layers.push_back(layer);
        }
        document->setLayers(layers);
        document->undoManager().disableUndoRegistration();
        graphics.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            document->setActiveLayer(layers[std::size_t(i % kSelectionBenchLayerCount)].get());
            auto rectangle = std::make_shared<CLVRectangle>();
            rectangle->bezCreateWithRect({{double(i % 100) * 6 + 10, double(i / 100) * 6 + 10}, {4, 4}});
            rectangle->invalidateBounds();
            document->addGraphic(rectangle);
            graphics.push_back(rectangle);
        }
        document->setActiveLayer(layers.front().get());
        document->undoManager().enableUndoRegistration();
        controller = makeDrawingWindow(*document, PlistDictionary());
        controller->window()->resize(800, 600);
        controller->window()->show();
        view = controller->documentView();
        commands = documentWindowOf(*controller)->canvasCommands();
    }
    ~SelectionBenchDrawing()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    void selectAll()
    {
        canvasContextOf(*view).selection().clearSelection();
        canvasContextOf(*view).selection().selectGraphics(graphics);
    }
    // The command as one step, the step closed as the event loop closes it.
    void perform(const QString &action)
    {
        commands->performAction(action, nullptr);
        document->undoManager().closeEventGroup();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentView *view = nullptr;
    CanvasCommands *commands = nullptr;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

// The event loop's turns until the window has painted what a step changed.
void showChanges(CLVDocumentView &view)
{
    QApplication::processEvents();
    view.viewport()->repaint();
    QApplication::processEvents();
}

// The window as it stands once the user has waited: the picture of the drawing finished, the
// margin drawn ahead beyond the viewport included, as the later turns of the event loop draw it.
void settleWindow(CLVDocumentView &view)
{
    showChanges(view);
    view.drawing().finishDrawing();
    for (int turn = 0; turn < 1000 && !view.drawing().drawingCache().outstandingRegion().isEmpty(); ++turn)
        QApplication::processEvents();
}

// Times the command (undo = false) or the undo of its step (undo = true). Paste pastes a copy,
// made untimed, of the whole selection. Shown: until the window has repainted what changed, as
// the user waits for it (the event loop's turns after the step included), from a window whose
// picture of the drawing is finished, as the user's is after a moment.
void runSelectionCommand(benchmark::State &state, const char *name, bool undo, bool shown = false)
{
    const int count = int(state.range(0));
    SelectionBenchDrawing drawing(count);
    const QString action = QString::fromLatin1(name);
    const bool paste = action == QLatin1String("paste:");
    if (!drawing.commands || !drawing.commands->respondsToAction(action)) {
        state.SkipWithError("the window's command table does not perform this action");
        return;
    }
    UndoManager &undoManager = drawing.document->undoManager();
    showChanges(*drawing.view);
    if (paste) {
        drawing.selectAll();
        drawing.perform(QStringLiteral("copy:"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        drawing.selectAll();
        undoManager.removeAllActions();
        if (undo)
            drawing.perform(action);
        if (shown)
            settleWindow(*drawing.view);
        state.ResumeTiming();
        if (undo) {
            undoManager.undo();
        } else {
            drawing.perform(action);
        }
        if (shown)
            showChanges(*drawing.view);
        state.PauseTiming();
        if (!undo)
            undoManager.undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SelectAllOnThreeLayers(benchmark::State &state)
{
    SelectionBenchDrawing drawing(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        canvasContextOf(*drawing.view).selection().clearSelection();
        state.ResumeTiming();
        canvasContextOf(*drawing.view).selection().selectGraphics(drawing.graphics);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_DeleteOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "delete:", false); }
void BM_UndoDeleteOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "delete:", true); }
void BM_UndoDeleteShownOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "delete:", true, true); }
void BM_SendToFrontOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "sendToFront:", false); }
void BM_UndoSendToFrontOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "sendToFront:", true); }
void BM_AlignLeftEdgesOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "alignLeftEdges:", false); }
void BM_UndoAlignLeftEdgesOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "alignLeftEdges:", true); }
void BM_PasteOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "paste:", false); }
void BM_UndoPasteOnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "paste:", true); }

// One run each: the largest drawing takes long enough that a single run says enough.
#define SELECTION_BENCHMARK(name) \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)
SELECTION_BENCHMARK(BM_SelectAllOnThreeLayers);
SELECTION_BENCHMARK(BM_DeleteOnThreeLayers);
SELECTION_BENCHMARK(BM_UndoDeleteOnThreeLayers);
SELECTION_BENCHMARK(BM_UndoDeleteShownOnThreeLayers);
SELECTION_BENCHMARK(BM_SendToFrontOnThreeLayers);
SELECTION_BENCHMARK(BM_UndoSendToFrontOnThreeLayers);
SELECTION_BENCHMARK(BM_AlignLeftEdgesOnThreeLayers);
SELECTION_BENCHMARK(BM_UndoAlignLeftEdgesOnThreeLayers);
SELECTION_BENCHMARK(BM_PasteOnThreeLayers);
SELECTION_BENCHMARK(BM_UndoPasteOnThreeLayers);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
