// The resampling kernels: flat pictures stay flat at both sample sizes, the weights and the
// truncation by hand, the window at the source's edge, the sizes they refuse, the bilinear
// sampling positions, and the progress reports queued in steps of 4.
#include "attributes/images/BitmapResamplingKernels.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace velloran;

namespace resamplingkernelstest {

using Kernel8 = void (*)(const std::uint8_t *, std::uint8_t *, int, int, int, int, double, qsizetype, qsizetype, int,
                         qsizetype, const std::shared_ptr<ResamplingProgressIndicator> &);

class CountingIndicator : public ResamplingProgressIndicator {
public:
    void incrementBy(double percent) override { reports.push_back(percent); }
    std::vector<double> reports;
};

std::vector<std::uint8_t> flat8(int width, int height, int n, std::uint8_t value)
{
    return std::vector<std::uint8_t>(std::size_t(width * height * n), value);
}

std::vector<std::uint16_t> flat16(int width, int height, int n, std::uint16_t value)
{
    return std::vector<std::uint16_t>(std::size_t(width * height * n), value);
}

const std::uint8_t *bytes(const std::vector<std::uint16_t> &v) { return reinterpret_cast<const std::uint8_t *>(v.data()); }
std::uint8_t *bytes(std::vector<std::uint16_t> &v) { return reinterpret_cast<std::uint8_t *>(v.data()); }

TEST(ResamplingKernels, aFlatPictureStaysFlatThroughEveryKernelAtBothSampleSizes)
{
    for (const std::uint8_t value : {std::uint8_t(0), std::uint8_t(1), std::uint8_t(128), std::uint8_t(200), std::uint8_t(255)}) {
        const auto source = flat8(9, 9, 3, value);
        std::vector<std::uint8_t> half(4 * 4 * 3, 7);
        halveBitmap8(source.data(), half.data(), 9, 9, 4, 4, 0, 27, 12, 3, 3);
        EXPECT_EQ(half, flat8(4, 4, 3, value)) << int(value);
        std::vector<std::uint8_t> scaled(5 * 3 * 3, 7);
        interpolateBitmap8(source.data(), scaled.data(), 9, 9, 5, 3, 27, 15, 3, 3);
        EXPECT_EQ(scaled, flat8(5, 3, 3, value)) << int(value);
    }
    for (const std::uint16_t value : {std::uint16_t(0), std::uint16_t(1), std::uint16_t(40000), std::uint16_t(65535)}) {
        const auto source = flat16(9, 9, 4, value);
        std::vector<std::uint16_t> half(4 * 4 * 4, 7);
        halveBitmap16(bytes(source), bytes(half), 9, 9, 4, 4, 0, 72, 32, 4, 8);
        EXPECT_EQ(half, flat16(4, 4, 4, value)) << value;
        std::vector<std::uint16_t> scaled(3 * 7 * 4, 7);
        interpolateBitmap16(bytes(source), bytes(scaled), 9, 9, 3, 7, 72, 24, 4, 8);
        EXPECT_EQ(scaled, flat16(3, 7, 4, value)) << value;
    }
}

TEST(ResamplingKernels, theHalvingWindowIsWeightedAndTruncatedAndStaysInsideTheSource)
{
    // One grey sample a pixel, 4 pixels apart in a padded row: only column 3 (the last) is white.
    // An even width of 4 halved to 2 puts the second window over columns 2, 3 and 4; column 4 is
    // past the source and reads column 3 again. Centre and right edge on every row of the window:
    // 0.5 + 0.08825 + 2 x (0.08825 + 0.03675) = 0.83825, and trunc(0.83825 x 255.5) = 214 (255
    // times it is 213.75, so neither plain truncation nor rounding of that gives 214 by chance).
    constexpr int kWidth = 4, kHeight = 8, kStride = 4, kRowBytes = 20;
    std::vector<std::uint8_t> source(std::size_t(kRowBytes * kHeight), 0);
    // The row's padding, where a fifth pixel would start, stays black.
    for (int y = 0; y < kHeight; ++y)
        source[std::size_t(y * kRowBytes + 3 * kStride)] = 255;
    std::vector<std::uint8_t> half(2 * 4 + 2, 9);
    halveBitmap8(source.data(), half.data(), kWidth, kHeight, 2, 4, 0, kRowBytes, 2, 1, kStride);
    EXPECT_EQ(half[0], 0) << "columns 0 to 2 are black";
    EXPECT_EQ(half[1], 214);
    EXPECT_EQ(half[7], 214) << "the last row's window reads rows 6, 7 and 7 again";

    // An odd width of 5 covers its last column in the window proper: 0.03675 + 0.08825 + 0.03675.
    std::vector<std::uint8_t> odd(std::size_t(5 * 9), 0);
    for (int y = 0; y < 9; ++y)
        odd[std::size_t(y * 5 + 4)] = 255;
    std::vector<std::uint8_t> oddHalf(2 * 4, 9);
    halveBitmap8(odd.data(), oddHalf.data(), 5, 9, 2, 4, 0, 5, 2, 1, 1);
    EXPECT_EQ(oddHalf[1], int(0.1617500000 * 255.5)); // 41
}

TEST(ResamplingKernels, refusedSizesWriteNothingAndReportNothing)
{
    auto indicator = std::make_shared<CountingIndicator>();
    const auto source = flat8(16, 16, 9, 100);
    struct Case {
        const char *what;
        int height;
        int samples;
        Kernel8 kernel;
    };
    const Case cases[] = {
        {"3 rows", 3, 4, &halveBitmap8},
        {"3 rows, 16-bit", 3, 2, &halveBitmap16},
        {"9 samples", 4, 9, &halveBitmap8},
        {"5 samples, 16-bit", 4, 5, &halveBitmap16},
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> target(std::size_t(8 * 8 * 9 * 2), 7);
        c.kernel(source.data(), target.data(), 16, 16, 7, c.height, 1, 16 * 9, 8 * 9 * 2, c.samples, 9, indicator);
        EXPECT_EQ(target, std::vector<std::uint8_t>(target.size(), 7)) << c.what;
    }
    std::vector<std::uint8_t> target(64, 7);
    interpolateBitmap8(source.data(), target.data(), 16, 16, 2, 2, 16 * 9, 32, 9, 9);
    interpolateBitmap8(source.data(), target.data(), 16, 16, 0, 2, 16 * 9, 32, 4, 9);
    interpolateBitmap8(source.data(), target.data(), 0, 16, 2, 2, 16 * 9, 32, 4, 9);
    EXPECT_EQ(target, std::vector<std::uint8_t>(64, 7));
    QCoreApplication::processEvents();
    EXPECT_TRUE(indicator->reports.empty());
}

TEST(ResamplingKernels, interpolationSamplesAtHalfStepsAndASourceOfOnePixelReadsOnlyItself)
{
    // 2 x 2 to 1 x 1: the centre, the mean of the four.
    const std::vector<std::uint8_t> square{0, 100, 200, 252};
    std::uint8_t centre = 0;
    interpolateBitmap8(square.data(), &centre, 2, 2, 1, 1, 2, 1, 1, 1);
    EXPECT_EQ(centre, int(138.0 / 255 * 255.5));
    // A ramp 0, 10, ..., 90 to the same width: pixel i samples at (i + 0.5) x 9 / 10, between
    // the ramp's own values; pixel 0 at 0.45 gives 4.5 of 255, truncated after the 255.5 scale.
    std::vector<std::uint8_t> ramp;
    for (int i = 0; i < 10; ++i)
        ramp.push_back(std::uint8_t(10 * i));
    std::vector<std::uint8_t> same(10, 0);
    interpolateBitmap8(ramp.data(), same.data(), 10, 1, 10, 1, 10, 10, 1, 1);
    EXPECT_EQ(same[0], 4);
    EXPECT_EQ(same[9], int(85.5 / 255 * 255.5)); // 85
    // One pixel wide and high, in a buffer of exactly that pixel: no neighbour is read past it.
    const std::vector<std::uint16_t> dot{12345, 65535};
    std::vector<std::uint16_t> spread(3 * 2 * 2, 0);
    interpolateBitmap16(bytes(dot), bytes(spread), 1, 1, 3, 2, 4, 12, 2, 4);
    for (std::size_t i = 0; i < spread.size(); i += 2) {
        EXPECT_EQ(spread[i], 12345);
        EXPECT_EQ(spread[i + 1], 65535);
    }
}

TEST(ResamplingKernels, progressIsQueuedInStepsOfFourAndARemainderIsNeverReported)
{
    struct Case {
        double amount;
        int height;
        int width;
        std::size_t reports;
    };
    // 1 of the job over 100 rows: 25 reports of 4; a half over 50 rows: 12 of 4, the last 2
    // percent never; no pixels across still counts every row.
    const Case cases[] = {{1, 100, 3, 25}, {0.5, 50, 3, 12}, {1, 100, 0, 25}, {0.01, 100, 3, 0}};
    for (const Case &c : cases) {
        auto indicator = std::make_shared<CountingIndicator>();
        const auto source = flat8(8, 2 * c.height + 1, 1, 50);
        std::vector<std::uint8_t> target(std::size_t(4 * c.height), 0);
        halveBitmap8(source.data(), target.data(), 8, 2 * c.height + 1, c.width, c.height, c.amount, 8, 4, 1, 1,
                     indicator);
        EXPECT_TRUE(indicator->reports.empty()) << "reports run on the main thread's queue, not in the kernel";
        QCoreApplication::processEvents();
        EXPECT_EQ(indicator->reports.size(), c.reports) << c.amount << " over " << c.height;
        for (const double report : indicator->reports)
            EXPECT_DOUBLE_EQ(report, 4);
    }
}

} // namespace resamplingkernelstest
