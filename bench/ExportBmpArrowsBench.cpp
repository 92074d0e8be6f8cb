// The BMP encoder on a 4000 x 3000 pixel picture at each of the five depths, and the SVG writer on
// a drawing of 10,000 paths with arrows at both ends (one pair of markers shared by all, every
// tenth path closed with its heads written along it). Goals on the development machine: each BMP
// depth under 1 s (the indexed ones look each distinct colour up once), the SVG under 2 s.
#include "formats/export/BmpEncoder.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velloran;

// Times two export paths on made-up input: a painted picture goes straight to the BMP encoder,
// while a JSON drawing is written to a temporary file, read back as a document and handed to the
// SVG writer. Input is prepared ahead of the timed loops, so only the encoding and the writing
// count. The five BMP benchmarks share one picture and one loop and differ only in the depth they
// pass.
constexpr int kBmpBenchWidth = 4000;
constexpr int kBmpBenchHeight = 3000;
constexpr int kArrowBenchPaths = 10000;

// Painted on the first call and kept for the rest of the run. Callers get a reference to that one
// picture, so its 12 million pixels are neither repainted nor copied for the next depth.
const QImage &bmpBenchPicture()
{
    static const QImage picture = [] {
        QImage image(kBmpBenchWidth, kBmpBenchHeight, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it must be cleared before the translucent
        // ellipses are blended onto it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 400; ++i) {
            // Overlapping translucent ellipses blend into colours beyond those of the brushes.
            // Opacity climbs from 128 to 255 and starts again: i = 129 gives hue 93 and opacity
            // 129.
            painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 220, 128 + i % 128));
            painter.drawEllipse(QRectF((i * 97) % kBmpBenchWidth, (i * 53) % kBmpBenchHeight, 300, 200));
        }
        return image;
    }();
    return picture;
}

void bmpBenchDepth(benchmark::State &state, WinImageColorDepth depth)
{
    std::vector<BmpColor> table;
    // The first value is i itself, so the 256 entries are all distinct; the other two wrap at 256.
    // Entry 100 is 100, 188, 20.
    for (int i = 0; i < 256; ++i)
        table.push_back({std::uint8_t(i), std::uint8_t((i * 7) & 255), std::uint8_t((i * 13) & 255)});
    const QImage &picture = bmpBenchPicture();
    for (auto _ : state) {
        std::optional<QByteArray> file = bmpFileFromImage(picture, depth, table);
        benchmark::DoNotOptimize(file);
        if (!file)
            state.SkipWithError("no data");
    }
}

void BM_BmpBlackAndWhite(benchmark::State &state) { bmpBenchDepth(state, WinImageColorDepth::BlackAndWhite); }
void BM_Bmp16Colors(benchmark::State &state) { bmpBenchDepth(state, WinImageColorDepth::Colors16); }
void BM_Bmp256Colors(benchmark::State &state) { bmpBenchDepth(state, WinImageColorDepth::Colors256); }
void BM_BmpMillions(benchmark::State &state) { bmpBenchDepth(state, WinImageColorDepth::Millions); }
void BM_BmpMillionsWithAlpha(benchmark::State &state) { bmpBenchDepth(state, WinImageColorDepth::MillionsWithAlpha); }
// Two fixed passes bound the run time; otherwise the library would choose the count itself.
BENCHMARK(BM_BmpBlackAndWhite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Bmp16Colors)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Bmp256Colors)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BmpMillions)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BmpMillionsWithAlpha)->Unit(benchmark::kMillisecond)->Iterations(2);

QByteArray arrowBenchDrawingJson()
{
    const QJsonObject black{{"RedPlus", "0"}, {"GreenPlus", "0"}, {"BluePlus", "0"}, {"OpacityPlus", "1"},
                            {"ColorSpacePlus", "CLVsRgbColorSpace"}};
    const QJsonObject style{{"DrawsFill", "NO"}, {"DrawsLine", "YES"}, {"LineWidth", "1"}, {"LineRGB", black}};
    const QJsonObject arrow{{"ArrowFrontEnd", "YES"}, {"ArrowBackEnd", "YES"}, {"ArrowForm", "Solid"}, {"ArrowSize", "6"}};
    QJsonArray graphics;
    for (int i = 0; i < kArrowBenchPaths; ++i) {
        // Paths stand 100 to a row, 40 points apart: i = 1234 starts at x = 1380, y = 500. They
        // reach 30 points at most, so neighbours' lines stay clear of each other.
        const double x = 20 + (i % 100) * 40.0;
        const double y = 20 + (i / 100) * 40.0;
        // Every tenth path is a closed triangle, the others a single slanted line. A repeated %1
        // or %2 is filled by one arg() call, so four calls serve all the places.
        const QString data = i % 10 == 0 ? QStringLiteral("M%1,%2 L%3,%2 L%1,%4 Z").arg(x).arg(y).arg(x + 30).arg(y + 30)
                                         : QStringLiteral("M%1,%2 L%3,%4").arg(x).arg(y).arg(x + 30).arg(y + 20);
        graphics.append(QJsonObject{{"Class", "CLVBezier"},
                                    {"GraphicID", QStringLiteral("%1").arg(0x20000 + i, 8, 16, QLatin1Char('0')).toUpper()},
                                    {"SVGPath", data},
                                    {"GraphicStyle", style},
                                    {"ClBezArrow", arrow}});
    }
    const QJsonObject root{{"CLVLayersList", QJsonArray{QJsonObject{{"LayerName", "Paths"}, {"LayerState", "Active"}, {"GraphicsList", graphics}}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void BM_SvgPathsWithArrows(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arrows.vlojson"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(arrowBenchDrawingJson());
    // Closing flushes the buffered bytes, which must be on file before the document reads the same
    // path.
    file.close();
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
    if (!document) {
        state.SkipWithError("the drawing did not open");
        return;
    }
    for (auto _ : state) {
        std::optional<QByteArray> svg = svgDataForDocument(*document, SvgExportOptions(), 2, std::nullopt);
        benchmark::DoNotOptimize(svg);
    }
}
BENCHMARK(BM_SvgPathsWithArrows)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application is constructed, since Qt picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
