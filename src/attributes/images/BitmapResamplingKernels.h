// Resampling kernels over raw pixel buffers: halving (a 3 x 3 weighted window around every
// second source pixel) and bilinear interpolation to any size, for samples of 8 or 16 bits
// (16-bit samples in the machine's byte order). The kernels know nothing of colour spaces or
// alpha: every sample of a pixel is filtered alike, so premultiplied and straight alpha both come
// through as they went in.
//
// A source pixel (i, j) starts at base + j x bytes per row + i x pixel stride; destination pixels
// are written packed, each row at base + j x its bytes per row, and bytes of a row past its last
// pixel are left alone. Samples are filtered as fractions of their full value in double precision
// and written back as trunc(v x 255.5) or trunc(v x 65535.5).
//
// Image resampling (model/image/CLVImageResampling.cpp) chains them: halving while the factor
// left is about one half, then at most one interpolation. The image drop target halves on its
// worker and hands the halving kernels a progress indicator.
//
// Plain functions without shared state: they run on the caller's thread.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace velloran {

// Where the halving kernels report progress: incrementBy advances the indicator by that many
// percent. It is called on the main thread only, by calls the kernel queues there (the kernel
// never waits for them); the queued call keeps the indicator alive until it has run.
class ResamplingProgressIndicator {
public:
    virtual ~ResamplingProgressIndicator() = default;
    virtual void incrementBy(double percent) = 0;
};

// The smallest amount worth a report: amounts below it are gathered, and a remainder below it at
// the end of a call is never reported.
inline constexpr double kResamplingProgressStep = 4;

// The source's width and height bound the window: a window that would reach past the last column
// or row (a destination of half an even source size) reads that last column or row again. The
// progress amount is the share of the whole job (0 to 1) this call stands for. Nothing is written
// and nothing reported for a destination under 4 rows or more samples a pixel than 8 (8-bit) or 4
// (16-bit).
void halveBitmap8(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                  int destinationWidth, int destinationHeight, double progressAmount, qsizetype sourceBytesPerRow,
                  qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                  const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator = {});
void halveBitmap16(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                   int destinationWidth, int destinationHeight, double progressAmount, qsizetype sourceBytesPerRow,
                   qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                   const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator = {});

// Destination pixel (i, j) samples the source at running sums of (source side - 1) / destination
// side from half a step in. A source under 2 pixels on a side reads its last column or row for
// the missing neighbour; more than 8 samples a pixel, or an empty source or destination, writes
// nothing.
void interpolateBitmap8(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                        int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                        qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride);
void interpolateBitmap16(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                         int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                         qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride);

// The destination rows [firstRow, firstRow + rowCount) of the interpolation alone, each row's
// position the very running sum the whole pass reaches there: bands made on several threads
// together write what one pass writes. The halving needs no such entry: a band of destination
// rows from y is the pass over the source from row 2y, of the source's height less 2y.
void interpolateBitmapRows8(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                            int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                            qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                            int firstRow, int rowCount);
void interpolateBitmapRows16(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                             int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                             qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                             int firstRow, int rowCount);

// Whether width x height x bytesPerPixel is positive and fits a qsizetype; the product goes to
// count.
[[nodiscard]] bool bitmapByteCountFits(qsizetype width, qsizetype height, qsizetype bytesPerPixel,
                                       qsizetype *count = nullptr);

} // namespace velloran
