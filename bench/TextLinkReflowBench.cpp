// Linked text: one reflow of a chain of 20 linked areas holding 50,000 characters of 12-point
// text between them, from joining the areas' text to writing every changed share back.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"

#include "TextBenchMain.h"

#include <QFont>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kReflowBenchAreas = 20;
constexpr int kReflowBenchCharacters = 50000;

// Appends the 64-character phrase until the text is long enough, then cuts it to the exact length:
// for 50,000 characters, 782 copies make 50,048 and the last 48 go. The single run is measured
// after the cut, so it ends where the text does.
AttributedText reflowBenchText(int length)
{
    const QString words = QStringLiteral("linked text flows on into the next area like a newspaper column ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += words;
    text.truncate(length);
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"), 12);
    return {text, {TextRun{0, Index(text.size()), attributes}}};
}

struct ReflowBenchChain {
    ReflowBenchChain()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setActiveLayer(layer.get());
        // Registration stays off for the life of the chain, so neither the setup nor the timed
        // reflows spend time recording undo steps.
        document.undoManager().disableUndoRegistration();
        for (int i = 0; i < kReflowBenchAreas; ++i) {
            auto area = std::make_shared<CLVTextArea>();
            area->setAllowTextLink(true);
            // Five areas to a row with gaps of 20 both ways: area 7 is in column 2 of row 1, at
            // (440, 420).
            area->setHiddenBounds({{double(i % 5) * 220, double(i / 5) * 420}, {200, 400}});
            document.insertGraphic(area, Index(layer->graphics().size()));
            areas.push_back(area);
        }
        // Links each area to the next, 19 links for 20 areas. The order of the areas vector is
        // therefore the order of the chain, and its front is the head.
        for (int i = 0; i + 1 < kReflowBenchAreas; ++i) {
            auto link = std::make_shared<CLVTextLinkPath>();
            document.insertGraphic(link, Index(layer->graphics().size()));
            link->attachTextLink(*areas[i], *areas[i + 1]);
        }
    }

    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::vector<std::shared_ptr<CLVTextArea>> areas;
};

// Each pass starts from all the text in the first area, so that every share is written back.
void BM_ReflowTwentyLinkedAreas(benchmark::State &state)
{
    ReflowBenchChain chain;
    const AttributedText text = reflowBenchText(kReflowBenchCharacters);
    for (auto _ : state) {
        state.PauseTiming();
        // Every area is emptied before the head gets the whole text. Otherwise the shares left by
        // the previous pass would add to the 50,000 characters. The pause keeps this refill out of
        // the time.
        for (const auto &area : chain.areas)
            area->setCLVContents(AttributedText{});
        chain.areas.front()->setCLVContents(text);
        state.ResumeTiming();
        chain.areas.front()->fullReflowText();
    }
    state.SetItemsProcessed(state.iterations() * kReflowBenchCharacters);
}
BENCHMARK(BM_ReflowTwentyLinkedAreas)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
