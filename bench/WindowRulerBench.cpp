// The rulers: scrolling a ruler across 1,000 label positions with label reuse, and drawing both
// rulers of a drawing window at the highest zoom.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"
#include "model/ruler/RulerLabels.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QMainWindow>
#include <QPainter>

namespace velloran {
namespace {

// Times a bare set of ruler labels that is told of each new visible range, then the painting of
// two ruler views taken from a live window. The first needs only a layer for its units and a font,
// with no window or document. The second catches the ruler while the window is being built,
// switches it on, zooms, refreshes it, and only then sizes its images and starts timing. Window
// and ruler setup stay outside the timed loop.
constexpr int kRulerBenchLabelPositions = 1000;
// Scroll steps per label interval.
constexpr int kRulerBenchStepsPerLabel = 4;

void BM_RulerScrollWithLabelReuse(benchmark::State &state)
{
    // Declared before the context, which keeps only a raw pointer to it.
    CLVLayer layer;
    layer.clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsPoints));
    RulerLabelContext context;
    context.activeLayer = &layer;
    context.font.setPointSizeF(10);
    RulerLabelSet labels;
    const double width = 1200; // a visible range of 1,200 points: interval 100
    const double step = 100.0 / kRulerBenchStepsPerLabel;
    for (auto _ : state) {
        // The label set outlives each iteration, so this takes it back from the last range,
        // 100,000 to 101,200, to the start.
        labels.refreshRulerLabels(0, width, context);
        // Each step moves 25 points, so four steps cross one 100-point interval and 4,000 steps
        // cross 1,000.
        for (int k = 1; k <= kRulerBenchLabelPositions * kRulerBenchStepsPerLabel; ++k)
            labels.targetViewMoved(k * step, width + k * step, context);
        benchmark::DoNotOptimize(labels.labels().size());
    }
    state.counters["labelPositions"] = kRulerBenchLabelPositions;
}
BENCHMARK(BM_RulerScrollWithLabelReuse)->Unit(benchmark::kMillisecond);

void BM_DrawBothRulersAtHighestZoom(benchmark::State &state)
{
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 1, 1);
    CLVDocumentRuler *ruler = nullptr;
    std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(
        *document, {}, nullptr, [&ruler](TriadRole role, CLVDocumentController *c, CLVDocument *d, CanvasContext *v) {
            std::unique_ptr<ControllerTriadMember> member = makeStandInTriadMember(role, c, d, v);
            // The window takes ownership of the member; this keeps a plain pointer to it.
            if (role == TriadRole::Ruler)
                ruler = dynamic_cast<CLVDocumentRuler *>(member.get());
            return member;
        });
    controller->window()->resize(1400, 1000);
    controller->window()->show();
    // The spec is edited as a copy, so it has to be set back on the document to count.
    CLVPagesSpec pages = document->pagesSpec();
    pages.setDisplayRulers(true);
    document->setPagesSpec(pages);
    documentWindowOf(*controller)->setRulerOn();
    // 480 times full size: a 1,400-wide window spans less than three points.
    controller->setZoomPercent(48000);
    ruler->refreshRulers();
    QWidget *horizontal = ruler->horizRulerView();
    QWidget *vertical = ruler->vertRulerView();
    QImage horizontalImage(horizontal->size(), QImage::Format_ARGB32_Premultiplied);
    QImage verticalImage(vertical->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        horizontal->render(&horizontalImage);
        vertical->render(&verticalImage);
    }
    // Read before the teardown below, while the ruler is still in use.
    state.counters["labels"] = double(ruler->horizRulerView()->rulerTextArray().size()
                                      + ruler->vertRulerView()->rulerTextArray().size());
    controller->shutDown();
    controller->cleanControllerTriad();
    controller->documentDeallocating();
}
BENCHMARK(BM_DrawBothRulersAtHighestZoom)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
