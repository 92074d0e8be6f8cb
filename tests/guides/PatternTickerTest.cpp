// The pattern ticker: its tick style knob from spot to spot along the first interval, what it
// draws and converts to, and its stored pattern.
#include "model/guides/CLVPatternTicker.h"

#include "model/line/CLVLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// The ticker's outline is one straight line of two elements; the ticks are worked out from it
// later.
std::shared_ptr<CLVPatternTicker> patternTicker(Point start, Point end)
{
    auto ticker = std::make_shared<CLVPatternTicker>();
    BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    ticker->setBezPath(std::move(line));
    ticker->invalidateBounds();
    return ticker;
}

TEST(PatternTicker, theStyleKnobJumpsFromSpotToSpotAlongTheFirstInterval)
{
    const auto ticker = patternTicker({0, 0}, {300, 0});
    ASSERT_EQ(ticker->tickPatternStyle(), 0);
    // The first interval is 72 points long here, and style 0 has its knob at 0.6 of it, or 43.2.
    EXPECT_DOUBLE_EQ(ticker->tickStyleKnobPoint().x, 0.6 * 72);
    // 8 points towards the start: 0.6 - 8/72 + 0.005 = 0.4939, the band of style 2.
    Point towardsStart{-8, 0};
    EXPECT_EQ(ticker->resizeByMovingKnob(ticker->tickStyleKnob(), towardsStart, 0), ticker->tickStyleKnob());
    EXPECT_EQ(ticker->tickPatternStyle(), 2);
    EXPECT_DOUBLE_EQ(ticker->tickStyleKnobPoint().x, 32.4);
    // The vector is rewritten to the way the knob really went: it jumps from 43.2 to 32.4, so -8
    // becomes -10.8.
    EXPECT_DOUBLE_EQ(towardsStart.x, 32.4 - 43.2);
    // From 32.4 the knob is pulled to 62.4, which is about 0.87 of the interval.
    Point outwards{30, 0};
    (void)ticker->resizeByMovingKnob(ticker->tickStyleKnob(), outwards, 0);
    EXPECT_EQ(ticker->tickPatternStyle(), 10) << "past 0.72 of the interval: the log style";

    // Across the line every style but the tickless one stays; that one lands on the log style.
    for (std::int32_t style = 0; style <= 12; ++style) {
        // The style is set anew in each round, so an earlier result cannot carry over into the
        // next.
        ticker->setTickPatternStyle(style);
        Point across{0, 15};
        (void)ticker->resizeByMovingKnob(ticker->tickStyleKnob(), across, 0);
        EXPECT_EQ(ticker->tickPatternStyle(), style == 12 ? 10 : style) << style;
    }
}

TEST(PatternTicker, drawsAndConvertsToItsTicksAlone)
{
    const auto ticker = patternTicker({0, 0}, {144, 0});
    ticker->setTickPatternStyle(1);
    const std::optional<BezierPath> ticks = ticker->bezPathForDrawing();
    ASSERT_TRUE(ticks);
    // Each tick is a move and a line, two elements, so more than two means at least a second tick.
    ASSERT_GT(ticks->elementCount(), 2);
    for (Index i = 0; i < ticks->elementCount(); ++i)
        EXPECT_NE(ticks->elementPoints(i)[0].x, 144.5) << "no line from start to end";
    const CLVGraphic::GraphicList lines = ticker->convertToClass(CLVLine::staticGraphicClass());
    // Halving the element count gives the number of ticks, and conversion returns that many
    // separate lines.
    EXPECT_EQ(static_cast<Index>(lines.size()), ticks->elementCount() / 2) << "one line per tick, no group";
    for (const auto &line : lines)
        EXPECT_EQ(line->graphicClass().className(), QStringLiteral("CLVLine"));

    ticker->setTickPatternStyle(12);
    // With no ticks the conversion gives an empty list; the base line is not handed back in their
    // place.
    EXPECT_TRUE(ticker->convertToClass(CLVLine::staticGraphicClass()).empty()) << "a pattern without ticks";
}

TEST(PatternTicker, storesItsPatternAndADictionaryWithoutOneKeepsStyleZero)
{
    const auto ticker = patternTicker({0, 0}, {144, 0});
    ticker->setTickPatternStyle(7);
    const PlistDictionary stored = ticker->propertyListRepresentation();
    // The pattern is stored as a dictionary of its own under this key, not as a bare style number.
    ASSERT_TRUE(stored.value(QStringLiteral("TickPatternTicker")).isDictionary());
    CLVPatternTicker read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_EQ(read.tickPatternStyle(), 7);

    PlistDictionary without = stored;
    // The insert replaces the dictionary under the same key with a string. A value of the wrong
    // type is passed over, and the ticker ends up with style 0 and not the 7 stored before.
    without.insert(QStringLiteral("TickPatternTicker"), PlistValue::string(QStringLiteral("Tenths")));
    CLVPatternTicker fallback;
    fallback.loadPropertyListRepresentation(without);
    EXPECT_EQ(fallback.tickPatternStyle(), 0);
}

} // namespace
} // namespace velloran
