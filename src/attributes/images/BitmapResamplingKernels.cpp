/*
 * Shrinks bitmaps by a weighted 3 x 3 window moved two pixels at a time, or resizes them by
 * interpolating between four neighbours, at 8 or 16 bits a sample. The public functions pick the
 * sample type and call a dispatcher, which picks a loop compiled for 1 to 4 samples a pixel or the
 * general one. Both loops read samples as fractions of full scale from a shared table, sum in
 * double and write packed pixels. Halving also reports progress to the main thread, and
 * interpolation can be limited to a band of rows.
 */
#include "attributes/images/BitmapResamplingKernels.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace velloran {

namespace {

// The 3 x 3 window's weights, top row first; they add up to 1.
constexpr double kCentreWeight = 0.5;
// The four edges carry 0.353 and the four corners 0.147, which with the centre's 0.5 make 1, so an
// even area keeps its value.
constexpr double kEdgeWeight = 0.08825;
constexpr double kCornerWeight = 0.03675;
// Indexed as row * 3 + column, so the middle entry, 4, falls on source pixel (2x + 1, 2y + 1).
constexpr std::array<double, 9> kHalvingWeights{kCornerWeight, kEdgeWeight, kCornerWeight, //
                                                kEdgeWeight,   kCentreWeight, kEdgeWeight, //
                                                kCornerWeight, kEdgeWeight, kCornerWeight};
// The largest sample counts that halving accepts at each depth; with more it returns without
// writing.
constexpr int kMostSamples8 = 8;
constexpr int kMostSamples16 = 4;
constexpr int kMostInterpolatedSamples = 8;
// Counted in destination rows: halving produces nothing for a result of 3 rows or fewer.
constexpr int kFewestHalvedRows = 4;

// The fraction of every sample value, so that a sample costs a load rather than a division; each
// entry is the very quotient s / full.
template <typename Sample>
const double *sampleFractions()
{
    // 256 entries for bytes and 65536 for 16-bit samples, one for each value the type can hold, so
    // a lookup needs no bounds check.
    constexpr std::size_t kCount = std::size_t(std::numeric_limits<Sample>::max()) + 1;
    // Built on first use, once for each sample type; threads arriving meanwhile wait for the
    // static to be ready. The table is never freed, so a worker still running at exit can go on
    // reading it.
    static const std::array<double, kCount> *table = [] {
        auto *fractions = new std::array<double, kCount>;
        const double full = double(std::numeric_limits<Sample>::max());
        for (std::size_t s = 0; s < kCount; ++s)
            (*fractions)[s] = double(s) / full;
        return fractions;
    }();
    return table->data();
}

// Copying the bytes works at any address, so neither the buffer nor the pixel stride has to be
// aligned to the sample. The value is taken in the machine's byte order.
template <typename Sample>
Sample readSample(const std::uint8_t *at)
{
    Sample s;
    std::memcpy(&s, at, sizeof s);
    return s;
}

template <typename Sample>
void writeSample(std::uint8_t *at, double v)
{
    // Truncated toward zero, never rounded: a full sample stays full, since trunc(1 x 255.5) is
    // 255.
    const double scale = double(std::numeric_limits<Sample>::max()) + 0.5;
    // The extra half also absorbs rounding errors in the sum: where all inputs are s, the product
    // is s x 255.5 / 255, slightly above any s but 0, and truncates to s again. A value of 0.5
    // gives 127.75, stored as 127. v must stay within about 0 to 1, as the weighted sums here do,
    // or the cast would not fit the sample.
    const auto s = Sample(std::trunc(v * scale));
    std::memcpy(at, &s, sizeof s);
}

// The report goes to the main thread through the application object, which outlives every
// worker; the copy of the pointer keeps the indicator until the report has run.
void postProgress(const std::shared_ptr<ResamplingProgressIndicator> &indicator, double amount)
{
    // Without an application object there is nothing to deliver the report to, and it is dropped.
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // Queued even when the caller is on the main thread, so incrementBy never runs inside the
    // resampling loop.
    QMetaObject::invokeMethod(
        application, [indicator, amount] { indicator->incrementBy(amount); }, Qt::QueuedConnection);
}

// Counts finished rows and posts their progress once it comes to a whole step.
class HalvingProgressCount {
public:
    // A progressAmount of 0.5 over 200 rows makes each finished row worth 0.5 / 200 * 100 = 0.25.
    HalvingProgressCount(double progressAmount, int destinationHeight,
                         const std::shared_ptr<ResamplingProgressIndicator> &indicator)
        : step_(progressAmount / double(destinationHeight) * 100), indicator_(indicator)
    {
    }
    void rowDone()
    {
        if (!indicator_)
            return;
        ++rows_;
        // Multiplied from the count rather than summed, so no rounding builds up. Waiting for a
        // whole step keeps a tall bitmap from queueing an event for every row, and the count
        // restarts after a post so that no row is reported twice.
        const double amount = double(rows_) * step_;
        if (amount >= kResamplingProgressStep) {
            postProgress(indicator_, amount);
            rows_ = 0;
        }
    }

private:
    double step_;
    // A reference, so the caller's pointer must outlive this counter; postProgress makes the copy
    // that has to last longer.
    const std::shared_ptr<ResamplingProgressIndicator> &indicator_;
    std::int64_t rows_ = 0;
};

// Fixed counts (Fixed > 0) let the compiler unroll a pixel's samples; each sample keeps its own
// order of additions either way.
template <typename Sample, int MostSamples, int Fixed = 0>
void halveSamples(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                  int destinationWidth, int destinationHeight, double progressAmount, qsizetype sourceBytesPerRow,
                  qsizetype destinationBytesPerRow, int samples, qsizetype stride,
                  const std::shared_ptr<ResamplingProgressIndicator> &indicator)
{
    // A fixed count replaces the argument, which makes n a compile-time constant in the loops
    // below.
    const int n = Fixed > 0 ? Fixed : samples;
    // These cases return before any row is counted, leaving the destination as it was and posting
    // no progress.
    if (destinationHeight < kFewestHalvedRows || n > MostSamples || n < 1)
        return;
    // Odd byte distances are rounded down to even ones, 7 to 6 for instance, so that rows and
    // pixels lie a whole number of 16-bit samples apart.
    if constexpr (sizeof(Sample) == 2) {
        sourceBytesPerRow &= ~qsizetype(1);
        destinationBytesPerRow &= ~qsizetype(1);
        stride &= ~qsizetype(1);
    }
    HalvingProgressCount progress(progressAmount, destinationHeight, indicator);
    // With no pixels to read or write the rows still count as done, so the indicator receives the
    // same amounts as from a real pass.
    if (destinationWidth <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        for (int y = 0; y < destinationHeight; ++y)
            progress.rowDone();
        return;
    }
    const double *fraction = sampleFractions<Sample>();
    const int lastColumn = sourceWidth - 1;
    const int lastRow = sourceHeight - 1;
    for (int y = 0; y < destinationHeight; ++y) {
        // Destination row y draws on source rows 2y to 2y + 2, held at the last row: with 8 source
        // rows, y = 3 reads rows 6, 7 and 7. Away from that edge, neighbouring results share one
        // source row.
        const std::uint8_t *rows[3];
        for (int r = 0; r < 3; ++r)
            rows[r] = source + qsizetype(std::min(2 * y + r, lastRow)) * sourceBytesPerRow;
        std::uint8_t *out = destination + qsizetype(y) * destinationBytesPerRow;
        for (int x = 0; x < destinationWidth; ++x) {
            // Byte offsets of the three columns, worked out once for all samples of the pixel.
            // Repeating the last column, rather than leaving it out, keeps the weights adding up
            // to 1 at the right edge.
            qsizetype columns[3];
            for (int c = 0; c < 3; ++c)
                columns[c] = qsizetype(std::min(2 * x + c, lastColumn)) * stride;
            // Samples are averaged independently; an alpha sample does not weight the others.
            for (int k = 0; k < n; ++k) {
                const qsizetype sample = qsizetype(k) * qsizetype(sizeof(Sample));
                double v = 0;
                for (int r = 0; r < 3; ++r) {
                    for (int c = 0; c < 3; ++c)
                        v += kHalvingWeights[std::size_t(r * 3 + c)]
                             * fraction[readSample<Sample>(rows[r] + columns[c] + sample)];
                }
                // Destination pixels hold n samples without a gap, while the source moves by
                // stride: n = 3 with a stride of 4 bytes turns padded 8-bit RGB into 3-byte
                // pixels.
                writeSample<Sample>(out + (qsizetype(x) * n + k) * qsizetype(sizeof(Sample)), v);
            }
        }
        progress.rowDone();
    }
}

template <typename Sample, int Fixed = 0>
void interpolateSamples(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                        int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                        qsizetype destinationBytesPerRow, int samples, qsizetype stride, int firstRow, int rowCount)
{
    const int n = Fixed > 0 ? Fixed : samples;
    // Unlike halving, this has no least height. A call turned away here leaves the destination
    // unchanged.
    if (destinationWidth <= 0 || destinationHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || n < 1
        || n > kMostInterpolatedSamples)
        return;
    if constexpr (sizeof(Sample) == 2) {
        sourceBytesPerRow &= ~qsizetype(1);
        destinationBytesPerRow &= ~qsizetype(1);
        stride &= ~qsizetype(1);
    }
    const double *fraction = sampleFractions<Sample>();
    // The steps divide the distance from the first source pixel to the last, and sampling starts
    // half a step in, so positions stay inside: 5 pixels to 8 give a step of 0.5 and positions
    // 0.25, 0.75 and so on up to 3.75.
    const double stepX = double(sourceWidth - 1) / double(destinationWidth);
    const double stepY = double(sourceHeight - 1) / double(destinationHeight);
    const int lastColumn = sourceWidth - 1;
    const int lastRow = sourceHeight - 1;
    double y = stepY / 2;
    // Adding step by step, as the row loop does, gives a band the very y that a pass over all rows
    // would reach. Computing it as a product could round differently and make bands disagree with
    // a whole pass.
    for (int j = 0; j < firstRow; ++j)
        y += stepY;
    const int endRow = std::min(destinationHeight, firstRow + rowCount);
    // Row numbers are those of the whole destination, and any part of the band below its last row
    // is skipped.
    for (int j = std::max(firstRow, 0); j < endRow; ++j, y += stepY) {
        const double y0 = std::floor(y);
        const double fy = y - y0;
        // Keeps accumulated rounding from carrying the row past the bitmap. A source one row high
        // has a step of 0, and upper and lower are then both row 0.
        const int top = std::min(int(y0), lastRow);
        const std::uint8_t *upper = source + qsizetype(top) * sourceBytesPerRow;
        const std::uint8_t *lower = source + qsizetype(std::min(top + 1, lastRow)) * sourceBytesPerRow;
        std::uint8_t *out = destination + qsizetype(j) * destinationBytesPerRow;
        double x = stepX / 2;
        for (int i = 0; i < destinationWidth; ++i, x += stepX) {
            // At x = 0.75 the neighbours are pixels 0 and 1 and fx is 0.75, so the first counts a
            // quarter and the second three quarters.
            const double x0 = std::floor(x);
            const double fx = x - x0;
            const int left = std::min(int(x0), lastColumn);
            const qsizetype a = qsizetype(left) * stride;
            const qsizetype b = qsizetype(std::min(left + 1, lastColumn)) * stride;
            for (int k = 0; k < n; ++k) {
                const qsizetype sample = qsizetype(k) * qsizetype(sizeof(Sample));
                const double fa = fraction[readSample<Sample>(upper + a + sample)];
                const double fb = fraction[readSample<Sample>(upper + b + sample)];
                const double fc = fraction[readSample<Sample>(lower + a + sample)];
                const double fd = fraction[readSample<Sample>(lower + b + sample)];
                // The four weights add up to 1: with fx = 0.25 and fy = 0.5 they are 0.375, 0.125,
                // 0.375 and 0.125. The grouping and order decide how the doubles round, so
                // rearranging them can shift a truncated sample by one.
                double v = (1 - fy) * (fa * (1 - fx));
                v = (fb * fx) * (1 - fy) + v;
                v = (fc * (1 - fx)) * fy + v;
                v = (fd * fx) * fy + v;
                writeSample<Sample>(out + (qsizetype(i) * n + k) * qsizetype(sizeof(Sample)), v);
            }
        }
    }
}

template <typename Sample, int MostSamples>
void halveDispatched(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                     int destinationWidth, int destinationHeight, double progressAmount, qsizetype sourceBytesPerRow,
                     qsizetype destinationBytesPerRow, int n, qsizetype stride,
                     const std::shared_ptr<ResamplingProgressIndicator> &indicator)
{
    // The count travels in the argument's type, since a run-time n cannot be a template argument;
    // each case below gets a loop of its own.
    const auto run = [&](auto fixed) {
        halveSamples<Sample, MostSamples, decltype(fixed)::value>(source, destination, sourceWidth, sourceHeight,
                                                                  destinationWidth, destinationHeight, progressAmount,
                                                                  sourceBytesPerRow, destinationBytesPerRow, n, stride,
                                                                  indicator);
    };
    switch (n) {
    case 1: run(std::integral_constant<int, 1>{}); break;
    case 2: run(std::integral_constant<int, 2>{}); break;
    case 3: run(std::integral_constant<int, 3>{}); break;
    case 4: run(std::integral_constant<int, 4>{}); break;
    // Zero selects the general loop, which works with n itself and turns away counts below 1 or
    // above MostSamples.
    default: run(std::integral_constant<int, 0>{}); break;
    }
}

template <typename Sample>
void interpolateDispatched(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                           int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                           qsizetype destinationBytesPerRow, int n, qsizetype stride, int firstRow, int rowCount)
{
    const auto run = [&](auto fixed) {
        interpolateSamples<Sample, decltype(fixed)::value>(source, destination, sourceWidth, sourceHeight,
                                                           destinationWidth, destinationHeight, sourceBytesPerRow,
                                                           destinationBytesPerRow, n, stride, firstRow, rowCount);
    };
    switch (n) {
    case 1: run(std::integral_constant<int, 1>{}); break;
    case 2: run(std::integral_constant<int, 2>{}); break;
    case 3: run(std::integral_constant<int, 3>{}); break;
    case 4: run(std::integral_constant<int, 4>{}); break;
    // Counts of 5 to 8 run in the general loop, which rejects the rest.
    default: run(std::integral_constant<int, 0>{}); break;
    }
}

} // namespace

