// The text palettes following a selection: 32 text areas of 1,000 attribute runs each are
// selected on a drawing's canvas while the Typography, Paragraph and Tab palettes show; the
// selection change makes the typography palette read the families of every run, and the deferred
// syncs of all three run. Goal: within one 60 Hz
// frame (16 ms). Also the shared font-family menu made over every installed family, and the
// recent-fonts titles (every family, the favourites first).
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "foundation/PanelSync.h"
#include "text/area/CLVTextArea.h"
#include "canvas/context/CanvasServices.h"
#include "text/attributes/NewTextStyle.h"
#include "text/fonts/FavoriteFontFamilies.h"
#include "ui/palettes/paragraph/CLVParagraphPanel.h"
#include "ui/palettes/tabs/CLVTabPanel.h"
#include "ui/palettes/typography/CLVTypographyPanel.h"
#include "ui/panels/TextPalettes.h"
#include "ui/text/SharedFontFamilyMenu.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenu>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Builds a shown drawing window whose document holds the text areas, attaches three visible
// palettes to that document, and times how they catch up when all the areas are selected at once.
// Palette work that a selection change defers waits in the shared syncManager, and an explicit
// flush runs it, so the cost falls inside the timed part without an event loop. The other two
// benchmarks need no drawing: they rebuild the shared family menu and list the font titles.
constexpr int kTextPalettesBenchAreas = 32;
constexpr int kTextPalettesBenchRuns = 1000;

// Runs of three letters alternating between two families and two sizes.
AttributedText paletteRunsText()
{
    AttributedText text;
    const QFont fonts[] = {QFont(QStringLiteral("DejaVu Sans"), 12), QFont(QStringLiteral("DejaVu Serif"), 14)};
    // Two attribute objects serve all the runs, 500 runs each, and neighbouring runs always
    // differ, in family as well as size.
    std::shared_ptr<const TextRunAttributes> attributes[2];
    for (int i = 0; i < 2; ++i) {
        auto made = std::make_shared<TextRunAttributes>();
        made->font = fonts[i];
        made->foreColor = Color::gray(0);
        attributes[i] = made;
    }
    for (int run = 0; run < kTextPalettesBenchRuns; ++run) {
        // The run is added before its letters, because the current text size is its start: run 0
        // starts at 0, run 1 at 3 and run 999 at 2997, giving 3,000 characters without gaps.
        text.runs.push_back(TextRun{text.text.size(), 3, attributes[run % 2]});
        text.text += QStringLiteral("abc");
    }
    return text;
}

struct TextPalettesBenchDrawing {
    TextPalettesBenchDrawing()
    {
        CanvasServices canvasServices;
        canvasServices.text.palettes = &palettes;
        controller = std::make_unique<CLVDocumentController>(document.get(), canvasServices);
        controller->window()->resize(800, 600);
        // Keeps the 32 insertions out of the undo history; registration is switched on again once
        // the areas are in.
        document->undoManager().disableUndoRegistration();
        const AttributedText text = paletteRunsText();
        for (int i = 0; i < kTextPalettesBenchAreas; ++i) {
            auto area = std::make_shared<CLVTextArea>();
            // Areas 30 high at a pitch of 40 never overlap; the last one spans 1260 to 1290.
            area->setHiddenBounds(Rect(20, 20 + 40 * i, 400, 30));
            area->setCLVContents(text);
            document->addGraphic(area);
            areas.push_back(area);
        }
        document->undoManager().enableUndoRegistration();
        controller->window()->show();
        // The casts give the list one element type, which the loop needs because the three
        // palettes are of different classes.
        for (CLVPanel *shown : {static_cast<CLVPanel *>(&palette), static_cast<CLVPanel *>(&paragraph),
                                static_cast<CLVPanel *>(&tabs)}) {
            shown->window()->show();
            shown->setMainWindowDocument(document);
        }
        // Runs the syncs that set-up left waiting, so the first pass does not pay for them.
        syncManager().flush();
    }
    ~TextPalettesBenchDrawing()
    {
        // This body runs before any member is destroyed, so the palettes are hidden and the
        // controller detached while the document still exists.
        palette.window()->hide();
        paragraph.window()->hide();
        tabs.window()->hide();
        controller->cleanControllerTriad();
    }

    // The window program's text-style loaders, as its drawings have them.
    DocumentServices services = [] {
        DocumentServices made;
        made.textStyleLoaders = textStyleLoadersOfTextSystem();
        return made;
    }();
    // Members are built in declaration order, so services must stay above this line, which reads
    // it.
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 1792}, 1, 1, services);
    // Declared before the controller, which is given its address, and therefore destroyed after
    // it.
    TextPalettes palettes;
    CLVTypographyPanel palette;
    CLVParagraphPanel paragraph;
    CLVTabPanel tabs;
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> areas;
};

void BM_TypographyPaletteSelectionOf32TextAreas(benchmark::State &state)
{
    TextPalettesBenchDrawing drawing;
    CLVDocumentView &view = *drawing.controller->documentView();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, later passes would select what is already selected. The flush that follows
        // uses up the syncs of the clearing itself, untimed.
        view.selection().clearSelection();
        syncManager().flush();
        state.ResumeTiming();
        view.selection().selectGraphics(drawing.areas);
        syncManager().flush();
    }
    // A palette that did not follow the selection measured nothing.
    if (drawing.palette.recentFontsPopup()->currentText() != QStringLiteral("DejaVu Sans"))
        state.SkipWithError("the palette did not show the selection's first family");
    if (drawing.paragraph.graphicsForProcessing().size() != drawing.areas.size() || !drawing.tabs.panelTarget().stopsTab())
        state.SkipWithError("the paragraph and tab palettes did not follow the selection");
    state.counters["goal_ms"] = 16;
    state.counters["runs"] = double(kTextPalettesBenchAreas * kTextPalettesBenchRuns);
}
BENCHMARK(BM_TypographyPaletteSelectionOf32TextAreas)->Unit(benchmark::kMillisecond);

void BM_SharedFontFamilyMenu(benchmark::State &state)
{
    SharedFontFamilyMenu &shared = SharedFontFamilyMenu::shared();
    for (auto _ : state) {
        shared.buildFontFamilyMenu();
        benchmark::DoNotOptimize(shared.existingMenu());
        // No event loop runs here, so objects given to deleteLater would pile up from pass to
        // pass. The null receiver covers the objects of this thread, and the deletion counts
        // towards the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["families"] = double(QFontDatabase::families().size());
}
BENCHMARK(BM_SharedFontFamilyMenu)->Unit(benchmark::kMillisecond);

void BM_RecentFontTitles(benchmark::State &state)
{
    const std::optional<QFont> font = QFont(QStringLiteral("DejaVu Sans"), 12);
    qsizetype titles = 0;
    for (auto _ : state) {
        // The returned list is a temporary, so both building and freeing it are timed; only its
        // size is kept.
        titles = alphabeticalFontFamiliesWithFont(nullptr, font).size();
        benchmark::DoNotOptimize(titles);
    }
    state.counters["titles"] = double(titles);
}
BENCHMARK(BM_RecentFontTitles)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
