// The pattern palette's browser: filling it with a list of 500 patterns at swatch size 64, as
// choosing a list does (the list loaded, the grid laid out, every swatch drawn and painted once),
// and the pop-up of pattern lists refilled over the built-in lists, as each sheet sync does.
#include "CanvasBenchDocument.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "ui/palettes/pattern/CLVPatternBrowser.h"
#include "ui/palettes/pattern/PatternListPopup.h"

#include <QComboBox>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

// 500 patterns, tiles of 8 to 71 pixels a side, so that some swatches repeat and some scale.
std::shared_ptr<const CLVColorList> browserBenchList()
{
    CLVColorList list(QStringLiteral("Bench500"));
    for (int index = 0; index < 500; ++index) {
        const int side = 8 + index % 64;
        QImage tile(side, side, QImage::Format_ARGB32);
        tile.fill(QColor::fromHsv(index * 7 % 360, 200, 220));
        for (int y = 0; y < side; y += 2)
            tile.setPixelColor(y % side, y, Qt::black);
        list.setPatternImageForKey(QStringLiteral("Bench_%1").arg(index), tile);
    }
    return std::make_shared<const CLVColorList>(std::move(list));
}

void BM_PatternBrowserFill500At64(benchmark::State &state)
{
    const std::shared_ptr<const CLVColorList> list = browserBenchList();
    CLVPatternBrowser browser;
    browser.resize(420, 600);
    browser.show();
    QImage image(browser.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        browser.loadPatternBrowseList(list);
        browser.grid()->doItemsLayout();
        // Every swatch drawn once, as scrolling through the whole grid would.
        for (const QString &key : list->allKeys())
            benchmark::DoNotOptimize(browser.browseSwatchForKey(key).constBits());
        image.fill(Qt::transparent);
        browser.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PatternBrowserFill500At64)->Unit(benchmark::kMillisecond);

void BM_PatternListPopupRefill(benchmark::State &state)
{
    installDefaultPatternColorList();
    QComboBox popup;
    for (auto _ : state) {
        fillGroupedPatternListPopup(popup);
        benchmark::DoNotOptimize(popup.count());
    }
}
BENCHMARK(BM_PatternListPopupRefill)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // The browser's list pop-up installs the built-in lists: never into the user's folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    return velloran::runCanvasBenchmarks(argc, argv);
}
