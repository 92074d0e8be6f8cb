// The keyword strings shared by the SVG reader and writer.
#include "formats/svg/SvgKeywords.h"

#include <gtest/gtest.h>

#include <set>

namespace velloran {
namespace {

TEST(SvgKeywords, eachIsItsTextExactlyAndListedOnce)
{
    EXPECT_EQ(svgkw::kViewBox, "viewBox");
    // XML names are case-sensitive, so a keyword in the wrong case would match nothing.
    EXPECT_NE(svgkw::kViewBox, "viewbox");
    EXPECT_EQ(svgkw::kClipPath, "clipPath");
    // The element and the property differ in spelling and need separate constants.
    EXPECT_EQ(svgkw::kClipPathProperty, "clip-path");
    EXPECT_EQ(svgkw::kXlinkHref, "xlink:href");
    EXPECT_EQ(svgkw::kUrlOpen, "url(");
    EXPECT_EQ(svgkw::kFillNoneStrokeNone, "fill:none;stroke:none");
    EXPECT_EQ(svgkw::kSpaceReference, "&#x20;");
    EXPECT_EQ(svgkw::kIndentStep, "   ");
    EXPECT_EQ(svgkw::kAttributeSeparator, "=");
    const std::span<const std::string_view> all = svgkw::allKeywords();
    // Adding or removing a listed keyword means changing this count.
    EXPECT_EQ(all.size(), 204u);
    const std::set<std::string_view> distinct(all.begin(), all.end());
    // The set compares text and drops repeats, so equal sizes prove no two entries match.
    EXPECT_EQ(distinct.size(), all.size());
}

} // namespace
} // namespace velloran
