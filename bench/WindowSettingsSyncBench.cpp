// The settings window's resynchronisation, which follows nearly every action in it: every
// palette's default stored (so each button's state compares the stored form with the default in
// use) and a chosen group of 23 entries, one per palette (so the pop-ups and group marks fill).
// Goal: under 10 ms.
#include "CanvasBenchDocument.h"

#include "application/CLVAppDelegate.h"
#include "application/OneShotScheduler.h"
#include "platform/UserDefaults.h"
#include "ui/menus/palettelist/PaletteRegistrations.h"
#include "ui/panels/CLVPanel.h"
#include "ui/preferences/CLVPreferencesPanel.h"
#include "ui/preferences/DefaultsItems.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace velloran {
namespace {

// Timers that never fire: the delegate's delayed recordings are not what is measured.
class NoTimers final : public OneShotScheduler {
public:
    void callAfter(double, std::function<void()>) override {}
};

void BM_SettingsWindowSync(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    registerExistingPalettes({});
    UserDefaults &defaults = UserDefaults::standard();
    NoTimers timers;
    CLVAppDelegate delegate(defaults, timers);
    CLVPrefList groups(defaults);
    int palettes = 0;
    for (const DefaultsItem &item : defaultsItems()) {
        if (!item.paletteClass[0])
            continue;
        const std::optional<PlistDictionary> target = [&item]() -> std::optional<PlistDictionary> {
            CLVPanel *panel = defaultsItemPanel(item.code);
            return panel ? panel->defaultPanelTarget() : std::nullopt;
        }();
        const PlistDictionary form = target.value_or(PlistDictionary());
        if (CLVPanel *panel = defaultsItemPanel(item.code); panel && !panel->userDefaultKey().isEmpty())
            defaults.setValue(panel->userDefaultKey(), PlistValue(form));
        groups.addEntry(QStringLiteral("Print"), QString::fromLatin1(item.targetClass), form);
        ++palettes;
    }
    groups.selectSet(QStringLiteral("Print"));
    PreferencesPanelServices services;
    services.delegate = &delegate;
    CLVPreferencesPanel panel(std::move(services));
    panel.showWindow();
    for (auto _ : state)
        panel.syncPreferences();
    state.counters["palettes"] = palettes;
    state.counters["groupTitles"] = double(panel.groupPaletteTitles().size());
}
BENCHMARK(BM_SettingsWindowSync)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
