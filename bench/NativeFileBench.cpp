// Saving and opening a large drawing in each native form, and the raw codecs' throughput.
//
// The drawing is built through the public model: 60 % closed paths of three to six curves (the
// path graphic), 40 % plain shapes in groups of twenty, on four layers, sharing twelve styles;
// one graphic in 25 has one of three shared gradient fills and one in 40 one of two shadows.
// A save is the whole of File > Save: the document dictionary, the codec and the atomic write of
// the file. An open is a windowless open to the last load phase. Each run reports its time, the
// file's bytes and the peak memory it took above what the process held before (the document's
// own memory is reported by BM_Build).
//
// Goals at 100,000 graphics: open and save each within 1.0 s for JSON and 1.5 s for property
// lists; reading at least 400 MB/s for JSON, 200 MB/s for binary and 120 MB/s for XML property
// lists; saving within the document's memory + 64 MB and opening within 1.5 times it; 100,000
// graphics costing at most 11 times 10,000.
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <fstream>
#include <map>
#include <string>

namespace {

using namespace velloran;

BezierPath nativeBenchPath(int index, double x, double y)
{
    BezierPath path;
    const int curves = 3 + index % 4;
    path.moveTo({x, y});
    for (int c = 0; c < curves; ++c) {
        const double a = x + 10 * c + (index % 7) * 0.25;
        path.curveTo({a + 3.5, y + 8.25 - c}, {a + 6.125, y - 4.5 + c}, {a + 10, y + (c % 2 ? 2.75 : -1.5)});
    }
    path.closePath();
    return path;
}

std::vector<std::shared_ptr<const CLVGradientFill>> nativeBenchGradients()
{
    std::vector<std::shared_ptr<const CLVGradientFill>> gradients;
    const GradientFillType types[] = {GradientFillType::Vertical, GradientFillType::Spot, GradientFillType::Conical};
    for (int g = 0; g < 3; ++g) {
        CLVMutableGradientFill gradient;
        gradient.setGradientFillType(types[g]);
        gradient.setStartGradientColor(Color::srgb(1, g / 3.0, 0, 1));
        gradient.setEndGradientColor(Color::srgb(0, 0.25, g / 3.0, 1));
        gradient.setGradientAngle(0.5 * g);
        gradients.push_back(std::make_shared<const CLVGradientFill>(gradient));
    }
    return gradients;
}

std::vector<std::shared_ptr<const CLVShadow>> nativeBenchShadows()
{
    std::vector<std::shared_ptr<const CLVShadow>> shadows;
    for (int s = 0; s < 2; ++s) {
        CLVMutableShadow shadow;
        shadow.setShadowOn(true);
        shadow.setShadowColor(Color::gray(0.2 + 0.3 * s, 0.6));
        shadow.setShadowBlurRadius(3 + 4 * s);
        shadow.setShadowDrop(2 + s);
        shadows.push_back(std::make_shared<const CLVShadow>(shadow));
    }
    return shadows;
}

// The shared decorations that every 25th and every 40th graphic carries.
void nativeBenchDecorate(CLVGraphic &graphic, int index)
{
    static const std::vector<std::shared_ptr<const CLVGradientFill>> gradients = nativeBenchGradients();
    static const std::vector<std::shared_ptr<const CLVShadow>> shadows = nativeBenchShadows();
    if (index % 25 == 0)
        graphic.setGradientFill(gradients[std::size_t(index / 25 % 3)]);
    if (index % 40 == 0)
        graphic.setGraphicShadow(shadows[std::size_t(index / 40 % 2)]);
}

std::shared_ptr<CLVDocument> nativeBenchDrawing(int graphicCount)
{
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
    for (int s = 0; s < 12; ++s) {
        CLVMutableGraphicStyle style;
        style.setLineWidth(0.5 + s * 0.25);
        style.setMiterLimit(4 + s);
        style.setFillColor(Color::srgb(s / 12.0, 0.5, 1 - s / 12.0, 1));
        style.setDrawsFill(s % 3 != 0);
        styles.push_back(std::make_shared<const CLVGraphicStyle>(style));
    }
    auto document = std::make_shared<CLVDocument>();
    CLVDocument::LayerList layers;
    for (int l = 0; l < 4; ++l) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(l + 1));
        layer->setLayerState(l == 0 ? LayerState::Active : LayerState::On);
        layer->setLayerLoaded(true);
        layers.push_back(layer);
    }
    const int paths = graphicCount * 6 / 10;
    for (int i = 0; i < paths; ++i) {
        auto graphic = std::make_shared<CLVBezier>();
        const double x = i % 500 * 12.5;
        const double y = i / 500 * 9.75;
        graphic->setBezPath(nativeBenchPath(i, x, y));
        graphic->generateHiddenBounds();
        graphic->setGraphicStyle(styles[std::size_t(i % 12)]);
        nativeBenchDecorate(*graphic, i);
        layers[std::size_t(i % 4)]->insertGraphic(graphic, kNotFound);
    }
    for (int start = paths; start < graphicCount; start += 20) {
        std::vector<std::shared_ptr<CLVGraphic>> members;
        for (int i = start; i < std::min(graphicCount, start + 20); ++i) {
            auto shape = std::make_shared<CLVGraphic>();
            shape->setHiddenBounds(Rect{{i % 400 * 15.0, 5000 + i / 400 * 11.5}, {12.5, 8.25}});
            shape->setHiddenBoundsValid(true);
            shape->setGraphicStyle(styles[std::size_t(i % 12)]);
            nativeBenchDecorate(*shape, i);
            members.push_back(shape);
        }
        auto group = std::make_shared<CLVGroup>();
        for (const auto &member : members)
            group->groupAddGraphic(member);
        Rect bounds = members.front()->hiddenBounds();
        for (const auto &member : members)
            bounds = rectUnion(bounds, member->hiddenBounds());
        group->setHiddenBounds(bounds);
        group->setHiddenBoundsValid(true);
        layers[std::size_t(start / 20 % 4)]->insertGraphic(group, kNotFound);
    }
    document->setLayers(layers);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    return document;
}

