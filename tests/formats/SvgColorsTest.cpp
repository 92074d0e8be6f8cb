// SVG colours, opacities, url references and dash arrays.
#include "formats/svg/in/SvgColors.h"

#include "SvgTestSupport.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::svgErrorCode;

// Runs tables of SVG attribute text through the colour, url reference, opacity and dash array
// parsers and compares the parsed values and the error code with each row. Every table loop makes
// a fresh CLVError per row, so a code cannot leak from one row to the next, and code 0 stands for
// success. A parser's return value must agree with that code, and outputs are compared only where
// the parse is expected to succeed. The HSL conversion is also tested directly, without any text.
struct ColorCase {
    const char *text;
    double red, green, blue, alpha;
    int errorCode;
};

TEST(SvgColorValues, formsKeywordsAndErrors)
{
    // The expected alpha already includes the 0.7 opacity that the loop passes in: "#ff800080" has
    // alpha 0x80 = 128, so 0.7 * 128 / 255, and "#f808" doubles its last digit to 0x88 = 136.
    // Channels and alpha outside their range are clamped, so rgb(300, 0, 0) is plain red and the
    // alpha of 2 in "rgb(255 0 0 2)" counts as 1. Channels left out, as in rgb(255), are 0.
    const ColorCase cases[] = {
        {"#FF8000", 1, 128 / 255.0, 0, 0.7, 0},
        {"#ff8000", 1, 128 / 255.0, 0, 0.7, 0},
        {"#f80", 1, 136 / 255.0, 0, 0.7, 0},
        {"  #f80", 1, 136 / 255.0, 0, 0.7, 0},
        {"#ff800", 0, 0, 0, 0, 31},
        // An alpha digit or pair after the colour, as CSS has them.
        {"#ff8000ff", 1, 128 / 255.0, 0, 0.7, 0},
        {"#ff800080", 1, 128 / 255.0, 0, 0.7 * 128 / 255.0, 0},
        {"#f808", 1, 136 / 255.0, 0, 0.7 * 136 / 255.0, 0},
        {"#ff8000f", 0, 0, 0, 0, 31},
        {"#gg0000", 0, 0, 0, 0, 32},
        {"rgb(255,0,0)", 1, 0, 0, 0.7, 0},
        {"rgb(100%, 0%, 0%)", 1, 0, 0, 0.7, 0},
        {"RGB( 255 0 0 )", 1, 0, 0, 0.7, 0},
        {"rgb(255)", 1, 0, 0, 0.7, 0},
        {"rgb(-1,0,0)", 0, 0, 0, 0.7, 0},
        {"rgb(300, 0, 0)", 1, 0, 0, 0.7, 0},
        {"rgb(%,0,0)", 0, 0, 0, 0, 31},
        {"rgb(255,0,0", 0, 0, 0, 0, 31},
        {"rgba(255,0,0,1)", 1, 0, 0, 0.7, 0},
        {"rgba(255, 0, 0, 0.5)", 1, 0, 0, 0.35, 0},
        {"rgba(0, 0, 255, 50%)", 0, 0, 1, 0.35, 0},
        {"rgb(255 0 0 2)", 1, 0, 0, 0.7, 0},
        {"rgb(0 255 0 / 20%)", 0, 1, 0, 0.14, 0},
        {"hsl(120, 100%, 50%)", 0, 1, 0, 0.7, 0},
        {"hsl(0, 0%, 50%)", 0.5, 0.5, 0.5, 0.7, 0},
        {"hsla(0, 100%, 50%, 0.2)", 1, 0, 0, 0.14, 0},
        {"hsl(-120, 100%, 50%)", 0, 0, 1, 0.7, 0},
        {"hsl(120, 100%, 25%)", 0, 0.5, 0, 0.7, 0},
        // Hue units: degrees, turns, radians and gradians, in either case; an unknown unit is an error.
        {"hsl(120deg, 100%, 50%)", 0, 1, 0, 0.7, 0},
        {"hsl(0.5turn 100% 50%)", 0, 1, 1, 0.7, 0},
        {"hsl(4.18879020479rad, 100%, 50%)", 0, 0, 1, 0.7, 0},
        {"hsl(400grad, 100%, 50%)", 1, 0, 0, 0.7, 0},
        {"HSL(240DEG, 100%, 50%)", 0, 0, 1, 0.7, 0},
        {"hsla(-0.25turn, 100%, 50%, 0.5)", 0.5, 0, 1, 0.35, 0},
        {"hsl(1.2e2deg, 100%, 50%)", 0, 1, 0, 0.7, 0},
        {"hsl(120px, 100%, 50%)", 0, 0, 0, 0, 31},
        {"navy", 0, 0, 128 / 255.0, 0.7, 0},
        {"gold", 1, 215 / 255.0, 0, 0.7, 0},
        {"grey", 128 / 255.0, 128 / 255.0, 128 / 255.0, 0.7, 0},
        {"darkslategray", 47 / 255.0, 79 / 255.0, 79 / 255.0, 0.7, 0},
        {"yellowgreen", 154 / 255.0, 205 / 255.0, 50 / 255.0, 0.7, 0},
        {"transparent", 0, 0, 0, 0, 0},
        // Keywords in any case, as CSS matches them.
        {"Navy", 0, 0, 128 / 255.0, 0.7, 0},
        {"RED", 1, 0, 0, 0.7, 0},
        {"RebeccaPurple", 102 / 255.0, 51 / 255.0, 153 / 255.0, 0.7, 0},
        {"redx", 0, 0, 0, 0, 31},
        {"re", 0, 0, 0, 0, 31},
        {"url(#g", 0, 0, 0, 0, 31},
    };
    for (const ColorCase &row : cases) {
        SCOPED_TRACE(row.text);
        std::optional<Color> color;
        std::string reference;
        CLVError error;
        const bool ok = parseSVGColor(row.text, color, &reference, &error, 0.7, CLVSupportedColorSpace::SRGB);
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
        EXPECT_EQ(ok, row.errorCode == 0);
        // The zero colours in the error rows are only fillers; what a failed parse leaves in the
        // colour is not tested.
        if (!ok)
            continue;
        // Even "transparent" must give a colour, one with alpha 0, rather than an empty optional.
        // The assertion also guards the dereferences below and leaves the whole test on failure,
        // so later rows do not run.
        ASSERT_TRUE(color);
        EXPECT_NEAR(color->components[0], row.red, 1e-9);
        EXPECT_NEAR(color->components[1], row.green, 1e-9);
        EXPECT_NEAR(color->components[2], row.blue, 1e-9);
        EXPECT_NEAR(color->alpha, row.alpha, 1e-9);
    }
}

