// Line breaking of a word far longer than its line: one unbreakable word of 100,000 to 300,000
// characters laid out in a 300-point box, against 100,000 characters of ordinary words. Both
// should take time in proportion to the characters.
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "TextBenchMain.h"

#include <QFont>

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

AttributedText benchText(const QString &text)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    attributes->font = font;
    return AttributedText{text, {{0, text.size(), attributes}}};
}

void layOut(benchmark::State &state, const QString &text)
{
    const AttributedText attributed = benchText(text);
    for (auto _ : state) {
        TextStorage storage(attributed);
        TextLayoutManager manager;
        manager.setTextStorage(&storage);
        manager.addTextContainer(std::make_shared<TextContainer>(Size{300, 1e9}));
        benchmark::DoNotOptimize(manager.firstUnlaidCharacterIndex());
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}

void BM_LongWordLayout(benchmark::State &state)
{
    layOut(state, QString(int(state.range(0)), QLatin1Char('x')));
}
BENCHMARK(BM_LongWordLayout)->Arg(100000)->Arg(200000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_WordsLayout(benchmark::State &state)
{
    QString text;
    while (text.size() < state.range(0))
        text += QStringLiteral("word ");
    layOut(state, text);
}
BENCHMARK(BM_WordsLayout)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