// The peak resident memory since the last reset, in bytes; the reset makes the next peak start
// from what is resident now. Each run is timed as a first save or open: what earlier runs freed
// has gone back to the system.
std::int64_t nativeBenchPeakBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}
std::int64_t nativeBenchResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}
// Hands memory freed by earlier runs back to the system first, so that the next peak counts
// what the run takes rather than what the allocator kept from the one before.
void nativeBenchResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct NativeBenchFixture {
    std::shared_ptr<CLVDocument> document;
    std::int64_t documentBytes = 0;
    QTemporaryDir folder;
};

NativeBenchFixture &nativeBenchFixture(int graphicCount)
{
    static std::map<int, std::unique_ptr<NativeBenchFixture>> fixtures;
    std::unique_ptr<NativeBenchFixture> &fixture = fixtures[graphicCount];
    if (!fixture) {
        fixture = std::make_unique<NativeBenchFixture>();
        const std::int64_t before = nativeBenchResidentBytes();
        fixture->document = nativeBenchDrawing(graphicCount);
        fixture->documentBytes = nativeBenchResidentBytes() - before;
    }
    return *fixture;
}

const FileTypeCode kNativeBenchForms[] = {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary};

QString nativeBenchPath(NativeBenchFixture &fixture, FileTypeCode type)
{
    return fixture.folder.filePath(QStringLiteral("drawing.") + extensionForFileType(type));
}

void nativeBenchSave(NativeBenchFixture &fixture, FileTypeCode type, CLVError *error)
{
    fixture.document->writeSafelyToURL(nativeBenchPath(fixture, type), typeNameForFileType(type), error);
}

void BM_Save(benchmark::State &state)
{
    NativeBenchFixture &fixture = nativeBenchFixture(int(state.range(1)));
    const FileTypeCode type = kNativeBenchForms[state.range(0)];
    std::int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nativeBenchResetPeak();
        const std::int64_t before = nativeBenchResidentBytes();
        state.ResumeTiming();
        CLVError error;
        nativeBenchSave(fixture, type, &error);
        if (!error.isNull())
            state.SkipWithError("the save failed");
        peak = std::max(peak, nativeBenchPeakBytes() - before);
    }
    state.counters["fileMB"] = double(QFile(nativeBenchPath(fixture, type)).size()) / 1e6;
    state.counters["peakMB"] = double(peak) / 1e6;
    state.counters["documentMB"] = double(fixture.documentBytes) / 1e6;
}

void BM_Open(benchmark::State &state)
{
    NativeBenchFixture &fixture = nativeBenchFixture(int(state.range(1)));
    const FileTypeCode type = kNativeBenchForms[state.range(0)];
    CLVError error;
    nativeBenchSave(fixture, type, &error);
    std::int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nativeBenchResetPeak();
        const std::int64_t before = nativeBenchResidentBytes();
        state.ResumeTiming();
        CLVError openError;
        std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
            nativeBenchPath(fixture, type), typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &openError);
        if (!opened || opened->docLoadPhase() != kDocLoadPhaseLoaded)
            state.SkipWithError("the open failed");
        peak = std::max(peak, nativeBenchPeakBytes() - before);
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    state.counters["fileMB"] = double(QFile(nativeBenchPath(fixture, type)).size()) / 1e6;
    state.counters["peakMB"] = double(peak) / 1e6;
    state.counters["documentMB"] = double(fixture.documentBytes) / 1e6;
}

// The codecs alone on the saved document's dictionary.
void BM_Codec(benchmark::State &state)
{
    NativeBenchFixture &fixture = nativeBenchFixture(int(state.range(2)));
    const FileTypeCode type = kNativeBenchForms[state.range(0)];
    const bool reading = state.range(1) != 0;
    static std::map<int, PlistDictionary> dictionaries;
    PlistDictionary &dictionary = dictionaries[int(state.range(2))];
    if (dictionary.isEmpty())
        dictionary = fixture.document->documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
    const auto write = [&] {
        if (type == FileTypeCode::NativeJSON) {
            QByteArray data(qsizetype(jsonBufferSizeForFileSize(0)), '\0');
            jsonDataWithDictionary(dictionary, data);
            return data;
        }
        return plistToData(PlistValue(dictionary), type == FileTypeCode::NativeXML ? PlistFormat::Xml : PlistFormat::Binary);
    };
    const QByteArray encoded = write();
    for (auto _ : state) {
        if (!reading) {
            benchmark::DoNotOptimize(write().size());
        } else if (type == FileTypeCode::NativeJSON) {
            PlistDictionary read;
            if (!jsonDictionaryWithData(encoded, read))
                state.SkipWithError("the read failed");
        } else if (plistFromData(encoded).isNone()) {
            state.SkipWithError("the read failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * encoded.size());
}

void nativeBenchForms(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"form", "graphics"});
    for (int count : {10000, 100000}) {
        for (int form = 0; form < 3; ++form)
            benchmark->Args({form, count});
    }
}

void nativeBenchCodecs(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"form", "read", "graphics"});
    for (int form = 0; form < 3; ++form) {
        for (int read = 0; read < 2; ++read)
            benchmark->Args({form, read, 100000});
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

BENCHMARK(BM_Save)->Apply(nativeBenchForms)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Open)->Apply(nativeBenchForms)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Codec)->Apply(nativeBenchCodecs)->Unit(benchmark::kMillisecond);
