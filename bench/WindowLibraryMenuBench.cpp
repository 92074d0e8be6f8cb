// The Library menu's element submenu of a large library where a user waits: built with icons
// shown (each element drawn at 24 × 24 points) for a library of 2,000 graphic elements, which
// should take no longer than a user reads as instant (100 ms). The submenu is made when the
// entry is, its items a batch at a time while the event loop turns; here it is opened at once,
// which makes every item that is not in yet, as a user who opens it early waits for them.
#include "CanvasBenchDocument.h"

#include "application/CLVAppDelegate.h"
#include "application/OneShotScheduler.h"
#include "attributes/CLVGraphicStyle.h"
#include "library/CLVLib.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UserDefaults.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/libraries/LibraryMenus.h"

#include <benchmark/benchmark.h>

#include <QMenu>

#include <memory>

namespace velloran {
namespace {

constexpr int kMenuElementCount = 2000;

void BM_ElementSubmenuWithIconsOf2000Elements(benchmark::State &state)
{
    CLVLib library;
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.4, 0.8));
    const auto shared = std::make_shared<const CLVGraphicStyle>(style);
    for (int i = 0; i < kMenuElementCount; ++i) {
        auto box = std::make_shared<CLVRectangle>();
        box->bezCreateWithRect({{0, 0}, {40.0 + i % 7, 30.0 + i % 5}});
        box->setGraphicStyle(shared);
        library.libCollectionElement().addLibElement(std::make_shared<CLVLibGraphicElement>(box, QStringLiteral("E%1").arg(i)));
    }
    UserDefaults defaults(QStringLiteral("WindowLibraryMenuBench"));
    QtOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    delegate.fields().showIconsMyMenu = true;
    QString error;
    const std::unique_ptr<MainMenu> mainMenu = MainMenu::fromBundle(&error);
    if (!mainMenu) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    LibraryMenus menus(delegate, *mainMenu, {});
    for (auto _ : state) {
        std::unique_ptr<QMenu> submenu = menus.actionSubmenuWithLibrary(library);
        submenu->aboutToShow();
        if (submenu->actions().size() != kMenuElementCount)
            state.SkipWithError("the submenu did not get all its items");
        benchmark::DoNotOptimize(submenu.get());
    }
    state.counters["elements"] = kMenuElementCount;
}
BENCHMARK(BM_ElementSubmenuWithIconsOf2000Elements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
