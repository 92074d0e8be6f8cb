// Saving a drawing whose graphics each carry a style of their own (File > Save as a whole: the
// document dictionary, the codec and the atomic write of the file). Stars of eight points or chart
// shapes in a grid, each filled with a colour of its own and stroked with one of seven widths; one
// graphic in ten shares one of three common styles instead, as a drawing that reuses a few styles
// beside many single ones does. Every distinct style is stored once in the archive store, so the
// store compares each new style with those it holds.
//
// Goal: 10,000 stars saved within 0.5 s, 100,000 within ten times that.
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVError.h"
#include "model/chart/CLVTearOff.h"
#include "model/chart/CLVTrapezoid.h"
#include "model/chart/CLVTriangle.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/stellate/CLVStar.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace velloran {
namespace {

enum OwnStylesKind : int { OwnStylesStars = 0, OwnStylesChartShapes = 1 };

// The i-th of count styles: a fill colour of its own, walked through the colour cube so that
// neighbours differ in every component, and one of seven line widths.
std::shared_ptr<const CLVGraphicStyle> ownStyle(int i, int count)
{
    static const std::vector<std::shared_ptr<const CLVGraphicStyle>> common = [] {
        std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
        for (int s = 0; s < 3; ++s) {
            CLVMutableGraphicStyle style;
            style.setDrawsFill(true);
            style.setFillColor(Color::srgb(0.25 * s, 0.5, 0.75, 1));
            style.setLineWidth(1 + s);
            styles.push_back(std::make_shared<const CLVGraphicStyle>(style));
        }
        return styles;
    }();
    if (i % 10 == 0)
        return common[std::size_t(i / 10 % 3)];
    const double t = double(i) / double(count);
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(t, double(i % 97) / 96.0, 1 - double(i % 89) / 88.0, 1));
    style.setLineColor(Color::srgb(0.1, 0.1, double(i % 5) / 4.0, 1));
    style.setLineWidth(0.25 + 0.25 * (i % 7));
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<CLVGraphic> ownStylesGraphic(OwnStylesKind kind, int i)
{
    const double x = double(i % 200) * 12;
    const double y = double(i / 200) * 12;
    if (kind == OwnStylesStars) {
        auto star = std::make_shared<CLVStar>();
        star->setSidesStellate(8);
        star->setCenterStellate({x + 5, y + 5});
        star->setRadiusStellate(5);
        star->setInsideRadiusStellate(2.5);
        star->bezCreate();
        return star;
    }
    std::shared_ptr<CLVRectGraphic> shape;
    switch (i % 5) {
    case 0: shape = std::make_shared<CLVDownTrapezoid>(); break;
    case 1: shape = std::make_shared<CLVBParallelogram>(); break;
    case 2: shape = std::make_shared<CLVTriangleRight>(); break;
    case 3: shape = std::make_shared<CLVDownBoxArrow>(); break;
    default: shape = std::make_shared<CLVLeftTearOff>(); break;
    }
    shape->bezCreateWithRect({x, y, 10, 8});
    shape->invalidateBounds();
    return shape;
}

std::shared_ptr<CLVDocument> ownStylesDrawing(OwnStylesKind kind, int count)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QStringLiteral("Layer 1"));
    layer->setLayerState(LayerState::Active);
    layer->setLayerLoaded(true);
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<CLVGraphic> graphic = ownStylesGraphic(kind, i);
        graphic->setGraphicStyle(ownStyle(i, count));
        layer->insertGraphic(graphic, kNotFound);
    }
    auto document = std::make_shared<CLVDocument>();
    document->setLayers({layer});
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

struct OwnStylesFixture {
    std::shared_ptr<CLVDocument> document;
    QTemporaryDir folder;
};

OwnStylesFixture &ownStylesFixture(OwnStylesKind kind, int count)
{
    static std::map<std::pair<int, int>, std::unique_ptr<OwnStylesFixture>> fixtures;
    std::unique_ptr<OwnStylesFixture> &fixture = fixtures[{int(kind), count}];
    if (!fixture) {
        fixture = std::make_unique<OwnStylesFixture>();
        fixture->document = ownStylesDrawing(kind, count);
    }
    return *fixture;
}

const FileTypeCode kOwnStylesForms[] = {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary};

void BM_SaveOwnStyles(benchmark::State &state)
{
    const auto kind = OwnStylesKind(state.range(0));
    const FileTypeCode type = kOwnStylesForms[state.range(1)];
    OwnStylesFixture &fixture = ownStylesFixture(kind, int(state.range(2)));
    const QString path = fixture.folder.filePath(QStringLiteral("drawing.") + extensionForFileType(type));
    for (auto _ : state) {
        CLVError error;
        fixture.document->writeSafelyToURL(path, typeNameForFileType(type), &error);
        if (!error.isNull())
            state.SkipWithError("the save failed");
    }
    state.counters["fileMB"] = double(QFile(path).size()) / 1e6;
}

void ownStylesCases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"kind", "form", "graphics"});
    for (int count : {10000, 20000, 100000}) {
        benchmark->Args({OwnStylesStars, 0, count});
        benchmark->Args({OwnStylesChartShapes, 0, count});
    }
    benchmark->Args({OwnStylesStars, 1, 10000});
    benchmark->Args({OwnStylesStars, 2, 10000});
}

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

BENCHMARK(velloran::BM_SaveOwnStyles)->Apply(velloran::ownStylesCases)->Unit(benchmark::kMillisecond)->Iterations(1);
