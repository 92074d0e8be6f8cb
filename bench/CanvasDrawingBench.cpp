// The canvas's repaint, offscreen: 10,000 filled and stroked rectangles on a 1920 x 1080
// viewport, repainted whole, and repainted after one graphic's invalidation (which should cost
// a small part of the whole: graphics outside the dirty area are skipped).
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kDrawBenchGraphicCount = 10000;

// Fills and strokes its bounds with its style, as the rectangle kinds do.
class DrawBenchRect : public CLVGraphic {
public:
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        GraphicsContext *context = GraphicsContext::current();
        if (!context)
            return;
        const Rect bounds = hiddenBounds();
        context->setFillColor({0.9, 0.3, 0.2, 1});
        context->fillRect(bounds);
        BezierPath outline = BezierPath::withRect(bounds);
        outline.setLineWidth(1);
        context->setStrokeColor({0.1, 0.1, 0.4, 1});
        context->strokePath(outline);
    }
};

struct DrawBenchDrawing {
    DrawBenchDrawing()
    {
        CLVPagesSpec pages = document->pagesSpec();
        pages.setCanvasMargin(36);
        pages.setShowPageBreaks(true);
        document->setPagesSpec(pages);
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->window()->resize(1920 + 40, 1080 + 40);
        controller->window()->show();
        // The viewport itself at 1920 x 1080, whatever the scroll bars take.
        QWidget *viewport = controller->documentView()->viewport();
        controller->window()->resize(controller->window()->size() + (QSize(1920, 1080) - viewport->size()));
        document->undoManager().disableUndoRegistration();
        // A hundred columns by a hundred rows over the viewport, every graphic on screen.
        for (int i = 0; i < kDrawBenchGraphicCount; ++i) {
            auto graphic = std::make_shared<DrawBenchRect>();
            graphic->setHiddenBounds({{40 + (i % 100) * 18.5, 40 + (i / 100) * 10.0}, {15, 8}});
            graphic->invalidateBounds();
            document->addGraphic(graphic);
            graphics.push_back(graphic);
        }
        document->undoManager().enableUndoRegistration();
        QApplication::processEvents();
    }
    ~DrawBenchDrawing() { controller->cleanControllerTriad(); }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({1000, 1000}, 3, 2);
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

void BM_CanvasFullRepaint(benchmark::State &state)
{
    DrawBenchDrawing drawing;
    QWidget *viewport = drawing.controller->documentView()->viewport();
    for (auto _ : state)
        viewport->repaint();
    state.counters["width"] = viewport->width();
    state.counters["height"] = viewport->height();
}
BENCHMARK(BM_CanvasFullRepaint)->Unit(benchmark::kMillisecond);

void BM_CanvasRepaintOneGraphic(benchmark::State &state)
{
    DrawBenchDrawing drawing;
    CLVDocumentView &view = *drawing.controller->documentView();
    CLVGraphic &graphic = *drawing.graphics[kDrawBenchGraphicCount / 2];
    for (auto _ : state) {
        view.invalidateGraphic(graphic);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CanvasRepaintOneGraphic)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
