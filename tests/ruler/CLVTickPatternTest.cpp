/*
 * Checks the tick pattern of a ruler from its table of styles to the strokes it draws. Choosing a
 * style fills positions, as fractions of one major interval, and lengths, as fractions of the
 * ticker's length; packed records mirror both. The ticker tests then repeat those fractions along
 * a line and look at the resulting path, hit test or bounds. A new pattern already holds quarters,
 * and the ticker tests build on that instead of setting a style.
 */
#include "model/ruler/CLVTickPattern.h"

#include "attributes/CLVGraphicStyle.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace velloran;

namespace {

// One expected style. The last position is a fraction of the major interval, the last length a
// fraction of the ticker length, and minorFraction is what minorGridSpacing() must return.
struct TickStyleRow {
    const char *name;
    std::int32_t style;
    std::size_t count;
    double lastPosition;
    double lastLength;
    double minorFraction;
};

TEST(TickPattern, EveryStyleHasItsTicksAndMinorFraction)
{
    // Doubles are compared exactly below, so positions such as 7.0 / 8.0 are written as divisions
    // or logarithms and not as rounded decimals.
    const TickStyleRow rows[] = {
        {"Major Only", 0, 1, 0.0, 0.8, 1.0},
        {"Halves", 1, 2, 0.5, 0.5, 0.5},
        {"Quarters", 2, 4, 0.75, 0.2, 0.25},
        {"Eights", 3, 8, 7.0 / 8.0, 0.15, 0.125},
        {"Sixteenths", 4, 16, 15.0 / 16.0, 0.2, 0.25},
        {"Fifths", 5, 5, 0.8, 0.3, 0.2},
        {"Even Tenths", 6, 10, 0.9, 0.4, 0.1},
        {"Tenths", 7, 10, 0.9, 0.2, 0.1},
        {"Architectural", 8, 12, 11.0 / 12.0, 0.2, 1.0 / 12.0},
        {"Twentieths", 9, 20, 19.0 / 20.0, 0.15, 0.05},
        {"Log", 10, 9, std::log10(9.0), 0.5, 0.05},
        {"Log Fine", 11, 23, std::log10(9.0), 0.55, 0.05},
    };
    for (const TickStyleRow &row : rows) {
        SCOPED_TRACE(row.name);
        CLVTickPattern pattern;
        pattern.setTickPatternStyle(row.style);
        // The sizes are asserted before the arrays are read, since front() and back() on an empty
        // array are undefined.
        ASSERT_EQ(pattern.tickPositions().size(), row.count);
        ASSERT_EQ(pattern.tickLengths().size(), row.count);
        EXPECT_EQ(pattern.tickPositions().front(), 0.0);
        // The first tick stands at 0 with length 0.8, apart from style 11, whose first tick is
        // 0.85 long.
        EXPECT_EQ(pattern.tickLengths().front(), row.style == 11 ? 0.85 : 0.8);
        EXPECT_EQ(pattern.tickPositions().back(), row.lastPosition);
        EXPECT_EQ(pattern.tickLengths().back(), row.lastLength);
        EXPECT_EQ(pattern.minorGridSpacing(), row.minorFraction);
        EXPECT_EQ(*CLVTickPattern::tickPatternName(row.style, false), QString::fromLatin1(row.name));
        EXPECT_EQ(CLVTickPattern::tickPatternFromString(QString::fromLatin1(row.name), false), row.style);
        // The packed records follow the arrays and are filled with (1, 0) beyond them.
        for (int k = 0; k < CLVTickPattern::kMaxTicks; ++k) {
            // With quarters, records 0 to 3 carry the ticks and record 4 onwards must read (1, 0).
            const CLVTickPattern::TickRecord expected =
                static_cast<std::size_t>(k) < row.count
                    ? CLVTickPattern::TickRecord{pattern.tickPositions()[k], pattern.tickLengths()[k]}
                    : CLVTickPattern::TickRecord{1.0, 0.0};
            EXPECT_EQ(pattern.tickData()[k], expected) << k;
        }
        EXPECT_TRUE(pattern.tickerWillDraw());
    }
}

TEST(TickPattern, ExactPositionsOfTheMiddleTicks)
{
    // One pattern serves all the styles here, so each set must replace the ticks of the style
    // before it.
    CLVTickPattern pattern;
    pattern.setTickPatternStyle(kTickPatternArchitectural);
    EXPECT_EQ(pattern.tickPositions()[1], 1.0 / 12.0);
    // Index 3 is 3/12, a quarter of the interval, and index 6 is 6/12, the half, which gets the
    // longer tick.
    EXPECT_EQ(pattern.tickLengths()[3], 0.4);
    EXPECT_EQ(pattern.tickLengths()[6], 0.6);
    pattern.setTickPatternStyle(kTickPatternSixteenths);
    // Length grows with the coarseness of the fraction: 2/16 gives 0.25, 4/16 gives 0.3 and 8/16
    // gives 0.5.
    EXPECT_EQ(pattern.tickLengths()[2], 0.25);
    EXPECT_EQ(pattern.tickLengths()[4], 0.3);
    EXPECT_EQ(pattern.tickLengths()[8], 0.5);
    pattern.setTickPatternStyle(kTickPatternEvenTenths);
    // The two tenths styles share their positions but differ at the middle: tick 5 is 0.7 long
    // here and 0.2 in the plain tenths below.
    EXPECT_EQ(pattern.tickLengths()[5], 0.7);
    pattern.setTickPatternStyle(kTickPatternTenths);
    EXPECT_EQ(pattern.tickLengths()[5], 0.2);
    pattern.setTickPatternStyle(kTickPatternLogFine);
    // A log position is the base-10 logarithm of the value, so 2.0 falls at about 0.301 of the
    // decade, not at a fifth of it.
    EXPECT_EQ(pattern.tickPositions()[1], std::log10(1.2));
    EXPECT_EQ(pattern.tickPositions()[5], std::log10(2.0));
    EXPECT_EQ(pattern.tickLengths()[5], 0.55);
    EXPECT_EQ(pattern.tickPositions()[16], std::log10(4.5));
    EXPECT_TRUE(std::is_sorted(pattern.tickPositions().begin(), pattern.tickPositions().end()));
}

TEST(TickPattern, NewPatternIsQuartersAndSettingTheSameStyleKeepsTheTicks)
{
    CLVTickPattern pattern;
    EXPECT_EQ(pattern.tickPatternStyle(), kTickPatternQuarters);
    pattern.addTickPosition(0.9, 0.1); // a hand-added tick shows whether the ticks were rebuilt
    pattern.setTickPatternStyle(kTickPatternQuarters);
    // Four quarters plus the added tick. A rebuild would have dropped the added one and left four.
    EXPECT_EQ(pattern.tickPositions().size(), 5u);

    pattern.setTickPatternStyle(kTickPatternUnset);
    EXPECT_TRUE(pattern.tickPositions().empty());
    EXPECT_FALSE(pattern.tickerWillDraw());
    EXPECT_EQ(pattern.minorGridSpacing(), 1.0);
    // A pattern still unset is rebuilt by any set, the unset style included.
    pattern.addTickPosition(0.3, 0.3);
    pattern.setTickPatternStyle(kTickPatternUnset);
    EXPECT_TRUE(pattern.tickPositions().empty());

    pattern.setTickPatternStyle(40);
    // An unknown style number leaves no ticks, yet the number itself is kept and returned.
    EXPECT_TRUE(pattern.tickPositions().empty());
    EXPECT_EQ(pattern.tickPatternStyle(), 40);
}

TEST(TickPattern, AtMostThirtyTicks)
{
    CLVTickPattern pattern;
    // The four quarter ticks must go first, or they would take up four of the thirty places.
    pattern.clearTicks();
    for (int k = 0; k < 40; ++k)
        pattern.addTickPosition(k / 40.0, 0.1);
    EXPECT_EQ(pattern.tickPositions().size(), 30u);
    // Additions past the thirtieth are dropped, not swapped in: the last record holds k = 29,
    // which is 0.725.
    EXPECT_EQ(pattern.tickData().back().position, 29 / 40.0);
}

TEST(TickPattern, NamesAndLookupOrder)
{
    // The unset style has no ticks of its own but reports the name of the first style, while
    // numbers outside the table give no name.
    EXPECT_EQ(*CLVTickPattern::tickPatternName(kTickPatternUnset, false), QStringLiteral("Major Only"));
    EXPECT_FALSE(CLVTickPattern::tickPatternName(13, false).has_value());
    EXPECT_FALSE(CLVTickPattern::tickPatternName(-1, true).has_value());
    EXPECT_EQ(CLVTickPattern::tickPatternFromString(QStringLiteral("Sevenths"), false), kTickPatternMajorOnly);
    EXPECT_EQ(CLVTickPattern::tickPatternFromString(QStringLiteral("Eights"), true), kTickPatternEights);
    // The shorter list is the full one without Log and Log Fine, 12 - 2 = 10.
    EXPECT_EQ(CLVTickPattern::tickPatternNoLogNameStrings().size(), 10);
    EXPECT_EQ(CLVTickPattern::tickPatternNameStrings().size(), 12);
    EXPECT_EQ(CLVTickPattern::tickPatternNameStrings().last(), QStringLiteral("Log Fine"));
    EXPECT_FALSE(CLVTickPattern::tickPatternNoLogNameStrings().contains(QStringLiteral("Log")));
}

TEST(TickPattern, PropertyListRoundTripAndUnknownName)
{
    CLVTickPattern written;
    written.setTickPatternStyle(kTickPatternLog);
    const PlistDictionary dictionary = written.propertyListRepresentation();
    // The style is stored under its name, not its number.
    EXPECT_EQ(dictionary.value(QString::fromLatin1(kTickPatternStyleKey)).toString(), QStringLiteral("Log"));
    CLVTickPattern read;
    read.loadPropertyListRepresentation(dictionary);
    EXPECT_EQ(read.tickPatternStyle(), kTickPatternLog);

    // A missing key leaves the style alone, whereas a key with an unknown name, tried below,
    // resets it to Major Only.
    read.loadPropertyListRepresentation(PlistDictionary{});
    EXPECT_EQ(read.tickPatternStyle(), kTickPatternLog);

    PlistDictionary unknown;
    unknown.insert(QString::fromLatin1(kTickPatternStyleKey), PlistValue::string(QStringLiteral("Thirds")));
    read.loadPropertyListRepresentation(unknown);
    EXPECT_EQ(read.tickPatternStyle(), kTickPatternMajorOnly);
}

// Takes the first point of each path element. A tick is a move and a line with one point each, so
// even indexes are the ticks' inner ends and odd indexes their outer ends.
std::vector<Point> tickerSegmentPoints(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementPoints(i)[0]);
    return points;
}

