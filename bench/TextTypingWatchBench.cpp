// A change of font or colour on 10,000 selected texts restarts each text's typing watch, and
// the end of that burst announces each text once. Both should stay well under 0.1 second.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"

#include "TextBenchMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kBenchTextCount = 10000;

struct BenchTexts {
    BenchTexts()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        for (int i = 0; i < kBenchTextCount; ++i) {
            auto area = std::make_shared<CLVTextArea>();
            area->setCLVContents(text(i, Color::gray(0)));
            area->setHiddenBounds({double(i % 100) * 30, double(i / 100) * 20, 120, 18});
            area->setHiddenBoundsValid(true);
            layer->insertGraphic(area, Index(i));
            areas.push_back(std::move(area));
        }
    }
    static AttributedText text(int i, const Color &color)
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(12);
        attributes->font = font;
        attributes->foreColor = color;
        const QString label = QStringLiteral("Label %1").arg(i);
        return {label, {{0, label.size(), attributes}}};
    }
    // The colour change on every text, as the colour of a selection of them is set.
    void recolour(const Color &color)
    {
        for (int i = 0; i < kBenchTextCount; ++i)
            areas[std::size_t(i)]->setCLVContentsWithAttributedString(text(i, color));
    }
    CLVDocument document;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    std::vector<std::shared_ptr<CLVTextArea>> areas;
};

// The changes while the watches of the previous change still wait: each restarts its watch.
void BM_ColourChangeOfTenThousandTexts(benchmark::State &state)
{
    BenchTexts texts;
    bool red = false;
    for (auto _ : state) {
        red = !red;
        texts.recolour(red ? Color::srgb(1, 0, 0) : Color::gray(0));
    }
}
BENCHMARK(BM_ColourChangeOfTenThousandTexts)->Unit(benchmark::kMillisecond)->Iterations(10);

// The end of the burst: the event loop runs the announcements of the 10,000 texts.
void BM_BurstEndOfTenThousandTexts(benchmark::State &state)
{
    BenchTexts texts;
    bool red = false;
    for (auto _ : state) {
        state.PauseTiming();
        red = !red;
        texts.recolour(red ? Color::srgb(1, 0, 0) : Color::gray(0));
        // Past the watches' delay, so that the timed part is their firing, not the wait.
        QThread::msleep(std::lround(kTypingWatchSeconds * 1000) + 100);
        state.ResumeTiming();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BurstEndOfTenThousandTexts)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
