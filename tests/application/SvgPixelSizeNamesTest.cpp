/*
 * Checks that the three SVG pixel sizes turn into names, listed names and pixels per inch and
 * back, and what unknown sizes and names give.
 */
#include "application/SvgPixelSizeNames.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

TEST(SvgPixelSizeNames, NamesAndSizesRoundTrip)
{
    EXPECT_EQ(svgPixelsPerInchName(kSvgPixelSize90, false), QStringLiteral("90 Pixels Per Inch"));
    // 7 is outside sizes 0 to 2, so the name carries no number.
    EXPECT_EQ(svgPixelsPerInchName(7, false), QStringLiteral("Pixels Per Inch"));
    ASSERT_EQ(svgPixelsPerInchNameStrings().size(), 3);
    for (int size = 0; size < 3; ++size) {
        EXPECT_EQ(svgPixelsPerInchFromString(svgPixelsPerInchName(size, false)), size);
        // The list must stay in size order.
        EXPECT_EQ(svgPixelsPerInchFromString(svgPixelsPerInchNameStrings().at(size)), size);
    }
    EXPECT_EQ(svgPixelsPerInchOfSize(kSvgPixelSize96), 96);
    EXPECT_EQ(svgPixelsPerInchOfSize(-1), 72);
    // An unknown name counts as 72 pixels per inch.
    EXPECT_EQ(svgPixelsPerInchFromString(QStringLiteral("96")), kSvgPixelSize72);
    EXPECT_EQ(svgPixelsPerInchFromString(QString()), kSvgPixelSize72);
}

} // namespace