TEST(TickPatternTicker, WalkWithoutAndWithPhase)
{
    CLVTickPattern pattern; // quarters
    BezierPath path;
    pattern.appendTicksToBezier(path, {0, 0}, {25, 0}, 10, 10, 1, 0);
    // Ticks at 0, 2.5, 5, 7.5, 10, ..., 22.5: ten ticks, each a move and a line up along +y.
    std::vector<Point> points = tickerSegmentPoints(path);
    // The tick that would fall at 25, right on the line's end, is not drawn.
    ASSERT_EQ(points.size(), 20u);
    EXPECT_NEAR(points[0].x, 0, 1e-12);
    // The inner end sits at the offset of 1 and the outer end at length times 10: 0.8 gives 8 and
    // 0.2 gives 2. The offset does not lengthen the tick.
    EXPECT_NEAR(points[0].y, 1, 1e-12);
    EXPECT_NEAR(points[1].y, 8, 1e-12);
    EXPECT_NEAR(points[3].y, 2, 1e-12);
    EXPECT_NEAR(points[18].x, 22.5, 1e-12);

    // A phase of 0.3 shifts every tick by 3; of the period before the line's start only the
    // tick at 7.5 - 10 + 3 = 0.5 falls on the line.
    BezierPath shifted;
    pattern.appendTicksToBezier(shifted, {0, 0}, {25, 0}, 10, 10, 0, 0.3);
    points = tickerSegmentPoints(shifted);
    std::vector<double> xs;
    // Steps by two to keep the move of each tick and skip its line.
    for (std::size_t i = 0; i < points.size(); i += 2)
        xs.push_back(points[i].x);
    const std::vector<double> expected = {0.5, 3, 5.5, 8, 10.5, 13, 15.5, 18, 20.5, 23};
    // Equal sizes are asserted first because the loop indexes expected by the size of xs.
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-9) << i;
}

