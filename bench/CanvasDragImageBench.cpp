// Building the picture of a moved selection of 1,000 filled rectangles, in the full-image look
// and in the faint look with every effect, at the screen's pixel ratio 1 and 2.
#include "CanvasBenchDocument.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/drag/CanvasDragImage.h"
#include "model/shapes/CLVRectangle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kDragImageBenchGraphicCount = 1000;

// 40 columns of 25 rectangles, 20 points apart, filling about 800 x 500 points of a 1000 x 700
// visible canvas.
std::vector<std::shared_ptr<CLVGraphic>> makeDragImageBenchGraphics()
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.4, 0.8));
    style.setDrawsLine(true);
    style.setLineColor(Color::gray(0));
    style.setLineWidth(1);
    // One constant copy of the finished style serves all the rectangles; a later change to the
    // local style would not reach them.
    const auto shared = std::make_shared<const CLVGraphicStyle>(style);
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (int i = 0; i < kDragImageBenchGraphicCount; ++i) {
        auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
        // The squares are 16 wide at steps of 20, leaving gaps of 4. The last, i = 999, starts at
        // 880, 580 and ends at 896, 596.
        rectangle->bezCreateWithRect({{100 + double(i % 40) * 20, 100 + double(i / 40) * 20}, {16, 16}});
        rectangle->setGraphicStyle(shared);
        rectangle->invalidateBounds();
        graphics.push_back(rectangle);
    }
    return graphics;
}

// Shared by the four looks: mode picks the look, and the benchmark's argument gives the pixel
// ratio. The graphics are made before the timing starts.
void runDragImageBench(benchmark::State &state, int mode)
{
    const std::vector<std::shared_ptr<CLVGraphic>> graphics = makeDragImageBenchGraphics();
    // The rectangles span 100 to 896 by 100 to 596, and half of the 1-point line adds 0.5 on each
    // side, giving 797 x 497. These numbers are written out, so they must follow any change of the
    // layout or line width above.
    const Rect bounds{{99.5, 99.5}, {797, 497}};
    const DragImageSettings settings{.visibleRect = {{0, 0}, {1000, 700}},
                                     .halfHandleWidth = 3.5,
                                     .devicePixelRatio = double(state.range(0))};
    for (auto _ : state) {
        // Declared inside the loop, so releasing the picture is timed along with building it.
        std::optional<CanvasDragImage> image = buildDragImageWithGraphics(graphics, bounds, mode, settings);
        benchmark::DoNotOptimize(image);
    }
}

void BM_DragImageFull(benchmark::State &state)
{
    runDragImageBench(state, kMoveImageFullImage);
}
// Each Arg registers a run of its own, here one at pixel ratio 1 and one at 2.
BENCHMARK(BM_DragImageFull)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DragImageAllEffects(benchmark::State &state)
{
    runDragImageBench(state, kMoveImageAllEffects);
}
BENCHMARK(BM_DragImageAllEffects)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DragImageFaint(benchmark::State &state)
{
    runDragImageBench(state, kMoveImageFaintImage);
}
// Measured at pixel ratio 2 only, as is the dashed look below.
BENCHMARK(BM_DragImageFaint)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DragImageDashed(benchmark::State &state)
{
    runDragImageBench(state, kMoveImageDashedRectangle);
}
BENCHMARK(BM_DragImageDashed)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
