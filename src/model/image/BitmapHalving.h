// Halving bitmaps: half the width and half the height (each rounded down), every target pixel a
// 3 x 3 weighted mean (1 2 1 across and down) of the source pixels around it, edges repeated.
// The image drop target builds its ladder of smaller versions with these, one pass per version,
// so each version costs a quarter of the one before.
//
// The routines work between caller buffers with their own bytes per row, samples of 8 or 16 bits,
// any number of samples per pixel (premultiplied alpha is filtered like any other sample). They
// report progress as they go: the call's share of the whole work, handed out in parts.
#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>

namespace velloran {

// Called with a part of the share; the parts of one call add up to its share.
using HalvingProgress = std::function<void(double part)>;

struct HalvingBuffers {
    int width = 0; // the source's
    int height = 0;
    int samplesPerPixel = 4;
    qsizetype sourceBytesPerRow = 0;
    qsizetype targetBytesPerRow = 0;
};

void halveBitmap8(const std::uint8_t *source, std::uint8_t *target, const HalvingBuffers &buffers, double share = 0,
                  const HalvingProgress &progress = {});
void halveBitmap16(const std::uint16_t *source, std::uint16_t *target, const HalvingBuffers &buffers, double share = 0,
                   const HalvingProgress &progress = {});

// width x height x bytesPerPixel, none when a factor is not positive or the product overflows.
[[nodiscard]] std::optional<qsizetype> bitmapByteCount(qsizetype width, qsizetype height, qsizetype bytesPerPixel);

// The picture halved, in a premultiplied format of its own sample size (16-bit pictures stay 16
// bits); none when it is smaller than 2 x 2 or the buffer cannot be had.
[[nodiscard]] std::optional<QImage> halvedImage(const QImage &image, double share = 0, const HalvingProgress &progress = {});

} // namespace velloran