// Works on the calling thread and returns when the pixels are written, though queued reports may
// run later. A null indicator means no reports.
void halveBitmap8(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                  int destinationWidth, int destinationHeight, double progressAmount, qsizetype sourceBytesPerRow,
                  qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                  const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator)
{
    halveDispatched<std::uint8_t, kMostSamples8>(source, destination, sourceWidth, sourceHeight, destinationWidth,
                                              destinationHeight, progressAmount, sourceBytesPerRow,
                                              destinationBytesPerRow, samplesPerPixel, sourcePixelStride,
                                              progressIndicator);
}

// Row lengths and the pixel stride are in bytes here too, not in 16-bit samples.
void halveBitmap16(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                   int destinationWidth, int destinationHeight, double progressAmount, qsizetype sourceBytesPerRow,
                   qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                   const std::shared_ptr<ResamplingProgressIndicator> &progressIndicator)
{
    halveDispatched<std::uint16_t, kMostSamples16>(source, destination, sourceWidth, sourceHeight, destinationWidth,
                                                destinationHeight, progressAmount, sourceBytesPerRow,
                                                destinationBytesPerRow, samplesPerPixel, sourcePixelStride,
                                                progressIndicator);
}

// The whole picture is treated as one band from row 0, so it comes out the same as when it is done
// in several.
void interpolateBitmap8(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                        int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                        qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride)
{
    interpolateDispatched<std::uint8_t>(source, destination, sourceWidth, sourceHeight, destinationWidth,
                                     destinationHeight, sourceBytesPerRow, destinationBytesPerRow, samplesPerPixel,
                                     sourcePixelStride, 0, destinationHeight);
}

