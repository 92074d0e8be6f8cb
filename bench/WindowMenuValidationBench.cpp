// Validating and preparing every menu of a full menu bar, as opening each menu in turn does,
// with a drawing in front whose canvas has 10,000 graphics selected. The bar is generated: the
// tags the application's validation and preparation act on, and filler items up to about 300,
// spread over the nine menus and their submenus.
#include "application/AppDelegateFields.h"
#include "application/ApplicationSettingsObjects.h"
#include "application/OneShotScheduler.h"
#include "model/group/CLVGroup.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/validation/AppMenuValidation.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/menus/validation/MenuPreparationHosts.h"
#include "ui/menus/validation/MenuWatch.h"
#include "ui/responder/ResponderChain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {
namespace {

// Stands in for the application around the menu code: a fixed canvas, document, window and host,
// joined by plain pointers, answer the questions validation asks. A generated JSON bar becomes a
// real MainMenu, whose menus are gathered into one flat list and whose actions are entered in a
// single responder table. Validation is then installed on that table and the menu watch set up and
// run through its launch clean-up, all before timing starts. The timed loop only prepares each
// gathered menu for showing, so building the bar and the selection costs nothing in the result.
class BenchMenuCanvas final : public MenuCanvas {
public:
    BenchMenuCanvas()
    {
        selection.reserve(10000);
        for (int index = 0; index < 10000; ++index)
            selection.push_back(std::make_shared<CLVGroup>());
    }
    // Answers from the vector's size, so asking for the count costs the same at 10,000 graphics as
    // at one.
    [[nodiscard]] std::size_t selectedGraphicCount() const override { return selection.size(); }
    // front() needs a non-empty vector; the constructor's fill guarantees that, so a variant with
    // nothing selected would have to return null here instead.
    [[nodiscard]] std::shared_ptr<CLVGraphic> firstSelectedGraphic() const override { return selection.front(); }
    std::vector<std::shared_ptr<CLVGraphic>> selection;
};

class BenchMenuDocument final : public MenuDrawingDocument {
public:
    [[nodiscard]] std::int32_t groupEdit() const override { return 820; }
    [[nodiscard]] bool outlineDrawing() const override { return false; }
    [[nodiscard]] double outlineLinewidthFraction() const override { return 1; }
    [[nodiscard]] std::size_t layerCount() const override { return 3; }
    [[nodiscard]] bool shuttingDown() const override { return false; }
};

// Holds its canvas and document without owning them. Both pointers start null and are set in the
// benchmark, where the two objects are declared before the window and so outlive it.
class BenchMenuWindow final : public MenuWindowController {
public:
    [[nodiscard]] MenuCanvas *canvas() const override { return canvasOf; }
    [[nodiscard]] MenuDrawingDocument *document() const override { return documentOf; }
    [[nodiscard]] bool hasToolbar() const override { return true; }
    [[nodiscard]] bool toolbarVisible() const override { return true; }
    MenuCanvas *canvasOf = nullptr;
    MenuDrawingDocument *documentOf = nullptr;
};

class BenchMenuHost final : public MenuApplicationHost {
public:
    [[nodiscard]] bool drawingDocumentIsOpen() const override { return true; }
    [[nodiscard]] MenuWindowController *mainWindowController() const override { return window; }
    // The list is built anew on each call, so a caller inside the timed loop pays for that
    // allocation as well.
    [[nodiscard]] std::vector<QRect> paletteFrames() const override
    {
        return {QRect(0, 0, 200, 400), QRect(210, 0, 200, 300), QRect(420, 0, 180, 500), QRect(0, 420, 300, 120)};
    }
    MenuWindowController *window = nullptr;
};

// The action name is derived from the tag, so tag 101000 gets "act101000:" and items with
// different tags never share an action.
QJsonObject benchMenuItem(int tag)
{
    return QJsonObject{{QStringLiteral("title"), QStringLiteral("Item %1").arg(tag)},
                       {QStringLiteral("tag"), tag},
                       {QStringLiteral("action"), QStringLiteral("act%1:").arg(tag)}};
}

// The submenu entry itself gets no "action" key; only the items inside it have one.
QJsonObject benchSubmenu(int tag, const std::vector<int> &tags)
{
    QJsonArray items;
    for (int itemTag : tags)
        items.append(benchMenuItem(itemTag));
    return QJsonObject{{QStringLiteral("title"), QStringLiteral("Submenu %1").arg(tag)},
                       {QStringLiteral("tag"), tag},
                       {QStringLiteral("items"), items}};
}

// Consecutive tags from first upwards: benchTagRun(9505002, 8) gives 9505002 to 9505009, and a
// count of 0 gives an empty list.
std::vector<int> benchTagRun(int first, int count)
{
    std::vector<int> tags;
    for (int index = 0; index < count; ++index)
        tags.push_back(first + index);
    return tags;
}

// About 300 items: each menu's own tagged items and submenus, filled up with plain items.
QByteArray benchMenuBarJson(int *itemCount)
{
    // Each pair is a top-level menu's tag and its own entries. These entries come to 117 items,
    // counting the 12 submenus and what they hold.
    const std::vector<std::pair<int, std::vector<QJsonObject>>> menus = {
        {100000, {benchMenuItem(101000), benchMenuItem(108000)}},
        {200000, {benchMenuItem(201000), benchMenuItem(216000), benchMenuItem(217000), benchMenuItem(218000)}},
        {300000, {benchMenuItem(314000), benchMenuItem(321000), benchMenuItem(9308000), benchMenuItem(8301001)}},
        {400000, {benchSubmenu(420000, {9420001, 9420005, 9420008, 9420009}), benchMenuItem(418007)}},
        {500000,
         {benchMenuItem(8501000), benchSubmenu(505000, benchTagRun(9505002, 8)),
          benchSubmenu(514000, benchTagRun(9514001, 4)), benchSubmenu(515000, benchTagRun(515001, 8)),
          benchSubmenu(518000, benchTagRun(518001, 3)), benchSubmenu(523000, benchTagRun(523001, 8)),
          benchSubmenu(9524000, {9524001, 9524003, 9524004})}},
        {600000, {benchMenuItem(8601000), benchMenuItem(8615000), benchSubmenu(618000, benchTagRun(618001, 7))}},
        {700000,
         {benchMenuItem(711000), benchMenuItem(712000), benchMenuItem(713000), benchMenuItem(9721000),
          benchMenuItem(9728000),
          benchSubmenu(9714000, {714001, 714002, 714003, 714004, 714006, 714007, 714009, 714010, 714011, 714012}),
          benchSubmenu(9720000, benchTagRun(9720001, 7)),
          benchSubmenu(9726000, {9726001, 9726002, 9726003, 9726004, 9726005, 9726006, 9726008, 726009, 726010,
                                 9726012, 9726013})}},
        {800000, {benchSubmenu(801000, benchTagRun(801001, 12))}},
        {900000, {benchMenuItem(901000)}},
    };
    QJsonArray bar;
    int count = 0;
    for (const auto &[tag, own] : menus) {
        QJsonArray items;
        for (const QJsonObject &item : own) {
            items.append(item);
            // An entry without "items" yields an empty array and counts as 1; submenu 505000 with
            // its 8 items counts as 9. Only one level of nesting is counted, so a submenu inside a
            // submenu would need a recursive count.
            count += 1 + static_cast<int>(item.value(QStringLiteral("items")).toArray().size());
        }
        // Plain items of the menu's group, with and without the drawing prefix.
        for (int index = 0; index < 22; ++index) {
            // Even indexes keep the plain tag and odd ones add 8000000: in menu 100000, index 0
            // gives 140000 and index 1 gives 8140001. The offset of 40000 keeps these tags apart
            // from the menus' own. Nine menus of 22 fillers add 198 items, 315 in all.
            items.append(benchMenuItem((index % 2 ? 8000000 : 0) + tag + 40000 + index));
            ++count;
        }
        bar.append(QJsonObject{{QStringLiteral("title"), QStringLiteral("Menu %1").arg(tag)},
                               {QStringLiteral("tag"), tag},
                               {QStringLiteral("items"), items}});
    }
    *itemCount = count;
    return QJsonDocument(QJsonObject{{QStringLiteral("menus"), bar}}).toJson(QJsonDocument::Compact);
}

class ImmediateBenchScheduler final : public OneShotScheduler {
public:
    // Drops the callback, so whatever is scheduled here never runs. Despite the class's name
    // nothing is called at once either, and no delayed work can land inside the timed loop.
    void callAfter(double, std::function<void()>) override {}
};

// Depth first, each menu ahead of its submenus. For this bar the list ends with 21 menus: 9
// top-level ones and 12 submenus.
void collectBenchMenus(QMenu *menu, std::vector<QMenu *> &menus)
{
    menus.push_back(menu);
    for (QAction *item : menu->actions()) {
        if (item->menu())
            collectBenchMenus(item->menu(), menus);
    }
}

void BM_ValidateAndPrepareEveryMenu(benchmark::State &state)
{
    int itemCount = 0;
    QString error;
    std::unique_ptr<MainMenu> mainMenu = MainMenu::fromJson(benchMenuBarJson(&itemCount), &error);
    // Without a bar there is nothing to measure; returning before the state loop reports the
    // parser's message as the benchmark's error.
    if (!mainMenu) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    ActionTable appResponder;
    ResponderChain chain;
    chain.setProvider([&appResponder] { return std::vector<ActionResponder *>{&appResponder}; });
    mainMenu->setResponderChain(&chain);
    std::vector<QMenu *> menus;
    for (QMenu *menu : mainMenu->topLevelMenus())
        collectBenchMenus(menu, menus);
    // Every named action gets a handler that does nothing, so the responder table knows each
    // action in the bar while no command can really run. Entries without an action, such as the
    // submenus, are skipped.
    for (QMenu *menu : menus) {
        for (QAction *item : menu->actions()) {
            if (!menuItemAction(item).isEmpty())
                appResponder.addAction(menuItemAction(item), [](QObject *) {});
        }
    }

    AppDelegateFields fields;
    CLVPendingWindowShade windowShade;
    windowShade.setWindowShadePending(890);
    BenchMenuCanvas canvas;
    BenchMenuDocument document;
    BenchMenuWindow window;
    window.canvasOf = &canvas;
    window.documentOf = &document;
    BenchMenuHost host;
    host.window = &window;
    AppMenuValidation validation(*mainMenu, fields, windowShade, host);
    installAppMenuValidation(appResponder, validation);
    ImmediateBenchScheduler scheduler;
    MenuWatch watch(validation, scheduler);
    watch.setupMenuWatch();
    watch.launchCleanup();

    for (auto _ : state) {
        for (QMenu *menu : menus)
            mainMenu->prepareMenuForShowing(menu);
        // Tag 726009 sits in submenu 9726000 of the generated bar. The found item is used without
        // a check, so the tag has to stay in that list. Reading its state keeps the loop's outcome
        // observable.
        benchmark::DoNotOptimize(mainMenu->itemWithTag(726009)->isEnabled());
    }
    state.counters["items"] = itemCount;
    state.counters["menus"] = static_cast<double>(menus.size());
}
BENCHMARK(BM_ValidateAndPrepareEveryMenu)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // first. It replaces any value from the environment, and the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
