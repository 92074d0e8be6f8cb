// The ticker: the band of its ticks, the four handle drags with Shift's snaps, the phase hook,
// the transform, and its dictionary, including the bad values a file may hold.
#include "model/guides/CLVTicker.h"

#include "model/document/CLVDocument.h"
#include "platform/EventTracking.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velloran {
namespace {

// These tests check the geometry, the handle drags and the stored form of CLVTicker, a line with
// ticks along one side. The fixture builds a ticker on a straight path, so expected values can be
// read off the axes. Drags go through resizeByMovingKnob, which changes one property, limits or
// snaps it, and writes the movement really made back into the vector it was given. The rest scale
// a ticker, find its handles by point, and send its properties through a dictionary, where values
// outside their range fall back to the default or are clamped.
constexpr double kTickerTestTolerance = 1e-9;

// A ticker whose phase handle reads and writes a stored fraction, as the pattern ticker's does.
class PhasedTicker : public CLVTicker {
public:
    // A plain ticker's phase handle does not move, so this pair of overrides is what connects the
    // handle to the stored phase.
    [[nodiscard]] double resizeTickPhaseFraction() const override { return tickPhaseFraction(); }
    void setResizeTickPhaseFraction(double fraction) override { setTickPhaseFraction(fraction); }
};

struct TickerFixture : ::testing::Test {
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};

    TickerFixture()
    {
        document.setGraphicController(&controller);
        // This is also the smallest interval a drag can reach, as the interval test shows.
        controller.halfHandleWidth = 4;
    }
    // The kind is a parameter so that the same line can carry a plain ticker or one with a working
    // phase handle.
    template <class Kind = CLVTicker>
    std::shared_ptr<Kind> tickerFrom(Point start, Point end)
    {
        auto ticker = std::make_shared<Kind>();
        BezierPath line;
        line.moveTo(start);
        line.lineTo(end);
        ticker->setBezPath(std::move(line));
        // The document leads to the controller, where the half handle width is set, so it is
        // attached before the tests drag or hit a handle.
        ticker->setGraphicDocument(&document);
        ticker->invalidateBounds();
        return ticker;
    }
};

void expectRectNear(const Rect &actual, const Rect &expected)
{
    // The actual rectangle is printed on failure, since the comparison itself gives just true or
    // false.
    EXPECT_TRUE(rectsNear(actual, expected, kTickerTestTolerance))
        << actual.minX() << ", " << actual.minY() << ", " << actual.width() << ", " << actual.height();
}

TEST_F(TickerFixture, hiddenBoundsAreTheBandOfTheTicks)
{
    auto ticker = tickerFrom({0, 0}, {100, 0});
    // The line runs along x and the ticks go towards larger y, so the band is 12 high and starts
    // on the line.
    expectRectNear(ticker->generateHiddenBounds(), {0, 0, 100, 12});
    ticker->setTickOffset(-5);
    // A negative offset carries the ticks across the line: the band runs from y = -5 to 12, which
    // is 17 high.
    expectRectNear(ticker->generateHiddenBounds(), {0, -5, 100, 17});
    // Downwards on the canvas the ticks lie to the line's left (smaller x).
    auto down = tickerFrom({0, 0}, {0, 100});
    expectRectNear(down->generateHiddenBounds(), {-12, 0, 12, 100});
}

