// The help window's keyword index: building it over a help folder of 300 pages (each with a
// title, a keyword list and links to five other pages), as the window does after each copy of
// the help pages, and one search over the index built.
#include "application/help/CLVHelpSearch.h"
#include "application/help/HelpIndexBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velloran;

namespace {

// Sets how many pages are written, the range the link targets wrap within and the page count
// behind the reported rate, so the three stay in step.
constexpr int kHelpBenchPages = 300;

bool writeHelpBenchFolder(const QString &folder)
{
    for (int page = 0; page < kHelpBenchPages; ++page) {
        // Each marker is filled everywhere it occurs. Page 40 gets topic 40, palette 6, command 11
        // and drawing aid 5: the topic is its own, while the remainders repeat across pages, so
        // the keywords mix unique and shared entries.
        QString text = QStringLiteral("<html>\n<head>\n<meta name=\"KEYWORDS\" content=\"topic %1, palette %2, "
                                      "command %3, setting %1 %2, drawing aid %4, shortcut %1,\">\n"
                                      "<meta name=\"DESCRIPTION\" content=\"What topic %1 explains.\">\n"
                                      "<title>Topic %1 of the help</title>\n</head>\n<body>\n<h1>Topic %1</h1>\n")
                           .arg(page)
                           .arg(page % 17)
                           .arg(page % 29)
                           .arg(page % 7);
        for (int link = 1; link <= 5; ++link) {
            // Page 299 with link 5 gives 2158 % 300 = 58, so the target always exists. A page's
            // five targets differ, and none is the page itself.
            const int target = (page * 7 + link * 13) % kHelpBenchPages;
            text += QStringLiteral("<p>See <a href=\"page%1.htm\">topic %1 and its settings</a>.</p>\n").arg(target);
        }
        text += QStringLiteral("<p>%1</p>\n</body>\n</html>\n").arg(QString(400, u'x'));
        QFile file(folder + QStringLiteral("/page%1.htm").arg(page));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) <= 0)
            return false;
    }
    return true;
}

void BM_BuildHelpIndex300Pages(benchmark::State &state)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !writeHelpBenchFolder(dir.path())) {
        state.SkipWithError("cannot write the help pages");
        // SkipWithError does not leave the function, so the return is needed.
        return;
    }
    for (auto _ : state) {
        const bool built = processHelpIndex(dir.path());
        benchmark::DoNotOptimize(built);
    }
    // Turns the timing into pages per second, as each pass covers the whole folder.
    state.SetItemsProcessed(state.iterations() * kHelpBenchPages);
}
BENCHMARK(BM_BuildHelpIndex300Pages)->Unit(benchmark::kMillisecond);

void BM_SearchHelpIndex300Pages(benchmark::State &state)
{
    QTemporaryDir dir;
    // Evaluated left to right: the index is built only after every page has been written.
    if (!dir.isValid() || !writeHelpBenchFolder(dir.path()) || !processHelpIndex(dir.path())) {
        state.SkipWithError("cannot build the help index");
        return;
    }
    CLVHelpSearch search(dir.path());
    // Stays outside the loop, so its cost is not timed with the searches.
    search.searchFieldDidStartSearching();
    for (auto _ : state) {
        const auto results = search.helpSearchAction(QStringLiteral("palette settings"));
        benchmark::DoNotOptimize(results.size());
    }
}
BENCHMARK(BM_SearchHelpIndex300Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes the benchmark flags out of argv, so it must come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
