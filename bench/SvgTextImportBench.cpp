// The SVG reader over a synthetic drawing of 20,000 text elements of three spans each, with mixed
// anchors, transforms (none, translations, rotations, scalings and skews) and font families:
// each becomes one or more laid-out text areas. Reports the time per text element (seconds). And
// a text of 5,000 characters in an SVG font of 500 glyphs.
#include "formats/svg/in/SvgImport.h"

#include "TextBenchMain.h"

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kSyntheticTexts = 20000;

const QByteArray &syntheticTextSvg()
{
    static const QByteArray data = [] {
        static const char *const anchors[] = {"start", "middle", "end"};
        static const char *const transforms[] = {"", "translate(3,4)", "rotate(30)", "scale(2)", "skewX(15)"};
        static const char *const families[] = {"DejaVu Sans", "serif", "'Nothing Known', sans-serif", "monospace"};
        QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\">\n";
        for (int n = 0; n < kSyntheticTexts; ++n) {
            const int x = n % 100 * 20, y = n / 100 * 10;
            svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\" font-family=\"%4\" font-size=\"%5\"")
                       .arg(x).arg(y).arg(QLatin1String(anchors[n % 3])).arg(QLatin1String(families[n % 4])).arg(8 + n % 5)
                       .toUtf8();
            if (*transforms[n % 5])
                svg += QByteArray(" transform=\"") + transforms[n % 5] + "\"";
            svg += QStringLiteral(">Label %1 <tspan font-weight=\"bold\">value</tspan><tspan fill=\"red\"> %2</tspan>"
                                  "<tspan dx=\"1em\">units</tspan></text>\n")
                       .arg(n).arg(n * 7)
                       .toUtf8();
        }
        svg += "</svg>\n";
        return svg;
    }();
    return data;
}

void BM_SvgTextImport(benchmark::State &state)
{
    const QByteArray &svg = syntheticTextSvg();
    SvgImportSettings settings;
    settings.nextGraphicTag = 0x100;
    for (auto _ : state) {
        const SvgImportOutcome outcome = importSvgDrawing(svg, settings);
        if (!outcome.ok)
            state.SkipWithError("the synthetic drawing did not import");
        benchmark::DoNotOptimize(outcome.layers.data());
    }
    state.counters["per_text"] = benchmark::Counter(double(kSyntheticTexts),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SvgTextImport)->Unit(benchmark::kMillisecond)->Iterations(1);

// A text of 5,000 characters set in an SVG font of 500 glyphs: each character's glyph is found
// among the font's glyphs in order and placed as an outline.
const QByteArray &svgFontTextSvg()
{
    static const QByteArray data = [] {
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"200\"><defs>"
                         "<font id=\"F\" horiz-adv-x=\"600\"><font-face font-family=\"Glyphs\" units-per-em=\"1000\"/>";
        for (int g = 0; g < 500; ++g)
            svg += QStringLiteral("<glyph unicode=\"&#x%1;\" d=\"M0 0L%2 0L%2 700L0 700Z M100 100L200 100L200 600Z\"/>")
                       .arg(0x4E00 + g, 0, 16).arg(300 + g % 200).toUtf8();
        svg += "</font></defs><text x=\"10\" y=\"100\" font-family=\"Glyphs\" font-size=\"4\">";
        for (int c = 0; c < 5000; ++c)
            svg += QStringLiteral("&#x%1;").arg(0x4E00 + (c * 7919) % 500, 0, 16).toUtf8();
        svg += "</text></svg>";
        return svg;
    }();
    return data;
}

void BM_SvgFontTextImport(benchmark::State &state)
{
    SvgImportSettings settings;
    for (auto _ : state) {
        const SvgImportOutcome outcome = importSvgDrawing(svgFontTextSvg(), settings);
        if (!outcome.ok)
            state.SkipWithError("the SVG font drawing did not import");
        benchmark::DoNotOptimize(outcome.layers.data());
    }
}
BENCHMARK(BM_SvgFontTextImport)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
