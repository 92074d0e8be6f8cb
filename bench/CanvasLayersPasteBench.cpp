// Whole layers through the clipboard: 20 layers holding 100,000 graphics copied (the layer data
// the layers table writes) and pasted into another drawing (read within the paste's budget,
// renumbered, inserted with their undo). The same drawing opened from its binary file, as
// NativeFileBench opens it, is the yardstick: a paste of its layers should be no slower.
//
// The drawing: 60 % closed paths of three to six curves, 40 % plain shapes in groups of twenty,
// sharing twelve styles, spread over the 20 layers.
#include "CanvasBenchDocument.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/clipboard/CanvasLayersPaste.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/document/CLVDocument.h"
#include "model/document/LayersPasteboardReading.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

namespace velloran {
namespace {

// Measures layers going out to clipboard data and coming back, beside opening the same drawing
// from a file. One shared fixture holds the drawing and its serialized layers: copying serializes
// the layers afresh, while pasting and reading start from the stored bytes. The paste and the open
// both end in a complete document, which makes their times comparable; the read stops at loose
// layers and so shows the paste's share spent on parsing. Results are destroyed with the timer
// paused, because freeing 100,000 graphics would otherwise be counted.
constexpr int kLayersBenchLayers = 20;
constexpr int kLayersBenchGraphics = 100000;

BezierPath layersBenchPath(int index, double x, double y)
{
    BezierPath path;
    path.moveTo({x, y});
    // Gives three to six curves by index: index 5 gives 3 + 1 = 4, ending at x + 40. Each curve
    // ends 10 further right, exactly where the next one's a begins.
    for (int c = 0; c < 3 + index % 4; ++c) {
        const double a = x + 10 * c;
        path.curveTo({a + 3.5, y + 8.25 - c}, {a + 6.125, y - 4.5 + c}, {a + 10, y + (c % 2 ? 2.75 : -1.5)});
    }
    path.closePath();
    return path;
}

std::shared_ptr<CLVDocument> layersBenchDrawing()
{
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
    for (int s = 0; s < 12; ++s) {
        CLVMutableGraphicStyle style;
        // Widths run from 0.5 to 3.25 over the twelve styles, and styles 0, 3, 6 and 9 draw no
        // fill.
        style.setLineWidth(0.5 + s * 0.25);
        style.setFillColor(Color::srgb(s / 12.0, 0.5, 1 - s / 12.0, 1));
        style.setDrawsFill(s % 3 != 0);
        styles.push_back(std::make_shared<const CLVGraphicStyle>(style));
    }
    auto document = std::make_shared<CLVDocument>();
    CLVDocument::LayerList layers;
    for (int l = 0; l < kLayersBenchLayers; ++l) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(l + 1));
        // Just the first layer is active; the other nineteen are merely on.
        layer->setLayerState(l == 0 ? LayerState::Active : LayerState::On);
        layer->setLayerLoaded(true);
        layers.push_back(layer);
    }
    const int paths = kLayersBenchGraphics * 6 / 10;
    for (int i = 0; i < paths; ++i) {
        auto graphic = std::make_shared<CLVBezier>();
        // Rows of 500, using integer division for the row: i = 1234 is column 234, row 2, so x =
        // 2925 and y = 19.5.
        graphic->setBezPath(layersBenchPath(i, i % 500 * 12.5, i / 500 * 9.75));
        graphic->generateHiddenBounds();
        graphic->setGraphicStyle(styles[std::size_t(i % 12)]);
        // Dealing the 60,000 paths out in turn gives each layer 3,000, so no single layer
        // dominates the timing.
        layers[std::size_t(i % kLayersBenchLayers)]->insertGraphic(graphic, kNotFound);
    }
    // The remaining 40,000 shapes make 2,000 groups, 100 to a layer. The groups come on top of the
    // 100,000, which counts paths and shapes only.
    for (int start = paths; start < kLayersBenchGraphics; start += 20) {
        auto group = std::make_shared<CLVGroup>();
        Rect bounds;
        // The min matters only if the total stops being a multiple of 20; as it stands the last
        // group is full.
        for (int i = start; i < std::min(kLayersBenchGraphics, start + 20); ++i) {
            auto shape = std::make_shared<CLVGraphic>();
            // Since 20 divides 400, a group's shapes share one row, and its box is 19 * 15 + 12.5
            // = 297.5 wide and 8.25 high.
            shape->setHiddenBounds(Rect{{i % 400 * 15.0, 5000 + i / 400 * 11.5}, {12.5, 8.25}});
            shape->setHiddenBoundsValid(true);
            shape->setGraphicStyle(styles[std::size_t(i % 12)]);
            // The first shape starts the box, so the default Rect never enters the union.
            bounds = i == start ? shape->hiddenBounds() : rectUnion(bounds, shape->hiddenBounds());
            group->groupAddGraphic(shape);
        }
        group->setHiddenBounds(bounds);
        group->setHiddenBoundsValid(true);
        layers[std::size_t(start / 20 % kLayersBenchLayers)]->insertGraphic(group, kNotFound);
    }
    document->setLayers(layers);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

// Members are initialized in declaration order, and layerData is made from document, so document
// has to stay above it.
struct LayersBenchFixture {
    std::shared_ptr<CLVDocument> document = layersBenchDrawing();
    QByteArray layerData = layersPasteboardData(document->layers());
    QTemporaryDir folder;
};

LayersBenchFixture &layersBenchFixture()
{
    // Built on first use and kept until the program ends. Callers fetch it before their loops,
    // which keeps the building untimed. All benchmarks share it, so one that changed the drawing
    // would alter the results of those run after it.
    static LayersBenchFixture fixture;
    return fixture;
}

void BM_CopyLayers(benchmark::State &state)
{
    LayersBenchFixture &fixture = layersBenchFixture();
    for (auto _ : state) {
        QMimeData data;
        data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)),
                     layersPasteboardData(fixture.document->layers()));
        benchmark::DoNotOptimize(data);
    }
    // Megabytes of 1e6 bytes, as for fileMB below, so the two sizes can be compared directly.
    state.counters["dataMB"] = double(fixture.layerData.size()) / 1e6;
}