// destination points at row 0 of the whole bitmap, not at the band, and the sizes are those of the
// whole bitmaps. A call writes only its own rows, so separate bands can be filled at the same time
// when destination rows do not overlap.
void interpolateBitmapRows8(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                            int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                            qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                            int firstRow, int rowCount)
{
    interpolateDispatched<std::uint8_t>(source, destination, sourceWidth, sourceHeight, destinationWidth,
                                     destinationHeight, sourceBytesPerRow, destinationBytesPerRow, samplesPerPixel,
                                     sourcePixelStride, firstRow, rowCount);
}

void interpolateBitmap16(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                         int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                         qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride)
{
    interpolateDispatched<std::uint16_t>(source, destination, sourceWidth, sourceHeight, destinationWidth,
                                      destinationHeight, sourceBytesPerRow, destinationBytesPerRow, samplesPerPixel,
                                      sourcePixelStride, 0, destinationHeight);
}

// Calls that share a picture must pass the same sizes and row lengths, as the sampling positions
// derive from the sizes; only firstRow and rowCount differ.
void interpolateBitmapRows16(const std::uint8_t *source, std::uint8_t *destination, int sourceWidth, int sourceHeight,
                             int destinationWidth, int destinationHeight, qsizetype sourceBytesPerRow,
                             qsizetype destinationBytesPerRow, int samplesPerPixel, qsizetype sourcePixelStride,
                             int firstRow, int rowCount)
{
    interpolateDispatched<std::uint16_t>(source, destination, sourceWidth, sourceHeight, destinationWidth,
                                      destinationHeight, sourceBytesPerRow, destinationBytesPerRow, samplesPerPixel,
                                      sourcePixelStride, firstRow, rowCount);
}

bool bitmapByteCountFits(qsizetype width, qsizetype height, qsizetype bytesPerPixel, qsizetype *count)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return false;
    constexpr qsizetype kMost = std::numeric_limits<qsizetype>::max();
    // Dividing the limit tests each product before it is formed, since signed overflow is
    // undefined. The second test is reached only when width * height fits.
    if (width > kMost / height || width * height > kMost / bytesPerPixel)
        return false;
    // Written only on success: 4000 x 3000 pixels of 4 bytes give 48000000. On failure the
    // caller's value stays as it was, and a null count asks for the check alone.
    if (count)
        *count = width * height * bytesPerPixel;
    return true;
}

} // namespace velloran
