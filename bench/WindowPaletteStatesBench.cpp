// The palette states as the delegate records them: writing and reading the full stored record
// (every palette, 200 control sets, 40 fine scales), and capturing 20 open palettes into a
// record and applying it back to them.
#include "CanvasBenchDocument.h"

#include "application/AppDelegateFields.h"
#include "application/WindowFrontOrder.h"
#include "model/document/CLVFineScale.h"
#include "model/document/CLVPanelStates.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <benchmark/benchmark.h>

#include <QWidget>
#include <QWindow>

#include <array>

namespace velloran {
namespace {

// Measures two separate paths over the same record type. One turns a fully filled record into a
// property list and back, without any window. The other registers twenty small palettes, shows
// them, and captures their state into a record or lays a captured record over them again. The
// palettes and their registrations are shared by both window benchmarks and last until the process
// ends.
CLVPanelStates fullPanelStates()
{
    CLVPanelStates states;
    for (const CLVPanelStates::PaletteLayoutEntry &entry : CLVPanelStates::paletteLayoutEntries()) {
        CLVPanelStates::PaletteWindowState &state = *states.paletteState(QLatin1String(entry.name));
        state.visible = true;
        state.topLeft = {120, 340};
        state.height = 180;
        state.order = 3;
        state.tab = 1;
    }
    // Five sets go to each panel tag, in slots 0 to 4: set 0 is panel 2000, slot 0, and set 199 is
    // panel 2039, slot 4.
    for (int i = 0; i < 200; ++i) {
        PlistDictionary set;
        set.insert(QStringLiteral("PanelTag"), PlistValue::string(QString::number(2000 + i / 5)));
        set.insert(QStringLiteral("ControlSetTag"), PlistValue::string(QString::number(i)));
        set.insert(QStringLiteral("Included"), PlistValue::string(QStringLiteral("YES")));
        set.insert(QStringLiteral("Slot"), PlistValue::string(QString::number(i % 5)));
        states.panelControlSets().append(set);
    }
    // One default scale is converted once and stored under 40 different keys, so the entries
    // differ in name but not in content.
    const PlistDictionary scale = CLVFineScale().propertyListRepresentation();
    for (int i = 0; i < 40; ++i)
        states.panelFineScales().insert(QStringLiteral("Palette%1").arg(i), scale);
    return states;
}

void BM_PanelStatesWrite(benchmark::State &state)
{
    const CLVPanelStates states = fullPanelStates();
    for (auto _ : state)
        benchmark::DoNotOptimize(states.propertyListRepresentation());
}
BENCHMARK(BM_PanelStatesWrite)->Unit(benchmark::kMicrosecond);

void BM_PanelStatesRead(benchmark::State &state)
{
    const PlistDictionary stored = fullPanelStates().propertyListRepresentation();
    for (auto _ : state) {
        // A new record for each pass, so every load starts from a default record and not from the
        // previous pass's result.
        CLVPanelStates states;
        states.loadPropertyListRepresentation(stored);
        benchmark::DoNotOptimize(states);
    }
}
BENCHMARK(BM_PanelStatesRead)->Unit(benchmark::kMicrosecond);

// A small palette window of a layout name no palette of the program uses.
class BenchPalette final : public CLVWindowController {
protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->resize(160, 120);
        return window;
    }
};

constexpr std::array<const char *, 20> kBenchPaletteNames{
    "Blend",    "Pattern",  "Grid",     "Annotation", "Connector", "CrossOver", "Transfer",
    "Walls",    "Dimension", "GradientFill", "GInspector", "Tab",   "Morph",     "Paragraph",
    "Brush",    "Tablet",   "FreeTransform", "MatchTrait", "GridRef", "Arrow"};

void showBenchPalettes()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, and two benchmarks call this one. Without the flag each call would add another twenty
    // windows and register the same identifiers again.
    static bool shown = false;
    if (shown)
        return;
    shown = true;
    int index = 0;
    for (const char *name : kBenchPaletteNames) {
        auto *palette = new BenchPalette; // kept for the process, as shared palettes are
        const QString layoutName = QString::fromLatin1(name);
        // Both forms lead to the same window: "Blend" is registered as "BenchBlend9798" and
        // "BenchBlend9799", and each accessor returns the one palette. The lambda copies the
        // pointer, which stays valid because the palette is never deleted.
        for (std::int32_t form : {9798, 9799})
            registerPalette({QStringLiteral("Bench%1%2").arg(layoutName).arg(form), layoutName, form,
                             [palette]() -> CLVWindowController & { return *palette; }, false});
        palette->window()->move(40 + 10 * index, 40 + 8 * index);
        palette->window()->show();
        // Must follow show(): a top-level widget has no window handle until its native window has
        // been created.
        WindowFrontOrder::shared().noteFront(palette->window()->windowHandle());
        ++index;
    }
}

void BM_PaletteStatesCapture(benchmark::State &state)
{
    showBenchPalettes();
    AppDelegateFields fields;
    for (auto _ : state) {
        CLVPanelStates states;
        grabPanelStatesWithPanelOrderArray(states, panelOrderArray(), fields);
        benchmark::DoNotOptimize(states);
    }
    state.counters["palettes"] = double(panelOrderArray().size());
}
BENCHMARK(BM_PaletteStatesCapture)->Unit(benchmark::kMicrosecond);

void BM_PaletteStatesApply(benchmark::State &state)
{
    showBenchPalettes();
    AppDelegateFields fields;
    CLVPanelStates states;
    // Captured once, outside the timing. Each pass therefore applies the same record to palettes
    // that already match it, which measures a repeated apply and not a change of layout.
    grabPanelStatesWithPanelOrderArray(states, panelOrderArray(), fields);
    for (auto _ : state)
        orderPanelsWithWindowArray(setPalettesLayout(states, fields));
    state.counters["palettes"] = double(panelOrderArray().size());
}
BENCHMARK(BM_PaletteStatesApply)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