void BM_PasteLayers(benchmark::State &state)
{
    LayersBenchFixture &fixture = layersBenchFixture();
    QMimeData data;
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)), fixture.layerData);
    for (auto _ : state) {
        state.PauseTiming();
        // A new target each pass, since pasting into the same one would add 20 more layers every
        // time and break the count of 20 + 1 checked below.
        auto target = std::make_shared<CLVDocument>();
        auto paper = std::make_shared<CLVLayer>();
        paper->setLayerName(QStringLiteral("Paper"));
        paper->setLayerLoaded(true);
        target->setLayers({paper});
        target->setDocLoadPhase(kDocLoadPhaseLoaded);
        state.ResumeTiming();
        if (!pasteLayersFromPasteboard(*target, data, 0) || target->layers().size() != kLayersBenchLayers + 1)
            state.SkipWithError("the paste failed");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}

// The paste's reading alone: the layers built from the data, not yet in the drawing.
void BM_ReadLayerData(benchmark::State &state)
{
    LayersBenchFixture &fixture = layersBenchFixture();
    for (auto _ : state) {
        CLVDocument target;
        CLVError error;
        std::vector<std::shared_ptr<CLVLayer>> layers = layersFromPasteboardData(target, fixture.layerData, &error);
        if (layers.size() != kLayersBenchLayers)
            state.SkipWithError("the read failed");
        state.PauseTiming();
        // The layers go while target, the document they were read for, still exists.
        layers.clear();
        state.ResumeTiming();
    }
}

// The yardstick: the same drawing opened from its binary file.
void BM_OpenBinaryDrawing(benchmark::State &state)
{
    LayersBenchFixture &fixture = layersBenchFixture();
    const QString path = fixture.folder.filePath(QStringLiteral("drawing.") + extensionForFileType(FileTypeCode::NativeBinary));
    CLVError error;
    // Saved once before the loop, so writing is not part of the measured time.
    fixture.document->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeBinary), &error);
    for (auto _ : state) {
        CLVError openError;
        std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
            path, typeNameForFileType(FileTypeCode::NativeBinary), &CLVDocument::readLayersWithDocumentReaders, &openError);
        // A document that exists but has not reached the loaded phase also counts as a failure, so
        // a partial open is not reported as a full one.
        if (!opened || opened->docLoadPhase() != kDocLoadPhaseLoaded)
            state.SkipWithError("the open failed");
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    state.counters["fileMB"] = double(QFile(path).size()) / 1e6;
}

BENCHMARK(BM_CopyLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadLayerData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenBinaryDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
