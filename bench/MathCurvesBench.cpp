// Function curves: one knob-drag step (the drag, the outline's rebuild and the change notice, as
// resizeByMovingKnob does them) on an adjustable parabola of 1,000 cubic segments, dragging its
// vertex knob and a frame corner, and on a football, dragging a frame corner; the goal is well
// inside the 8 ms between mouse events at 120 Hz. And reading 10,000 stored curves of 20 segments
// through the graphic factory, each rebuilt from its parameters after loading.
#include "model/math/CLVFootball.h"
#include "model/math/CLVParabolaMath.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

template <class Kind>
std::shared_ptr<Kind> benchCurve(Index segments)
{
    auto curve = std::make_shared<Kind>();
    curve->setCenterRotatedRect({300, 300});
    curve->setWidthRotatedRect(200);
    curve->setHeightRotatedRect(400);
    curve->setAngleRotatedRect(0.3);
    curve->setCubicSegments(segments);
    curve->bezCreate();
    return curve;
}

// Drags the knob back and forth by a point, one step per iteration.
template <class Kind>
void dragStep(benchmark::State &state, Kind &curve, Index knob)
{
    double sign = 1;
    for (auto _ : state) {
        Point vector{sign, sign};
        benchmark::DoNotOptimize(curve.resizeByMovingKnob(knob, vector, 0));
        sign = -sign;
    }
}

void BM_ParabolaVertexDragStep(benchmark::State &state)
{
    auto curve = benchCurve<CLVAdjustParabolic>(1000);
    dragStep(state, *curve, CLVParabolaMath::kShiftKnob);
}
BENCHMARK(BM_ParabolaVertexDragStep)->Unit(benchmark::kMicrosecond);

void BM_ParabolaCornerDragStep(benchmark::State &state)
{
    auto curve = benchCurve<CLVAdjustParabolic>(1000);
    dragStep(state, *curve, 8);
}
BENCHMARK(BM_ParabolaCornerDragStep)->Unit(benchmark::kMicrosecond);

void BM_FootballCornerDragStep(benchmark::State &state)
{
    auto curve = benchCurve<CLVFootball>(20);
    dragStep(state, *curve, 8);
}
BENCHMARK(BM_FootballCornerDragStep)->Unit(benchmark::kMicrosecond);

void BM_ReadStoredCurves(benchmark::State &state)
{
    constexpr int kCurves = 10000;
    std::vector<PlistValue> stored;
    stored.reserve(kCurves);
    for (int i = 0; i < kCurves; ++i) {
        auto curve = benchCurve<CLVCosHyperbolic>(20);
        curve->setCenterRotatedRect({double(i % 100) * 10, double(i / 100) * 10});
        curve->bezCreate();
        PlistDictionary dictionary = curve->propertyListRepresentation();
        dictionary.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVCosHyperbolic")));
        stored.emplace_back(std::move(dictionary));
    }
    for (auto _ : state) {
        Index elements = 0;
        for (const PlistValue &value : stored) {
            const std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(value, nullptr, nullptr);
            elements += read ? 1 : 0;
        }
        benchmark::DoNotOptimize(elements);
    }
    state.SetItemsProcessed(state.iterations() * kCurves);
}
BENCHMARK(BM_ReadStoredCurves)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

BENCHMARK_MAIN();
