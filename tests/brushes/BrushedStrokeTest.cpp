// A brush's stroke along a host: which units it lays in which order, its bounds, its hit and
// inside tests, and the wrappers' limits.
#include "model/path/brush/BrushedStroke.h"

#include "foundation/PlaneGeometry.h"
#include "support/BrushTestBrushes.h"
#include "support/GeometryAssertions.h"
#include "support/PathFixtures.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

using namespace velloran;
using test::brushLaying;
using test::brushPathSet;
using test::polylinePath;

namespace {

const Color kRed = Color::srgb(1, 0, 0);

// The corners run from (x, y) round to (x, y + side), and the closing flag joins the last back to
// the first, so the side at x belongs to the outline too.
BezierPath squareAt(double x, double y, double side)
{
    return polylinePath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true);
}

// Two filled squares side by side: one frame 0..20 by 0..10.
CLVBrushPathsPtr twoSquares()
{
    // The left square is brush path 0 and the right one is brush path 1; the orders expected below
    // are written in these indexes.
    return brushPathSet({squareAt(0, 0, 10), squareAt(10, 0, 10)}, test::brushPathStyle(kRed));
}

// Walks the brush in its drawing form and notes, for each unit laid, the index of the brush path
// it came from. The placed geometry is ignored, so only order and number are compared.
std::vector<std::size_t> unitOrder(const CLVBrush &brush, const BezierPath &host)
{
    std::vector<std::size_t> order;
    (void)walkBrushUnits(brush, host, BrushWalkForm::Drawing, [&](const BezierPath &, std::size_t index) {
        // True lets the walk go on to the next unit, so the whole order is gathered. A brush that
        // lays nothing leaves the vector empty.
        order.push_back(index);
        return true;
    });
    return order;
}

// Builds the expected bounds by hand from the units of the bounds walk, as a second route to
// compare with brushBoundsWithBezier.
Rect unionOfUnits(const CLVBrush &brush, const BezierPath &host)
{
    Rect bounds;
    (void)walkBrushUnits(brush, host, BrushWalkForm::Bounds, [&](const BezierPath &placed, std::size_t) {
        bounds = unionRectWithLines(bounds, placed.bounds());
        return true;
    });
    return bounds;
}

// Four points make three segments of 100 each: right, up, right. A type that lays one copy per
// segment therefore gives three units for each brush path.
const BezierPath kThreeSegments = polylinePath({{0, 0}, {100, 0}, {100, 100}, {200, 100}});

} // namespace

TEST(BrushedStroke, unitsComeBrushPathFirstOrSegmentFirstByType)
{
    struct Row {
        BrushType type;
        std::vector<std::size_t> order;
    };
    // With two brush paths and three segments, Stretch finishes path 0 on all segments before path
    // 1 (0, 0, 0, 1, 1, 1), while StretchBetween and Proportional finish both paths on a segment
    // before the next (0, 1, 0, 1, 0, 1). Artistic lays each path once over the whole host, and
    // None lays nothing.
    const Row rows[] = {
        {BrushType::Artistic, {0, 1}},
        {BrushType::Stretch, {0, 0, 0, 1, 1, 1}},
        {BrushType::StretchBetween, {0, 1, 0, 1, 0, 1}},
        {BrushType::Proportional, {0, 1, 0, 1, 0, 1}},
        {BrushType::None, {}},
    };
    for (const Row &row : rows) {
        // The rows have no names, so a failure is told apart by the number of its brush type.
        SCOPED_TRACE(int(row.type));
        EXPECT_EQ(unitOrder(*brushLaying(row.type, twoSquares()), kThreeSegments), row.order);
    }
    // A brush without paths and a host without segments both give an empty order and not a
    // failure.
    EXPECT_TRUE(unitOrder(*brushLaying(BrushType::Stretch, nullptr), kThreeSegments).empty());
    EXPECT_TRUE(unitOrder(*brushLaying(BrushType::Stretch, twoSquares()), BezierPath()).empty());
}

