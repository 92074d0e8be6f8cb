// Copying 10,000 graphics and adding them again as a paste does: the copy item written (its
// picture and PDF promised, as Copy leaves them until a reader asks), the native copy read
// back into new graphics, given fresh tags with every reference rewritten (a shape
// carries the connection of its neighbour, one in fifty), and added to the drawing.
//
// Goal: the whole round within 1 s at 10,000 graphics, the renumbering itself within 50 ms.
#include "CanvasBenchDocument.h"

#include "application/CLVCopyPastePref.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "model/path/CLVBezier.h"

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

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
