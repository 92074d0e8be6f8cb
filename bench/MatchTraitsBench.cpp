// Match traits over 100,000 candidates with Color and Style (fill colour, line width) and Text
// (contains, font size) switched on: every candidate is a styled text area, one in two of the
// lead's fill colour, one in three of those holding the lead's word; the families filter the
// list in one pass each. Budget: under 200 ms.
#include "application/matchtraits/CLVMatchTrait.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/area/CLVTextArea.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

constexpr int kMatchCandidates = 100000;

std::shared_ptr<const CLVGraphicStyle> benchStyle(const Color &fill)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(true);
    style.setFillColor(fill);
    style.setLineWidth(1);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<CLVGraphic> benchText(std::uint32_t tag, const QString &words, std::shared_ptr<const CLVGraphicStyle> style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    TextRunAttributes attributes;
    attributes.font = font;
    auto area = std::make_shared<CLVTextArea>();
    area->setGraphicTag(tag);
    area->setGraphicStyle(std::move(style));
    area->setClvAttributedContents(
        AttributedText{words, {TextRun{0, words.size(), std::make_shared<const TextRunAttributes>(attributes)}}});
    return area;
}

void BM_MatchTraitsOverCandidates(benchmark::State &state)
{
    CLVMatchTrait tree;
    for (std::uint32_t tag : {0x010101u, 0x010202u, 0x080102u, 0x080203u})
        tree.clickMatchTrait(std::uint64_t(tag) << 32);
    const auto red = benchStyle(Color::srgb(1, 0, 0));
    const auto lead = benchText(1, QStringLiteral("Valve"), red);
    std::vector<std::shared_ptr<CLVGraphic>> candidates;
    candidates.reserve(kMatchCandidates);
    for (int i = 0; i < kMatchCandidates; ++i) {
        const bool sameFill = i % 2 == 0;
        // Equal styles, not one shared object, so that every candidate is compared.
        const auto style = benchStyle(sameFill ? Color::srgb(1, 0, 0) : Color::srgb(0, 0, 1));
        const QString words = i % 3 == 0 ? QStringLiteral("Big valve %1").arg(i) : QStringLiteral("Pump %1").arg(i);
        candidates.push_back(benchText(std::uint32_t(i + 2), words, style));
    }
    std::size_t matched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<CLVGraphic>> list = candidates;
        state.ResumeTiming();
        tree.matchTraits(*lead, list);
        matched = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["matched"] = double(matched);
    state.SetItemsProcessed(state.iterations() * kMatchCandidates);
}
BENCHMARK(BM_MatchTraitsOverCandidates)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
