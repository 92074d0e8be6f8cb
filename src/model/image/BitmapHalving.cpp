#include "model/image/BitmapHalving.h"

#include <QColorSpace>

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// Rows between progress reports.
constexpr int kHalvingRowsPerReport = 64;

// One pass for either sample size: rows 2y .. 2y + 2 and columns 2x .. 2x + 2, clamped.
template <typename Sample>
void halveSamples(const Sample *source, Sample *target, const HalvingBuffers &b, double share,
                  const HalvingProgress &progress)
{
    const int width = b.width / 2;
    const int height = b.height / 2;
    const int n = b.samplesPerPixel;
    if (width <= 0 || height <= 0 || n <= 0)
        return;
    const auto *sourceBytes = reinterpret_cast<const std::uint8_t *>(source);
    auto *targetBytes = reinterpret_cast<std::uint8_t *>(target);
    constexpr int kWeights[3] = {1, 2, 1};
    double reported = 0;
    for (int y = 0; y < height; ++y) {
        const Sample *rows[3];
        for (int k = 0; k < 3; ++k) {
            const int row = std::min(2 * y + k, b.height - 1);
            rows[k] = reinterpret_cast<const Sample *>(sourceBytes + qsizetype(row) * b.sourceBytesPerRow);
        }
        auto *out = reinterpret_cast<Sample *>(targetBytes + qsizetype(y) * b.targetBytesPerRow);
        for (int x = 0; x < width; ++x) {
            int columns[3];
            for (int k = 0; k < 3; ++k)
                columns[k] = std::min(2 * x + k, b.width - 1) * n;
            for (int s = 0; s < n; ++s) {
                std::uint64_t sum = 0;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        sum += std::uint64_t(kWeights[r] * kWeights[c]) * rows[r][columns[c] + s];
                out[x * n + s] = Sample((sum + 8) / 16);
            }
        }
        if (progress && ((y + 1) % kHalvingRowsPerReport == 0 || y + 1 == height)) {
            const double done = share * double(y + 1) / double(height);
            progress(done - reported);
            reported = done;
        }
    }
}

} // namespace

void halveBitmap8(const std::uint8_t *source, std::uint8_t *target, const HalvingBuffers &buffers, double share,
                  const HalvingProgress &progress)
{
    halveSamples(source, target, buffers, share, progress);
}

void halveBitmap16(const std::uint16_t *source, std::uint16_t *target, const HalvingBuffers &buffers, double share,
                   const HalvingProgress &progress)
{
    halveSamples(source, target, buffers, share, progress);
}

std::optional<qsizetype> bitmapByteCount(qsizetype width, qsizetype height, qsizetype bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return std::nullopt;
    constexpr qsizetype kMost = std::numeric_limits<qsizetype>::max();
    if (width > kMost / height || width * height > kMost / bytesPerPixel)
        return std::nullopt;
    return width * height * bytesPerPixel;
}

std::optional<QImage> halvedImage(const QImage &image, double share, const HalvingProgress &progress)
{
    const int width = image.width() / 2;
    const int height = image.height() / 2;
    const bool deep = image.depth() == 64;
    const QImage::Format format = deep ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA8888_Premultiplied;
    if (width <= 0 || height <= 0 || !bitmapByteCount(width, height, deep ? 8 : 4))
        return std::nullopt;
    const QImage source = image.convertToFormat(format);
    QImage target(width, height, format);
    if (source.isNull() || target.isNull())
        return std::nullopt;
    const HalvingBuffers buffers{image.width(), image.height(), 4, source.bytesPerLine(), target.bytesPerLine()};
    if (deep) {
        halveBitmap16(reinterpret_cast<const std::uint16_t *>(source.constBits()),
                      reinterpret_cast<std::uint16_t *>(target.bits()), buffers, share, progress);
    } else {
        halveBitmap8(source.constBits(), target.bits(), buffers, share, progress);
    }
    target.setColorSpace(image.colorSpace());
    return target;
}

} // namespace velloran
