// The SVG reader over a deterministic synthetic drawing of 100,000 elements (about 20 MB): nested
// groups, rects, circles, paths of a few hundred points, class rules, style attributes,
// transforms and a few gradients, read in both passes into layers and then saved as a native
// drawing file the way the converter saves one (written into the file as it is made). Reports the time per element and its split between the XML parser alone, the driver
// with the style stack (the same import with shape ends that build nothing) and shape building;
// and the value scanners on their own.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/in/SvgColors.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgImport.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"
#include "model/group/CLVGroup.h"
#include "platform/AtomicFile.h"
#include "platform/HeapGrowth.h"
#include "platform/PropertyList.h"
#include "platform/XmlEventParser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kSyntheticElements = 100000;

// The drawing: a style sheet of class rules (its root's class asks for the second pass), then
// groups of 100 rects and circles, each with a class, a transform and a style attribute.
const QByteArray &syntheticSvg()
{
    static const QByteArray data = [] {
        QByteArray svg;
        svg.reserve(21 * 1024 * 1024);
        svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"drawing\" width=\"2000\" height=\"2000\">\n"
               "<style type=\"text/css\"><![CDATA[\n";
        for (int k = 0; k < 50; ++k)
            svg += QStringLiteral(".c%1 {fill:#%2; stroke:rgb(%3,0,255); stroke-width:%4px}\n")
                       .arg(k)
                       .arg(k * 4099 % 0xFFFFFF, 6, 16, QLatin1Char('0'))
                       .arg(k * 5)
                       .arg(1 + k % 4)
                       .toUtf8();
        svg += ".grp rect {stroke-dasharray:4 2}\n]]></style>\n<defs>\n";
        for (int k = 0; k < 4; ++k)
            svg += QStringLiteral("<linearGradient id=\"lg%1\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"%2\"><stop offset=\"0\" stop-color=\"red\"/>"
                                  "<stop offset=\"0.4\" stop-color=\"#%3\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>\n")
                       .arg(k).arg(k % 2).arg(k * 0x303030, 6, 16, QLatin1Char('0')).toUtf8();
        svg += "<radialGradient id=\"rg\" cx=\"0.7\"><stop offset=\"0\" stop-color=\"white\"/><stop offset=\"1\" stop-color=\"black\"/></radialGradient>\n"
               "<marker id=\"head\" markerWidth=\"4\" markerHeight=\"4\" refX=\"2\" refY=\"2\"><path d=\"M0 0L4 2L0 4Z\"/></marker>\n</defs>\n";
        int written = 0;
        int group = 0;
        while (written < kSyntheticElements) {
            if (group % 10 == 0)
                svg += QStringLiteral("<g id=\"layer%1\">\n").arg(group / 10).toUtf8();
            svg += QStringLiteral("<g class=\"grp\" transform=\"translate(%1,%2)\">\n").arg(group % 40 * 50).arg(group / 40 * 50).toUtf8();
            for (int i = 0; i < 99 && written < kSyntheticElements; ++i, ++written) {
                const int n = written;
                if (n % 50 == 25) {
                    // A path of 200 points, gradient-filled and marker-ended.
                    svg += QStringLiteral("  <path fill=\"url(#lg%1)\" marker-end=\"url(#head)\" d=\"M0 0").arg(n % 4).toUtf8();
                    for (int k = 1; k < 200; ++k)
                        svg += QStringLiteral(" L%1 %2").arg(k % 37 * 1.5).arg((k * 7) % 41).toUtf8();
                    svg += "Z\"/>\n";
                } else if (n % 50 == 40) {
                    svg += QStringLiteral("  <ellipse fill=\"url(#rg)\" cx=\"%1\" cy=\"%2\" rx=\"8\" ry=\"5\"/>\n").arg(n % 31).arg(n % 23).toUtf8();
                } else if (n % 2 == 0)
                    svg += QStringLiteral("  <rect id=\"r%8\" stroke-linecap=\"butt\" fill-rule=\"evenodd\" class=\"c%1\" x=\"%2\" y=\"%3\" width=\"%4.5\" height=\"%5.25\" "
                                          "transform=\"rotate(%6, 5, 5) scale(1.5)\" style=\"fill-opacity:0.5;stroke-linejoin:round;stroke-miterlimit:4\"/>\n")
                               .arg(n % 50).arg(n % 97).arg(n % 89).arg(n % 13 + 1).arg(n % 7 + 1).arg(n % 360).arg(n)
                               .toUtf8();
                else
                    svg += QStringLiteral("  <circle id=\"circle-%8\" stroke-linejoin=\"miter\" class=\"c%1 extra\" stroke-linecap=\"round\" cx=\"%2mm\" cy=\"%3\" r=\"%4\" "
                                          "transform=\"matrix(1,0,0,1,%5,%6)\" fill=\"hsl(%7, 50%, 50%)\" opacity=\"80%\"/>\n")
                               .arg(n % 50).arg(n % 97).arg(n % 89).arg(n % 13 + 1).arg(n % 31).arg(n % 29).arg(n % 360).arg(n)
                               .toUtf8();
            }
            ++written;
            svg += "  <path d=\"M0 0L10 10\" stroke=\"navy\"/>\n</g>\n";
            ++group;
            if (group % 10 == 0 || written >= kSyntheticElements)
                svg += "</g>\n";
        }
        svg += "</svg>\n";
        return svg;
    }();
    return data;
}

