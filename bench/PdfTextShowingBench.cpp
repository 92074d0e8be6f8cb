// PDF text shown into text graphics: a page of 10,000 and of 100,000 words of DejaVu Sans, one
// text object a word as cairo writes them (a subset font with a one-byte ToUnicode CMap, "Tf",
// "Tm" and a "TJ" with a kerning number), eight words on a line joined by automatic combining;
// then the same words written glyph by glyph as our own export writes them (a composite font whose
// ToUnicode lists its destinations, every glyph placed by its own "Td", so every glyph is a line
// flushed of its own). Reports the time per page and the text areas made. The operators are those
// the capture tests drive the capture with.
#include "TextBenchMain.h"

#include "formats/PdfCaptureTestScanner.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/reader/PdfDocument.h"

#include <benchmark/benchmark.h>


namespace velloran {
namespace {

const QByteArray kOneByteCMap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                                "1 begincodespacerange\n<00> <ff>\nendcodespacerange\n"
                                "1 beginbfrange\n<20> <7e> <0020>\nendbfrange\nendcmap\nend\nend\n";
const QByteArray kListedCMap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                               "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                               "1 beginbfrange\n<0001> <0008> [<0056> <0065> <006C> <006F> <0072> <0061> <006E> <0064> ]\n"
                               "endbfrange\nendcmap\nend\nend\n";

// Words eight to a line, lines 14 points apart, on as many pages' height as they need.
QByteArray cairoWords(int words)
{
    QByteArray content;
    content.reserve(qsizetype(words) * 64);
    for (int i = 0; i < words; ++i) {
        const int line = i / 8;
        const double x = 20 + (i % 8) * 70.0;
        const double y = 20 + line * 14.0;
        content += "BT /F1 1 Tf 12 0 0 -12 " + QByteArray::number(x, 'f', 2) + " " + QByteArray::number(y, 'f', 2)
                   + " Tm [(V)78(elloran)] TJ ET\n";
    }
    return content;
}

QByteArray ownWords(int words)
{
    // "Velloran" glyph by glyph, the advances of DejaVu Sans at 12 points.
    static const double advances[] = {8.0, 7.4, 3.3, 3.3, 7.3, 4.9, 7.4, 7.6};
    QByteArray content;
    content.reserve(qsizetype(words) * 160);
    for (int i = 0; i < words; ++i) {
        const int line = i / 8;
        content += "BT /F2 12 Tf 1 0 0 -1 0 0 Tm " + QByteArray::number(20 + (i % 8) * 70.0, 'f', 2) + " "
                   + QByteArray::number(-(20 + line * 14.0), 'f', 2) + " Td";
        const char *glyphs[] = {"<0001>", "<0002>", "<0003>", "<0003>", "<0004>", "<0005>", "<0006>", "<0007>"};
        for (int g = 0; g < 8; ++g) {
            content += " ";
            content += glyphs[g];
            content += " Tj ";
            content += QByteArray::number(advances[g], 'f', 2) + " 0 Td";
        }
        content += " ET\n";
    }
    return content;
}

void showWords(benchmark::State &state, QByteArray (*make)(int))
{
    const int words = int(state.range(0));
    auto pdf = PdfDocument::empty();
    const PdfObject oneByte = pdf->newStream(pdf->parseObject("<< /Length " + QByteArray::number(kOneByteCMap.size()) + " >>"),
                                             kOneByteCMap);
    const PdfObject listed = pdf->newStream(pdf->parseObject("<< /Length " + QByteArray::number(kListedCMap.size()) + " >>"),
                                            kListedCMap);
    const auto ref = [](const PdfObject &object) { return QByteArray::number(*object.objectKey() >> 16) + " 0 R"; };
    const QByteArray resources = "<< /Font << /F1 << /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSans /ToUnicode "
                                 + ref(oneByte) + " >> /F2 << /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans"
                                 " /Encoding /Identity-H /ToUnicode " + ref(listed) + " >> >> >>";
    const QByteArray content = make(words);
    std::size_t areas = 0;
    for (auto _ : state) {
        PdfCaptureSettings settings;
        settings.baseFont = QFont(QStringLiteral("DejaVu Sans"), 12);
        settings.autoCombineText = true;
        PdfCaptureContext context(*pdf, nullptr, settings);
        test::installCaptureTestOperators(context);
        context.currentState().setTransformCaptureState({1, 0, 0, -1, 0, 800});
        const PdfObject page = pdf->newStream(pdf->parseObject("<< /Resources " + resources + " >>"), content);
        context.scanStream(page, CLVPDFResourceContent(page.streamDictionary(), page, &context.scanner()));
        areas = context.capturedGraphics().size();
        benchmark::DoNotOptimize(areas);
    }
    state.counters["areas"] = double(areas);
    state.counters["words"] = double(words);
}

void BM_CairoWordsCombined(benchmark::State &state) { showWords(state, &cairoWords); }
void BM_OwnExportGlyphByGlyph(benchmark::State &state) { showWords(state, &ownWords); }

BENCHMARK(BM_CairoWordsCombined)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OwnExportGlyphByGlyph)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
