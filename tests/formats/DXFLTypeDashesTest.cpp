// Line-type dash elements and program dash patterns: dash-first patterns as they stand, gap-first
// patterns swapped and started past the first dash, short elements drawn as one point (a dash's
// point out of the gap after it), and the elements written for a program pattern.
#include "formats/dxf/tables/DXFLTypeDashes.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Both conversions are checked on values given directly, with no table or fixture behind them. The
// first test turns signed elements, where a negative number is a gap and zero a dot, into a
// pattern whose lengths carry no sign. The second goes the other way. The two are not inverses: an
// odd last element keeps its place when read but is dropped when written.
TEST(DXFLTypeDashes, ElementsBecomeADashFirstPatternWithItsPhaseAsAFraction)
{
    struct Row {
        const char *name;
        std::vector<double> elements;
        std::vector<double> lengths;
        double phase;
    };
    // Swapping a gap-first pair moves the start to the gap, so the phase is dash over total:
    // {-0.25, 0.5} gives 0.5 / 0.75. In the last row the gap becomes 1, then the dash grows from
    // 0.1 to 1 and takes that 0.9 back, leaving 0.1.
    const Row rows[] = {
        {"dash first", {0.5, -0.25}, {0.5, 0.25}, 0},
        {"gap first", {-0.25, 0.5}, {0.5, 0.25}, 0.5 / 0.75},
        {"dot after a dash is one point out of its gap", {2, -1, 0, -1}, {2, 1, 1, 0}, 0},
        {"dot after a gap is one point out of that gap", {-2, 0}, {1, 1}, 0.5},
        {"dot whose gap is shorter than a point takes all of it", {0, -0.5}, {0.5, 0}, 0},
        {"odd last element of a gap-first pattern", {-2, 4, -1}, {4, 2, 0}, 4.0 / 6.0},
        {"odd last dot of a dash-first pattern", {2, -1, 0}, {2, 1, 1}, 0},
        {"short gap drawn as one point, a short dash's point taken from it", {0.1, -0.1}, {1, 0.1}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto pattern = dashPatternFromDXFElements(QStringLiteral("DASHED"), row.elements);
        ASSERT_TRUE(pattern);
        EXPECT_TRUE(pattern->dash());
        EXPECT_EQ(pattern->nameDash(), QStringLiteral("DASHED"));
        EXPECT_EQ(pattern->countDash(), Index(row.elements.size()));
        ASSERT_EQ(pattern->patternDash().size(), row.lengths.size());
        for (std::size_t i = 0; i < row.lengths.size(); ++i)
            EXPECT_DOUBLE_EQ(pattern->patternDash()[i], row.lengths[i]) << i;
        EXPECT_DOUBLE_EQ(pattern->phaseDash(), row.phase);
    }
    // Too few elements to alternate yield the one shared default, so comparing pointers is enough.
    EXPECT_EQ(dashPatternFromDXFElements(QStringLiteral("ONE"), std::vector<double>{3.0}),
              CLVDashPattern::sharedDefaultDefault());
    EXPECT_EQ(dashPatternFromDXFElements(QString(), {}), CLVDashPattern::sharedDefaultDefault());
    const auto tiny = dashPatternFromDXFElements(QString(), std::vector<double>{-0.01, 0.01});
    EXPECT_DOUBLE_EQ(tiny->phaseDash(), 1 / 1.01) << "a gap drawn a point long, the dash's point out of it";
}

TEST(DXFLTypeDashes, ProgramPatternsAreWrittenDashThenGapInDrawingUnits)
{
    const auto half = [](double points) { return points / 2; };
    CLVMutableDashPattern three;
    three.setDash(true);
    three.setCountDash(3);
    three.setPatternDash({12, -6, 4});
    // Only whole dash and gap pairs are written: 12 and -6 halve to 6 and -3, and the total adds
    // magnitudes, 6 + 3.
    const DXFLTypeElements written = dxfElementsFromDashPattern(three, half);
    EXPECT_FALSE(written.solid);
    EXPECT_EQ(written.elements, (std::vector<double>{6, -3})) << "the odd last length is not written";
    EXPECT_DOUBLE_EQ(written.total, 9);

    CLVMutableDashPattern off(three);
    off.setDash(false);
    EXPECT_TRUE(dxfElementsFromDashPattern(off, half).solid);
    // Three lengths are held but four are claimed, so the result falls back to solid.
    CLVMutableDashPattern shortData(three);
    shortData.setCountDash(4);
    const DXFLTypeElements solid = dxfElementsFromDashPattern(shortData, half);
    EXPECT_TRUE(solid.solid) << "a count beyond the lengths held";
    EXPECT_TRUE(solid.elements.empty());
    EXPECT_EQ(solid.total, 0);
}

} // namespace
} // namespace velloran
