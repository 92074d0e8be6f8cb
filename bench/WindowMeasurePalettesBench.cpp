// The grids, dimension and connectors palettes on large selections in a real drawing window: the
// grids and dimension palettes' sync with 1,000 selected graphics (aim: under 2 ms each; the
// dimension palette's graphics each carry a dimension), and a connectors palette change applied to
// 1,000 selected connectors, each attached at both ends and snapped again, as one undoable step
// (aim: under 50 ms).
#include "PaletteBenchWindow.h"

#include "canvas/selection/CanvasSelection.h"
#include "model/connectors/CLVConnector.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "ui/palettes/connector/CLVConnectorPanel.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/palettes/grid/CLVGridPanel.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kMeasureBenchGraphics = 1000;

void BM_GridPaletteSync(benchmark::State &state)
{
    PaletteBenchWindow<CLVGridPanel> bench(kMeasureBenchGraphics, [](CLVRectangle &, int) {});
    for (auto _ : state)
        bench.palette.syncPanel();
    state.counters["graphics"] = kMeasureBenchGraphics;
}
BENCHMARK(BM_GridPaletteSync)->Unit(benchmark::kMillisecond);

void BM_DimensionPaletteSync(benchmark::State &state)
{
    PaletteBenchWindow<CLVDimensionPanel> bench(kMeasureBenchGraphics, [](CLVRectangle &rectangle, int) {
        auto dimension = std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
        dimension->setDimensionVariablesInUse(kDimensionVariablesLinear);
        rectangle.setAnnotation(std::move(dimension));
    });
    // The witness lines' page asks the most of the lead graphic.
    bench.palette.setPanelTabSelection(kDimensionWitnessTab);
    for (auto _ : state)
        bench.palette.syncPanel();
    state.counters["graphics"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_DimensionPaletteSync)->Unit(benchmark::kMillisecond);

// Rectangles in pairs, a connector from each left one to its right one, all connectors selected.
class ConnectorBenchWindow : public PaletteBenchWindow<CLVConnectorPanel> {
public:
    ConnectorBenchWindow() : PaletteBenchWindow(kMeasureBenchGraphics * 2, [](CLVRectangle &, int) {})
    {
        const std::vector<std::shared_ptr<CLVGraphic>> rectangles(document->activeLayer()->graphics().begin(),
                                                                  document->activeLayer()->graphics().end());
        for (int i = 0; i + 1 < int(rectangles.size()); i += 2) {
            auto connector = std::dynamic_pointer_cast<CLVConnector>(graphicClassNamed(u"CLVConnector")->make());
            connector->bezPath().moveTo({0, 0});
            connector->bezPath().lineTo({10, 0});
            document->activeLayer()->insertGraphic(connector, kNotFound);
            for (Index spot : {ConnectionTargetEnds::kSourceSpot, ConnectionTargetEnds::kDestinationSpot}) {
                connector->setTargetGraphicForSpot(rectangles[std::size_t(i) + std::size_t(spot)], spot);
                connector->connectionTarget().setTargetIndex(1, spot);
            }
            connector->registerWithTargetGraphics();
            connector->snapConnectorEnds();
            connectors.push_back(connector);
        }
        controller->canvasContext()->selection().selectAll();
        syncManager().flush();
    }

    std::vector<std::shared_ptr<CLVConnector>> connectors;
};

void BM_ConnectorPaletteApplyToSelection(benchmark::State &state)
{
    ConnectorBenchWindow bench;
    bool quarters = false;
    for (auto _ : state) {
        quarters = !quarters;
        CLVConnectorSpec spec = bench.palette.panelTarget();
        spec.setConnectorResolution(quarters ? CLVConnectorSpec::kQuartersResolution : CLVConnectorSpec::kThirdsResolution);
        bench.step([&] { bench.palette.applyConnectorSpec(spec); });
    }
    state.counters["connectors"] = double(bench.palette.graphicsForProcessing().size());
}
BENCHMARK(BM_ConnectorPaletteApplyToSelection)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
