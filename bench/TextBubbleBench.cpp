// Speech bubbles: building the outlines of 5,000 bubbles of the five kinds from nothing (every
// cache cold, as after a load or a zoom) and asking for them again (warm, as every redraw does),
// and drawing the 5,000 without their text into an image.
#include "platform/GraphicsContext.h"
#include "text/kinds/CLVCloudTextBubble.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"

#include "TextBenchMain.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// A multiple of five, so each of the five kinds gets 1,000 bubbles. Both outline benchmarks
// multiply it by the iterations to report a rate per bubble.
constexpr int kBenchBubbleCount = 5000;

std::vector<std::shared_ptr<CLVTextBubble>> benchBubbles()
{
    std::vector<std::shared_ptr<CLVTextBubble>> bubbles;
    bubbles.reserve(kBenchBubbleCount);
    for (int i = 0; i < kBenchBubbleCount; ++i) {
        std::shared_ptr<CLVTextBubble> bubble;
        switch (i % 5) {
        case 0: bubble = std::make_shared<CLVTextBubble>(); break;
        case 1: bubble = std::make_shared<CLVRoundedTextBubble>(); break;
        case 2: bubble = std::make_shared<CLVCloudTextBubble>(); break;
        case 3: bubble = std::make_shared<CLVOvalTextBubble>(); break;
        default: bubble = std::make_shared<CLVShoutTextBubble>(); break;
        }
        bubble->loadPropertyListRepresentation(factoryTxtBubblesProperties());
        bubble->setCLVContentsWithString(QString());
        // Seventy bubbles to a row, 28 apart: bubble 143 is in column 3 of row 2, at (84, 56), and
        // measures 63 by 33. The row needs the integer division i / 70. Every box is at least 60
        // wide, so neighbours overlap.
        bubble->setHiddenBounds({{double(i % 70) * 28, double(i / 70) * 28}, {60 + i % 7, 30 + i % 5}});
        // Dividing by 10.0 keeps the fraction from truncating to 0. Kind and fraction both follow
        // from i, so each kind sees just two fractions: the ovals 3 and 8 get 0.3 and 0.8.
        bubble->setPositionAcrossFractTip((i % 10) / 10.0);
        bubble->updateEdgeForTip();
        bubbles.push_back(std::move(bubble));
    }
    return bubbles;
}

void BM_BubbleOutlinesCold(benchmark::State &state)
{
    const auto bubbles = benchBubbles();
    for (auto _ : state) {
        for (const auto &bubble : bubbles) {
            // Dropping the path inside the timed loop makes every pass build all outlines again;
            // the cost of dropping it is timed too.
            bubble->invalidateBubblePath();
            benchmark::DoNotOptimize(bubble->textBoxPath().elementCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchBubbleCount);
}
BENCHMARK(BM_BubbleOutlinesCold)->Unit(benchmark::kMillisecond);

void BM_BubbleOutlinesWarm(benchmark::State &state)
{
    const auto bubbles = benchBubbles();
    // This untimed pass fills the caches; without it the first timed pass would also build the
    // outlines.
    for (const auto &bubble : bubbles)
        (void)bubble->textBoxPath();
    for (auto _ : state) {
        for (const auto &bubble : bubbles)
            benchmark::DoNotOptimize(bubble->textBoxPath().elementCount());
    }
    state.SetItemsProcessed(state.iterations() * kBenchBubbleCount);
}
BENCHMARK(BM_BubbleOutlinesWarm)->Unit(benchmark::kMillisecond);

void BM_DrawFiveThousandBubbles(benchmark::State &state)
{
    const auto bubbles = benchBubbles();
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        // The scope is declared after its context and so ends first. Both are gone before the next
        // pass fills the image.
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &bubble : bubbles)
            bubble->drawWithRect({{0, 0}, {2000, 2000}}, nullptr, 1);
    }
}
BENCHMARK(BM_DrawFiveThousandBubbles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