TEST_F(TickerFixture, heightAndOffsetDragsWithShiftsSnaps)
{
    struct Row {
        const char *name;
        bool offsetKnob;
        double height;
        double offset;
        Point drag;
        bool shift;
        double expected;
    };
    // The drag is added to the starting value first: 12 - 8 gives 4, nearer to 0 than to 10, while
    // 12 - 6 gives 6, nearer to the mirror of the offset at 10. For the offset, -5 is nearer to 0
    // and -7 nearer to -12. With no offset the mirror is 0 itself, and a height of 6 stays as it
    // is.
    const Row rows[] = {
        {"only the across component counts", false, 12, 0, {7, 3}, false, 15},
        {"the height stops at 0", false, 12, 0, {0, -20}, false, 0},
        {"shift: a height of 4 snaps to 0", false, 12, -10, {0, -8}, true, 0},
        {"shift: a height of 6 snaps to the offset's mirror", false, 12, -10, {0, -6}, true, 10},
        {"shift without an offset leaves the height", false, 12, 0, {0, -6}, true, 6},
        {"shift: an offset of -5 snaps to 0", true, 12, 0, {0, -5}, true, 0},
        {"shift: an offset of -7 snaps to the height's mirror", true, 12, 0, {0, -7}, true, -12},
        {"the offset stops at 0", true, 12, -3, {0, 10}, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto ticker = tickerFrom({0, 0}, {100, 0});
        ticker->setTickHeight(row.height);
        ticker->setTickOffset(row.offset);
        const Index knob = row.offsetKnob ? ticker->offsetKnob() : ticker->heightKnob();
        // Read before the drag, because the vector's result is checked against where the handle
        // started.
        const Point before = row.offsetKnob ? ticker->offsetKnobPoint() : ticker->heightKnobPoint();
        Point vector = row.drag;
        EXPECT_EQ(ticker->resizeByMovingKnob(knob, vector, row.shift ? kShiftKeyModifierFlag : 0), knob);
        const double value = row.offsetKnob ? ticker->tickOffset() : ticker->tickHeight();
        EXPECT_NEAR(value, row.expected, kTickerTestTolerance);
        const Point after = row.offsetKnob ? ticker->offsetKnobPoint() : ticker->heightKnobPoint();
        // A caller can add the returned vector to the old handle point and land on the handle,
        // also when the value was snapped, clamped or dragged sideways.
        EXPECT_TRUE(pointsNear(before + vector, after, kTickerTestTolerance));
    }
}

TEST_F(TickerFixture, intervalDragStopsAtTheHalfHandleWidth)
{
    auto ticker = tickerFrom({0, 0}, {100, 0});
    Point vector{-80, 0};
    (void)ticker->resizeByMovingKnob(ticker->intervalKnob(), vector, 0);
    // 72 - 80 would be -8, so the interval stops at 4; the handle has then moved 4 - 72 = -68,
    // which is what the vector returns.
    EXPECT_DOUBLE_EQ(ticker->intervalTicker(), 4);
    EXPECT_TRUE(pointsNear(vector, {-68, 0}, kTickerTestTolerance));
    Point along{10, 50};
    (void)ticker->resizeByMovingKnob(ticker->intervalKnob(), along, 0);
    // Starts from the 4 left by the drag above: 4 + 10 = 14, and the 50 across the line has no
    // effect.
    EXPECT_NEAR(ticker->intervalTicker(), 14, kTickerTestTolerance);
}

TEST_F(TickerFixture, phaseHandleOfAPlainTickerStaysAtTheStart)
{
    auto plain = tickerFrom({0, 0}, {100, 0});
    EXPECT_EQ(plain->phaseKnobPoint(), (Point{0, 0}));
    // With the default offset the tip lies d from the line on the side opposite the ticks.
    const auto corners = plain->handleCorners(CLVTicker::TickerHandle::Phase, {0, 0}, 0, 4);
    EXPECT_TRUE(pointsNear(corners[0], {0, -4}, kTickerTestTolerance));
    Point vector{30, 0};
    (void)plain->resizeByMovingKnob(plain->phaseKnob(), vector, 0);
    EXPECT_EQ(plain->phaseKnobPoint(), (Point{0, 0}));
    // The whole drag is taken back, so the caller sees that the handle did not move.
    EXPECT_TRUE(pointsNear(vector, {0, 0}, kTickerTestTolerance));

    auto phased = tickerFrom<PhasedTicker>({0, 0}, {100, 0});
    Point half{36, 9};
    (void)phased->resizeByMovingKnob(phased->phaseKnob(), half, 0);
    // The phase is a fraction of the interval: 36 of the default 72 is 0.5, and the 9 across the
    // line is ignored.
    EXPECT_NEAR(phased->tickPhaseFraction(), 0.5, kTickerTestTolerance);
    Point far{500, 0};
    (void)phased->resizeByMovingKnob(phased->phaseKnob(), far, 0);
    // 500 is many intervals long, and the fraction stops at 1 instead of wrapping round.
    EXPECT_DOUBLE_EQ(phased->tickPhaseFraction(), 1);
    phased->setIntervalTicker(0);
    Point ignored{5, 0};
    (void)phased->resizeByMovingKnob(phased->phaseKnob(), ignored, 0);
    // With an interval of 0 there is no length to divide by. The vector comes back untouched,
    // unlike the plain ticker's, which is set to zero.
    EXPECT_EQ(ignored, (Point{5, 0}));
}

TEST_F(TickerFixture, handlesAreFoundByTheirHitRectangles)
{
    auto ticker = tickerFrom({0, 0}, {100, 0});
    ticker->setSelected(true);
    (void)ticker->generateSelectedBounds();
    // The interval handle points at the line from the tick side above x = 72.
    EXPECT_EQ(ticker->knobUnderPoint({72, 14}), ticker->intervalKnob());
    EXPECT_EQ(ticker->knobUnderPoint({-4, 12}), ticker->heightKnob());
    // Far from the line on the side without ticks, no handle answers.
    EXPECT_EQ(ticker->knobUnderPoint({50, -30}), kNoKnob);
    // The point is well beyond the ticks, which end at y = 12, so the hit can come just from the
    // handle. That is why it is gone once the ticker is deselected.
    EXPECT_TRUE(ticker->graphicHitPoint({72, 24.5}, 1));
    ticker->setSelected(false);
    EXPECT_FALSE(ticker->graphicHitPoint({72, 24.5}, 1));
}

TEST_F(TickerFixture, transformByTwoDoublesIntervalHeightAndOffset)
{
    auto ticker = tickerFrom({10, 10}, {110, 10});
    ticker->setTickOffset(-5);
    CLVAffineTrans doubling;
    doubling.scale(2, 2);
    ticker->transformGraphic(doubling);
    // Lengths measured along and across the line scale with it: 72, 12 and -5 are doubled and the
    // offset keeps its sign, so the ticks keep their proportions.
    EXPECT_NEAR(ticker->intervalTicker(), 144, kTickerTestTolerance);
    EXPECT_NEAR(ticker->tickHeight(), 24, kTickerTestTolerance);
    EXPECT_NEAR(ticker->tickOffset(), -10, kTickerTestTolerance);
    EXPECT_TRUE(pointsNear(ticker->startPointTicker(), {20, 20}, kTickerTestTolerance));
}

TEST_F(TickerFixture, dictionaryOfADefaultTickerAndItsRoundTrip)
{
    auto ticker = tickerFrom({0, 0}, {100, 0});
    PlistDictionary stored = ticker->propertyListRepresentation();
    EXPECT_EQ(stored.value(u"Class").toString(), QStringLiteral("CLVTicker"));
    // Whole numbers are written without a decimal point.
    EXPECT_EQ(stored.value(u"IntervalTicker").toString(), QStringLiteral("72"));
    EXPECT_EQ(stored.value(u"TickHeight").toString(), QStringLiteral("12"));
    EXPECT_EQ(stored.value(u"TickOffset").toString(), QStringLiteral("0"));
    EXPECT_EQ(stored.value(u"TickPhase").toString(), QStringLiteral("0"));
    EXPECT_EQ(stored.value(u"TickOrientRadians").toString(), QStringLiteral("0"));

    // These values differ from the defaults, so a key that was not written or not read would show
    // up as 72 or 0.
    ticker->setIntervalTicker(36.5);
    ticker->setTickOffset(-3);
    ticker->setTickOrient(1.25);
    auto read = std::make_shared<CLVTicker>();
    read->loadPropertyListRepresentation(ticker->propertyListRepresentation());
    EXPECT_DOUBLE_EQ(read->intervalTicker(), 36.5);
    EXPECT_DOUBLE_EQ(read->tickOffset(), -3);
    EXPECT_DOUBLE_EQ(read->tickOrient(), 1.25);
    const std::shared_ptr<CLVGraphic> copy = ticker->copyWithZone();
    // The copy is made from the changed ticker, so 36.5 proves that the interval is carried over.
    EXPECT_DOUBLE_EQ(dynamic_cast<CLVTicker &>(*copy).intervalTicker(), 36.5);
}

TEST_F(TickerFixture, badValuesFromAFileKeepTheDefaultsOrAreClamped)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char *name;
        const char *key;
        double stored;
        double interval;
        double height;
        double offset;
    };
    // A bad interval or a height that is no number leaves the default, while a height or offset
    // with the wrong sign is clamped to 0. Comparisons with a NaN are false, so a plain test for
    // below zero would let it through.
    const Row rows[] = {
        {"a zero interval", "IntervalTicker", 0, 72, 12, 0},
        {"a negative interval", "IntervalTicker", -10, 72, 12, 0},
        {"an infinite interval", "IntervalTicker", kInfinity, 72, 12, 0},
        {"a height that is no number", "TickHeight", kNotANumber, 72, 12, 0},
        {"a negative height", "TickHeight", -4, 72, 0, 0},
        {"a positive offset", "TickOffset", 6, 72, 12, 0},
        {"an ordinary offset", "TickOffset", -6, 72, 12, -6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored;
        stored.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVTicker")));
        // One key is stored besides the class, so each row also checks that missing keys keep
        // their defaults.
        stored.insert(QString::fromLatin1(row.key), PlistValue::real(row.stored));
        CLVTicker ticker;
        ticker.loadPropertyListRepresentation(stored);
        EXPECT_DOUBLE_EQ(ticker.intervalTicker(), row.interval);
        EXPECT_DOUBLE_EQ(ticker.tickHeight(), row.height);
        EXPECT_DOUBLE_EQ(ticker.tickOffset(), row.offset);
    }
}

} // namespace
} // namespace velloran
