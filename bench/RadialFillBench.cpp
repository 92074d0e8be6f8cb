// 1,000 rectangles filled into a 2000 × 2000 image with a pattern and with fills painted around
// a centre (Spot rings, Conical wedges, RectBurst bands).
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <vector>

namespace velloran {
namespace {

// Times two ways of filling the same grid of squares, so that their per-square rates can be
// compared. The paths and the pattern or fill are built before the timed loop. Each iteration then
// opens a fresh context on one reused image, fills every square and finishes the context, so
// context setup and finishing count in the time.
constexpr int kRadialFillBenchSide = 2000;
constexpr int kRadialFillBenchPerRow = 40;
constexpr double kRadialFillBenchCell = 50;

// Cells run row by row, 40 across and 25 down, so the grid spans x 0 to 2000 but y only 0 to 1250.
// The 2-point inset leaves 4 points between neighbours: i = 41 is column 1, row 1, giving a
// 46-point square at (52, 52).
std::vector<BezierPath> radialFillBenchSquares()
{
    std::vector<BezierPath> squares;
    squares.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        const double x = (i % kRadialFillBenchPerRow) * kRadialFillBenchCell;
        const double y = (i / kRadialFillBenchPerRow) * kRadialFillBenchCell;
        squares.push_back(BezierPath::withRect({x + 2, y + 2, kRadialFillBenchCell - 4, kRadialFillBenchCell - 4}));
    }
    return squares;
}

void BM_PatternFillOfRectangles(benchmark::State &state)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    // Black falls where x + y is a multiple of 3. As 8 is not one, the diagonals break at tile
    // edges.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (x + y) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    CLVMutablePattern pattern;
    pattern.setImagePattern(tile);
    pattern.setPatternFill(true);
    pattern.setXPhaseStart(3);
    const std::vector<BezierPath> squares = radialFillBenchSquares();
    QImage image(kRadialFillBenchSide, kRadialFillBenchSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        GraphicsContext context(image, 1);
        for (const BezierPath &square : squares)
            pattern.fillPatternWithPath(context, square);
        context.finish();
        // Makes the compiler treat the pixels as observed, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(squares.size()));
}
BENCHMARK(BM_PatternFillOfRectangles)->Unit(benchmark::kMillisecond);

void BM_RadialFillsOfRectangles(benchmark::State &state)
{
    CLVMutableGradientFill plain;
    plain.setGradientFillType(GradientFillType::Vertical);
    // The benchmark argument carries the enum value as an int, so each registered Arg must be a
    // valid GradientFillType.
    CLVMutableGradientFill fill(plain, static_cast<GradientFillType>(state.range(0)));
    fill.setStartGradientColor(Color::srgb(1, 0, 0));
    fill.setEndGradientColor(Color::srgb(0, 0, 1));
    fill.setLevelsOfGradient(20);
    const std::vector<BezierPath> squares = radialFillBenchSquares();
    QImage image(kRadialFillBenchSide, kRadialFillBenchSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        GraphicsContext context(image, 1);
        for (const BezierPath &square : squares)
            fill.drawGradientFill(context, &square);
        context.finish();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(squares.size()));
}
BENCHMARK(BM_RadialFillsOfRectangles)
    ->Arg(static_cast<int>(GradientFillType::Spot))
    ->Arg(static_cast<int>(GradientFillType::Conical))
    ->Arg(static_cast<int>(GradientFillType::RectBurst))
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
