// Copying 10,000 graphics and adding them again as a paste does: the copy item written (its
// picture and PDF promised, as Copy leaves them until a reader asks), the native copy read
// back into new graphics, given fresh tags with every reference rewritten (a shape
// carries the connection of its neighbour, one in fifty), and added to the drawing.
//
// Goal: the whole round within 1 s at 10,000 graphics, the renumbering itself within 50 ms.
//
// Pasting a PDF of 2,000 letter pages: each page becomes a placed PDF page on its page tile,
// all sharing one parsed PDF. Goal: within 1 s, none of the pages rendered.
#include "CanvasBenchDocument.h"

#include "application/CLVCopyPastePref.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "model/path/CLVBezier.h"

#include <QList>
#include <QMainWindow>
#include <QMimeData>

namespace velloran {
namespace {

constexpr int kPasteBenchGraphics = 10000;
// One shape in this many carries the connection of its neighbour, as connectors are spread.
constexpr int kPasteBenchConnectionEvery = 50;

std::shared_ptr<CLVDocument> pasteBenchDrawing(ClipboardGraphics &copied)
{
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 4, 4);
    std::shared_ptr<CLVBezier> previous;
    for (int k = 0; k < kPasteBenchGraphics; ++k) {
        auto square = std::make_shared<CLVBezier>();
        BezierPath path;
        path.appendRect({double(k % 100) * 20, double(k / 100) * 20, 12, 12});
        square->setBezPath(path);
        document->addGraphic(square);
        if (previous && k % kPasteBenchConnectionEvery == 1)
            square->registerConnectionFromGraphic(previous);
        previous = square;
        copied.push_back(square);
    }
    return document;
}

void BM_CopyAndPasteTenThousand(benchmark::State &state)
{
    ClipboardGraphics copied;
    const std::shared_ptr<CLVDocument> document = pasteBenchDrawing(copied);
    document->undoManager().disableUndoRegistration();
    const CLVCopyPastePref preferences;
    for (auto _ : state) {
        QMimeData data;
        loadCopyPasteboardItem(*document, copied, preferences, data);
        if (!mimeDataOffersGraphics(data)) {
            state.SkipWithError("the copy wrote nothing");
            return;
        }
        const ClipboardGraphics pasted = graphicsFromMimeData(*document, data);
        newPasteIDsWithArray(pasted);
        for (const auto &graphic : pasted)
            document->addGraphic(graphic);
        state.PauseTiming();
        for (const auto &graphic : pasted)
            document->removeGraphic(graphic, graphic->graphicLayerIndex());
        state.ResumeTiming();
    }
    state.counters["graphics"] = kPasteBenchGraphics;
}
BENCHMARK(BM_CopyAndPasteTenThousand)->Unit(benchmark::kMillisecond);

void BM_FreshTagsTenThousand(benchmark::State &state)
{
    ClipboardGraphics copied;
    const std::shared_ptr<CLVDocument> document = pasteBenchDrawing(copied);
    for (auto _ : state)
        newPasteIDsWithArray(copied);
    state.counters["graphics"] = kPasteBenchGraphics;
}
BENCHMARK(BM_FreshTagsTenThousand)->Unit(benchmark::kMillisecond);

constexpr int kPastePdfPages = 2000;

// A PDF of the pages written out object by object, letter size, each a few shapes and a line of
// text-free vector work, with a classical cross-reference table.
QByteArray pastePdfOfPages(int pages)
{
    QList<QByteArray> objects;
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(3 + 2 * page) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    for (int page = 0; page < pages; ++page) {
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + QByteArray::number(4 + 2 * page)
                       + " 0 R >>";
        const QByteArray stream = "0.2 0.4 0.8 rg 72 " + QByteArray::number(72 + page % 500)
            + " 200 120 re f 0 0 0 RG 2 w 72 700 m 300 600 400 750 540 650 c S 0.9 0.1 0.1 rg 306 396 60 60 re f";
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    }
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype index = 0; index < objects.size(); ++index) {
        offsets << pdf.size();
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

void BM_PastePdfOfTwoThousandPages(benchmark::State &state)
{
    const QByteArray pdf = pastePdfOfPages(kPastePdfPages);
    const std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 40, 50);
    document->undoManager().disableUndoRegistration();
    CLVDocumentController controller(document.get());
    controller.window()->resize(800, 600);
    CLVDocumentView &view = *controller.documentView();
    for (auto _ : state) {
        if (!buildMultiPagePDFWithData(view, pdf, {0, 0})) {
            state.SkipWithError("the PDF was not placed");
            return;
        }
        state.PauseTiming();
        view.selection().clearSelection();
        for (const auto &graphic : CLVGraphic::GraphicList(document->activeLayer()->graphics()))
            document->removeGraphic(graphic, graphic->graphicLayerIndex());
        state.ResumeTiming();
    }
    controller.cleanControllerTriad();
    state.counters["pages"] = kPastePdfPages;
}
BENCHMARK(BM_PastePdfOfTwoThousandPages)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
