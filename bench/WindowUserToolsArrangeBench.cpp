// A selection change in a drawing of 10,000 selected rectangles while a user tool palette holding
// all twenty-two arrange tools and the Arrange palette (on its painting-order page, whose send
// rules read every selected graphic) are open: the change re-enables both. Goal: within a 16 ms
// frame.
#include "CanvasBenchDocument.h"

#include "application/usertools/CLVUserTools.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/context/MainWindows.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/palettes/arrange/CLVArrangePalette.h"
#include "ui/palettes/usertools/CLVUserToolsPanel.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kBenchRectangles = 10000;

// Fixed answers for the palettes about which window is main. Both pointers are borrowed from the
// bench's controller. No listener is kept or called, so a later change of main or all would be
// announced to nobody: they are filled in before the palettes are made.
class OneMainWindow final : public MainWindows {
public:
    [[nodiscard]] CLVDocumentController *mainController() const override { return main; }
    [[nodiscard]] const std::vector<CLVDocumentController *> &drawingControllers() const override { return all; }
    int addListener(Listener) override { return 1; }
    void removeListener(int) override {}
    CLVDocumentController *main = nullptr;
    std::vector<CLVDocumentController *> all;
};

// The palette's description in property list form, with its numbers written as strings. Eleven
// cells across and two down give 22 places, one for each arrange tool.
PlistDictionary everyArrangeTool()
{
    PlistDictionary set;
    set.insert(QStringLiteral("NameUserTools"), PlistValue::string(QStringLiteral("Arrange All")));
    set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("11")));
    set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QStringLiteral("2")));
    PlistArray cells;
    // Both end tags are included. Each tag between them must belong to a tool, since the lookup's
    // result is dereferenced directly.
    for (int tag = kFirstArrangeToolTag; tag <= kLastArrangeToolTag; ++tag) {
        PlistDictionary tool;
        tool.insert(QStringLiteral("Action"), PlistValue::string(QString::fromLatin1(arrangeToolWithTag(tag)->identifier)));
        cells.append(PlistValue(tool));
    }
    set.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    return set;
}

// Holds the drawing, its window and both palettes for one benchmark run. Members are declared so
// that what is pointed at comes before what points at it; as destruction runs backwards, the
// document outlives the controller.
class UserToolsArrangeBenchWindow {
public:
    UserToolsArrangeBenchWindow()
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        for (int i = 0; i < kBenchRectangles; ++i) {
            auto rectangle = std::make_shared<CLVRectangle>();
            // A grid of 100 by 100, where i / 100 is whole-number division. Rectangle 9,999 lies
            // at x 99 * 6 = 594 and y 99 * 7 = 693, so with its side of 5 it ends at 599 and 698,
            // inside the 612 by 792 drawing.
            rectangle->bezCreateWithRect({double(i % 100) * 6, double(i / 100) * 7, 5, 5});
            document->activeLayer()->insertGraphic(rectangle, kNotFound);
        }
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        // The window must exist before these are set, and the palettes below receive the address
        // of this member through their services.
        windows.main = controller.get();
        windows.all = {controller.get()};
        CLVPanelServices services;
        services.mainWindows = &windows;
        palette = std::make_unique<CLVUserToolsPanelWindowController>(CLVUserTools::fromPropertyList(everyArrangeTool()),
                                                                      CLVUserToolsPanelWindowController::Hooks{}, services);
        palette->showWindow();
        arrange = std::make_unique<CLVArrangePalette>(services);
        arrange->window()->show();
        arrange->setMainWindowDocument(document);
        arrange->setPanelTabSelection(3);
        // Selecting comes after both palettes are open, and the flush does the deferred work of
        // that large change here, so the first timed pass does not pay for it.
        selection().selectAll();
        syncManager().flush();
    }
    // The palettes were given a pointer to windows, which in turn points at the controller. They
    // are destroyed first, so neither is left when the controller shuts down.
    ~UserToolsArrangeBenchWindow()
    {
        palette.reset();
        arrange.reset();
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    // Looked up through the controller's document view at each call, so it can be used only while
    // the controller is there.
    CanvasSelection &selection() { return canvasContextOf(*controller->documentView()).selection(); }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    OneMainWindow windows;
    std::unique_ptr<CLVUserToolsPanelWindowController> palette;
    std::unique_ptr<CLVArrangePalette> arrange;
};

// One graphic leaves the selection and comes back: two selection changes, each re-enabling the
// user palette at once and the Arrange palette's page at the deferred sync.
void BM_UserToolsAndArrangeReenableOnSelectionChange(benchmark::State &state)
{
    UserToolsArrangeBenchWindow bench;
    // Built outside the loop so that the passes time the selection changes and not the making of
    // this list. The shared pointer also keeps the graphic alive while it is deselected.
    const std::vector<std::shared_ptr<CLVGraphic>> one{bench.document->activeLayer()->graphics().front()};
    for (auto _ : state) {
        // Each change has a flush of its own. With a single flush at the end, the deferred work
        // would run only after the graphic was back, and would never meet the smaller selection.
        bench.selection().deselectGraphics(one);
        syncManager().flush();
        bench.selection().selectGraphics(one);
        syncManager().flush();
    }
    // Every pass puts back the graphic it took out, so this is the same size the selection had
    // before the loop.
    state.counters["selected"] = double(bench.selection().selectedGraphics().size());
    // A pass makes two changes, so 100 passes in one second are reported as 200 changes per
    // second.
    state.counters["changes"] = benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UserToolsAndArrangeReenableOnSelectionChange)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
