// Desktop search's read of a large drawing: `velloran --metadata` on a drawing of 20 MB holding
// 10,000 text areas, against the document reader's own parse of the same file. The aim is the
// reader's time plus 50 ms: the text gathering stops at its cap, so the rest is starting the
// program and printing.
#include "BenchProgram.h"
#include "model/document/CLVDocDictOperation.h"
#include "platform/PropertyList.h"
#include "plugins/DrawingMetadata.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velloran;

constexpr int kMetadataBenchTextAreas = 10000;
// 10,000 areas of 2,000 ASCII characters give the 20 MB of text; the markup around them comes on
// top.
constexpr qsizetype kMetadataBenchTextCharacters = 2000;

// The drawing, written once: a paper layer and a layer of text areas of about 2 kB of text each.
const QString &metadataBenchDrawing()
{
    // Static, as the folder and the drawing in it are removed when this object is destroyed. It
    // has to outlive every benchmark that reads the path.
    static QTemporaryDir folder;
    static const QString path = [] {
        PlistArray graphics;
        graphics.reserve(kMetadataBenchTextAreas);
        for (int i = 0; i < kMetadataBenchTextAreas; ++i) {
            PlistDictionary text;
            // Padding with x brings each string to exactly 2,000 characters: "Area 7 " has 7, so
            // 1,993 are added. The number at the front keeps the texts distinct.
            text.insert(QStringLiteral("String"),
                        PlistValue::string(QStringLiteral("Area %1 ").arg(i).leftJustified(kMetadataBenchTextCharacters, u'x')));
            PlistDictionary graphic;
            graphic.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVTextArea")));
            graphic.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{10, %1}, {200, 40}}").arg(i * 50)));
            graphic.insert(QStringLiteral("AttributedText"), PlistValue(text));
            graphics.append(PlistValue(graphic));
        }
        PlistDictionary paper, layer, drawing;
        paper.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Paper")));
        paper.insert(QStringLiteral("GraphicsList"), PlistValue(PlistArray()));
        layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Texts")));
        layer.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
        PlistArray layers;
        layers.append(PlistValue(paper));
        layers.append(PlistValue(layer));
        drawing.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
        const QString file = folder.filePath(QStringLiteral("texts.vlodoc"));
        QFile out(file);
        // If the file cannot be opened, the path is returned all the same and
        // BM_DocumentReaderParse reports the error. On success, leaving the lambda destroys the
        // QFile, which flushes and closes it before a benchmark reads it.
        if (out.open(QIODevice::WriteOnly))
            out.write(plistToData(PlistValue(drawing), PlistFormat::Xml));
        return file;
    }();
    return path;
}

void BM_DocumentReaderParse(benchmark::State &state)
{
    const QString &path = metadataBenchDrawing();
    for (auto _ : state) {
        // Opening and reading are inside the loop because the metadata benchmarks, given just a
        // path, have to read the file as well.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the drawing could not be read");
            return;
        }
        CLVError error;
        benchmark::DoNotOptimize(parseNativeDictionary(FileTypeCode::NativeXML, file.readAll(), &error));
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_DocumentReaderParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same gathering without a new process, so the gap between this and BM_MetadataProgram shows
// what starting the program and passing its output back cost.
void BM_MetadataInProcess(benchmark::State &state)
{
    const QString &path = metadataBenchDrawing();
    for (auto _ : state) {
        QJsonObject attributes;
        if (!metadataForFile(path, QString::fromLatin1(kGraphicContentType), attributes)) {
            state.SkipWithError("no metadata");
            return;
        }
        benchmark::DoNotOptimize(attributes);
    }
}
BENCHMARK(BM_MetadataInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);


void BM_MetadataProgram(benchmark::State &state)
{
    // Checked before the drawing is requested, so a missing program is reported without first
    // writing 20 MB.
    const QString program = benchProgram();
    if (program.isEmpty()) {
        state.SkipWithError("no built velloran beside the benchmark: set VELLORAN_PROGRAM to it");
        return;
    }
    const QString &path = metadataBenchDrawing();
    for (auto _ : state) {
        QProcess metadata;
        metadata.start(program, {QStringLiteral("--metadata"), path});
        // Waits without a time limit; the default of 30 seconds could cut off a slow run.
        metadata.waitForFinished(-1);
        // The output is checked besides the exit code, since a program that never started prints
        // nothing.
        if (metadata.exitCode() != 0 || metadata.readAllStandardOutput().isEmpty()) {
            state.SkipWithError("velloran --metadata printed nothing");
            return;
        }
    }
}
BENCHMARK(BM_MetadataProgram)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin while being
    // constructed. The velloran process started by BM_MetadataProgram inherits the setting, so
    // neither needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
