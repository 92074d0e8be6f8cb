// The user's menu keys on a full menu bar: capturing the factory keys from the menus, laying a
// user set over them, and applying the merged set to every item. The menu bar is generated (the
// program's resource is filled elsewhere): nine top-level menus of 30 entries each (a separator
// every eighth, a submenu of 6 items every tenth), 432 items with the submenus' in all; the user
// set changes every seventh top-level entry that has a key (31 records).
#include "CanvasBenchDocument.h"

#include "ui/menus/MainMenu.h"
#include "ui/menus/keys/CLVMenuKeys.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QMenu>

#include <memory>

namespace velloran {
namespace {

constexpr int kBenchMenuCount = 9;
constexpr int kBenchItemsPerMenu = 30;
constexpr int kBenchSubmenuItems = 6;

QByteArray benchMenuBarJson()
{
    QByteArray json = R"({"menus": [)";
    int key = 0;
    const auto nextKey = [&key] { return QByteArray(1, char('a' + (key++ % 26))); };
    for (int menu = 1; menu <= kBenchMenuCount; ++menu) {
        json += (menu > 1 ? "," : "") + QByteArray(R"({"title": "Menu )") + QByteArray::number(menu)
            + R"(", "tag": )" + QByteArray::number(menu * 100000) + R"(, "items": [)";
        for (int item = 1; item <= kBenchItemsPerMenu; ++item) {
            if (item > 1)
                json += ",";
            const QByteArray tag = QByteArray::number(9000000 + menu * 100000 + item * 10);
            if (item % 8 == 0) {
                json += R"({"separator": true})";
            } else if (item % 10 == 0) {
                json += R"({"title": "Submenu )" + QByteArray::number(item) + R"(", "tag": )" + tag + R"(, "items": [)";
                for (int sub = 1; sub <= kBenchSubmenuItems; ++sub)
                    json += (sub > 1 ? "," : "") + QByteArray(R"({"title": "Sub )") + QByteArray::number(sub)
                        + R"(", "tag": )" + QByteArray::number(tag.toInt() + sub) + R"(, "action": "sub:", "key": ")"
                        + nextKey() + R"(", "mask": 1572864})";
                json += "]}";
            } else {
                json += R"({"title": "Item )" + QByteArray::number(item) + R"(", "tag": )" + tag
                    + R"(, "action": "act:", "key": ")" + nextKey() + R"("})";
            }
        }
        json += "]}";
    }
    return json + "]}";
}

struct BenchMenuKeys {
    BenchMenuKeys()
    {
        mainMenu = MainMenu::fromJson(benchMenuBarJson(), nullptr);
        master = CLVMenuKeys::currentMenuKeys(mainMenu.get());
        user = std::make_shared<CLVMenuKeys>();
        int index = 0;
        for (const MenuRecordPtr &top : master->menuRecords()) {
            for (const MenuRecordPtr &record : top->childrenMenuRecords()) {
                if (++index % 7 != 0 || !record->changeAllowed() || record->hasChildren())
                    continue;
                MenuRecordPtr changed = record->flatCopy();
                changed->setCommandChar(QStringLiteral("9"));
                changed->setCommandKeyMask(kMenuRecordCommandMask | kMenuRecordControlMask);
                user->menuRecords().push_back(changed);
            }
        }
    }
    [[nodiscard]] int itemCount() const
    {
        int count = 0;
        for (QMenu *menu : mainMenu->topLevelMenus()) {
            for (QAction *item : menu->actions())
                count += 1 + (item->menu() ? int(item->menu()->actions().size()) : 0);
        }
        return count;
    }

    std::unique_ptr<MainMenu> mainMenu;
    MenuKeysPtr master;
    MenuKeysPtr user;
};

void BM_CaptureMenuKeys(benchmark::State &state)
{
    BenchMenuKeys bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(CLVMenuKeys::currentMenuKeys(bench.mainMenu.get()));
    state.counters["items"] = bench.itemCount();
}
BENCHMARK(BM_CaptureMenuKeys)->Unit(benchmark::kMicrosecond);

void BM_MergeMenuKeys(benchmark::State &state)
{
    BenchMenuKeys bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.master->overloadWithMenuKeys(bench.user.get()));
    state.counters["user records"] = double(bench.user->menuRecords().size());
}
BENCHMARK(BM_MergeMenuKeys)->Unit(benchmark::kMicrosecond);

// Applying alternates between the merged set and the factory set, so that every pass really
// changes the changed items' shortcuts.
void BM_ApplyMenuKeys(benchmark::State &state)
{
    BenchMenuKeys bench;
    const MenuKeysPtr merged = bench.master->overloadWithMenuKeys(bench.user.get());
    bool toMerged = true;
    for (auto _ : state) {
        (toMerged ? merged : bench.master)->applyMenuKeys(*bench.mainMenu);
        toMerged = !toMerged;
    }
}
BENCHMARK(BM_ApplyMenuKeys)->Unit(benchmark::kMicrosecond);

// The launch clean-up's whole step: capture, merge and apply, on a fresh menu bar each time so
// that every capture sees the factory keys.
void BM_CaptureMergeApplyMenuKeys(benchmark::State &state)
{
    BenchMenuKeys bench;
    std::unique_ptr<MenuKeySets> sets;
    for (auto _ : state) {
        state.PauseTiming();
        sets.reset();
        bench.mainMenu = MainMenu::fromJson(benchMenuBarJson(), nullptr);
        sets = std::make_unique<MenuKeySets>(bench.mainMenu.get(), nullptr);
        state.ResumeTiming();
        sets->replaceUser(bench.user);
        sets->loadFactory();
    }
}
BENCHMARK(BM_CaptureMergeApplyMenuKeys)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