class NullXmlHandler final : public XmlEventHandler {
public:
    bool startElement(std::string_view, XmlAttributes &) override { return true; }
    bool endElement(std::string_view) override { return true; }
    bool characters(std::string_view) override { return true; }
    bool comment(std::string_view) override { return true; }
    bool cdata(std::string_view) override { return true; }
};

// Shape ends that build nothing but ask for their style: what is left is the driver with the
// style stack. The drawing gets one empty group so that it is not refused as empty.
bool endWithoutShape(CLVXMLParserDelegate &reader)
{
    if (reader.styleStack().svgGraphicStyleWithTransform(reader.currentTransform())) {
        if (auto *graphics = reader.drawingGraphics(); graphics && graphics->empty())
            graphics->push_back(std::make_shared<CLVGroup>());
    }
    return reader.popAttributesStack();
}

const std::vector<SvgElementRow> &rowsWithoutShapes()
{
    static const std::vector<SvgElementRow> rows = [] {
        std::vector<SvgElementRow> made = svgElementRows();
        for (SvgElementRow &row : made) {
            for (const char *shape : {"rect", "circle", "ellipse", "path", "line", "polyline", "polygon"}) {
                if (row.name == shape)
                    row.end = &endWithoutShape;
            }
        }
        return made;
    }();
    return rows;
}

