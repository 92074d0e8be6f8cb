// Resampling a 50-megapixel photograph (8192 × 6144, decoded from a JPEG made here once) as an
// image graphic does: by 0.3 (one halving, then an interpolation by 0.6) and by 0.6 (one
// interpolation), the kernels alone and the whole route with its PNG, against QImage::scaled
// with Qt::SmoothTransformation to the same sizes, alone and with Qt's PNG writer (wall-clock
// times: both sides use several threads). Decoding the JPEG, and one halving pass of the kernel
// on one thread, are measured too. Goal: no slower than twice Qt's.
#include "BenchPhotograph.h"
#include "attributes/images/BitmapResamplingKernels.h"
#include "attributes/images/ImageDecoding.h"
#include "model/image/CLVImage.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace velloran {
namespace {

constexpr int kResampleWidth = 8192;
constexpr int kResampleHeight = 6144;

const QByteArray &resampleJpeg()
{
    static const QByteArray jpeg = benchEncodedPhotograph(benchPhotograph(kResampleWidth, kResampleHeight), "jpeg");
    return jpeg;
}

const std::shared_ptr<CLVImage> &benchGraphic()
{
    static const std::shared_ptr<CLVImage> graphic = [] {
        auto image = std::make_shared<CLVImage>();
        image->setImageData(resampleJpeg());
        return image;
    }();
    return graphic;
}

// The sizes the resampling makes: 0.3 halves to 4095 × 3071 and interpolates that by 0.6.
QSize resampledSize(double factor)
{
    if (factor < 0.58)
        return {int(((kResampleWidth - 1) / 2) * factor * 2), int(((kResampleHeight - 1) / 2) * factor * 2)};
    return {int(kResampleWidth * factor), int(kResampleHeight * factor)};
}

QByteArray qtPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

void BM_DecodeJpeg(benchmark::State &state)
{
    for (auto _ : state) {
        std::optional<ImageValue> value = initCLVWithData(resampleJpeg());
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

// The resampled bitmap alone, as the graphic makes it (large passes in bands on several threads).
void BM_ResampleBitmap(benchmark::State &state)
{
    const double factor = double(state.range(0)) / 10;
    (void)benchGraphic(); // decoded before the clock starts
    for (auto _ : state) {
        std::optional<BitmapImageRep> bitmap = benchGraphic()->resampledBitmapImageRep(factor);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(BM_ResampleBitmap)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// One halving pass by the kernel alone on this thread, for the kernel's own speed.
void BM_HalvingKernelOneThread(benchmark::State &state)
{
    const BitmapImageRep bitmap = *bestBitmapImageRep(benchGraphic()->imageValue());
    const auto *source = reinterpret_cast<const std::uint8_t *>(bitmap.samples().constData());
    const int w = (bitmap.pixelsWide() - 1) / 2, h = (bitmap.pixelsHigh() - 1) / 2;
    const qsizetype row = (qsizetype(bitmap.bytesPerPixel()) * w + 7) / 8 * 8;
    QByteArray half(row * h, '\0');
    for (auto _ : state) {
        halveBitmap8(source, reinterpret_cast<std::uint8_t *>(half.data()), bitmap.pixelsWide(), bitmap.pixelsHigh(), w,
                     h, 0, bitmap.bytesPerRow(), row, bitmap.samplesPerPixel(), bitmap.bytesPerPixel());
        benchmark::DoNotOptimize(half.data());
    }
}
BENCHMARK(BM_HalvingKernelOneThread)->Unit(benchmark::kMillisecond);

void BM_ResampleWithPng(benchmark::State &state)
{
    const double factor = double(state.range(0)) / 10;
    for (auto _ : state) {
        std::optional<QByteArray> png = benchGraphic()->resampeImage(factor, 150);
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(BM_ResampleWithPng)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtSmoothScaled(benchmark::State &state)
{
    const double factor = double(state.range(0)) / 10;
    const QImage &image = benchGraphic()->image();
    const QSize size = resampledSize(factor);
    for (auto _ : state) {
        QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_QtSmoothScaled)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtSmoothScaledWithPng(benchmark::State &state)
{
    const double factor = double(state.range(0)) / 10;
    const QImage &image = benchGraphic()->image();
    const QSize size = resampledSize(factor);
    for (auto _ : state) {
        QByteArray png = qtPng(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_QtSmoothScaledWithPng)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace velloran
