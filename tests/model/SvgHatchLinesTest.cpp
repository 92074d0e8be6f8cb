// The SVG "line" elements of one hatch family: each line lengthened only in whole steps (the dash
// period, or a tenth of the area's width plus height when the family draws solid) so that it
// crosses the area and keeps its dash phase; the next line from the unlengthened start and the
// lengthened end; identifiers "<prefix>_Line_<k>".
#include "attributes/CLVDashPattern.h"
#include "foundation/Angles.h"
#include "foundation/CLVXMLElement.h"
#include "model/svg/HatchSvg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

std::shared_ptr<const CLVDashPattern> dashes(std::vector<double> lengths, bool on = true)
{
    CLVMutableDashPattern pattern;
    pattern.setCountDash(Index(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    pattern.setDash(on);
    return std::make_shared<const CLVDashPattern>(pattern);
}

struct LineEnds {
    double x1, y1, x2, y2;
};

LineEnds endsOf(const CLVXMLElement &line)
{
    const auto number = [&](const char16_t *name) { return line.valueForName(name).value_or(QString()).toDouble(); };
    return {number(u"x1"), number(u"y1"), number(u"x2"), number(u"y2")};
}

TEST(SvgHatchLines, eachLineIsLengthenedInWholeStepsToCrossTheArea)
{
    const Rect area{0, 0, 100, 50};
    struct Row {
        const char *name;
        std::shared_ptr<const CLVDashPattern> pattern;
        Point start;
        double theta;
        LineEnds expected;
    };
    const Row rows[] = {
        // Four whole periods between the near edge and the start: back by five; the end, 100
        // along, is already past the far edge.
        {"a dash period of 10", dashes({6, 4}), {40, 10}, 0, {-10, 10, 140, 10}},
        // No pattern, a pattern shorter than 0.05 or one that is off: steps of (100 + 50) / 10.
        {"solid", nullptr, {40, 10}, 0, {-5, 10, 140, 10}},
        {"a dash total of 0.02", dashes({0.01, 0.01}), {40, 10}, 0, {-5, 10, 140, 10}},
        {"a pattern that is off", dashes({6, 4}, false), {40, 10}, 0, {-5, 10, 140, 10}},
        // A start before the near edge stays; an end short of the far edge goes on by 1 + 3 steps.
        {"the end lengthened", dashes({6, 4}), {-30, 10}, 0, {-30, 10, 110, 10}},
        // Right to left the near edge is the high one.
        {"right to left", dashes({6, 4}), {40, 10}, kPi, {110, 10, -60, 10}},
        // Steeper than 45 degrees the y axis governs.
        {"vertical", dashes({6, 4}), {40, 30}, kPi / 2, {40, -10, 40, 130}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        XmlElementList lines;
        addSVGHatchLines(lines, QStringLiteral("H"), 1, row.pattern.get(), row.start, row.theta, {0, 10}, area);
        ASSERT_EQ(lines.size(), 1u);
        const LineEnds ends = endsOf(*lines[0]);
        EXPECT_NEAR(ends.x1, row.expected.x1, 1e-9);
        EXPECT_NEAR(ends.y1, row.expected.y1, 1e-9);
        EXPECT_NEAR(ends.x2, row.expected.x2, 1e-9);
        EXPECT_NEAR(ends.y2, row.expected.y2, 1e-9);
    }
}

TEST(SvgHatchLines, aRunOfLinesIsNumberedInOrderAndWrittenOneALine)
{
    XmlElementList lines;
    addSVGHatchLines(lines, QStringLiteral("G7_Path_1"), 3, dashes({6, 4}).get(), {40, 10}, 0, {3, 10},
                     Rect{0, 0, 100, 50});
    ASSERT_EQ(lines.size(), 3u);
    const QString names[] = {QStringLiteral("id"), QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"),
                             QStringLiteral("y2")};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        const CLVXMLElement &line = *lines[k];
        EXPECT_EQ(line.name(), QStringLiteral("line"));
        EXPECT_TRUE(line.useNewlines());
        ASSERT_EQ(line.attributes().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(line.attributes()[i].name, names[i]);
        EXPECT_EQ(line.elementID(), QStringLiteral("G7_Path_1_Line_%1").arg(k));
    }
    // The starts follow the unlengthened start (40, 43, 46), each moved back in whole periods to
    // within one of the near edge; the ends follow the end before, which is past the far edge.
    const LineEnds second = endsOf(*lines[1]);
    EXPECT_EQ(lines[1]->valueForName(u"x1"), QStringLiteral("-7"));
    EXPECT_DOUBLE_EQ(second.y1, 20);
    EXPECT_DOUBLE_EQ(second.x2, 143);
    const LineEnds third = endsOf(*lines[2]);
    EXPECT_DOUBLE_EQ(third.x1, -4);
    EXPECT_DOUBLE_EQ(third.x2, 146);
    EXPECT_DOUBLE_EQ(third.y2, 30);
}

TEST(SvgHatchLines, anAreaWithoutSizeGivesLinesThatAreNotLengthened)
{
    // A solid family over an area of no size has no step: the lines keep their 100 points.
    XmlElementList lines;
    addSVGHatchLines(lines, QStringLiteral("H"), 1, nullptr, {5, 5}, 0, {0, 1}, Rect{5, 5, 0, 0});
    ASSERT_EQ(lines.size(), 1u);
    const LineEnds ends = endsOf(*lines[0]);
    EXPECT_DOUBLE_EQ(ends.x1, 5);
    EXPECT_DOUBLE_EQ(ends.x2, 105);
}

} // namespace
} // namespace velloran
