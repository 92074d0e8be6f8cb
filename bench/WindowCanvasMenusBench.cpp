// The canvas's menus on a drawing of 10,000 rectangles, all selected: the menu preparation the
// timer runs after a selection change, and the canvas's validation of every item of the
// application's main menu, as opening each menu in turn asks it; and the colour items of a
// path's context menu on a drawing of 10,000 rectangles of different colours.
#include "CanvasBenchDocument.h"
#include "canvas/menus/CanvasMenuState.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuItemTags.h"
#include "ui/window/canvasmenus/CanvasColorContextMenu.h"
#include "ui/window/canvasmenus/CanvasMenuValidation.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Each benchmark builds its own drawing through one shared fixture before its timing loop starts,
// so setup stays out of the measured time. The fixture leaves every rectangle selected; the two
// main menu benchmarks use that selection as it stands, while the colour one first gives each
// rectangle a style and narrows the selection to one. A counter reported after each loop shows how
// much the timed code worked on.
constexpr int kCanvasMenusBenchGraphics = 10000;

struct CanvasMenusBenchDrawing {
    CanvasMenusBenchDrawing()
    {
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->window()->resize(800, 600);
        // Registration is off only while the rectangles are added, so the undo stack does not
        // record 10,000 additions; it is on again before the selection is made.
        document->undoManager().disableUndoRegistration();
        for (int i = 0; i < kCanvasMenusBenchGraphics; ++i) {
            auto rectangle = std::make_shared<CLVRectangle>();
            // Rows of 100, 8 × 8 with a gap of 4: index 5050 is column 50, row 50, with its origin
            // at (620, 620).
            rectangle->bezCreateWithRect({{double(i % 100) * 12 + 20, double(i / 100) * 12 + 20}, {8, 8}});
            rectangle->invalidateBounds();
            document->addGraphic(rectangle);
            graphics.push_back(rectangle);
        }
        document->undoManager().enableUndoRegistration();
        controller->documentView()->selection().selectGraphics(graphics);
    }
    // Runs before any member is destroyed, so the controller and the document both still exist
    // during the cleanup.
    ~CanvasMenusBenchDrawing() { controller->cleanControllerTriad(); }

    // Declared before the controller, which is built from its raw pointer: members are destroyed
    // in reverse order, so the document outlives the controller.
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

// Walks the menu depth first and appends to the caller's list. An item with tag 0 is left out, but
// its submenu is still searched.
void collectCanvasMenusBenchTags(const QMenu &menu, std::vector<int> &tags)
{
    for (const QAction *item : menu.actions()) {
        if (const int tag = menuItemTag(item))
            tags.push_back(tag);
        if (item->menu())
            collectCanvasMenusBenchTags(*item->menu(), tags);
    }
}

void BM_CanvasPrepareMenus10000Selected(benchmark::State &state)
{
    CanvasMenusBenchDrawing drawing;
    CLVDocumentView &view = *drawing.controller->documentView();
    for (auto _ : state)
        view.prepareMenus();
    state.counters["selected"] = double(view.selection().selectedGraphics().size());
}
BENCHMARK(BM_CanvasPrepareMenus10000Selected)->Unit(benchmark::kMicrosecond);

void BM_CanvasValidateMainMenu10000Selected(benchmark::State &state)
{
    QString error;
    const std::unique_ptr<MainMenu> menu = MainMenu::fromBundle(&error);
    if (!menu) {
        state.SkipWithError("the main menu resource was not found");
        return;
    }
    std::vector<int> tags;
    for (const QMenu *topLevel : menu->topLevelMenus())
        collectCanvasMenusBenchTags(*topLevel, tags);
    CanvasMenusBenchDrawing drawing;
    CLVDocumentView &view = *drawing.controller->documentView();
    // Done once ahead of the loop, so that only the validateTag calls are timed.
    view.prepareMenus();
    const CanvasMenuValidation validation(view);
    for (auto _ : state) {
        int enabled = 0;
        for (int tag : tags)
            enabled += validation.validateTag(tag) ? 1 : 0;
        benchmark::DoNotOptimize(enabled);
    }
    state.counters["items"] = double(tags.size());
}
BENCHMARK(BM_CanvasValidateMainMenu10000Selected)->Unit(benchmark::kMillisecond);

// Each rectangle fills and strokes in a colour of its own; one is selected and clicked inside.
void BM_CanvasColorContextMenu10000ColouredPaths(benchmark::State &state)
{
    CanvasMenusBenchDrawing drawing;
    for (std::size_t i = 0; i < drawing.graphics.size(); ++i) {
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        style->setDrawsFill(true);
        style->setDrawsLine(true);
        // The three divisors are different primes, so a set of components recurs only after 97 ×
        // 89 × 83 = 716,539 rectangles, far more than are drawn. Index 100 gives 3/97, 11/89 and
        // 17/83.
        style->setFillColor(Color::srgb(double(i % 97) / 97, double(i % 89) / 89, double(i % 83) / 83));
        style->setLineColor(Color::srgb(double(i % 79) / 79, double(i % 73) / 73, double(i % 71) / 71));
        drawing.graphics[i]->setGraphicStyle(style);
    }
    CLVDocumentView &view = *drawing.controller->documentView();
    const std::shared_ptr<CLVGraphic> clicked = drawing.graphics[5050];
    view.selection().clearSelection();
    view.selection().selectGraphic(clicked);
    const auto *path = dynamic_cast<const CLVBezier *>(clicked.get());
    view.menuState().setContextMenuHitPoint(clicked->hiddenBounds().center());
    Index items = 0;
    for (auto _ : state) {
        // A new menu for each pass keeps items from piling up; its construction and destruction
        // are part of the time.
        QMenu menu;
        CanvasColorMenuBuilder(view).appendFillItems(menu, *path);
        items = menu.actions().size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}
BENCHMARK(BM_CanvasColorContextMenu10000ColouredPaths)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
