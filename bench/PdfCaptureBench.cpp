// The PDF capture's image XObjects and painted paths. Decoding: 4,096 × 4,096 image XObjects of
// 8-bit RGB, CMYK and indexed samples, each with an 8-bit grey soft mask, into their bitmaps
// (megapixels per second; the samples are stored uncompressed, so the figure is the decoders').
// Painting: 100,000 filled paths into captured graphics, a third of them under a circular clip
// (time per path).
#include "formats/pdf/CLVPDFCaptureState.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "model/graphic/CLVGraphic.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace velloran {
namespace {

constexpr int kSide = 4096;

QByteArray benchSamples(int components)
{
    QByteArray bytes(qsizetype(kSide) * kSide * components, '\0');
    std::uint32_t state = 0x2545F491u;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

void decodeImage(benchmark::State &state, const QByteArray &colorSpace, int components)
{
    auto pdf = PdfDocument::empty();
    const PdfObject base = pdf->newStream(pdf->parseObject("<< /N 3 /Alternate /DeviceRGB >>"), "not a profile");
    QByteArray space = colorSpace;
    space.replace("BASE", QByteArray::number(*base.objectKey() >> 16) + " 0 R");
    const QByteArray side = QByteArray::number(kSide);
    const PdfObject mask = pdf->newStream(pdf->parseObject("<< /Subtype /Image /Width " + side + " /Height " + side
                                                           + " /BitsPerComponent 8 /ColorSpace /DeviceGray >>"),
                                          benchSamples(1));
    const PdfObject image = pdf->newStream(
        pdf->parseObject("<< /Subtype /Image /Width " + side + " /Height " + side  + " /BitsPerComponent 8 /ColorSpace "
                         + space + " /SMask " + QByteArray::number(*mask.objectKey() >> 16) + " 0 R >>"),
        benchSamples(components));
    const CLVPDFCaptureState capture{PdfCaptureSettings{}};
    for (auto _ : state) {
        const auto bitmap = capture.bitmapWithStream(image);
        if (!bitmap)
            state.SkipWithError("no image");
        benchmark::DoNotOptimize(bitmap);
    }
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations()) * kSide * kSide / 1e6,
                                                benchmark::Counter::kIsRate);
}

void BM_DecodeRGBWithSoftMask(benchmark::State &state) { decodeImage(state, "/DeviceRGB", 3); }
void BM_DecodeCMYKWithSoftMask(benchmark::State &state) { decodeImage(state, "/DeviceCMYK", 4); }
void BM_DecodeIndexedWithSoftMask(benchmark::State &state)
{
    QByteArray table;
    for (int i = 0; i < 256; ++i)
        table += QByteArray::number(i, 16).rightJustified(2, '0').repeated(3);
    decodeImage(state, "[/Indexed [/ICCBased BASE] 255 <" + table + ">]", 1);
}

void BM_PaintPathsAThirdUnderACircularClip(benchmark::State &state)
{
    BezierPath square;
    square.appendRect(Rect(0, 0, 4, 4));
    BezierPath circle;
    circle.appendOval(Rect(-200, -200, 400, 400));
    for (auto _ : state) {
        CLVPDFCaptureState plain{PdfCaptureSettings{}};
        CLVPDFCaptureState clipped{PdfCaptureSettings{}};
        clipped.setClippingPathNonZeroCaptureState(circle);
        CLVGraphic::GraphicList graphics;
        graphics.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            // Paths along a diagonal through the circle: some inside its box whole, some across
            // its edge (cropped), some outside (dropped).
            const double offset = double(i % 500) - 250;
            plain.setTransformCaptureState(AffineTransform::translation(offset, offset));
            clipped.setTransformCaptureState(AffineTransform::translation(offset, offset));
            (i % 3 == 0 ? clipped : plain).fillPathWithGraphicsArray(&graphics, square);
        }
        benchmark::DoNotOptimize(graphics.data());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.counters["s/path"] = benchmark::Counter(double(state.iterations()) * 100000,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DecodeRGBWithSoftMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCMYKWithSoftMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIndexedWithSoftMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPathsAThirdUnderACircularClip)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
