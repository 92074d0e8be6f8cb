// Field edits of the details drawer as the user makes them, from the action to the page filled
// again: a line's length typed with 10 and with 10,000 graphics selected (the line first; the
// drawer edits it alone and must not be slower with the larger selection; goal under 4 ms), and
// a group's width typed on a group of 10,000 members as one undo step (goal within twice the knob
// resize step of GroupResizeBench).
#include "BoxMemberGraphic.h"
#include "DetailsDrawerBenchDrawing.h"

#include "model/group/CLVGroup.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/groups/DetailsGroupActions.h"
#include "ui/details/paths/DetailsLineActions.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

struct DetailsEditDrawing : DetailsDrawerBenchDrawing {
    using DetailsDrawerBenchDrawing::DetailsDrawerBenchDrawing;
    // Each edit a step of its own, as the event loop closes it; the stack kept short.
    void closeStep()
    {
        UndoManager &undo = document->undoManager();
        undo.closeEventGroup();
        if (++steps % 256 == 0)
            undo.removeAllActions();
    }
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

// The members of GroupResizeBench's group (range 1 = 0), so that the two compare the same work on
// the members, or real rectangles (1).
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
            auto box = std::make_shared<BoxMemberGraphic>();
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
