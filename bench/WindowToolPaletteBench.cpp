// The tool palettes where a user waits: opening the five tool palettes with their icons (the
// first opening makes each window and loads every icon; later ones reload the icons, as a theme
// change does), and choosing a tool while ten drawing windows observe the choice. Each should
// stay well inside one 60 Hz frame (16 ms).
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "ui/palettes/tools/CLVMathPanel.h"
#include "ui/palettes/tools/CLVSelectionTools.h"
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/palettes/tools/CLVTechPanel.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QWidget>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kObservingWindowCount = 10;
constexpr int kToolChoiceCount = 1000;

std::vector<CLVToolController *> fiveToolPalettes()
{
    return {&CLVToolPanel::sharedCLVToolPanel(), &CLVTechPanel::sharedCLVTechPanel(), &CLVMathPanel::sharedCLVMathPanel(),
            &CLVStellatePanel::sharedCLVStellatePanel(), &CLVSelectionTools::sharedSelectionToolPanelController()};
}

void BM_OpenFiveToolPalettes(benchmark::State &state)
{
    registerExistingToolPalettes();
    for (auto _ : state) {
        for (CLVToolController *palette : fiveToolPalettes()) {
            palette->showWindow();
            palette->loadToolImages();
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        for (CLVToolController *palette : fiveToolPalettes())
            palette->window()->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFiveToolPalettes)->Unit(benchmark::kMillisecond);

struct ObservingWindows {
    ObservingWindows()
    {
        for (int i = 0; i < kObservingWindowCount; ++i) {
            documents.push_back(makeCanvasBenchDocument({612, 792}, 1, 1));
            controllers.push_back(makeDrawingWindow(*documents.back(), {}));
            if (CLVDocumentWindow *parts = documentWindowOf(*controllers.back()))
                parts->setToolPalette(&CLVToolPanel::sharedCLVToolPanel());
            controllers.back()->window()->show();
        }
        QCoreApplication::processEvents();
    }
    ~ObservingWindows()
    {
        for (auto &controller : controllers) {
            controller->shutDown();
            controller->cleanControllerTriad();
            controller->documentDeallocating();
        }
    }

    std::vector<std::shared_ptr<CLVDocument>> documents;
    std::vector<std::unique_ptr<CLVDocumentController>> controllers;
};

// One tool choice a step, alternating between the main palette's rectangle and the technical
// palette's first cell and the arrow, so that every choice clears another palette and every
// window hears of it.
void BM_ToolChoiceWithTenWindowsObserving(benchmark::State &state)
{
    registerExistingToolPalettes();
    ObservingWindows windows;
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    CLVTechPanel &technical = CLVTechPanel::sharedCLVTechPanel();
    main.showWindow();
    technical.showWindow();
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kToolChoiceCount; ++i, ++step) {
            if (step % 3 == 0)
                main.toolMatrix()->performClick(CLVToolPanel::rowOfTool(8), CLVToolPanel::columnOfTool(8));
            else if (step % 3 == 1)
                technical.toolMatrix()->performClick(0, 0);
            else
                main.toolMatrix()->performClick(0, 0);
        }
    }
    state.counters["per choice"] = benchmark::Counter(
        double(state.iterations()) * kToolChoiceCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["windows"] = kObservingWindowCount;
}
BENCHMARK(BM_ToolChoiceWithTenWindowsObserving)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
