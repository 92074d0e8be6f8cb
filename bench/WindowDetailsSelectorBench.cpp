// The details drawer's selector stepping past the last graphic of a layer into the next visible
// layer that has graphics, across 1,000 visible layers: every other layer empty, and only two
// layers with graphics (each step passes some 500 empty layers). Each step selects the graphic
// and resynchronises the drawer, as a press of the stepper does. Goal: under 5 ms a step.
#include "DetailsDrawerBenchDrawing.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsGraphicSelector.h"
#include "ui/window/CLVDocumentWindow.h"

#include <benchmark/benchmark.h>


#include <memory>

namespace velloran {
namespace {

constexpr int kLayers = 1000;

// One rectangle on every layer whose index is a multiple of the spacing.
struct SelectorBenchDrawing {
    explicit SelectorBenchDrawing(int spacing)
    {
        CLVDocument::LayerList layers;
        for (int i = 0; i < kLayers; ++i) {
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerName(i == 0 ? QStringLiteral("Paper") : QStringLiteral("Layer %1").arg(i));
            layer->setLayerState(i == 0 ? LayerState::Active : LayerState::On);
            layer->setLayerLoaded(true);
            layers.push_back(layer);
        }
        document->setLayers(layers);
        document->setActiveLayer(layers.front().get());
        document->setLayerSelect(LayerSelectMode::SelectAll);
        document->undoManager().disableUndoRegistration();
        for (int i = 0; i < kLayers; i += spacing) {
            document->setActiveLayer(layers[std::size_t(i)].get());
            auto rectangle = std::make_shared<CLVRectangle>();
            rectangle->bezCreateWithRect({{double(i % 40) * 14, double(i / 40) * 14}, {10, 10}});
            document->addGraphic(rectangle);
        }
        document->setActiveLayer(layers.front().get());
        controller = openDetailsDrawerWindow(*document);
        window = documentWindowOf(*controller);
        controller->documentView()->selection().selectGraphic(layers.front()->graphics().front());
        window->graphicDetailsDrawer().syncGDetailsDrawer();
    }
    ~SelectorBenchDrawing() { closeBenchDrawingWindow(*controller); }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 4, 4);
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
};

void BM_StepIntoTheNextLayerWithGraphics(benchmark::State &state)
{
    SelectorBenchDrawing drawing(int(state.range(0)));
    CLVGDetailsDrawer &drawer = drawing.window->graphicDetailsDrawer();
    DetailsGraphicSelector &selector = *drawer.graphicSelector();
    std::int64_t changes = 0;
    for (auto _ : state) {
        const CLVGraphic *before = drawer.focusGraphic().get();
        // One past the focus graphic, the last of its layer.
        selector.currentGraphicStepperAction(int(before->graphicLayerIndex()) + 1);
        changes += drawer.focusGraphic().get() != before;
    }
    state.counters["layers"] = kLayers;
    state.counters["changed"] = double(changes) / double(state.iterations());
}
BENCHMARK(BM_StepIntoTheNextLayerWithGraphics)->Arg(2)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
