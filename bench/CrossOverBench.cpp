// Crossovers at canvas scale: 200 horizontal lines drawn over 200 vertical ones, each horizontal
// line with an Automatic "Jumper" crossover, so every redraw finds and jumps 40,000 crossings;
// once into a 1200 x 1200 image, once for a 100 x 100 dirty rectangle (the lines that meet it).
// Goal on the development machine: the whole redraw under 200 ms.
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Builds a grid of crossing lines once, then times redraws of it with a given dirty rectangle. The
// document, its layer and the list of graphics live together in one drawing, and the list fixes
// the order of painting. After the timed loop the split points left in the horizontal lines'
// working crossovers are added up and reported as a counter.
constexpr int kCrossOverBenchLines = 200;
constexpr double kCrossOverBenchSpacing = 6;
// The last line stands at 10 + 199 * 6 = 1204, so lines of this length run 16 past the final
// crossing.
constexpr double kCrossOverBenchExtent = 1220;

struct CrossOverBenchDrawing {
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::vector<std::shared_ptr<CLVBezier>> graphics;
};

std::unique_ptr<CrossOverBenchDrawing> crossOverBenchDrawing()
{
    auto drawing = std::make_unique<CrossOverBenchDrawing>();
    drawing->document.insertLayer(drawing->layer, 0);
    drawing->document.setActiveLayer(drawing->layer.get());
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineWidth(1);
    const auto shared = std::make_shared<const CLVGraphicStyle>(style);
    CLVMutableCrossOver jumper;
    jumper.setActiveCrossOver(true);
    jumper.setPositionCrossOver(kCrossOverPositionAutomatic);
    jumper.setSizeCrossOver({4, 3});
    const std::shared_ptr<const CLVCrossOver> crossOver = jumper.crossOver();
    // Vertical lines go in first, so they precede the horizontal ones in both the layer and the
    // drawing loop. Only the second pass sets a crossover, which gives 200 * 200 crossings with
    // one jumping line at each.
    for (const bool horizontal : {false, true}) {
        for (int i = 0; i < kCrossOverBenchLines; ++i) {
            auto bezier = std::make_shared<CLVBezier>();
            const double at = 10 + i * kCrossOverBenchSpacing;
            BezierPath &path = bezier->bezPath();
            path.moveTo(horizontal ? Point{0, at} : Point{at, 0});
            path.lineTo(horizontal ? Point{kCrossOverBenchExtent, at} : Point{at, kCrossOverBenchExtent});
            bezier->setGraphicStyle(shared);
            if (horizontal)
                bezier->setCrossOver(crossOver);
            drawing->layer->insertGraphic(bezier, Index(drawing->layer->graphics().size()));
            // Bounds are generated once path, style and crossover are set, since the redraw picks
            // its graphics by visibleBounds.
            bezier->generateAllBounds();
            drawing->graphics.push_back(std::move(bezier));
        }
    }
    return drawing;
}

void crossOverBenchDraw(benchmark::State &state, const Rect &dirty)
{
    const auto drawing = crossOverBenchDrawing();
    QImage image(1220, 1220, QImage::Format_ARGB32_Premultiplied);
    std::int64_t jumpers = 0;
    for (auto _ : state) {
        // The whole image is cleared inside the timing, even for the small dirty rectangle, so
        // both results include that same cost.
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &graphic : drawing->graphics) {
            // For the rectangle from 500 to 600, the line positions inside it run from 502 (i =
            // 82) to 598 (i = 98), 17 in each direction.
            if (rectsIntersect(graphic->visibleBounds(), dirty))
                graphic->drawWithRect(dirty, nullptr, 1);
        }
        context.finish();
    }
    // Counted once after timing, with the same bounds test as the redraw, so the counter does not
    // grow with the number of iterations. A graphic whose mutableCrossOver is null adds nothing.
    for (const auto &graphic : drawing->graphics) {
        if (!rectsIntersect(graphic->visibleBounds(), dirty))
            continue;
        if (const CLVMutableCrossOver *working = graphic->mutableCrossOver())
            for (const CLVBezSegmentPtr &segment : working->crossOverBezSegs())
                jumpers += std::int64_t(segment->splitFractionsAlong().size());
    }
    state.counters["crossings"] = double(jumpers);
}

void BM_RedrawFortyThousandCrossings(benchmark::State &state) { crossOverBenchDraw(state, {0, 0, 1220, 1220}); }
void BM_RedrawCrossingsInADirtyRectangle(benchmark::State &state) { crossOverBenchDraw(state, {500, 500, 100, 100}); }
BENCHMARK(BM_RedrawFortyThousandCrossings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawCrossingsInADirtyRectangle)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
