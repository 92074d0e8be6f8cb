// The paragraph and tabs palettes following a selection change, both shown, in a real drawing
// window: 32 text areas of 1,000 attribute runs each (a tab, then runs of two characters in
// alternating sizes) are selected at once, and the pending palette syncs run; then the selection
// goes again. The goal is one frame at 60 Hz (16 ms) for the change and the syncs.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/tabs/CLVTabs.h"
#include "ui/palettes/paragraph/CLVParagraphPanel.h"
#include "ui/palettes/tabs/CLVTabPanel.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QMainWindow>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

// Builds a document of text areas with many short attribute runs, opens it in a drawing window and
// attaches both palettes to it. Each timed pass selects all the texts and flushes the sync
// manager, which carries the change to the palettes. Deselecting and its own flush happen with the
// timer paused, so every pass starts from an empty selection.
constexpr int kBenchTextAreas = 32;
constexpr int kBenchRunsPerText = 1000;

std::shared_ptr<CLVTextArea> textOfRuns(int index)
{
    AttributedText text;
    text.text = QStringLiteral("Item\t");
    ParagraphStyle paragraph;
    // Two attribute objects are shared by all the runs of a text; they differ only in size, 11 and
    // 12 points.
    std::shared_ptr<TextRunAttributes> sizes[2];
    for (int i = 0; i < 2; ++i) {
        sizes[i] = std::make_shared<TextRunAttributes>();
        sizes[i]->font = QFont(QStringLiteral("DejaVu Sans"));
        sizes[i]->font->setPointSizeF(11 + i);
        sizes[i]->paragraphStyle = paragraph;
    }
    text.runs.push_back(TextRun{0, Index(text.text.size()), sizes[0]});
    // Run 1 starts at 5, after "Item" and the tab, with the 12 point attributes; run 2 starts at 7
    // with 11 points. Neighbours always differ, so they cannot be joined as equal runs. The text
    // ends at 5 + 999 * 2 = 2003 characters.
    for (int run = 1; run < kBenchRunsPerText; ++run) {
        const Index at = text.text.size();
        text.text += QStringLiteral("ab");
        text.runs.push_back(TextRun{at, 2, sizes[run % 2]});
    }
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(text);
    // Four columns and eight rows: index 31 lands at 450, 630 and ends at 590, 710, inside the 612
    // by 792 page.
    area->setHiddenBounds(Rect(double(index % 4) * 150, double(index / 4) * 90, 140, 80));
    return area;
}

class TextPalettesBenchWindow {
public:
    TextPalettesBenchWindow()
    {
        document = makeCanvasBenchDocument({612, 792}, 1, 1);
        for (int i = 0; i < kBenchTextAreas; ++i) {
            std::shared_ptr<CLVTextArea> area = textOfRuns(i);
            document->activeLayer()->insertGraphic(area, kNotFound);
            area->setGraphicTabs(CLVTabs::makeDefaultDefault());
        }
        document->undoManager().setGroupsByEvent(false);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(900, 700);
        controller->window()->show();
        for (CLVPanel *palette : {static_cast<CLVPanel *>(&paragraph), static_cast<CLVPanel *>(&tabs)}) {
            palette->window()->show();
            palette->setMainWindowDocument(document);
        }
        // Runs the syncs that the set-up left pending, so the first timed pass does not pay for
        // them.
        syncManager().flush();
    }
    // The body runs before any member is destroyed, so the controller shuts down while the
    // palettes and the document still exist.
    ~TextPalettesBenchWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    TextPalettesBenchWindow(const TextPalettesBenchWindow &) = delete;
    TextPalettesBenchWindow &operator=(const TextPalettesBenchWindow &) = delete;

    [[nodiscard]] CanvasSelection &selection() { return controller->canvasContext()->selection(); }

    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVParagraphPanel paragraph;
    CLVTabPanel tabs;
};

void BM_ParagraphAndTabsPalettesFollowASelectionOfTexts(benchmark::State &state)
{
    TextPalettesBenchWindow bench;
    for (auto _ : state) {
        bench.selection().selectAll();
        syncManager().flush();
        state.PauseTiming();
        bench.selection().deselectAll();
        syncManager().flush();
        state.ResumeTiming();
    }
    // The loop leaves nothing selected, so the texts are selected and synced once more before the
    // counters are read from the palettes.
    bench.selection().selectAll();
    syncManager().flush();
    state.counters["texts"] = double(bench.paragraph.graphicsForProcessing().size());
    // The tab stops can be absent, in which case the counter shows 0.
    state.counters["stops"] = double(bench.tabs.panelTarget().stopsTab() ? bench.tabs.panelTarget().stopsTab()->size() : 0);
}
BENCHMARK(BM_ParagraphAndTabsPalettesFollowASelectionOfTexts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