TEST(TickPatternTicker, TinyIntervalsAndHugeLinesDrawNothing)
{
    CLVTickPattern pattern;
    BezierPath path;
    // An interval of exactly 0.01 is already too small, while 0.011 at the end of this test draws.
    pattern.appendTicksToBezier(path, {0, 0}, {100, 0}, 0.01, 10, 0, 0);
    pattern.appendTicksToBezier(path, {0, 0}, {100, 0}, std::nan(""), 10, 0, 0);
    pattern.appendTicksToBezier(path, {0, 0}, {0, 0}, 10, 10, 0, 0);
    // The interval passes the lower limit here, but the line would need about 5e301 periods, so
    // the walk must give up before it starts.
    pattern.appendTicksToBezier(path, {0, 0}, {1e300, 0}, 0.02, 10, 0, 0);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(pattern.graphicIsUnderPoint({0, 5}, 2, {0, 0}, {100, 0}, 0.01, 10, 0, 0));
    pattern.appendTicksToBezier(path, {0, 0}, {100, 0}, 0.011, 10, 0, 0);
    EXPECT_FALSE(path.isEmpty());
}

TEST(TickPatternTicker, HitsOnlyAlongATick)
{
    CLVTickPattern pattern;
    // A vertical line: the ticks point along -x (direction pi/2 turned by another pi/2).
    EXPECT_TRUE(pattern.graphicIsUnderPoint({-4, 20}, 1, {0, 0}, {0, 50}, 10, 10, 0, 0));
    // The same distance from the line on its other side, where no tick points.
    EXPECT_FALSE(pattern.graphicIsUnderPoint({4, 20}, 1, {0, 0}, {0, 50}, 10, 10, 0, 0));
    // Beyond the end of the major tick (length 8) the foot lies outside the segment.
    EXPECT_FALSE(pattern.graphicIsUnderPoint({-9, 20}, 1, {0, 0}, {0, 50}, 10, 10, 0, 0));
    // The point is 1.5 from the tick at 20 and 1 from the one at 22.5; a distance equal to the
    // second argument is no hit.
    EXPECT_FALSE(pattern.graphicIsUnderPoint({-1, 21.5}, 1, {0, 0}, {0, 50}, 10, 10, 0, 0));
}