void BM_SvgImportSyntheticDrawing(benchmark::State &state)
{
    // As the program's main() does.
    tuneHeapForLargeDrawings();
    const QByteArray &data = syntheticSvg();
    SvgImportSettings settings;
    settings.pointsPerPixel = 0.8;
    qint64 importNanoseconds = 0;
    qint64 saveNanoseconds = 0;
    qint64 dictionaryNanoseconds = 0;
    const QTemporaryDir folder;
    const QString savedPath = folder.filePath(QStringLiteral("synthetic.vlodoc"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        SvgImportOutcome outcome = importSvgDrawing(data, settings);
        importNanoseconds += clock.nsecsElapsed();
        if (!outcome.ok || !outcome.secondPass)
            state.SkipWithError("the synthetic drawing did not read in two passes");
        // The document dictionary the import built, once more on its own: its share of the import.
        clock.restart();
        benchmark::DoNotOptimize(svgDocumentDictionary(outcome.layers, outcome.drawingSize, outcome.pagesAcross,
                                                       outcome.pagesDown, outcome.backgroundColor, outcome.rulers));
        dictionaryNanoseconds += clock.nsecsElapsed();
        clock.restart();
        AtomicFile file(savedPath);
        const bool saved = file.open() && plistWrite(PlistValue(outcome.documentDictionary), PlistFormat::Xml, file) &&
                           file.commit();
        saveNanoseconds += clock.nsecsElapsed();
        if (!saved)
            state.SkipWithError("the imported drawing did not write");
        benchmark::DoNotOptimize(outcome);
    }
    // The driver and the style stack alone: shape ends that build nothing.
    SvgImportSettings withoutShapes = settings;
    withoutShapes.rows = &rowsWithoutShapes();
    QElapsedTimer styleClock;
    styleClock.start();
    benchmark::DoNotOptimize(importSvgDrawing(data, withoutShapes));
    const double styleNanoseconds = double(styleClock.nsecsElapsed());
    // The parser alone over the same bytes, twice for the two passes.
    NullXmlHandler handler;
    QElapsedTimer clock;
    clock.start();
    for (int pass = 0; pass < 2; ++pass) {
        XmlEventParser parser(handler);
        benchmark::DoNotOptimize(parser.parse(std::string_view(data.constData(), std::size_t(data.size()))));
    }
    const double expatNanoseconds = double(clock.nsecsElapsed());
    const double perImport = double(importNanoseconds) / double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["ns_per_element"] = perImport / kSyntheticElements;
    state.counters["expat_share"] = expatNanoseconds / perImport;
    state.counters["style_share"] = std::max(0.0, styleNanoseconds - expatNanoseconds) / perImport;
    state.counters["shapes_share"] = std::max(0.0, perImport - styleNanoseconds) / perImport;
    state.counters["import_ms"] = perImport / 1e6;
    state.counters["dictionary_ms"] = double(dictionaryNanoseconds) / double(std::max<std::int64_t>(state.iterations(), 1)) / 1e6;
    state.counters["save_ms"] = double(saveNanoseconds) / double(std::max<std::int64_t>(state.iterations(), 1)) / 1e6;
    state.counters["MB"] = double(data.size()) / (1024.0 * 1024.0);
    state.counters["saved_MB"] = double(QFileInfo(savedPath).size()) / (1024.0 * 1024.0);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_SvgImportSyntheticDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

// With VELLORAN_BENCH_WRITE_SVG=path, the synthetic drawing is also written to that file (by the
// benchmark "BM_WriteSyntheticSvg"), so that the whole program can be timed over the same bytes.
const bool syntheticSvgFileRegistered = [] {
    const QString path = qEnvironmentVariable("VELLORAN_BENCH_WRITE_SVG");
    if (path.isEmpty())
        return false;
    benchmark::RegisterBenchmark("BM_WriteSyntheticSvg", [path](benchmark::State &state) {
        for (auto _ : state) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(syntheticSvg()) != syntheticSvg().size())
                state.SkipWithError("the synthetic drawing could not be written");
        }
    })->Iterations(1);
    return true;
}();

void BM_SvgValueScanners(benchmark::State &state)
{
    const std::string lengths[] = {"12", "12.5px", "3mm", "50%", "1e2", "2em"};
    const char *transforms[] = {"translate(10,20) scale(2)", "rotate(30, 5, 5)", "matrix(1,0,0,1,5,6)"};
    const char *colors[] = {"#ff8000", "navy", "rgb(100%, 0%, 50%)", "hsl(120, 100%, 50%)", "yellowgreen"};
    SvgScratch scratch;
    const double reference = 200;
    for (auto _ : state) {
        double total = 0;
        for (const std::string &text : lengths) {
            double value = 0;
            parseSVGLength(&text, &reference, value, nullptr, 0.8);
            total += value;
        }
        for (const char *text : transforms) {
            CLVAffineTrans transform;
            parseSVGTransform(text, transform, nullptr, 0.8);
            total += transform.tX;
        }
        for (const char *text : colors) {
            std::optional<Color> color;
            parseSVGColor(text, color, nullptr, nullptr, 1, CLVSupportedColorSpace::SRGB);
            total += color ? color->components[0] : 0;
        }
        std::size_t count = 0;
        parseSVGPointList("10,20 30,40 50,60 70,80", scratch, count, nullptr, 0.8);
        benchmark::DoNotOptimize(total += double(count));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 15);
}
BENCHMARK(BM_SvgValueScanners);

} // namespace
} // namespace velloran