TEST(SvgColorValues, referencesInheritAndTheWorkingSpace)
{
    std::optional<Color> color;
    std::string reference;
    // A reference comes back with its leading # and leaves the colour unset, which is how a caller
    // tells a reference from a plain colour.
    ASSERT_TRUE(parseSVGColor("url(#g1)", color, &reference, nullptr, 1, CLVSupportedColorSpace::SRGB));
    EXPECT_EQ(reference, "#g1");
    EXPECT_FALSE(color);
    ASSERT_TRUE(parseSVGColor("inherit", color, &reference, nullptr, 1, CLVSupportedColorSpace::SRGB));
    EXPECT_FALSE(color);
    // Both the reference and the error pointer may be null here. The keyword's numbers become
    // components of the working space: red is 1, 0, 0 in Display P3, just as it is in sRGB.
    ASSERT_TRUE(parseSVGColor("red", color, nullptr, nullptr, 1, CLVSupportedColorSpace::DisplayP3));
    EXPECT_EQ(*color, Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 0, 0, 1));

    std::string id;
    EXPECT_TRUE(parseSVGURLReference("url(#clip)", id, nullptr));
    EXPECT_EQ(id, "#clip");
    // In turn these lack the closing bracket, the #, the url() around the name, and both name and
    // bracket. All give 38 here, whereas the colour parser answers the unclosed "url(#g" with its
    // own code, 31.
    for (const char *text : {"url(#clip", "url(clip)", "#clip", "url(#"}) {
        CLVError error;
        EXPECT_FALSE(parseSVGURLReference(text, id, &error)) << text;
        EXPECT_EQ(svgErrorCode(error), 38) << text;
    }
}

TEST(SvgOpacities, numbersPercentFlagAndErrors)
{
    struct Case {
        const char *text;
        double value;
        bool percent;
        int errorCode;
    } cases[] = {
        {"50%", 50, true, 0}, {"0.5", 0.5, false, 0}, {"5e-1", 0.5, false, 0},
        {"0.5px", 0, false, 28}, {"", 0, false, 28}, {"1e999", 0, false, 28},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        const std::string text(row.text);
        // No row expects -1, so a parse that succeeds without writing the value fails the test. A
        // percentage is not divided by 100: "50%" gives 50 with the flag set, and scaling is left
        // to the caller.
        double value = -1;
        bool percent = false;
        CLVError error;
        EXPECT_EQ(parseSVGOpacity(&text, value, percent, &error), row.errorCode == 0);
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
        if (row.errorCode == 0) {
            EXPECT_DOUBLE_EQ(value, row.value);
            EXPECT_EQ(percent, row.percent);
        }
    }
}

