// The attribute bar's resynchronisation with the text view on a text of 100,000 characters in
// 2,000 runs of alternating faces: it runs on every change of selection or attributes, so the
// goal is under 1 ms, a sixteenth of a frame. Measured for the same run (the pop-ups kept) and
// for a new run each time (another font: the three pop-ups rebuilt).
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"
#include "text/area/CLVTextArea.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kAttributeBarBenchCharacters = 100000;
constexpr int kAttributeBarBenchRunLength = 50;

// The document and the text area come from the member initialisers, so both exist before the
// constructor body uses them. The controller is declared after the document and so destroyed
// before it; window is a plain pointer that this struct does not own.
struct AttributeBarBenchDrawing {
    AttributeBarBenchDrawing()
    {
        auto plain = std::make_shared<TextRunAttributes>();
        plain->font = QFont(QStringLiteral("DejaVu Sans"), 12);
        // Bold starts as a copy of plain, so changing its weight and kerning leaves plain as it
        // was.
        auto bold = std::make_shared<TextRunAttributes>(*plain);
        bold->font->setWeight(QFont::Bold);
        bold->kern = 0.5;
        AttributedText text;
        text.text = QString(kAttributeBarBenchCharacters, QLatin1Char('x'));
        // Runs start at 0, 50, 100 and so on, and odd ones are bold: 150 / 50 is 3, so that run is
        // bold, while the one at 100 is plain. The last starts at 99,950 and ends exactly with the
        // text, because 50 divides 100,000.
        for (int at = 0; at < kAttributeBarBenchCharacters; at += kAttributeBarBenchRunLength)
            text.runs.push_back({at, kAttributeBarBenchRunLength, (at / kAttributeBarBenchRunLength) % 2 ? bold : plain});
        area->setCLVContents(text);
        area->setHiddenBounds({{72, 72}, {468, 648}});
        // Adding the area is set-up and leaves no undo step; the enable below must match this
        // disable.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(area);
        document->undoManager().enableUndoRegistration();
        CLVPagesSpec pages = document->pagesSpec();
        pages.setDisplayAttributesBar(true);
        document->setPagesSpec(pages);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(1200, 900);
        controller->window()->show();
        window = documentWindowOf(*controller);
        window->setAttributesBarOn();
        controller->selectGraphics({area});
    }
    // The pointer is tested before the class name is read, so a bar with no view gives false. Both
    // benchmarks ask this first, since timing a bar with another view would measure different
    // work.
    [[nodiscard]] bool showsTextView() const
    {
        const CLVAttributeView *view = window->attributeBar()->attributeView();
        return window->attributeBar()->attributeViewInstalled() && view
               && view->attributeViewClassName() == QLatin1String("CLVTextAttributeView");
    }
    ~AttributeBarBenchDrawing()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 1, 1);
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
};

void BM_SyncAttributesBarTextViewSameRun(benchmark::State &state)
{
    AttributeBarBenchDrawing drawing;
    CLVAttributeViewController &bar = *drawing.window->attributeBar();
    if (!drawing.showsTextView()) {
        state.SkipWithError("the bar does not show the text view");
        // SkipWithError marks the run as failed but does not leave the function, hence the return.
        return;
    }
    for (auto _ : state)
        bar.syncAttributesBar();
    state.counters["characters"] = kAttributeBarBenchCharacters;
}
BENCHMARK(BM_SyncAttributesBarTextViewSameRun)->Unit(benchmark::kMicrosecond);

void BM_SyncAttributesBarTextViewNewRun(benchmark::State &state)
{
    AttributeBarBenchDrawing drawing;
    CLVAttributeViewController &bar = *drawing.window->attributeBar();
    if (!drawing.showsTextView()) {
        state.SkipWithError("the bar does not show the text view");
        return;
    }
    Index run = 0;
    for (auto _ : state) {
        drawing.area->setInspectingRangeIndex(run);
        // Steps through runs 0 to 1,999 and back to 0. Neighbours differ in face, and since the
        // number of runs is even, the wrap from 1,999 (bold) to 0 (plain) is a change as well.
        run = (run + 1) % (kAttributeBarBenchCharacters / kAttributeBarBenchRunLength);
        bar.syncAttributesBar();
    }
    state.counters["characters"] = kAttributeBarBenchCharacters;
}
BENCHMARK(BM_SyncAttributesBarTextViewNewRun)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