TEST(BrushedStroke, boundsHoldEveryUnitWithoutLineWidths)
{
    for (const BrushType type : {BrushType::Stretch, BrushType::StretchBetween, BrushType::Proportional, BrushType::Artistic}) {
        SCOPED_TRACE(int(type));
        const auto brush = brushLaying(type, twoSquares());
        const Rect bounds = brushBoundsWithBezier(*brush, kThreeSegments);
        // Without this check, two empty rectangles would agree below and the comparison would
        // prove nothing.
        EXPECT_FALSE(bounds.isEmpty());
        test::expectRectNear(bounds, unionOfUnits(*brush, kThreeSegments), 1e-9);
    }
    // A brush path that is one straight line, stroked 8 wide, is bounded as a line.
    const auto line = brushLaying(BrushType::Stretch,
                                  brushPathSet({polylinePath({{0, 0}, {10, 0}})}, test::brushPathStyle(kRed, 8)));
    // The brush line is stretched from 10 to the host's 100 and lies at y = 50, so the height is
    // exactly 0. The width of 8 does not enter the bounds; it is reported apart, as the outset.
    test::expectRectNear(brushBoundsWithBezier(*line, polylinePath({{0, 50}, {100, 50}})), Rect(0, 50, 100, 0), 1e-9);
    // The outset is half the line width: 8 / 2 = 4. The squares, styled without a given width,
    // still report 0.5.
    EXPECT_EQ(brushStrokeOutset(*line, nullptr), 4);
    EXPECT_EQ(brushStrokeOutset(*brushLaying(BrushType::Stretch, twoSquares()), nullptr), 0.5);

    EXPECT_EQ(brushBoundsWithBezier(*CLVBrush::sharedDefaultDefault(), kThreeSegments), Rect());
}

TEST(BrushedStroke, aFilledBentCopyHitsInsideARigidCopyOnlyAtItsOutline)
{
    const BezierPath host = polylinePath({{0, 0}, {200, 0}});
    const auto filled = brushPathSet({squareAt(0, 0, 20)}, test::brushPathStyle(kRed));
    const auto stretch = brushLaying(BrushType::Stretch, filled);
    // The square is stretched along the host to reach from y = -10 to 10, so (100, 3) is well
    // inside the fill and far from the outline. Both tests must accept it.
    EXPECT_TRUE(brushPathContainsPoint(*stretch, host, {100, 3}));
    EXPECT_TRUE(brushPathPointIsClose(*stretch, host, {100, 3}, 0.5));

    // Copies stand every 50 and keep their size, so the one at 50 covers x 40..60 and y -10..10.
    // The point (50, 3) is 7 from its nearest edge and misses at a tolerance of 0.5, while (50,
    // 9.8) is 0.2 from the top edge and hits.
    const auto interval = brushLaying(BrushType::Interval, filled, [](CLVMutableBrush &b) { b.setIntervalSequenceBrush(50); });
    EXPECT_FALSE(brushPathContainsPoint(*interval, host, {50, 3}));
    EXPECT_FALSE(brushPathPointIsClose(*interval, host, {50, 3}, 0.5));
    EXPECT_TRUE(brushPathPointIsClose(*interval, host, {50, 9.8}, 0.5));
    // The bare host between two copies does not hit.
    EXPECT_FALSE(brushPathPointIsClose(*interval, host, {25, 0}, 0.5));

    // The point lies on the host itself and the tolerance is a wide 5, yet the default brush gives
    // no hit: the host's own line does not count.
    EXPECT_FALSE(brushPathPointIsClose(*CLVBrush::sharedDefaultDefault(), host, {100, 0}, 5));
}

