// Export of a drawing of 100,000 graphics (rectangles, ovals and paths with fills and strokes,
// every hundredth with a bitmap shadow) on a 20 x 20 page tiling: PNG and PDF through the export
// controller, the SVG writer alone, and the converter's PNG and PDF of the SVG so written.
// Goals on the development machine: SVG to PNG under 4 s and SVG to PDF under 5 s (a well-known
// SVG editor takes 22-30 s for such a file). The SVG-input cases run the built program as a user
// would, a whole process each.
#include "BenchProgram.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velloran;

// With 400 columns, 100000 graphics fill 250 rows. Both numbers set the extent of the drawing, so
// changing either one also changes how the graphics lie on the pages asked for below.
constexpr int kExportBenchGraphics = 100000;
constexpr int kExportBenchColumns = 400;

// Every channel is stored as text. QString::number keeps six significant digits by default, so 1/7
// becomes "0.142857".
QJsonObject benchColor(double r, double g, double b, double a = 1)
{
    return {{"RedPlus", QString::number(r)}, {"GreenPlus", QString::number(g)}, {"BluePlus", QString::number(b)},
            {"OpacityPlus", QString::number(a)}, {"ColorSpacePlus", "CLVsRgbColorSpace"}};
}

// The drawing, deterministic: kind, colours and place follow from the index alone.
QByteArray exportBenchDrawingJson()
{
    QJsonArray graphics;
    for (int i = 0; i < kExportBenchGraphics; ++i) {
        // The remainder gives the column and the integer division the row, both on a 30-unit
        // pitch. Index 401 is column 1, row 1, at (50, 50), and the last index, 99999, lands at
        // (11990, 7490).
        const double x = 20 + (i % kExportBenchColumns) * 30.0;
        const double y = 20 + (i / kExportBenchColumns) * 30.0;
        QJsonObject graphic;
        // The width takes the same remainder as the kind chosen below, so rectangles are stroked 1
        // wide, ovals 2 and paths 3. The fill's divisors 7, 11 and 13 share no factor, so a fill
        // colour comes back only after 1001 graphics.
        QJsonObject style{{"DrawsFill", "YES"}, {"DrawsLine", "YES"}, {"LineWidth", QString::number(1 + i % 3)},
                          {"FillRGB", benchColor((i % 7) / 7.0, (i % 11) / 11.0, (i % 13) / 13.0)},
                          {"LineRGB", benchColor(0, 0, (i % 5) / 5.0)}};
        switch (i % 3) {
        case 0:
            graphic = {{"Class", "CLVRectangle"}, {"Bounds", QStringLiteral("{{%1, %2}, {20, 14}}").arg(x).arg(y)}};
            break;
        case 1:
            graphic = {{"Class", "CLVOval"}, {"Bounds", QStringLiteral("{{%1, %2}, {18, 18}}").arg(x).arg(y)}};
            break;
        default:
            // The end point uses %2 again, so a single argument sets the height of both ends of
            // the curve. Index 2, at (80, 20), gives "M80,30 C85,20 95,40 100,30".
            graphic = {{"Class", "CLVBezier"},
                       {"SVGPath", QStringLiteral("M%1,%2 C%3,%4 %5,%6 %7,%2").arg(x).arg(y + 10).arg(x + 5).arg(y).arg(x + 15).arg(y + 20).arg(x + 20)}};
            break;
        }
        // Adding the index to a fixed base keeps the IDs distinct and eight digits long: the first
        // is 00010000 and the last 0002869F.
        graphic.insert("GraphicID", QStringLiteral("%1").arg(0x10000 + i, 8, 16, QLatin1Char('0')).toUpper());
        graphic.insert("GraphicStyle", style);
        // 100 leaves 1 when divided by 3, so the 1000 shadows rotate through the kinds: index 0 is
        // a rectangle, 100 an oval, 200 a path.
        if (i % 100 == 0)
            graphic.insert("GraphicShadow", QJsonObject{{"ShadowOn", "YES"}, {"ShadowMethod", "Bitmap"}, {"ShadowBlurRadius", "4"},
                                                        {"ShadowColorString", benchColor(0, 0, 0, 0.5)}});
        graphics.append(graphic);
    }
    const QJsonObject pages{{"PagesAcross", "20"}, {"PagesDown", "20"}};
    const QJsonObject root{{"CLVPagesSpec", pages},
                           {"CLVLayersList", QJsonArray{QJsonObject{{"LayerName", "Base"}, {"LayerState", "On"}, {"GraphicsList", QJsonArray()}},
                                                        QJsonObject{{"LayerName", "Shapes"}, {"LayerState", "Active"}, {"GraphicsList", graphics}}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The folder is deleted with its contents when this object is destroyed, so it has to outlive
// every use of the path and of the files the cases put in it.
struct ExportBenchDrawing {
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<CLVDocument> document;
};

// The drawing is built on the first call and then shared by all cases until the process ends.
// Callers fetch it before their timing loop, which keeps the building and reading out of the
// results, and test the document for null before using it.
ExportBenchDrawing &exportBenchDrawing()
{
    static ExportBenchDrawing drawing = [] {
        ExportBenchDrawing made;
        made.path = made.folder.filePath(QStringLiteral("bench.vlojson"));
        QFile file(made.path);
        if (file.open(QIODevice::WriteOnly))
            file.write(exportBenchDrawingJson());
        // Closing flushes QFile's buffer, so the reader on the next lines finds the whole file on
        // disk.
        file.close();
        CLVError error;
        made.document = CLVDocument::facelessDocumentWithContentsOfURL(
            made.path, typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
        return made;
    }();
    return drawing;
}

void exportBenchType(benchmark::State &state, FileTypeCode type)
{
    ExportBenchDrawing &drawing = exportBenchDrawing();
    if (!drawing.document) {
        state.SkipWithError("the drawing did not open");
        return;
    }
    CLVExport options;
    options.setExportContents(2);
    // One controller serves all iterations, so its construction is not timed.
    CLVExportController controller(FormatServices::none(), options, nullptr);
    for (auto _ : state) {
        std::optional<QByteArray> data = controller.exportDataWithType(*drawing.document, type, nullptr);
        benchmark::DoNotOptimize(data);
        if (!data)
            state.SkipWithError("no data");
    }
}

void BM_ExportPng(benchmark::State &state)
{
    exportBenchType(state, FileTypeCode::PNG);
}
// The fixed count stops the library from choosing its own number of iterations for so slow a case.
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportPdf(benchmark::State &state)
{
    exportBenchType(state, FileTypeCode::PDF);
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SvgWriter(benchmark::State &state)
{
    ExportBenchDrawing &drawing = exportBenchDrawing();
    if (!drawing.document) {
        state.SkipWithError("the drawing did not open");
        return;
    }
    for (auto _ : state) {
        // The SVG is made in memory, so no file writing is timed.
        std::optional<QByteArray> svg = svgDataForDocument(*drawing.document, SvgExportOptions(), 2, std::nullopt);
        benchmark::DoNotOptimize(svg);
    }
}
BENCHMARK(BM_SvgWriter)->Unit(benchmark::kMillisecond)->Iterations(2);


// The converter run on the SVG the writer made.
void exportBenchFromSvg(benchmark::State &state, const char *type)
{
    // The program is looked for first, so a run without it ends before the costly drawing is
    // built.
    const QString program = benchProgram();
    if (program.isEmpty()) {
        state.SkipWithError("no built velloran beside the benchmark: set VELLORAN_PROGRAM to it");
        return;
    }
    ExportBenchDrawing &drawing = exportBenchDrawing();
    // The SVG is made once, ahead of the loop, so only the converter is timed. Each case that
    // comes here writes bench.svg afresh.
    const std::optional<QByteArray> svg =
        drawing.document ? svgDataForDocument(*drawing.document, SvgExportOptions(), 2, std::nullopt) : std::nullopt;
    if (!svg) {
        state.SkipWithError("no SVG was written");
        return;
    }
    const QString svgPath = drawing.folder.filePath(QStringLiteral("bench.svg"));
    QFile file(svgPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(*svg);
    // The converter is another process and sees only what has been flushed, so the file is closed
    // before it starts.
    file.close();
    for (auto _ : state) {
        QProcess converter;
        converter.start(program, {QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), svgPath});
        // -1 waits without a time limit, as the default of 30 seconds could cut a long conversion
        // short. The exit code is read only after this wait. The child's work shows in the wall
        // time, not in this process's CPU time.
        converter.waitForFinished(-1);
        if (converter.exitCode() != 0) {
            state.SkipWithError("the converter refused the SVG the writer made");
            return;
        }
    }
}

void BM_ConvertSvgToPng(benchmark::State &state)
{
    exportBenchFromSvg(state, "png");
}
BENCHMARK(BM_ConvertSvgToPng)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ConvertSvgToPdf(benchmark::State &state)
{
    exportBenchFromSvg(state, "pdf");
}
BENCHMARK(BM_ConvertSvgToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. Offscreen needs no display, and the converter processes inherit the setting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object lives until main returns, so it is there for every case. It takes
    // Qt's own options out of argv before the benchmark library reads the rest.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
