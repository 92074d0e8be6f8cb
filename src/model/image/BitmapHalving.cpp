/*
 * Filters a bitmap down to half its size, for 8 and 16 bit samples through one template.
 * halvedImage checks the size, converts the picture to a four-sample premultiplied format and
 * passes both buffers to the routine for its depth. Each target row needs just one row of
 * intermediate sums, so the extra memory grows with the width and not with the height.
 */
#include "model/image/BitmapHalving.h"

#include <QColorSpace>

#include <algorithm>
#include <limits>
#include <vector>

namespace velloran {

namespace {

// Rows between progress reports.
constexpr int kHalvingRowsPerReport = 64;

// One pass for either sample size: rows 2y .. 2y + 2 and columns 2x .. 2x + 2, clamped. The
// filter is separable: each target row first sums its three source rows (1 2 1) into one row of
// wider numbers, then sums three columns of that row, so every source sample is read once per row.
template <typename Sample, typename Sum>
void halveSamples(const Sample *source, Sample *target, const HalvingBuffers &b, double share,
                  const HalvingProgress &progress)
{
    // Odd sides round down, so 5 x 5 gives 2 x 2. A side of 1 gives nothing: the call returns
    // without writing or reporting progress.
    const int width = b.width / 2;
    const int height = b.height / 2;
    const int n = b.samplesPerPixel;
    if (width <= 0 || height <= 0 || n <= 0)
        return;
    // Row strides are counted in bytes and may include padding, so rows are found through byte
    // pointers.
    const auto *sourceBytes = reinterpret_cast<const std::uint8_t *>(source);
    auto *targetBytes = reinterpret_cast<std::uint8_t *>(target);
    const qsizetype rowSamples = qsizetype(b.width) * n;
    // One extra pixel makes room for the column past the right edge. Sum must hold 16 times the
    // largest sample plus 8: 4088 for 8 bits and 1048568 for 16 bits.
    std::vector<Sum> column(std::size_t(rowSamples + n));
    double reported = 0;
    for (int y = 0; y < height; ++y) {
        const auto *r0 = reinterpret_cast<const Sample *>(sourceBytes + qsizetype(2 * y) * b.sourceBytesPerRow);
        const auto *r1 = reinterpret_cast<const Sample *>(sourceBytes + qsizetype(std::min(2 * y + 1, b.height - 1))
                                                                            * b.sourceBytesPerRow);
        // The clamp matters for the last target row of an even height: with 4 rows, y = 1 reads
        // rows 2, 3 and 3 again. With 5 rows it reads 2, 3 and 4.
        const auto *r2 = reinterpret_cast<const Sample *>(sourceBytes + qsizetype(std::min(2 * y + 2, b.height - 1))
                                                                            * b.sourceBytesPerRow);
        for (qsizetype i = 0; i < rowSamples; ++i)
            column[std::size_t(i)] = Sum(r0[i]) + 2 * Sum(r1[i]) + Sum(r2[i]);
        // The column past the right edge repeats the last one.
        for (int s = 0; s < n; ++s)
            column[std::size_t(rowSamples + s)] = column[std::size_t(rowSamples - n + s)];
        auto *out = reinterpret_cast<Sample *>(targetBytes + qsizetype(y) * b.targetBytesPerRow);
        const Sum *v = column.data();
        for (int x = 0; x < width; ++x) {
            const qsizetype at = qsizetype(2 * x) * n;
            // The weights add up to 16, and the added 8 rounds to the nearest value. Column sums
            // 0, 0 and 1020 give 1028 / 16 = 64; a white area gives 4088 / 16 = 255 and stays
            // white.
            for (int s = 0; s < n; ++s)
                out[x * n + s] = Sample((v[at + s] + 2 * v[at + n + s] + v[at + 2 * n + s] + 8) / 16);
        }
        // Each report carries the difference from the previous one. With 130 rows they come after
        // rows 64, 128 and 130; the last row always reports, which completes the share.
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
    halveSamples<std::uint8_t, std::uint16_t>(source, target, buffers, share, progress);
}

void halveBitmap16(const std::uint16_t *source, std::uint16_t *target, const HalvingBuffers &buffers, double share,
                   const HalvingProgress &progress)
{
    halveSamples<std::uint16_t, std::uint32_t>(source, target, buffers, share, progress);
}

std::optional<qsizetype> bitmapByteCount(qsizetype width, qsizetype height, qsizetype bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return std::nullopt;
    constexpr qsizetype kMost = std::numeric_limits<qsizetype>::max();
    // Dividing the limit avoids the overflow being tested for. The first test must come first,
    // because it makes width * height in the second one representable.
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
    // Tested before the conversion, so a hopeless size allocates nothing.
    if (width <= 0 || height <= 0 || !bitmapByteCount(width, height, deep ? 8 : 4))
        return std::nullopt;
    const QImage source = image.convertToFormat(format);
    QImage target(width, height, format);
    // Qt answers a failed allocation with a null image, whose bits must not be filtered.
    if (source.isNull() || target.isNull())
        return std::nullopt;
    const HalvingBuffers buffers{image.width(), image.height(), 4, source.bytesPerLine(), target.bytesPerLine()};
    if (deep) {
        halveBitmap16(reinterpret_cast<const std::uint16_t *>(source.constBits()),
                      reinterpret_cast<std::uint16_t *>(target.bits()), buffers, share, progress);
    } else {
        halveBitmap8(source.constBits(), target.bits(), buffers, share, progress);
    }
    // The target was made from a size and a format alone, so it has no colour space until the
    // source's is set.
    target.setColorSpace(image.colorSpace());
    return target;
}

} // namespace velloran
