// One arrow-key nudge of 1,000 selected graphics on the snap-list path (ends snapping, no grid),
// as the key reaches the canvas's key chain: the step, the list snapper asked once, every
// graphic moved with its undo, and the palette syncs flushed.
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

constexpr int kNudgeBenchGraphicCount = 1000;

// Ends snap and no grid does: every nudge takes the snap-list path. The list snapper finds
// nothing, so the step stands.
class NudgeBenchGridPair : public DocumentGridPair, public GridPairHost {
public:
    bool snappingGuidesLayer() const override { return false; }
    bool guidesLayer() const override { return false; }
    void setGuidesLayer(bool) override {}
    void setSnapGuidelines(bool) override {}
    void snapVectorPointer(Point *, Point, CLVGraphic &, std::uint64_t) override {}
    bool snapsToGrid() const override { return false; }
    bool snappingEnds() const override { return true; }
    bool snappingGuidelines() const override { return false; }
    bool snapEnds() const override { return true; }
};

struct NudgeBenchDrawing {
    NudgeBenchDrawing()
    {
        document->setGridPair(&grid);
        controller = std::make_unique<CLVDocumentController>(document.get());
        controller->window()->resize(800, 600);
        controller->window()->show();
        document->undoManager().disableUndoRegistration();
        for (int i = 0; i < kNudgeBenchGraphicCount; ++i) {
            auto graphic = std::make_shared<CLVGraphic>();
            graphic->setHiddenBounds({{double(i % 40) * 12 + 20, double(i / 40) * 12 + 20}, {8, 8}});
            graphic->invalidateBounds();
            document->addGraphic(graphic);
            graphics.push_back(graphic);
        }
        document->undoManager().enableUndoRegistration();
        controller->documentView()->selection().selectGraphics(graphics);
    }
    ~NudgeBenchDrawing() { controller->cleanControllerTriad(); }

    NudgeBenchGridPair grid;
    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 2, 2);
    std::unique_ptr<CLVDocumentController> controller;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

CanvasEvent nudgeBenchArrow(char16_t arrow)
{
    CanvasEvent event;
    event.type = CanvasEventType::KeyDown;
    event.characters = event.charactersIgnoringModifiers = QString(QChar(arrow));
    return event;
}

void BM_NudgeSnapList1000(benchmark::State &state)
{
    NudgeBenchDrawing drawing;
    CanvasKeyChain &keys = drawing.controller->documentView()->keyChain();
    UndoManager &undo = drawing.document->undoManager();
    const CanvasEvent right = nudgeBenchArrow(kRightArrowFunctionKey);
    const CanvasEvent left = nudgeBenchArrow(kLeftArrowFunctionKey);
    bool toRight = true;
    for (auto _ : state) {
        keys.keyDown(toRight ? right : left, false);
        toRight = !toRight;
        // Each press is a step of its own, as the event loop would close it; the history is
        // emptied outside the timing so that it does not grow without end.
        state.PauseTiming();
        undo.closeEventGroup();
        undo.removeAllActions();
        state.ResumeTiming();
    }
    state.counters["moved"] = double(drawing.graphics.size());
}
BENCHMARK(BM_NudgeSnapList1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
