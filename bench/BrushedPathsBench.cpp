// Brushed paths against plain ones: 10,000 paths of four curved segments over a 1600 x 1200
// image, each carrying a brush of one of the nine types in turn (two brush paths each), redrawn
// as the canvas redraws them; then the same paths stroked plainly. The goal: the brushed redraw
// within five times the plain one. The first drawing, in which every brush lays its copies, is
// measured beside them.
#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kBrushBenchPaths = 10000;
constexpr double kBrushBenchWidth = 1600;
constexpr double kBrushBenchHeight = 1200;

std::shared_ptr<const CLVGraphicStyle> brushBenchStyle(double red, bool line)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(!line);
    style.setFillColor(Color::srgb(red, 0.2, 0.2));
    style.setDrawsLine(line);
    style.setLineColor(Color::srgb(0.1, 0.1, red));
    style.setLineWidth(1.5);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// Two filled outlines of width profiles, as profile brushes are made: one swelling in the
// middle, a thinner straight band.
CLVBrushPathsPtr brushBenchBands()
{
    PlistArray swelling;
    for (const auto &[t, scale] : {std::pair{0.0, 0.3}, {0.5, 1.0}, {1.0, 0.3}}) {
        PlistDictionary point;
        point.insert(QStringLiteral("t"), PlistValue::real(t));
        point.insert(QStringLiteral("widthScale"), PlistValue::real(scale));
        swelling.append(PlistValue(point));
    }
    std::vector<CLVBrushPathPtr> paths = {
        std::make_shared<const CLVBrushPath>(swelling, 6.0, 16, brushBenchStyle(0.9, false)),
        std::make_shared<const CLVBrushPath>(PlistArray(), 2.0, 8, brushBenchStyle(0.4, false)),
    };
    return std::make_shared<const CLVBrushPaths>(std::move(paths), QString());
}

// A stroked wave of two arches and a small filled square for the cycle and the rigid copies.
CLVBrushPathsPtr brushBenchPieces()
{
    BezierPath wave;
    wave.moveTo({0, 0});
    wave.curveTo({5, 0}, {1.5, 3}, {3.5, 3});
    wave.curveTo({10, 0}, {6.5, -3}, {8.5, -3});
    BezierPath square;
    square.moveTo({2, -1});
    square.lineTo({4, -1});
    square.lineTo({4, 1});
    square.lineTo({2, 1});
    square.closePath();
    std::vector<CLVBrushPathPtr> paths = {std::make_shared<const CLVBrushPath>(wave, brushBenchStyle(0.2, true)),
                                          std::make_shared<const CLVBrushPath>(square, brushBenchStyle(0.7, false))};
    return std::make_shared<const CLVBrushPaths>(std::move(paths), QString());
}

std::vector<std::shared_ptr<const CLVBrush>> brushBenchBrushes()
{
    const CLVBrushPathsPtr bands = brushBenchBands();
    const CLVBrushPathsPtr pieces = brushBenchPieces();
    std::vector<std::shared_ptr<const CLVBrush>> brushes;
    for (int code = 1; code <= 9; ++code) {
        const auto type = BrushType(code);
        CLVMutableBrush brush;
        brush.setBrushType(type);
        brush.setBrushStyle(BrushStyle::FromBrush);
        brush.setPathBrushs(code <= 4 ? bands : pieces);
        brush.setIntervalSequenceBrush(8);
        brush.setCountSequenceBrush(6);
        if (type == BrushType::RepeatSequence || type == BrushType::ReflectSequence)
            brush.setSequenceBrushTransform(AffineTransform::scaling(0.9, 0.9));
        brushes.push_back(brush.brush());
    }
    return brushes;
}

// Paths of four cubic segments, 80 points long, laid over the image row by row.
std::vector<std::shared_ptr<CLVBezier>> brushBenchPaths(bool brushed)
{
    const std::vector<std::shared_ptr<const CLVBrush>> brushes = brushBenchBrushes();
    const auto hostStyle = brushBenchStyle(0.5, true);
    std::vector<std::shared_ptr<CLVBezier>> graphics;
    graphics.reserve(kBrushBenchPaths);
    for (int i = 0; i < kBrushBenchPaths; ++i) {
        auto bezier = std::make_shared<CLVBezier>();
        const double x = (i * 37) % 1500 + 10.0;
        const double y = (i * 53) % 1150 + 20.0;
        BezierPath &path = bezier->bezPath();
        path.moveTo({x, y});
        for (int k = 0; k < 4; ++k) {
            const double x0 = x + k * 20;
            const double bump = k % 2 ? -8 : 8;
            path.curveTo({x0 + 20, y}, {x0 + 5, y + bump}, {x0 + 15, y + bump});
        }
        bezier->setGraphicStyle(hostStyle);
        if (brushed)
            bezier->setBrush(brushes[std::size_t(i) % brushes.size()]);
        bezier->invalidateBounds();
        graphics.push_back(std::move(bezier));
    }
    return graphics;
}

void paintBrushBench(QImage &image, const std::vector<std::shared_ptr<CLVBezier>> &graphics)
{
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    GraphicsContextScope scope(context);
    for (const auto &graphic : graphics)
        graphic->drawWithRect({0, 0, kBrushBenchWidth, kBrushBenchHeight}, nullptr, 1);
    context.finish();
}

// A redraw of the drawing as the canvas repaints it: the paths drawn once before, so that
// each keeps the copies its brush laid.
void drawBrushBench(benchmark::State &state, bool brushed)
{
    const std::vector<std::shared_ptr<CLVBezier>> graphics = brushBenchPaths(brushed);
    QImage image(int(kBrushBenchWidth), int(kBrushBenchHeight), QImage::Format_ARGB32_Premultiplied);
    paintBrushBench(image, graphics);
    for (auto _ : state)
        paintBrushBench(image, graphics);
    state.SetItemsProcessed(state.iterations() * kBrushBenchPaths);
}

void BM_BrushedPaths(benchmark::State &state)
{
    drawBrushBench(state, true);
}
BENCHMARK(BM_BrushedPaths)->Unit(benchmark::kMillisecond);

void BM_PlainPaths(benchmark::State &state)
{
    drawBrushBench(state, false);
}
BENCHMARK(BM_PlainPaths)->Unit(benchmark::kMillisecond);

// The first drawing of freshly read paths: every brush lays its copies.
void BM_BrushedPathsFirstDrawing(benchmark::State &state)
{
    QImage image(int(kBrushBenchWidth), int(kBrushBenchHeight), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::shared_ptr<CLVBezier>> graphics = brushBenchPaths(true);
        state.ResumeTiming();
        paintBrushBench(image, graphics);
    }
    state.SetItemsProcessed(state.iterations() * kBrushBenchPaths);
}
BENCHMARK(BM_BrushedPathsFirstDrawing)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
