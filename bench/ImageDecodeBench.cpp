// The one image decoder against Qt's own reader on a 50-megapixel photograph-like picture, as
// JPEG and as PNG, both made here once: our route (the file's layout kept, caps checked from the
// header, the image value made) against a bare QImageReader::read. Goal: within 1.1 times Qt.
#include "BenchPhotograph.h"
#include "attributes/images/ImageDecoding.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <benchmark/benchmark.h>

namespace velloran {
namespace {

constexpr int kBenchWidth = 8660;
constexpr int kBenchHeight = 5774; // 50.0 million pixels

QByteArray benchEncoded(const char *format)
{
    static const QImage picture = benchPhotograph(kBenchWidth, kBenchHeight);
    return benchEncodedPhotograph(picture, format);
}

const QByteArray &benchJpeg()
{
    static const QByteArray bytes = benchEncoded("jpeg");
    return bytes;
}

const QByteArray &benchPng()
{
    static const QByteArray bytes = benchEncoded("png");
    return bytes;
}

void decodeOurs(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        const ImageDataDecoding decoded = decodeImageData(bytes, false);
        if (!decoded.image)
            state.SkipWithError(decoded.reason.toStdString().c_str());
        benchmark::DoNotOptimize(decoded.image);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kBenchWidth) * kBenchHeight);
}

void decodeQt(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(1024);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError(reader.errorString().toStdString().c_str());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kBenchWidth) * kBenchHeight);
}

void BM_DecodeJpeg50MP_Ours(benchmark::State &state) { decodeOurs(state, benchJpeg()); }
void BM_DecodeJpeg50MP_QImageReader(benchmark::State &state) { decodeQt(state, benchJpeg()); }
void BM_DecodePng50MP_Ours(benchmark::State &state) { decodeOurs(state, benchPng()); }
void BM_DecodePng50MP_QImageReader(benchmark::State &state) { decodeQt(state, benchPng()); }

BENCHMARK(BM_DecodeJpeg50MP_Ours)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DecodeJpeg50MP_QImageReader)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DecodePng50MP_Ours)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DecodePng50MP_QImageReader)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace velloran
