// Editing and spelling where users wait: typing 1,000 characters at the end of a text area of
// 10,000 characters whose box is too small for it (each key is an insertion, a relayout, an
// undo step and the overflow check), and marking every misspelling of a drawing of 2,000 text
// areas of 50 words each with hunspell's en_US dictionary.
#include "text/TextEditingFixtures.h"

#include "model/document/CLVDocument.h"
#include "text/spelling/CLVSpellingHandler.h"
#include "text/spelling/HunspellSpellChecker.h"

#include "TextBenchMain.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

QString benchLongText(Index characters)
{
    QString text;
    static const QString kSentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    while (text.size() < characters)
        text += (text.size() % 500 < kSentence.size()) ? QStringLiteral("\n") + kSentence : kSentence;
    text.truncate(characters);
    return text;
}

void BM_TypingIntoLongText(benchmark::State &state)
{
    const QString text = benchLongText(10000);
    for (auto _ : state) {
        state.PauseTiming();
        test::EditingSessionFixture fixture(text, {{0, 0}, {400, 300}});
        fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
        fixture.view.editor.setSelectedRange({text.size(), 0});
        state.ResumeTiming();
        for (int key = 0; key < 1000; ++key) {
            fixture.view.editor.insertText(QString(QChar(key % 7 == 6 ? u' ' : char16_t(u'a' + key % 26))));
            fixture.document.undoManager().closeEventGroup();
        }
        benchmark::DoNotOptimize(fixture.view.editor.string().size());
    }
}
BENCHMARK(BM_TypingIntoLongText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MarkAllMisspellings(benchmark::State &state)
{
    const std::optional<HunspellDictionary> dictionary =
        hunspellDictionaryForLocale(QStringLiteral("en_US"), installedHunspellDictionaries());
    if (!dictionary) {
        state.SkipWithError("no hunspell dictionary is installed");
        return;
    }
    HunspellSpellChecker checker(dictionary, QString());
    NoGrammarChecker grammar;
    CLVDocument document;
    static const QString kWords = QStringLiteral(
        "the cat sat on teh mat and looked at the garden where flowers grew in long rows of red and "
        "yellow while a smal bird sang from the old tree near the fense that ran along the road to "
        "town every morning");
    const QStringList words = kWords.split(QLatin1Char(' '));
    for (int i = 0; i < 2000; ++i) {
        auto area = std::make_shared<CLVTextArea>();
        area->setCLVContentsWithString(words.mid(0, 50).join(QLatin1Char(' ')));
        area->setHiddenBounds({{0, double(i) * 50}, {300, 40}});
        document.addGraphic(area);
    }
    for (auto _ : state) {
        CLVSpellingHandler handler(&document, nullptr, nullptr, &checker, &grammar);
        handler.checkSpellingDocumentAction();
        benchmark::DoNotOptimize(handler.issuesFound());
        state.counters["issues"] = double(handler.issuesFound());
    }
}
BENCHMARK(BM_MarkAllMisspellings)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
