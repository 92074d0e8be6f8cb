// The one device CMYK conversion: poppler's colours for inks on paper and their overprints, the
// blend between them, the unit clamp (out of range and NaN inks), and the sample forms rounding
// as the value form converts.
#include "platform/DeviceCMYK.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velloran;

TEST(DeviceCMYK, InksShowAsPopplerShowsThemAndClampToTheUnit)
{
    struct Case {
        const char *what;
        std::array<double, 4> inks;
        std::array<int, 3> rgb;  // poppler's pdftoppm, in bytes
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last row must show the same colour as the cyan row: 2 clamps to 1, -1 clamps to 0 and
    // NaN counts as no ink.
    const Case cases[] = {
        {"paper", {0, 0, 0, 0}, {255, 255, 255}},
        {"cyan", {1, 0, 0, 0}, {0, 173, 239}},
        {"black ink alone is no black", {0, 0, 0, 1}, {35, 31, 32}},
        {"all four inks", {1, 1, 1, 1}, {0, 0, 0}},
        {"each ink half", {0.5, 0.5, 0.5, 0.5}, {76, 66, 64}},
        {"red of magenta over yellow", {0, 1, 1, 0}, {237, 28, 36}},
        {"past the unit and NaN clamp", {2, -1, nan, 0}, {0, 173, 239}},
    };
    for (const Case &c : cases) {
        const std::array<double, 3> shown = deviceCMYKToRGB(c.inks[0], c.inks[1], c.inks[2], c.inks[3]);
        for (std::size_t i = 0; i < 3; ++i) {
            // The range is checked apart from the colour, because the tolerance below would let
            // 255.5 or -0.5 pass.
            EXPECT_GE(shown[i], 0) << c.what;
            EXPECT_LE(shown[i], 1) << c.what;
            // The reference colours are whole bytes, so a difference of up to one byte is allowed.
            EXPECT_NEAR(shown[i] * 255, c.rgb[i], 1) << c.what << " channel " << i;
        }
    }
}

TEST(DeviceCMYK, SamplesRoundToTheNearestOfTheValueForm)
{
    for (const std::array<std::uint8_t, 4> &inks : {std::array<std::uint8_t, 4>{0, 0, 0, 0},
                                                    std::array<std::uint8_t, 4>{200, 0, 0, 100},
                                                    std::array<std::uint8_t, 4>{13, 77, 190, 255}}) {
        const std::array<double, 3> shown = deviceCMYKToRGB(inks[0] / 255.0, inks[1] / 255.0, inks[2] / 255.0,
                                                            inks[3] / 255.0);
        std::uint8_t bytes[3];
        deviceCMYKBytesToRGB(inks.data(), bytes);
        // 257 is 65535 / 255, so a widened ink is exactly the same fraction: 200 becomes 51400,
        // and 51400 / 65535 equals 200 / 255. All three forms therefore start from equal inks.
        const std::uint16_t wideInks[4] = {std::uint16_t(inks[0] * 257), std::uint16_t(inks[1] * 257),
                                           std::uint16_t(inks[2] * 257), std::uint16_t(inks[3] * 257)};
        std::uint16_t words[3];
        deviceCMYKWordsToRGB(wideInks, words);
        for (std::size_t i = 0; i < 3; ++i) {
            // No tolerance here: a value of 126.6 has to become 127, and cutting it to 126 would
            // fail. The wide form rounds by itself from the same value and is not a widened byte.
            EXPECT_EQ(bytes[i], std::lround(shown[i] * 255));
            EXPECT_EQ(words[i], std::lround(shown[i] * 65535));
        }
    }
}