TEST(BrushedStroke, theRigidWrappersChooseTheirSpacingAndLimits)
{
    const BezierPath host = polylinePath({{0, 0}, {100, 0}});
    // One brush path only, so the number of units equals the number of copies.
    const auto small = brushPathSet({squareAt(0, 0, 4)}, test::brushPathStyle(kRed));
    struct Row {
        const char *name;
        BrushType type;
        std::function<void(CLVMutableBrush &)> configure;
        std::size_t copies;
    };
    // An interval of 30 on a host of 100 puts copies at 0, 30, 60 and 90, which is 4. Counts of 0
    // and 10000 and an interval of 1e6 lay nothing at all, where a clamp would still lay some.
    // RepeatSequence needs a count besides its interval, and a ReflectSequence count of 2 gives 4
    // units.
    const Row rows[] = {
        {"sequence of 4", BrushType::Sequence, [](CLVMutableBrush &b) { b.setCountSequenceBrush(4); }, 4},
        {"sequence of 0", BrushType::Sequence, [](CLVMutableBrush &b) { b.setCountSequenceBrush(0); }, 0},
        {"sequence of 10000", BrushType::Sequence, [](CLVMutableBrush &b) { b.setCountSequenceBrush(10000); }, 0},
        {"interval of 30", BrushType::Interval, [](CLVMutableBrush &b) { b.setIntervalSequenceBrush(30); }, 4},
        {"interval far beyond the host", BrushType::Interval, [](CLVMutableBrush &b) { b.setIntervalSequenceBrush(1e6); }, 0},
        {"repeat without a count", BrushType::RepeatSequence, [](CLVMutableBrush &b) { b.setIntervalSequenceBrush(30); }, 0},
        {"reflect of 2 every 30", BrushType::ReflectSequence,
         [](CLVMutableBrush &b) {
             b.setIntervalSequenceBrush(30);
             b.setCountSequenceBrush(2);
         },
         4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(unitOrder(*brushLaying(row.type, small, row.configure), host).size(), row.copies);
    }
}

namespace {

// A Qt message handler is a plain function without user data, so the list reaches it through this
// pointer. It is null except while a test captures.
QStringList *gCapturedWarnings = nullptr;

// While installed it replaces the handler before it: warnings go to the list, and messages of
// other types are dropped.
void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && gCapturedWarnings)
        gCapturedWarnings->append(message);
}

} // namespace

TEST(BrushedStroke, aWalkStoppedAtItsLimitSaysSoOnceAndLeavesTheBrushAlone)
{
    // At a spacing of 1e-4 a host of 1000 asks for about ten million copies, which is what drives
    // the walk to its limit.
    const auto brush = brushLaying(BrushType::Interval, brushPathSet({squareAt(0, 0, 4)}, test::brushPathStyle(kRed)),
                                   [](CLVMutableBrush &b) { b.setIntervalSequenceBrush(1e-4); });
    // Taken before the first walk, so that the comparison at the end would show a walk that wrote
    // to the brush.
    const PlistDictionary stored = brush->propertyListWith(ArchiveWriting{});
    QStringList warnings;
    gCapturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    const BezierPath host = polylinePath({{0, 0}, {1000, 0}});
    const BrushWalkResult walk = walkBrushUnits(*brush, host, BrushWalkForm::Drawing, [](const BezierPath &, std::size_t) { return true; });
    // A second use of the same brush while warnings are still captured; the count below must stay
    // at 1 after both calls.
    EXPECT_FALSE(brushPathPointIsClose(*brush, host, {500, 50}, 0.5));
    // The handler is put back before the pointer is cleared and before anything is checked, so
    // failure output takes its usual way and the pointer never outlives the local list.
    qInstallMessageHandler(previous);
    gCapturedWarnings = nullptr;
    EXPECT_TRUE(walk.stoppedAtLimit);
    EXPECT_EQ(walk.copies, kBrushWalkStepLimit);
    EXPECT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(brush->propertyListWith(ArchiveWriting{}), stored);
    // Compared exactly: the tiny interval is kept as it was set and not raised to one that the
    // walk could finish.
    EXPECT_EQ(brush->intervalSequenceBrush(), 1e-4);
}
