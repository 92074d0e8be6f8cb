// Commands on a large selection, sent by name through a drawing window's command table as the
// menu bar sends them: 10,000 rectangles spread over three layers, all selected; Delete, Send to
// Front and Align Left Edges each as one undo step, and the undo of each step. The selection is
// made again, untimed, before every command.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kSelectionBenchGraphicCount = 10000;
constexpr int kSelectionBenchLayerCount = 3;

struct SelectionBenchDrawing {
    SelectionBenchDrawing()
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
        graphics.reserve(kSelectionBenchGraphicCount);
        for (int i = 0; i < kSelectionBenchGraphicCount; ++i) {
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
        view->clearSelection();
        view->selectGraphics(graphics);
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

// Times the command (undo = false) or the undo of its step (undo = true).
void runSelectionCommand(benchmark::State &state, const char *name, bool undo)
{
    SelectionBenchDrawing drawing;
    const QString action = QString::fromLatin1(name);
    if (!drawing.commands || !drawing.commands->respondsToAction(action)) {
        state.SkipWithError("the window's command table does not perform this action");
        return;
    }
    UndoManager &undoManager = drawing.document->undoManager();
    for (auto _ : state) {
        state.PauseTiming();
        drawing.selectAll();
        undoManager.removeAllActions();
        if (undo)
            drawing.perform(action);
        state.ResumeTiming();
        if (undo) {
            undoManager.undo();
        } else {
            drawing.perform(action);
        }
        state.PauseTiming();
        if (!undo)
            undoManager.undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSelectionBenchGraphicCount);
}

void BM_SelectAll10000OnThreeLayers(benchmark::State &state)
{
    SelectionBenchDrawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.view->clearSelection();
        state.ResumeTiming();
        drawing.view->selectGraphics(drawing.graphics);
    }
    state.SetItemsProcessed(state.iterations() * kSelectionBenchGraphicCount);
}
void BM_Delete10000OnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "delete:", false); }
void BM_UndoDelete10000OnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "delete:", true); }
void BM_SendToFront10000OnThreeLayers(benchmark::State &state) { runSelectionCommand(state, "sendToFront:", false); }
void BM_UndoSendToFront10000OnThreeLayers(benchmark::State &state)
{
    runSelectionCommand(state, "sendToFront:", true);
}
void BM_AlignLeftEdges10000OnThreeLayers(benchmark::State &state)
{
    runSelectionCommand(state, "alignLeftEdges:", false);
}
void BM_UndoAlignLeftEdges10000OnThreeLayers(benchmark::State &state)
{
    runSelectionCommand(state, "alignLeftEdges:", true);
}

BENCHMARK(BM_SelectAll10000OnThreeLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete10000OnThreeLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDelete10000OnThreeLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendToFront10000OnThreeLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSendToFront10000OnThreeLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlignLeftEdges10000OnThreeLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoAlignLeftEdges10000OnThreeLayers)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
