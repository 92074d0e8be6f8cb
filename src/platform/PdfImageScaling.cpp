#include "platform/PdfImageScaling.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velloran {

namespace {

// Each of the four bytes of a pixel (RGB32 or ARGB32) is scaled alike.
constexpr int kChannels = 4;
// The rasteriser divides a block's sum by multiplying with this over the block's size, cut down.
constexpr std::uint64_t kOne = std::uint64_t(1) << 23;
// At this many times or more on a side, an enlarged image's samples are repeated, not blended.
constexpr int kRepeatedFrom = 4;

// Along one side: the first sample and how many of them each pixel averages (one, enlarged).
struct Block {
    int first;
    int count;
};

std::vector<Block> blocksAlong(int samples, int pixels)
{
    std::vector<Block> blocks;
    blocks.reserve(std::size_t(pixels));
    int step = 0;
    if (pixels < samples) {
        // Blocks of `whole` samples, one more each time the remainder runs over.
        const int whole = samples / pixels, remainder = samples % pixels;
        int first = 0;
        for (int i = 0; i < pixels; ++i) {
            int count = whole;
            if ((step += remainder) >= pixels) {
                step -= pixels;
                ++count;
            }
            blocks.push_back({first, count});
            first += count;
        }
    } else {
        // Each sample over `whole` pixels, one more each time the remainder runs over.
        const int whole = pixels / samples, remainder = pixels % samples;
        for (int sample = 0; sample < samples; ++sample) {
            int run = whole;
            if ((step += remainder) >= samples) {
                step -= samples;
                ++run;
            }
            for (int i = 0; i < run; ++i)
                blocks.push_back({sample, 1});
        }
    }
    return blocks;
}

// The rows in the order they are scaled: from the first, or from the last.
struct Rows {
    bool fromLast;
    [[nodiscard]] const uchar *in(const QImage &image, int row) const
    {
        return image.constScanLine(fromLast ? image.height() - 1 - row : row);
    }
    [[nodiscard]] uchar *out(QImage &image, int row) const { return image.scanLine(fromLast ? image.height() - 1 - row : row); }
};

void averaged(const QImage &source, QImage &scaled, Rows rows)
{
    const std::vector<Block> across = blocksAlong(source.width(), scaled.width());
    const std::vector<Block> down = blocksAlong(source.height(), scaled.height());
    std::vector<std::uint32_t> sums(std::size_t(source.width()) * kChannels);
    for (int y = 0; y < scaled.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int row = down[std::size_t(y)].first; row < down[std::size_t(y)].first + down[std::size_t(y)].count; ++row) {
            const uchar *line = rows.in(source, row);
            for (std::size_t i = 0; i < sums.size(); ++i)
                sums[i] += line[i];
        }
        uchar *out = rows.out(scaled, y);
        for (int x = 0; x < scaled.width(); ++x) {
            const Block &block = across[std::size_t(x)];
            const std::uint64_t divide = kOne / std::uint64_t(block.count * down[std::size_t(y)].count);
            for (int c = 0; c < kChannels; ++c) {
                std::uint64_t sum = 0;
                for (int i = block.first; i < block.first + block.count; ++i)
                    sum += sums[std::size_t(i) * kChannels + std::size_t(c)];
                out[x * kChannels + c] = uchar((sum * divide) >> 23);
            }
        }
    }
}

// One row enlarged: pixel x takes the samples at x × samples / pixels, counted from the first
// sample's edge, the last sample standing in for the one after it.
void interpolatedRow(const uchar *line, int samples, std::vector<uchar> &padded, uchar *out, int pixels)
{
    std::memcpy(padded.data(), line, std::size_t(samples) * kChannels);
    std::memcpy(padded.data() + std::size_t(samples) * kChannels, line + std::size_t(samples - 1) * kChannels, kChannels);
    const double step = double(samples) / pixels;
    double at = 0;
    for (int x = 0; x < pixels; ++x) {
        double whole = 0;
        const double fraction = std::modf(at, &whole);
        const std::size_t p = std::size_t(whole) * kChannels;
        for (int c = 0; c < kChannels; ++c)
            out[x * kChannels + c] = uchar(padded[p + std::size_t(c)] * (1.0 - fraction) + padded[p + kChannels + std::size_t(c)] * fraction);
        at += step;
    }
}

void interpolated(const QImage &source, QImage &scaled, Rows rows)
{
    const int width = scaled.width();
    std::vector<uchar> padded(std::size_t(source.width() + 1) * kChannels);
    std::vector<uchar> upper(std::size_t(width) * kChannels), lower(upper.size());
    interpolatedRow(rows.in(source, 0), source.width(), padded, lower.data(), width);
    const double step = double(source.height()) / scaled.height();
    double at = 0;
    int row = -1;
    for (int y = 0; y < scaled.height(); ++y) {
        double whole = 0;
        const double fraction = std::modf(at, &whole);
        // Rows are taken in turn, the last standing in for the one after it.
        if (int(whole) > row) {
            ++row;
            upper.swap(lower);
            if (row < source.height() - 1)
                interpolatedRow(rows.in(source, row + 1), source.width(), padded, lower.data(), width);
            else
                lower = upper;
        }
        uchar *out = rows.out(scaled, y);
        for (std::size_t i = 0; i < upper.size(); ++i)
            out[i] = uchar(upper[i] * (1.0 - fraction) + lower[i] * fraction);
        at += step;
    }
}

bool everyPixelOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = static_cast<const QRgb *>(static_cast<const void *>(image.constScanLine(y)));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

QImage pdfScaledImage(const QImage &source, int width, int height, bool fromLastRow)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    const QImage samples = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // An image of a format with alpha whose every pixel is opaque (the painter output gives its
    // images one) is scaled as the opaque image it is: the two formats lie alike in memory.
    const bool opaque = samples.format() == QImage::Format_RGB32 || everyPixelOpaque(samples);
    QImage scaled(width, height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (samples.isNull() || scaled.isNull())
        return {};
    const bool enlarged = width >= samples.width() && height >= samples.height();
    if (enlarged && width / samples.width() < kRepeatedFrom && height / samples.height() < kRepeatedFrom)
        interpolated(samples, scaled, Rows{fromLastRow});
    else
        averaged(samples, scaled, Rows{fromLastRow});
    if (opaque) {
        // Its alpha byte averaged and blended as the colours are could come out a level short.
        for (int y = 0; y < height; ++y) {
            auto *line = static_cast<QRgb *>(static_cast<void *>(scaled.scanLine(y)));
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
    }
    return scaled;
}

} // namespace velloran
