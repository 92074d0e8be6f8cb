// The SVG value scanners: lengths with units and percentages at the three pixel factors, lists,
// view boxes, point lists, angles, plain numbers and aspect ratios, and their errors. Numbers
// read the same under a locale whose decimal separator is a comma.
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"

#include "SvgTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>

namespace velloran {
namespace {

using test::svgErrorCode;

// One row of the table below. An errorCode of 0 means the text must parse and expected is
// compared; for other codes expected is ignored.
struct LengthCase {
    const char *text;
    double pixelFactor;
    // A pointer so that a row can have no reference at all: "50%" of 200 gives 100, while without
    // a reference the bare number 50 comes back, unscaled even at factor 0.75.
    const double *reference;
    double expected;
    int errorCode;
};

const double kReference200 = 200;

TEST(SvgLengths, unitsPercentagesAndErrorsAtEachPixelFactor)
{
    // Only bare and px numbers visibly follow the pixel factor: 12 at 0.75 is 9, but 12pt stays 12
    // and 1in is 72. The millimetre rows expect a rounded factor of 2.834646, not the exact 72 /
    // 25.4. Trailing text matters: "5in 5" is read as 5in, whereas "50% " with its space fails
    // with 36. 1e999 does not fit a double and fails with 28.
    const LengthCase cases[] = {
        {"12", 0.75, nullptr, 9, 0},
        {"12", 0.8, nullptr, 9.6, 0},
        {"12", 1, nullptr, 12, 0},
        {"12px", 0.8, nullptr, 9.6, 0},
        {"12pt", 0.75, nullptr, 12, 0},
        {"1in", 0.75, nullptr, 72, 0},
        {"1pc", 0.8, nullptr, 12, 0},
        {"10mm", 0.75, nullptr, 28.34646, 0},
        {"1cm", 1, nullptr, 28.34646, 0},
        {"2em", 0.75, nullptr, 24, 0},
        {"1ex", 0.8, nullptr, 9, 0},
        {"1e2", 0.8, nullptr, 80, 0},
        {"50%", 1, &kReference200, 100, 0},
        {"50%", 0.75, nullptr, 50, 0},
        // A single letter at the very end is not looked at.
        {"5x", 0.8, nullptr, 4, 0},
        // Number characters are not checked for their order.
        {"10-20", 1, nullptr, 10, 0},
        {" 7 ", 1, nullptr, 7, 0},
        {"50% ", 1, &kReference200, 0, 36},
        {"5q ", 1, nullptr, 0, 36},
        {"px", 1, nullptr, 0, 35},
        {"5ptx ", 1, nullptr, 0, 35},
        {"5in 5", 1, nullptr, 72 * 5, 0},
        {"1e999", 1, nullptr, 0, 28},
        {"1e999px", 1, nullptr, 0, 28},
        {"", 1, nullptr, 0, 28},
    };
    for (const LengthCase &row : cases) {
        SCOPED_TRACE(std::string(row.text) + " at " + std::to_string(row.pixelFactor));
        const std::string text(row.text);
        double value = 0;
        // Made anew for each row, so a code left by an earlier row can't satisfy a later one.
        CLVError error;
        const bool ok = parseSVGLength(&text, row.reference, value, &error, row.pixelFactor);
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
        EXPECT_EQ(ok, row.errorCode == 0);
        if (ok) {
            // Tight enough to tell the rounded millimetre factor from the exact one, which differ
            // by about 3e-6 at 10mm.
            EXPECT_NEAR(value, row.expected, 1e-9);
        }
    }
    // No text: nothing changes, no error.
    double untouched = 3;
    EXPECT_TRUE(parseSVGLength(nullptr, nullptr, untouched, nullptr, 1));
    EXPECT_EQ(untouched, 3);
}

TEST(SvgLengths, aListGivesEveryLengthAndNextNumbersInAListNeedKnownUnits)
{
    const std::string text = "10 20pt,1in";
    double first = 0;
    std::vector<double> list;
    // At 0.8 only the unitless 10 shrinks, to 8; 20pt and 1in keep their point values. The first
    // length is returned both on its own and as the head of the list.
    ASSERT_TRUE(parseSVGLengthList(&text, nullptr, first, &list, nullptr, 0.8));
    EXPECT_DOUBLE_EQ(first, 8);
    EXPECT_EQ(list, (std::vector<double>{8, 20, 72}));

    // The same "5x" passes as a lone length, where the x ends the text. Here more text follows it,
    // so the unit is looked up and refused.
    const std::string bad = "5x 6";
    CLVError error;
    EXPECT_FALSE(parseSVGLengthList(&bad, nullptr, first, &list, &error, 1));
    EXPECT_EQ(svgErrorCode(error), 35);
}

TEST(SvgViewBox, fourNumbersInAnyMixOfSeparatorsElseTheParseError)
{
    SvgScratch scratch;
    Rect rect;
    const std::string box = "0, 10 ,200\t100";
    // The factor applies to the origin as well as the size: 10, 200 and 100 become 7.5, 150 and
    // 75.
    ASSERT_TRUE(parseSVGViewBox(&box, rect, scratch, nullptr, 0.75));
    EXPECT_EQ(rect, Rect(0, 7.5, 150, 75));
    // One number too few and one too many end in the same code.
    for (const char *text : {"0 0 100", "0 0 100 100 5"}) {
        const std::string bad(text);
        CLVError error;
        EXPECT_FALSE(parseSVGViewBox(&bad, rect, scratch, &error, 1)) << text;
        EXPECT_EQ(svgErrorCode(error), 25) << text;
    }
    // In a list a percent sign is read as part of its number, not as a unit.
    const std::string percent = "0 0 50% 20";
    ASSERT_TRUE(parseSVGViewBox(&percent, rect, scratch, nullptr, 1));
    EXPECT_EQ(rect, Rect(0, 0, 50, 20));
    const std::string em = "0 0 2em 10";
    CLVError error;
    EXPECT_FALSE(parseSVGViewBox(&em, rect, scratch, &error, 1));
    EXPECT_EQ(svgErrorCode(error), 35);
}

// Coordinates are flat x, y pairs in points, left empty where an error is expected.
struct PointCase {
    const char *text;
    std::vector<double> coordinates;
    int errorCode;
};

TEST(SvgPointLists, pairsSeparatorsUnitsAndErrors)
{
    // A minus sign starts a new number, so "10-20" is a pair and "1e-5" reads as 1 and -5, yet
    // 1e999 is still taken whole and overflows. A comma may be followed by a space but not
    // preceded by one, and a leading or doubled comma fails with 20. An odd count of numbers fails
    // with 23.
    const PointCase cases[] = {
        {"10,20 30,40", {10, 20, 30, 40}, 0},
        {"10 20 30 40", {10, 20, 30, 40}, 0},
        {"10,20, 30,40 ", {10, 20, 30, 40}, 0},
        {"10px 20px", {10, 20}, 0},
        {"10px,20px", {10, 20}, 0},
        {"1in 1pt", {72, 1}, 0},
        {"10-20", {10, -20}, 0},
        {"1e-5", {1, -5}, 0},
        {"", {}, 0},
        {"10,20,30", {}, 23},
        {"10,20 5", {}, 23},
        {",10,20", {}, 20},
        {"10,20 ,30,40", {}, 20},
        {"10,20,,30,40", {}, 20},
        {"10% 20", {}, 20},
        {"10,20 2em,3", {}, 35},
        {"1e999,1", {}, 28},
    };
    for (const PointCase &row : cases) {
        SCOPED_TRACE(row.text);
        SvgScratch scratch;
        std::size_t count = 0;
        CLVError error;
        const bool ok = parseSVGPointList(row.text, scratch, count, &error, 1);
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
        EXPECT_EQ(ok, row.errorCode == 0);
        if (!ok)
            continue;
        // Counts points, not numbers, hence the doubling. It must stop the test on a mismatch,
        // because the loop indexes the results by the expected size.
        ASSERT_EQ(count * 2, row.coordinates.size());
        for (std::size_t i = 0; i < row.coordinates.size(); ++i)
            EXPECT_NEAR(scratch.results[i], row.coordinates[i], 1e-9) << i;
    }
}

TEST(SvgPointLists, aLongListKeepsEveryPointAndPixelFactorApplies)
{
    std::string text;
    // Every pair ends in a space, the last one included, which the list scanner accepts.
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i) + "," + std::to_string(-i) + " ";
    SvgScratch scratch;
    std::size_t count = 0;
    ASSERT_TRUE(parseSVGPointList(text, scratch, count, nullptr, 0.8));
    // Checked before the last pair is read at indices 39998 and 39999, which a shorter result
    // might not hold.
    ASSERT_EQ(count, 20000u);
    EXPECT_DOUBLE_EQ(scratch.results[2 * 19999], 19999 * 0.8);
    EXPECT_DOUBLE_EQ(scratch.results[2 * 19999 + 1], -19999 * 0.8);
}

TEST(SvgAngles, unitsWrappingAndErrors)
{
    const double pi = std::numbers::pi;
    // A bare number is converted but not wrapped, so 450 gives 2.5 pi, while 450deg loses a full
    // turn and gives pi / 2. Likewise 1.5turn is 540 degrees and comes out as pi. A trailing comma
    // is accepted, but "5,6" is not.
    struct Case {
        const char *text;
        double radians;
        int errorCode;
    } cases[] = {
        {"90", pi / 2, 0},
        {"450", 2.5 * pi, 0},
        {"450deg", pi / 2, 0},
        {"100grad", pi / 2, 0},
        {"7rad", 7 - 2 * pi, 0},
        {"45,", pi / 4, 0},
        {"30 60", pi / 6, 0},
        {"deg", 0, 35},
        {"0.25turn", pi / 2, 0},
        {"1.5turn", pi, 0},
        {"5turns", 0, 36},
        {"5,6", 0, 36},
        {"5dagr", 0, 35},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        double radians = 0;
        CLVError error;
        EXPECT_EQ(parseSVGAngle(row.text, radians, &error), row.errorCode == 0);
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
        if (row.errorCode == 0) {
            EXPECT_NEAR(radians, row.radians, 1e-9);
        }
    }
}

TEST(SvgPlainNumbers, digitsSignsAndPointsOnlyWithoutThePixelFactor)
{
    const std::string good = "12.5";
    double value = 0;
    ASSERT_TRUE(parseSVGPlainNumber(&good, value, nullptr));
    // Exact comparison is fine here, since 12.5 has an exact binary form.
    EXPECT_EQ(value, 12.5);
    for (const char *text : {"", "1e2", "5px", "1 2"}) {
        const std::string bad(text);
        CLVError error;
        EXPECT_FALSE(parseSVGPlainNumber(&bad, value, &error)) << text;
        EXPECT_EQ(svgErrorCode(error), 28) << text;
    }
}

TEST(SvgAspectRatio, masksAndErrors)
{
    // The rows show how the mask is built: the lowest hex digit is x and the next is y, with Min
    // 1, Mid 2 and Max 4; the third is 1 for meet and 2 for slice, and none adds 0x8000. So
    // "xMaxYMin slice" is 4 + 0x10 + 0x200 = 0x214. A misspelt x part such as "xMaqYMid" leaves
    // its digit 0 instead of failing.
    struct Case {
        const char *text;
        std::uint32_t mask;
        int errorCode;
    } cases[] = {
        {"", 0x122, 0},
        {"none", 0x8122, 0},
        {"nonx", 0x122, 0},
        {"xMinYMax", 0x141, 0},
        {"xMaxYMin slice", 0x214, 0},
        {"xMidYMid meet", 0x122, 0},
        {"xMidYMid,  slicer", 0x222, 0},
        {"xMidYMid foo", 0x122, 0},
        {"xMidYMid other", 0x22, 0},
        {"xMaqYMid", 0x120, 0},
        {"abc", 0, 28},
        {"defer xMidYMid", 0, 35},
        {"xMidXMid", 0, 28},
        {"xMidYMiq", 0, 35},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        const std::string text(row.text);
        std::uint32_t mask = 0;
        CLVError error;
        EXPECT_EQ(parseSVGPreserveAspectRatio(&text, mask, &error), row.errorCode == 0);
        EXPECT_EQ(svgErrorCode(error), row.errorCode);
        if (row.errorCode == 0) {
            EXPECT_EQ(mask, row.mask);
        }
    }
    // Null text gives the same default as empty text, and the error pointer may be null too.
    std::uint32_t mask = 0;
    EXPECT_TRUE(parseSVGPreserveAspectRatio(nullptr, mask, nullptr));
    EXPECT_EQ(mask, 0x122u);
}

TEST(SvgNumbers, readTheSameUnderACommaDecimalLocale)
{
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    const std::string text = "2.5in";
    double value = 0;
    // The result is kept and the locale put back before anything is asserted: a failing ASSERT
    // returns at once and would leave the comma locale set for the tests that follow.
    const bool ok = parseSVGLength(&text, nullptr, value, nullptr, 1);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(ok);
    // 2.5 * 72. A locale-dependent reader would stop at the point and see only the 2.
    EXPECT_DOUBLE_EQ(value, 180);
}

} // namespace
} // namespace velloran
