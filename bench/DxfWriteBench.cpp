// The DXF writer on a drawing of 100,000 graphics made here with a fixed seed, written at revision
// 2010: 30 % lines, 20 % curves, 15 % circles, 15 % arcs and 20 % texts on five layers, 2 % of
// them filled, 1 % hatched, and one group of ten per 500 graphics. Reports the time of the whole
// export (the template read, the tables, every graphic's entities, the groups and both passes)
// and the size of the file; the aim is under 1.5 s (a Python DXF library saves a drawing of that
// size in 6.4 s). 10,000 graphics show that the time grows in proportion.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "formats/dxf/DXFWriter.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "platform/AtomicFile.h"
#include "platform/HeapGrowth.h"
#include "text/area/CLVTextArea.h"
#include "TextBenchMain.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace velloran {
namespace {

constexpr int kWriteLayers = 5;
constexpr int kGroupEvery = 500;
constexpr int kGroupSize = 10;

// Tags spread over the 32 bits as a drawing's are (made from the clock and a counter), so the
// handle set takes them in no order.
QString benchTagString(std::mt19937 &random)
{
    return QStringLiteral("%1").arg(std::uint32_t(random()) | 0x10000000u, 8, 16, QLatin1Char('0')).toUpper();
}

std::shared_ptr<const CLVGraphicStyle> benchStyle(bool filled, std::mt19937 &random)
{
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setLineWidth(0.5 + (random() % 4) * 0.5);
    style->setLineColor(Color::srgb((random() % 256) / 255.0, (random() % 256) / 255.0, (random() % 256) / 255.0));
    style->setDrawsFill(filled);
    if (filled)
        style->setFillColor(Color::srgb(0.2, 0.5, 0.8));
    return style;
}

std::shared_ptr<CLVGraphic> benchGraphic(int index, std::mt19937 &random)
{
    std::uniform_real_distribution<double> place(0, 2000);
    const Point at{place(random), place(random)};
    const int kind = int(random() % 100);
    std::shared_ptr<CLVGraphic> graphic;
    if (kind < 30) {
        auto line = std::make_shared<CLVLine>();
        line->bezPath().moveTo(at);
        line->bezPath().lineTo({at.x + 40, at.y + 25});
        graphic = line;
    } else if (kind < 50) {
        auto curve = std::make_shared<CLVBezier>();
        curve->bezPath().moveTo(at);
        curve->bezPath().curveTo({at.x + 60, at.y}, {at.x + 10, at.y + 40}, {at.x + 50, at.y + 40});
        curve->bezPath().curveTo({at.x + 90, at.y + 10}, {at.x + 70, at.y + 60}, {at.x + 80, at.y});
        graphic = curve;
    } else if (kind < 65) {
        auto circle = std::make_shared<CLVCircle>();
        circle->bezCreateWithRect(Rect(at.x, at.y, 30, 30));
        graphic = circle;
    } else if (kind < 80) {
        auto arc = std::make_shared<CLVArc>();
        arc->setCenterArc(at);
        arc->setRadiusArc(20);
        arc->setStartAngleArc(0.3);
        arc->setEndAngleArc(2.2);
        arc->bezCreate();
        graphic = arc;
    } else {
        auto text = std::make_shared<CLVTextArea>();
        text->setHiddenBounds(Rect(at.x, at.y, 120, 20));
        text->setHiddenBoundsValid(true);
        AttributedText contents;
        contents.text = QStringLiteral("Label %1").arg(index);
        text->setClvAttributedContents(contents);
        graphic = text;
    }
    const int fill = int(random() % 100);
    graphic->setGraphicStyle(benchStyle(fill < 2, random));
    if (fill == 2) {
        auto hatch = std::make_shared<CLVMutableHatch>();
        hatch->setOnHatch(true);
        graphic->setGraphicHatch(hatch);
    }
    graphic->setGraphicTagString(benchTagString(random));
    return graphic;
}

std::vector<std::shared_ptr<CLVLayer>> benchLayers(int count)
{
    std::mt19937 random(20261220);
    std::vector<std::shared_ptr<CLVLayer>> layers;
    for (int i = 0; i < kWriteLayers; ++i) {
        layers.push_back(std::make_shared<CLVLayer>());
        layers.back()->setLayerName(QStringLiteral("Layer %1").arg(i + 1));
    }
    for (int i = 0; i < count;) {
        CLVLayer &layer = *layers[std::size_t(i % kWriteLayers)];
        if (i % kGroupEvery == 0) {
            auto group = std::make_shared<CLVGroup>();
            for (int m = 0; m < kGroupSize; ++m)
                group->groupAddGraphic(benchGraphic(i + m, random));
            group->setGraphicTagString(benchTagString(random));
            layer.addGraphic(group);
            i += kGroupSize;
        } else {
            layer.addGraphic(benchGraphic(i, random));
            ++i;
        }
    }
    return layers;
}

void BM_DxfWrite2010(benchmark::State &state)
{
    DXFWriteRequest request;
    request.revision = 98371;
    request.layers = benchLayers(int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        CLVError error;
        const std::optional<QByteArray> data = writeDXFData(request, &error);
        if (!data) {
            state.SkipWithError(error.failureReason().toUtf8().constData());
            return;
        }
        bytes = std::size_t(data->size());
        benchmark::DoNotOptimize(data->constData());
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["graphics/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DxfWrite2010)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same export written as the converter writes it: into a file as it is made (the entities'
// bytes through a temporary file), committed over the last run's.
void BM_DxfWrite2010ToFile(benchmark::State &state)
{
    DXFWriteRequest request;
    request.revision = 98371;
    request.layers = benchLayers(int(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.dxf"));
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        CLVError error;
        AtomicFile file(path);
        std::optional<std::uint64_t> length;
        if (file.open())
            length = writeDXF(request, file, &error);
        if (!length || !file.commit()) {
            state.SkipWithError(error.isNull() ? file.errorString().toUtf8().constData()
                                               : error.failureReason().toUtf8().constData());
            return;
        }
        bytes = *length;
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["graphics/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DxfWrite2010ToFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    velloran::tuneHeapForLargeDrawings();
    // Text areas lay their text out, which needs the font database of a GUI application.
    return velloran::runTextBenchmarks(argc, argv);
}
