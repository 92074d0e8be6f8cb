// Arrow heads at canvas scale: 10,000 two-headed paths (the forms mixed, one path in twenty with
// a shape repeated along it every 20 points) drawn into a 1600 x 1200 image, against the same
// paths without arrows. Goal on the development machine: the heads at most double the time.
// The last two draw the same lines and finished head outlines straight through a QPainter, made
// beforehand: what Qt's rasteriser alone costs, the least the first two can take.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "model/path/ArrowHeads.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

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

void arrowBenchPass(QImage &image, const std::vector<std::shared_ptr<CLVBezier>> &graphics)
{
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    GraphicsContextScope scope(context);
    for (const auto &graphic : graphics)
        graphic->drawWithRect({0, 0, 1600, 1200}, nullptr, 1);
    context.finish();
}

// A redraw: the paths have been drawn once already, as they are on screen before the canvas
// repaints them.
void arrowBenchDraw(benchmark::State &state, bool withArrows)
{
    const auto graphics = arrowBenchBeziers(withArrows);
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    arrowBenchPass(image, graphics);
    for (auto _ : state)
        arrowBenchPass(image, graphics);
    state.SetItemsProcessed(state.iterations() * kArrowBenchGraphics);
}

void BM_DrawTenThousandTwoHeadedPaths(benchmark::State &state) { arrowBenchDraw(state, true); }
void BM_DrawTenThousandPathsWithoutArrows(benchmark::State &state) { arrowBenchDraw(state, false); }
BENCHMARK(BM_DrawTenThousandTwoHeadedPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTenThousandPathsWithoutArrows)->Unit(benchmark::kMillisecond);

// The first drawing of new paths (a file just opened), where the heads' drawing is made.
void BM_FirstDrawTenThousandTwoHeadedPaths(benchmark::State &state)
{
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto graphics = arrowBenchBeziers(true);
        state.ResumeTiming();
        arrowBenchPass(image, graphics);
        state.PauseTiming();
        graphics.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kArrowBenchGraphics);
}
BENCHMARK(BM_FirstDrawTenThousandTwoHeadedPaths)->Unit(benchmark::kMillisecond);

// The lines and their heads as the drawing hands them to Qt: the heads at the arrows' default
// quarter of the line's width, filled forms filled and stroked by one call.
void qtAloneDraw(benchmark::State &state, bool withArrows)
{
    struct Drawn {
        QPainterPath line;
        QPainterPath heads;
        bool filled = false;
    };
    std::vector<Drawn> drawn;
    for (const auto &graphic : arrowBenchBeziers(true)) {
        const CLVArrow &arrow = *graphic->arrow();
        CLVMutableGraphicStyle host;
        host.setLineWidth(1);
        const BezierPath line = withArrows ? adjustReliefWithPath(arrow, graphic->bezPath(), host) : graphic->bezPath();
        drawn.push_back({line.toQPainterPath(),
                         arrowOutlineForPath(arrow, graphic->bezPath(), arrowLineWidthFor(arrow, host)).toQPainterPath(),
                         arrow.arrowHasFill()});
    }
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    const QPen linePen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    const QPen headPen(QBrush(Qt::black), 0.25, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    const QBrush headBrush(Qt::black);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Drawn &d : drawn) {
            painter.setPen(linePen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(d.line);
            if (!withArrows)
                continue;
            painter.setPen(headPen);
            painter.setBrush(d.filled ? headBrush : QBrush());
            painter.drawPath(d.heads);
        }
    }
    state.SetItemsProcessed(state.iterations() * kArrowBenchGraphics);
}

void BM_QtAloneTenThousandTwoHeadedPaths(benchmark::State &state) { qtAloneDraw(state, true); }
void BM_QtAloneTenThousandPathsWithoutArrows(benchmark::State &state) { qtAloneDraw(state, false); }
BENCHMARK(BM_QtAloneTenThousandTwoHeadedPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtAloneTenThousandPathsWithoutArrows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
