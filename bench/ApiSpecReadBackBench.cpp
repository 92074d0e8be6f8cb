// The attribute specs a client reads back for a whole drawing: the style, gradient and arrow of
// 10,000 rectangles, each with a three-stop linear gradient and heads at both ends, as the
// graphic routes will answer them; and a fitted curve through 100,000 waypoints, as the fitted
// shapes ask for one.
#include "api/ApiArrowSpec.h"
#include "api/ApiGradientSpec.h"
#include "api/ApiPathNodes.h"
#include "api/ApiStyleSpec.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace velloran;

// Times the spec code in both directions: reading style, gradient and arrow specs out of finished
// rectangles, and fitting path nodes to a JSON list of waypoints. Both benchmarks prepare their
// input before the timed loop, so parsing the sample specs and creating the shapes is not
// measured. The rectangles are only read in the loop, and each iteration meets the same set.
constexpr int kGraphicCount = 10000;

std::vector<std::shared_ptr<CLVRectangle>> specRectangles()
{
    const QJsonDocument gradient = QJsonDocument::fromJson(
        R"({"type": "linear", "angle": 30, "stops": [{"color": "#FF0000"}, {"color": "#00FF0080", "location": 0.4}, {"color": "#0000FF", "location": 1}]})");
    const QJsonDocument arrow = QJsonDocument::fromJson(R"({"form": "Open Diamond", "ends": "both", "size": 6})");
    // Parsed once: all the rectangles point to this one gradient and the one arrow below, both
    // const.
    const std::shared_ptr<const CLVGradientFill> fill = apiGradientFromSpec(gradient.object(), nullptr, nullptr, nullptr);
    const std::shared_ptr<const CLVArrow> heads = apiArrowFromSpec(arrow.object(), nullptr, nullptr, nullptr);
    std::vector<std::shared_ptr<CLVRectangle>> rectangles;
    rectangles.reserve(kGraphicCount);
    for (int i = 0; i < kGraphicCount; ++i) {
        auto rectangle = std::make_shared<CLVRectangle>();
        // The integer division comes before the multiplication: i = 250 lands in column 50, row 2,
        // at (600, 24). Steps of 12 leave a gap of 2 between neighbours.
        rectangle->bezCreateWithRect(Rect(i % 100 * 12.0, i / 100 * 12.0, 10, 10));
        rectangle->setGradientFill(fill);
        rectangle->setArrow(heads);
        rectangles.push_back(std::move(rectangle));
    }
    return rectangles;
}

void BM_StyleGradientArrowReadBack(benchmark::State &state)
{
    const std::vector<std::shared_ptr<CLVRectangle>> rectangles = specRectangles();
    for (auto _ : state) {
        for (const std::shared_ptr<CLVRectangle> &rectangle : rectangles) {
            benchmark::DoNotOptimize(apiStyleDictForGraphic(*rectangle));
            benchmark::DoNotOptimize(apiGradientSpecForGraphic(*rectangle));
            benchmark::DoNotOptimize(apiArrowSpecForGraphic(*rectangle));
        }
    }
    // An item is one rectangle, so its time covers all three read-backs.
    state.SetItemsProcessed(state.iterations() * kGraphicCount);
}
BENCHMARK(BM_StyleGradientArrowReadBack)->Unit(benchmark::kMillisecond);

// 100,000 waypoints along a wave, a few of them corners, fitted centripetally.
void BM_FitHundredThousandWaypoints(benchmark::State &state)
{
    constexpr int kWaypoints = 100000;
    QJsonArray waypoints;
    for (int i = 0; i < kWaypoints; ++i) {
        // x advances by 2 per waypoint and the wave repeats about every 126 waypoints (2π / 0.05).
        const QJsonArray point{i * 2.0, 50 * std::sin(i * 0.05)};
        // Every thousandth waypoint, the first included, takes the object form, giving 100
        // corners; the rest are bare pairs, so both forms pass through the fit.
        if (i % 1000 == 0)
            waypoints.append(QJsonObject{{QStringLiteral("point"), point}, {QStringLiteral("corner"), true}});
        else
            waypoints.append(point);
    }
    for (auto _ : state) {
        bool corner = false;
        const std::optional<PlistArray> nodes = apiFitNodesForPoints(waypoints, false, 0.5, 0, &corner);
        // The optional is tested before its count is read; a fit that drops or adds nodes would
        // make the timing meaningless, so it is reported as an error.
        if (!nodes || nodes->count() != kWaypoints)
            state.SkipWithError("the fit gave no node for every waypoint");
        benchmark::DoNotOptimize(nodes);
    }
    state.SetItemsProcessed(state.iterations() * kWaypoints);
}
BENCHMARK(BM_FitHundredThousandWaypoints)->Unit(benchmark::kMillisecond);

} // namespace
