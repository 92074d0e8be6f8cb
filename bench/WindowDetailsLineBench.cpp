// Field edits of the details drawer as the user makes them, from the action to the page filled
// again: a line's length typed with 10 and with 10,000 graphics selected (the line first; the
// drawer edits it alone and must not be slower with the larger selection; goal under 4 ms), and
// a group's width typed on a group of 10,000 members as one undo step (goal within twice the knob
// resize step of GroupResizeBench).
#include "CanvasBenchDocument.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/group/CLVGroup.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsGroupActions.h"
#include "ui/details/DetailsLineActions.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>

#include <memory>

namespace velloran {
namespace {

struct DetailsEditDrawing {
    explicit DetailsEditDrawing(CLVGraphic::GraphicList shown) : graphics(std::move(shown))
    {
        document->undoManager().disableUndoRegistration();
        for (const auto &graphic : graphics)
            document->addGraphic(graphic);
        document->undoManager().enableUndoRegistration();
        document->setGDetailsDrawerEdgePreference(kDrawerEdgeRight);
        controller = makeDrawingWindow(*document, {});
        controller->window()->resize(1200, 900);
        controller->window()->show();
        window = documentWindowOf(*controller);
        window->openGDetailsDrawer();
        controller->documentView()->selection().selectGraphics(graphics);
    }
    ~DetailsEditDrawing()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    // Each edit a step of its own, as the event loop closes it; the stack kept short.
    void closeStep()
    {
        UndoManager &undo = document->undoManager();
        undo.closeEventGroup();
        if (++steps % 256 == 0)
            undo.removeAllActions();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 4, 4);
    CLVGraphic::GraphicList graphics;
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
    int steps = 0;
};

CLVGraphic::GraphicList lineAndRectangles(int count)
{
    CLVGraphic::GraphicList graphics;
    auto line = std::make_shared<CLVLine>();
    BezierPath path;
    path.moveTo({50, 50});
    path.lineTo({150, 80});
    line->setBezPath(std::move(path));
    line->invalidateBounds();
    graphics.push_back(line);
    for (int i = 1; i < count; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({{double(i % 100) * 20, double(i / 100) * 20}, {15, 10}});
        graphics.push_back(rectangle);
    }
    return graphics;
}

void BM_LineLengthFieldEdit(benchmark::State &state)
{
    DetailsEditDrawing drawing(lineAndRectangles(int(state.range(0))));
    CLVGDetailsDrawer &drawer = drawing.window->graphicDetailsDrawer();
    double length = 100;
    for (auto _ : state) {
        length = length == 100 ? 120 : 100;
        lineLengthTextFieldAction(drawer, DetailsFieldInput{length});
        drawing.closeStep();
    }
    state.counters["selected"] = double(drawer.returnNumberSelectedGraphics());
}
BENCHMARK(BM_LineLengthFieldEdit)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The members of GroupResizeBench's group, whose geometry is their rectangle, so that the two
// compare the same work on the members.
class BoxMember : public CLVGraphic {
public:
    Rect generateVisibleBounds() override
    {
        setVisibleBounds(hiddenBounds());
        setVisibleBoundsValid(true);
        return hiddenBounds();
    }
    void transformGraphic(const CLVAffineTrans &transform) override
    {
        const Rect r = hiddenBounds();
        setHiddenBounds(rectFromPoints(transform.transformPoint(r.origin), transform.transformPoint({r.maxX(), r.maxY()})));
        setHiddenBoundsValid(true);
        setVisibleBoundsValid(false);
    }
    bool acceptsScalingTransform() const override { return true; }
};

// Boxes (range 1 = 0) or real rectangles (1).
CLVGraphic::GraphicList groupOfMembers(int count, bool rectangles)
{
    auto group = std::make_shared<CLVGroup>();
    for (int i = 0; i < count; ++i) {
        const Rect bounds{double(i % 100) * 12, double(i / 100) * 12, 10, 10};
        if (rectangles) {
            auto rectangle = std::make_shared<CLVRectangle>();
            rectangle->bezCreateWithRect(bounds);
            group->groupAddNewGraphic(rectangle);
        } else {
            auto box = std::make_shared<BoxMember>();
            box->setHiddenBounds(bounds);
            box->setHiddenBoundsValid(true);
            group->groupAddGraphic(box);
        }
    }
    group->generateAllBounds();
    return {group};
}

void BM_GroupWidthFieldEdit(benchmark::State &state)
{
    DetailsEditDrawing drawing(groupOfMembers(int(state.range(0)), state.range(1) != 0));
    CLVGDetailsDrawer &drawer = drawing.window->graphicDetailsDrawer();
    const double width = drawing.graphics.front()->hiddenBounds().width();
    double typed = width;
    for (auto _ : state) {
        typed = typed == width ? width + 10 : width;
        groupWidthTextFieldAction(drawer, DetailsFieldInput{typed});
        drawing.closeStep();
    }
    state.counters["members"] = double(state.range(0));
}
BENCHMARK(BM_GroupWidthFieldEdit)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
