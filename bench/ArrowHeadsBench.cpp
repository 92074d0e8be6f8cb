// Arrow heads at canvas scale: 10,000 two-headed paths (the forms mixed, one path in twenty with
// a shape repeated along it every 20 points) drawn into a 1600 x 1200 image, against the same
// paths without arrows. Goal on the development machine: the heads at most double the time.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kArrowBenchGraphics = 10000;

std::vector<std::shared_ptr<CLVBezier>> arrowBenchBeziers(bool withArrows)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineWidth(1);
    const auto shared = std::make_shared<const CLVGraphicStyle>(style);
    BezierPath wedge;
    wedge.moveTo({0, 0});
    wedge.lineTo({-4, 2});
    wedge.lineTo({-4, -2});
    wedge.closePath();
    CLVAlongArrowShape along{CLVArrowShape(wedge, QString(), false)};
    along.setOnArrowShape(true);
    along.setRepeatAlongArrowShape(20);
    std::vector<std::shared_ptr<const CLVArrow>> arrows;
    for (std::int32_t form = 0; form < kArrowFormCount; ++form) {
        for (const bool alongToo : {false, true}) {
            CLVMutableArrow arrow;
            arrow.setArrowForm(form);
            arrow.setArrowAtFrontEnd(true);
            arrow.setArrowAtBackEnd(true);
            arrow.setArrowSize(6);
            if (alongToo)
                arrow.setAlongArrowShape(along);
            arrows.push_back(arrow.arrow());
        }
    }
    std::vector<std::shared_ptr<CLVBezier>> graphics;
    graphics.reserve(kArrowBenchGraphics);
    for (int i = 0; i < kArrowBenchGraphics; ++i) {
        auto bezier = std::make_shared<CLVBezier>();
        const double x = 10 + (i % 100) * 15.8;
        const double y = 10 + (i / 100) * 11.8;
        BezierPath &path = bezier->bezPath();
        path.moveTo({x, y});
        path.curveTo({x + 60, y + 8}, {x + 20, y - 6}, {x + 40, y + 14});
        bezier->setGraphicStyle(shared);
        if (withArrows)
            bezier->setArrow(arrows[std::size_t(2 * (i % kArrowFormCount) + (i % 20 == 0 ? 1 : 0))]);
        graphics.push_back(std::move(bezier));
    }
    return graphics;
}

void arrowBenchDraw(benchmark::State &state, bool withArrows)
{
    const auto graphics = arrowBenchBeziers(withArrows);
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &graphic : graphics)
            graphic->drawWithRect({0, 0, 1600, 1200}, nullptr, 1);
        context.finish();
    }
    state.SetItemsProcessed(state.iterations() * kArrowBenchGraphics);
}

void BM_DrawTenThousandTwoHeadedPaths(benchmark::State &state) { arrowBenchDraw(state, true); }
void BM_DrawTenThousandPathsWithoutArrows(benchmark::State &state) { arrowBenchDraw(state, false); }
BENCHMARK(BM_DrawTenThousandTwoHeadedPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTenThousandPathsWithoutArrows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