TEST(TickPatternTicker, BoundsOfTheFirstLine)
{
    CLVTickPattern pattern;
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({100, 0});
    CLVMutableGraphicStyle style;
    style.setLineWidth(2);
    const Rect bounds = pattern.tickerBoundsForPath(line, &style, 1, 10, -3);
    // Half the line width of 2 pads each side: x runs from -1 to 101, and y from -3 - 1 = -4 to 10
    // + 1 = 11, a height of 15.
    EXPECT_NEAR(bounds.origin.x, -1, 1e-12);
    EXPECT_NEAR(bounds.origin.y, -4, 1e-12);
    EXPECT_NEAR(bounds.size.width, 102, 1e-12);
    EXPECT_NEAR(bounds.size.height, 15, 1e-12);
    // Without a style the third argument counts as the width: 10 + 4 = 14.
    EXPECT_NEAR(pattern.tickerBoundsForPath(line, nullptr, 4, 10, 0).size.height, 14, 1e-12);

    // Bounds come from a first segment that is a straight line; a leading curve or an empty path
    // gives the zero rectangle.
    BezierPath curve;
    curve.moveTo({0, 0});
    curve.curveTo({1, 1}, {2, 2}, {3, 3});
    EXPECT_EQ(pattern.tickerBoundsForPath(curve, &style, 1, 10, 0), kZeroRect);
    EXPECT_EQ(pattern.tickerBoundsForPath(BezierPath{}, &style, 1, 10, 0), kZeroRect);
}

} // namespace
