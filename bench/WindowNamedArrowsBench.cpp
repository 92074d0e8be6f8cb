// The first opening of the arrows palette's form pop-up with 500 named entries (400 shapes, 100
// whole arrows) in the user's file: the file read, both menus built, the previews of the form
// menu and the images of its "Custom" submenu and of the name pop-up drawn as they show. A user
// waits for this on the first click, so it should stay well under 100 ms.
#include "CanvasBenchDocument.h"

#include "attributes/CLVMutableArrow.h"
#include "foundation/PanelSync.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/arrows/NamedArrowMenus.h"
#include "ui/palettes/arrows/NamedArrows.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace velloran {
namespace {

constexpr int kNamedBenchShapes = 400;
constexpr int kNamedBenchArrows = 100;

// A star of 5 to 12 points for each shape, so that no two outlines are alike.
BezierPath benchOutline(int index)
{
    const int points = 5 + index % 8;
    BezierPath outline;
    outline.moveTo({0, 0});
    for (int i = 1; i <= 2 * points; ++i) {
        const double angle = M_PI * i / points;
        const double radius = (i % 2 ? 4 : 10) + index % 5;
        outline.lineTo({-radius + radius * std::cos(angle), radius * std::sin(angle)});
    }
    outline.closePath();
    return outline;
}

class NamedArrowsBenchFolder {
public:
    NamedArrowsBenchFolder()
    {
        qputenv("XDG_DATA_HOME", root_.path().toLocal8Bit());
        std::vector<NamedArrowEntry> entries;
        for (int i = 0; i < kNamedBenchShapes + kNamedBenchArrows; ++i) {
            const QString name = QStringLiteral("Entry %1").arg(i);
            if (i % 5 == 4) {
                CLVMutableArrow arrow;
                arrow.setArrowForm(i % kArrowFormCount);
                arrow.setArrowAtBackEnd(true);
                arrow.setArrowSize(6 + i % 9);
                entries.push_back({name, std::nullopt, arrow.arrow()});
            } else {
                entries.push_back({name, CLVArrowShape(benchOutline(i), name, false), nullptr});
            }
        }
        QDir().mkpath(applicationSupportFolder());
        QFile file(customArrowsFilePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(namedArrowsData(entries));
    }

private:
    static QString applicationSupportFolder() { return QFileInfo(customArrowsFilePath()).path(); }
    QTemporaryDir root_;
};

void BM_FormPopUpFirstOpeningWith500NamedEntries(benchmark::State &state)
{
    const NamedArrowsBenchFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        auto palette = std::make_unique<CLVArrowPanel>();
        palette->window()->show();
        syncManager().flush();
        NamedArrowMenus &menus = *palette->namedArrowMenus();
        state.ResumeTiming();

        Q_EMIT palette->arrowFormPopUp()->popupMenu()->aboutToShow();
        Q_EMIT menus.customSubmenu()->aboutToShow();
        Q_EMIT palette->arrowCustomShapeNamePopUp()->popupMenu()->aboutToShow();

        state.PauseTiming();
        if (palette->localNamedCustomArrows().count() != kNamedBenchShapes + kNamedBenchArrows)
            state.SkipWithError("the named set did not read");
        palette.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = kNamedBenchShapes + kNamedBenchArrows;
}
BENCHMARK(BM_FormPopUpFirstOpeningWith500NamedEntries)->Unit(benchmark::kMillisecond);

// The file alone, read into the set: what the first opening spends before any menu.
void BM_NamedArrowsFileReadWith500Entries(benchmark::State &state)
{
    const NamedArrowsBenchFolder folder;
    NamedArrows set;
    for (auto _ : state) {
        set.constructLocalNamedCustomArrows();
        benchmark::DoNotOptimize(set.count());
    }
    state.counters["entries"] = double(set.count());
}
BENCHMARK(BM_NamedArrowsFileReadWith500Entries)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
