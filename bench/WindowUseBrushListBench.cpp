// The brushes palette's use-brush list of 200 brushes (the factory brushes over and over, each
// under a name of its own) laid out and painted whole: a row a quarter of the list's 260-point
// width high for each brush, each row drawing its sample line through its brush (the fit made
// at its first drawing) with its name, type and buttons. Once into a new list, and again into a
// list that already shows the 200, as every change of the list lays it out anew. Goal: under
// 100 ms.
#include "CanvasBenchDocument.h"

#include "attributes/CLVMutableBrush.h"
#include "ui/palettes/brushes/CLVUseBrushTableView.h"
#include "ui/palettes/brushes/CLVUseBrushView.h"
#include "ui/palettes/brushes/UseBrushList.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace velloran {
namespace {

constexpr int kUseBrushBenchBrushes = 200;
constexpr int kUseBrushBenchWidth = 260;

BrushList useBrushBenchList()
{
    const BrushList factory = factoryBrushes();
    BrushList list;
    if (factory.empty())
        return list;
    for (int i = 0; i < kUseBrushBenchBrushes; ++i) {
        CLVMutableBrush named(*factory[std::size_t(i) % factory.size()]);
        named.setNameBrush(QStringLiteral("Brush %1").arg(i));
        list.push_back(named.brush());
    }
    return list;
}

// The list laid out for its brushes and every row painted, as a scroll through it would.
void layOutAndPaint(CLVUseBrushTableView &view, const BrushList &list, QImage &image)
{
    view.setUseBrushTable(list);
    view.syncUseBrushTableView();
    if (image.height() != view.height())
        image = QImage(view.width(), view.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter);
}

void letGoOfOldRows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_UseBrushListFirstLayoutAndPaint(benchmark::State &state)
{
    const BrushList list = useBrushBenchList();
    if (list.empty()) {
        state.SkipWithError("no factory brushes");
        return;
    }
    QImage image;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<CLVUseBrushTableView>();
        view->resize(kUseBrushBenchWidth, 10);
        view->setViewportHeight(400);
        state.ResumeTiming();
        layOutAndPaint(*view, list, image);
        state.PauseTiming();
        view.reset();
        letGoOfOldRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = kUseBrushBenchBrushes;
}
BENCHMARK(BM_UseBrushListFirstLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_UseBrushListLaidOutAndPaintedAgain(benchmark::State &state)
{
    const BrushList list = useBrushBenchList();
    if (list.empty()) {
        state.SkipWithError("no factory brushes");
        return;
    }
    CLVUseBrushTableView view;
    view.resize(kUseBrushBenchWidth, 10);
    view.setViewportHeight(400);
    QImage image;
    layOutAndPaint(view, list, image);
    for (auto _ : state) {
        layOutAndPaint(view, list, image);
        state.PauseTiming();
        letGoOfOldRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(view.rows().size());
}
BENCHMARK(BM_UseBrushListLaidOutAndPaintedAgain)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // The list's rows read the settings of the program's data folder: one of their own.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    // The factory brushes are a resource: the build's, beside the benchmarks' folder, unless named.
    if (qEnvironmentVariableIsEmpty("VELLORAN_RESOURCES")) {
        const QDir build = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir();
        qputenv("VELLORAN_RESOURCES", QDir::cleanPath(build.filePath(QStringLiteral("../resources"))).toLocal8Bit());
    }
    return velloran::runCanvasBenchmarks(argc, argv);
}
