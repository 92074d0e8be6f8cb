// The layers drawer's full resynchronisation (the table, its controls, the delete button and the
// zoom strip's layers pop-up) for a drawing of 1,000 layers with the drawer open; it runs after
// every change of layers or graphics, so it must stay well inside a frame (8 ms). The refresh
// alone (table and controls), the zoom strip's part of it and the strip's layers pop-up built as
// it shows are measured beside it.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/zoom/CLVPopupZoomMenuButton.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/CLVZoomMenuView.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QMenu>

#include <memory>

namespace velloran {
namespace {

constexpr int kLayersDrawerBenchLayerCount = 1000;
constexpr int kLayersDrawerBenchGraphicsPerLayer = 5;

struct LayersDrawerBenchDrawing {
    LayersDrawerBenchDrawing()
    {
        document->undoManager().disableUndoRegistration();
        CLVDocument::LayerList layers = document->layers();
        for (int i = 1; i < kLayersDrawerBenchLayerCount; ++i) {
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerName(QStringLiteral("Layer %1").arg(i));
            layer->setLayerState(i % 3 == 0 ? LayerState::Off : LayerState::On);
            layer->setLayerLoaded(true);
            for (int g = 0; g < kLayersDrawerBenchGraphicsPerLayer; ++g) {
                auto graphic = std::make_shared<CLVGraphic>();
                graphic->setHiddenBounds({{double(g) * 20, double(i % 40) * 20}, {10, 10}});
                graphic->invalidateBounds();
                layer->addGraphic(graphic);
            }
            layers.push_back(layer);
        }
        document->setLayers(layers);
        document->setActiveLayer(layers.front().get());
        document->undoManager().enableUndoRegistration();
        document->setLayersDrawerEdgePreference(kDrawerEdgeRight);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(1200, 900);
        controller->window()->show();
        window = documentWindowOf(*controller);
        window->openLayersDrawer();
        syncManagerFlush();
    }
    ~LayersDrawerBenchDrawing()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 4, 4);
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
};

// One resynchronisation of the drawer, as the deferred panel sync performs it.
void runLayersDrawerResync(benchmark::State &state, void (CLVLayersDrawer::*resync)())
{
    LayersDrawerBenchDrawing drawing;
    CLVLayersDrawer &drawer = drawing.window->layersDrawer();
    for (auto _ : state)
        (drawer.*resync)();
    state.counters["layers"] = kLayersDrawerBenchLayerCount;
}

void BM_SyncLayersDrawer(benchmark::State &state)
{
    runLayersDrawerResync(state, &CLVLayersDrawer::syncLayersDrawer);
}
BENCHMARK(BM_SyncLayersDrawer)->Unit(benchmark::kMillisecond);

void BM_RefreshLayersDrawer(benchmark::State &state)
{
    runLayersDrawerResync(state, &CLVLayersDrawer::refreshLayersDrawer);
}
BENCHMARK(BM_RefreshLayersDrawer)->Unit(benchmark::kMillisecond);

// What of the full sync is the zoom strip's: its layers pop-up rebuilt for the same drawing.
void BM_ZoomStripLayersMenuOfTheSameDrawing(benchmark::State &state)
{
    LayersDrawerBenchDrawing drawing;
    CLVZoomMenuController &zoomMenu = *drawing.window->zoomMenuController();
    for (auto _ : state)
        zoomMenu.syncLayersMenu();
    state.counters["layers"] = kLayersDrawerBenchLayerCount;
}
BENCHMARK(BM_ZoomStripLayersMenuOfTheSameDrawing)->Unit(benchmark::kMillisecond);

// The layers pop-up is built when it is about to show: what a click on the strip's layers button
// costs after a change of layers.
void BM_ZoomStripLayersMenuAboutToShow(benchmark::State &state)
{
    LayersDrawerBenchDrawing drawing;
    CLVZoomMenuController &zoomMenu = *drawing.window->zoomMenuController();
    QMenu &menu = *zoomMenu.zoomMenuView()->layerMenuButton()->popupMenu();
    for (auto _ : state) {
        zoomMenu.syncLayersMenu();
        Q_EMIT menu.aboutToShow();
    }
    state.counters["layers"] = kLayersDrawerBenchLayerCount;
}
BENCHMARK(BM_ZoomStripLayersMenuAboutToShow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
