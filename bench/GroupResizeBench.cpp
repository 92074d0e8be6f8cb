// One knob-resize step of a large group: the bounding knob drag that scales every member about
// the hold point and regenerates the group's bounds from them.
#include "BoxMemberGraphic.h"
#include "model/group/CLVGroup.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velloran;

std::shared_ptr<CLVGroup> groupOfBoxes(int count)
{
    auto group = std::make_shared<CLVGroup>();
    for (int i = 0; i < count; ++i) {
        auto box = std::make_shared<BoxMemberGraphic>();
        box->setHiddenBounds({double(i % 100) * 12, double(i / 100) * 12, 10, 10});
        box->setHiddenBoundsValid(true);
        group->groupAddGraphic(box);
    }
    group->generateAllBounds();
    return group;
}

void BM_GroupKnobResizeStep(benchmark::State &state)
{
    const std::shared_ptr<CLVGroup> group = groupOfBoxes(int(state.range(0)));
    double step = 5;
    for (auto _ : state) {
        // Out and back again, so the group keeps its size however many steps run.
        Point vector{step, step};
        benchmark::DoNotOptimize(group->resizeByMovingKnob(kBottomRightKnob, vector, 0));
        benchmark::DoNotOptimize(group->hiddenBounds());
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GroupKnobResizeStep)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