struct DashCase {
    const char *text;
    double percentReference;
    double pixelFactor;
    // Empty for a solid line as well as for an error; the error code tells the two apart.
    std::vector<double> dashes;
    int errorCode;
};

TEST(SvgDashArrays, lengthsPercentagesRepetitionAndErrors)
{
    // A list of odd length is written out twice so that dashes and gaps pair up: 5,3,2 becomes six
    // entries and a lone 0.1 becomes two. The pixel factor scales plain numbers, so "5 3" at 0.75
    // gives 3.75 and 2.25, while 10% of 200 stays 20 at a factor of 0.8.
    const DashCase cases[] = {
        {"5,3,2", 100, 1, {5, 3, 2, 5, 3, 2}, 0},
        {"5 3", 100, 0.75, {3.75, 2.25}, 0},
        // Short dashes stay as written; zero dashes stay (as dots under round caps) at the least
        // length a pattern draws; only an all-zero list is solid.
        {"0.1", 100, 1, {0.1, 0.1}, 0},
        {"0 4", 100, 1, {kSvgZeroDashLength, 4}, 0},
        {"0,0", 100, 1, {}, 0},
        {"1em 2pt", 100, 1, {12, 2}, 0},
        {"1e1 25E-1 1e+1", 100, 1, {10, 2.5, 10, 10, 2.5, 10}, 0},
        // Percentages are of the reference, whatever the pixel factor.
        {"10% 5%", 200, 0.8, {20, 10}, 0},
        {"50%", 40, 1, {20, 20}, 0},
        // A negative length voids the list: a solid line, not an error.
        {"-5,3", 100, 1, {}, 0},
        {"5 -1 2", 100, 1, {}, 0},
        {"5;3", 100, 1, {}, 34},
        {"5%3", 100, 1, {}, 34},
        {",", 100, 1, {}, 34},
        {"", 100, 1, {}, 34},
        {"px", 100, 1, {}, 35},
        {"5ptx", 100, 1, {}, 35},
        {"5q 2", 100, 1, {}, 34},
    };
    for (const DashCase &row : cases) {
        SCOPED_TRACE(row.text);
        SvgScratch scratch;
        std::vector<double> data;
        // No row has 99 dashes, so the parser must write the count itself, including the 0 of a
        // solid line.
        std::size_t count = 99;
        double sum = 0;
        CLVError error;
        const bool ok = parseSVGDashArray(row.text, data, count, row.percentReference, scratch, sum, &error, row.pixelFactor);
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
        EXPECT_EQ(ok, row.errorCode == 0);
        if (!ok)
            continue;
        EXPECT_EQ(count, row.dashes.size());
        // For a solid line only the count matters, and the contents of the vector are left open.
        // Otherwise the comparison is exact and covers the size too, so the vector may hold
        // nothing beyond the counted dashes.
        if (count > 0) {
            EXPECT_EQ(data, row.dashes);
        }
    }
}

TEST(SvgHsl, theCssConversion)
{
    // Hue is in degrees, saturation and lightness are fractions. At lightness 0.25 the chroma is 1
    // - |2 * 0.25 - 1| = 0.5 and the amount added to every channel is 0.25 - 0.5 / 2 = 0, so blue
    // ends at 0.5. At 0.75 the chroma is 0.5 again but 0.5 is added, which lifts red and green to
    // 1 and blue to 0.5.
    double rgb[3];
    hslToRGB(240, 1, 0.25, rgb);
    EXPECT_NEAR(rgb[0], 0, 1e-9);
    EXPECT_NEAR(rgb[1], 0, 1e-9);
    EXPECT_NEAR(rgb[2], 0.5, 1e-9);
    hslToRGB(60, 1, 0.75, rgb);
    EXPECT_NEAR(rgb[0], 1, 1e-9);
    EXPECT_NEAR(rgb[1], 1, 1e-9);
    EXPECT_NEAR(rgb[2], 0.5, 1e-9);
}

} // namespace
} // namespace velloran
