// Paste Attributes on a large selection: a style, dashes, a shadow and a hatch from the clipboard
// applied to 10,000 selected rectangles through their palettes in a real drawing window, as one
// undoable step, and the undo of that step.
#include "PaletteBenchWindow.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/PanelSync.h"
#include "platform/PropertyList.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velloran {
namespace {

constexpr int kPasteAllBenchGraphics = 10000;

void pasteAllBenchPut(QMimeData &data, const char *type, const PlistDictionary &plist)
{
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(type)), plistToData(PlistValue(plist), PlistFormat::Binary));
}

QMimeData *pasteAllBenchClipboard()
{
    auto *data = new QMimeData;
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(1, 0, 0));
    pasteAllBenchPut(*data, kGraphicStylePasteboardType, CLVGraphicStyle(style).immutablePropertyList());
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    dashes.setPatternDash({4, 2});
    dashes.setCountDash(2);
    pasteAllBenchPut(*data, kDashesPasteboardType, CLVDashPattern(dashes).immutablePropertyList());
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    pasteAllBenchPut(*data, kShadowPasteboardType, CLVShadow(shadow).immutablePropertyList());
    CLVMutableHatch hatch(*CLVHatch::sharedDefaultDefault());
    hatch.setOnHatch(true);
    pasteAllBenchPut(*data, kHatchPasteboardType, hatch.propertyListRepresentation());
    return data;
}

// The rectangles all selected in a drawing window, the clipboard holding the four kinds.
struct PasteAllBenchWindow : PaletteBenchWindow<CLVStylePanel> {
    PasteAllBenchWindow() : PaletteBenchWindow<CLVStylePanel>(kPasteAllBenchGraphics, [](CLVRectangle &, int) {})
    {
        QGuiApplication::clipboard()->setMimeData(pasteAllBenchClipboard());
    }
    // As the menu sends it: one undo group around the command.
    void pasteAll()
    {
        step([this] {
            documentWindowOf(*controller)->canvasCommands()->performAction(QStringLiteral("pasteSpecialAll:"), nullptr);
        });
    }
};

void BM_PasteAllOntoSelection(benchmark::State &state)
{
    PasteAllBenchWindow bench;
    double shadowed = 0;
    for (auto _ : state) {
        bench.pasteAll();
        state.PauseTiming();
        shadowed = bench.document->activeLayer()->graphics().back()->shadowIsOn() ? 1 : 0;
        bench.document->undoManager().undo();
        syncManager().flush();
        state.ResumeTiming();
    }
    state.counters["graphics"] = kPasteAllBenchGraphics;
    // 1 when the last rectangle took the pasted shadow: the paste reached the whole selection.
    state.counters["applied"] = shadowed;
}
BENCHMARK(BM_PasteAllOntoSelection)->Unit(benchmark::kMillisecond);

void BM_PasteAllUndo(benchmark::State &state)
{
    PasteAllBenchWindow bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.pasteAll();
        state.ResumeTiming();
        bench.document->undoManager().undo();
        syncManager().flush();
    }
    state.counters["graphics"] = kPasteAllBenchGraphics;
}
BENCHMARK(BM_PasteAllUndo)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
