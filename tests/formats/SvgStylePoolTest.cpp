// The import's style pool: equal styles are one object, any differing value makes another, over
// enough styles that the pool's table grows many times.
#include "formats/svg/in/SvgStylePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloran {
namespace {

CLVSVGGraphicStyle styleOfShade(int shade, double width)
{
    CLVSVGGraphicStyle style(1);
    style.setFillColor(Color::srgb(shade % 256 / 255.0, shade / 256 % 256 / 255.0, 0.5, 1));
    style.setLineWidth(width);
    return style;
}

TEST(SvgStylePool, EqualStylesShareOneObjectAcrossGrowth)
{
    SvgStylePool pool;
    constexpr int kShades = 5000;
    std::vector<std::shared_ptr<const CLVSVGGraphicStyle>> first;
    for (int shade = 0; shade < kShades; ++shade)
        first.push_back(pool.shared(styleOfShade(shade, 1)));
    for (int shade = 0; shade < kShades; ++shade) {
        ASSERT_EQ(pool.shared(styleOfShade(shade, 1)), first[size_t(shade)]) << shade;
        ASSERT_EQ(first[size_t(shade)]->fillColor(), styleOfShade(shade, 1).fillColor());
        ASSERT_NE(pool.shared(styleOfShade(shade, 2)), first[size_t(shade)]) << shade;
    }
    for (int shade = 1; shade < kShades; ++shade)
        ASSERT_NE(first[size_t(shade)], first[size_t(shade - 1)]);
    // A value the hash leaves out still tells two styles apart.
    CLVSVGGraphicStyle hidden = styleOfShade(7, 1);
    hidden.setSVGHidden(true);
    EXPECT_NE(pool.shared(hidden), first[7]);
    EXPECT_EQ(pool.shared(hidden), pool.shared(hidden));
}

} // namespace
} // namespace velloran
