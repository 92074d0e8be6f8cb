// The knob model: knob hit squares, the plain, symmetric and aspect-ratio resizes (as tables of
// drags), grid snapping of knob drags and the node selection of rectangle-like graphics.
#include "ModelTestSupport.h"

#include "attributes/CLVLock.h"
#include "support/FakeGridPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::ShownDocument;

// Drives knob drags through resizeByMovingKnob and compares three results: the new bounds, the
// knob now held and the movement really applied. The plain, aspect-ratio and symmetric modes share
// one table format and one checking function, while the grid tests run successive drags on one
// placed graphic whose bounds carry over. The remaining tests cover how a point finds a knob,
// where the knobs lie and how knobs become selected nodes. Knobs are numbered 1 to 8 by rows from
// the top left, skipping the middle, and 0 stands for none.
constexpr std::uint64_t kShift = CLVGraphic::kShiftModifierFlag;
constexpr std::uint64_t kCommand = CLVGraphic::kCommandModifierFlag;
constexpr std::uint64_t kOption = kOptionModifierFlag;
// The ratio cases involve square roots, so results are compared with a small tolerance and not
// exactly.
constexpr double kKnobTolerance = 1e-9;

struct ResizeCase {
    // Also becomes the end of the generated test name, so it must be unique within its table and
    // made of letters, digits or underscores.
    const char *name;
    Rect bounds;
    Index knob;
    // The movement asked for, relative to the knob's place and not an absolute point.
    Point vector;
    std::uint64_t flags;
    Rect expectedBounds;
    // Differs from knob when the drag passes through an opposite edge, since the pointer then
    // holds the mirrored knob.
    Index expectedKnob;
    // What the call leaves in its vector argument. A refused drag gives (0, 0), while a plain edge
    // knob hands back the component it does not use as the caller gave it.
    Point expectedVector;
};

// Lets GoogleTest print a case by its name. It has to stay in the namespace of the struct, because
// it is found through the argument's type.
std::ostream &operator<<(std::ostream &out, const ResizeCase &c)
{
    return out << c.name;
}

// Runs one table row: sets the starting bounds, drags, then checks knob, bounds and vector.
// Starting bounds are written each time, so a row does not depend on what the graphic held before.
void expectResize(CLVGraphic &graphic, const ResizeCase &c)
{
    graphic.setHiddenBounds(c.bounds);
    graphic.setHiddenBoundsValid(true);
    // A copy, because the call overwrites the vector with the applied movement and the table row
    // must stay constant.
    Point vector = c.vector;
    const Index knob = graphic.resizeByMovingKnob(c.knob, vector, c.flags);
    EXPECT_EQ(knob, c.expectedKnob);
    EXPECT_TRUE(rectsNear(graphic.hiddenBounds(), c.expectedBounds, kKnobTolerance))
        << graphic.hiddenBounds().origin.x << ", " << graphic.hiddenBounds().origin.y << ", "
        << graphic.hiddenBounds().width() << ", " << graphic.hiddenBounds().height();
    EXPECT_TRUE(pointsNear(vector, c.expectedVector, kKnobTolerance)) << vector.x << ", " << vector.y;
    // A resize, whether applied or refused, must leave the bounds marked as valid.
    EXPECT_TRUE(graphic.hiddenBoundsValid());
}

std::shared_ptr<const CLVLock> centerLocked()
{
    auto lock = std::make_shared<CLVMutableLock>();
    lock->setCenterLock(true);
    return lock;
}

// --- plain resize --------------------------------------------------------------------------

class PlainResizeTest : public testing::TestWithParam<ResizeCase> {};

// Without modifiers the edges follow the knob freely, even through the opposite side. The bounds
// are then turned back to positive sizes and the knob is flipped to match.
TEST_P(PlainResizeTest, MovesTheKnobAndTurnsTheBoundsTheRightWayOut)
{
    auto graphic = std::make_shared<CLVGraphic>();
    expectResize(*graphic, GetParam());
}

// ThroughCorner as an example: knob 8 moves from (10, 10) to (-5, -5), so width and height would
// be negative. The result is origin (-5, -5) with size 5 × 5, and the knob goes from 8 to 6 to 1.
// The vector stays (-15, -15), since the movement was applied in full.
INSTANTIATE_TEST_SUITE_P(
    Knobs, PlainResizeTest,
    testing::Values(
        ResizeCase{"TopLeft", {0, 0, 10, 10}, 1, {2, 3}, 0, {2, 3, 8, 7}, 1, {2, 3}},
        ResizeCase{"TopCentreKeepsCallersX", {0, 0, 10, 10}, 2, {5, 4}, 0, {0, 4, 10, 6}, 2, {5, 4}},
        ResizeCase{"TopRight", {0, 0, 10, 10}, 3, {2, 3}, 0, {0, 3, 12, 7}, 3, {2, 3}},
        ResizeCase{"LeftCentreKeepsCallersY", {0, 0, 10, 10}, 4, {3, 9}, 0, {3, 0, 7, 10}, 4, {3, 9}},
        ResizeCase{"RightCentre", {0, 0, 10, 10}, 5, {3, 9}, 0, {0, 0, 13, 10}, 5, {3, 9}},
        ResizeCase{"BottomLeft", {0, 0, 10, 10}, 6, {2, 3}, 0, {2, 0, 8, 13}, 6, {2, 3}},
        ResizeCase{"BottomCentre", {0, 0, 10, 10}, 7, {2, 3}, 0, {0, 0, 10, 13}, 7, {2, 3}},
        ResizeCase{"BottomRight", {0, 0, 10, 10}, 8, {2, 3}, 0, {0, 0, 12, 13}, 8, {2, 3}},
        ResizeCase{"ZeroWidthAllowed", {0, 0, 10, 10}, 5, {-10, 0}, 0, {0, 0, 0, 10}, 5, {-10, 0}},
        ResizeCase{"ThroughLeftEdge", {0, 0, 10, 10}, 8, {-15, 0}, 0, {-5, 0, 5, 10}, 6, {-15, 0}},
        ResizeCase{"ThroughCorner", {0, 0, 10, 10}, 8, {-15, -15}, 0, {-5, -5, 5, 5}, 1, {-15, -15}},
        ResizeCase{"ThroughTopEdge", {0, 0, 10, 10}, 7, {0, -25}, 0, {0, -15, 10, 15}, 2, {0, -25}},
        ResizeCase{"TopRightThroughBoth", {0, 0, 10, 10}, 3, {-12, 12}, 0, {-2, 10, 2, 2}, 6, {-12, 12}},
        ResizeCase{"LeftThroughRight", {0, 0, 10, 10}, 4, {14, 0}, 0, {10, 0, 4, 10}, 5, {14, 0}},
        ResizeCase{"NoKnobChangesNothing", {0, 0, 10, 10}, 9, {2, 3}, 0, {0, 0, 10, 10}, 9, {2, 3}},
        ResizeCase{"KnobZeroChangesNothing", {0, 0, 10, 10}, 0, {2, 3}, 0, {0, 0, 10, 10}, 0, {2, 3}},
        // The aspect mode needs a width above 3: a thin rectangle is pulled open plainly.
        ResizeCase{"ThinRectangleIgnoresCommand", {0, 0, 3, 6}, 8, {1, 1}, kCommand, {0, 0, 4, 7}, 8, {1, 1}},
        ResizeCase{"ShiftOnEdgeKnobIsPlain", {0, 0, 10, 20}, 5, {4, 4}, kShift, {0, 0, 14, 20}, 5, {4, 4}}),
    [](const testing::TestParamInfo<ResizeCase> &info) { return std::string(info.param.name); });

TEST(KnobFlip, TablesAcrossBothAxes)
{
    // Indexed by knob. Entry 0 keeps "no knob" unchanged, knobs on the mirror axis map to
    // themselves, and flipping twice leads back to the start.
    const Index acrossVertical[] = {0, 3, 2, 1, 5, 4, 8, 7, 6};
    const Index acrossHorizontal[] = {0, 6, 7, 8, 4, 5, 1, 2, 3};
    for (Index knob = 0; knob <= 8; ++knob) {
        EXPECT_EQ(CLVGraphic::flipKnob(knob, true), acrossVertical[knob]) << knob;
        EXPECT_EQ(CLVGraphic::flipKnob(knob, false), acrossHorizontal[knob]) << knob;
    }
}

// --- aspect-ratio resize -------------------------------------------------------------------

class AspectResizeTest : public testing::TestWithParam<ResizeCase> {};

// Here the drag is projected on the diagonal through the held corner. The opposite corner stays
// put, and a result that is too small or turned over is refused, not clamped.
TEST_P(AspectResizeTest, KeepsTheRatioAndTheMinimumSize)
{
    auto graphic = std::make_shared<CLVGraphic>();
    expectResize(*graphic, GetParam());
}

// The diagonal projection: W = w + |s| cos(angle between s and the diagonal).
// Shift keeps the ratio too: (10, 0) counts by its share along the diagonal (1, 2).
const double kShiftWidth = 10 + 10 / std::sqrt(5.0);
// The drag (2, 4) runs along the diagonal (1, 2) with length √20, about 4.47. The width grows by
// that whole length, not by its x part, so 10 becomes 14.47 and the height 28.94.
const double kAlongDiagonal = 10 + std::sqrt(20.0);
// The same for a drag of (1, 2) in size, whose length is √5: the width becomes about 12.24.
const double kAlongDiagonalSmall = 10 + std::sqrt(5.0);

INSTANTIATE_TEST_SUITE_P(
    Knobs, AspectResizeTest,
    testing::Values(
        ResizeCase{"ShiftKeepsTheRatio", {0, 0, 10, 20}, 8, {10, 0}, kShift, {0, 0, kShiftWidth, 2 * kShiftWidth}, 8,
                   {kShiftWidth - 10, 2 * kShiftWidth - 20}},
        ResizeCase{"ShiftTopLeftKeepsTheRatio", {0, 0, 20, 10}, 1, {-4, -2}, kShift,
                   {-std::sqrt(20.0), -std::sqrt(5.0), 20 + std::sqrt(20.0), 10 + std::sqrt(5.0)}, 1,
                   {-std::sqrt(20.0), -std::sqrt(5.0)}},
        ResizeCase{"CommandBottomRight", {0, 0, 10, 20}, 8, {2, 4}, kCommand, {0, 0, kAlongDiagonal, 2 * kAlongDiagonal}, 8,
                   {kAlongDiagonal - 10, 2 * kAlongDiagonal - 20}},
        ResizeCase{"CommandTopLeftKeepsBottomRight", {0, 0, 10, 20}, 1, {-2, -4}, kCommand,
                   {10 - kAlongDiagonal, 20 - 2 * kAlongDiagonal, kAlongDiagonal, 2 * kAlongDiagonal}, 1,
                   {10 - kAlongDiagonal, 20 - 2 * kAlongDiagonal}},
        ResizeCase{"CommandTopRightKeepsBottomLeft", {0, 0, 10, 20}, 3, {1, -2}, kCommand,
                   {0, 20 - 2 * kAlongDiagonalSmall, kAlongDiagonalSmall, 2 * kAlongDiagonalSmall}, 3,
                   {kAlongDiagonalSmall - 10, 20 - 2 * kAlongDiagonalSmall}},
        ResizeCase{"CommandBottomLeftKeepsTopRight", {0, 0, 10, 20}, 6, {-1, 2}, kCommand,
                   {10 - kAlongDiagonalSmall, 0, kAlongDiagonalSmall, 2 * kAlongDiagonalSmall}, 6,
                   {10 - kAlongDiagonalSmall, 2 * kAlongDiagonalSmall - 20}},
        // A sideways drag counts only by its share along the diagonal.
        ResizeCase{"PerpendicularDragChangesNothing", {0, 0, 10, 10}, 8, {5, -5}, kCommand, {0, 0, 10, 10}, 8, {0, 0}},
        ResizeCase{"WidthBelowMinimumRefused", {0, 0, 10, 20}, 8, {-8, -16}, kCommand, {0, 0, 10, 20}, 8, {0, 0}},
        ResizeCase{"HeightBelowMinimumRefused", {0, 0, 20, 10}, 8, {-14, -7}, kCommand, {0, 0, 20, 10}, 8, {0, 0}},
        ResizeCase{"ShrinksDownToTheMinimum", {0, 0, 20, 10}, 8, {-12, -6}, kCommand,
                   {0, 0, 20 - std::sqrt(180.0), (20 - std::sqrt(180.0)) / 2}, 8,
                   {-std::sqrt(180.0), -std::sqrt(180.0) / 2}},
        // Never through the opposite corner: the knob stays.
        ResizeCase{"NeverFlips", {0, 0, 10, 10}, 8, {-30, -30}, kShift, {0, 0, 10, 10}, 8, {0, 0}}),
    [](const testing::TestParamInfo<ResizeCase> &info) { return std::string(info.param.name); });

// --- symmetric resize ------------------------------------------------------------------------

struct SymmetricCase {
    // Holds the complete expectation, so expectResize can be reused; only the lock is added around
    // it.
    ResizeCase drag;
    // Chooses the graphic's lock before the drag. Symmetric resizing is on when exactly one of
    // centre lock and Option is set.
    bool centerLock;
};

// Needed separately, because the wrapped case is not what GoogleTest is asked to print here.
std::ostream &operator<<(std::ostream &out, const SymmetricCase &c)
{
    return out << c.drag.name;
}

class SymmetricResizeTest : public testing::TestWithParam<SymmetricCase> {};

// The side opposite the knob moves by the mirrored amount, so the centre keeps its place. A drag
// that would carry the sides past each other is refused.
TEST_P(SymmetricResizeTest, KeepsTheCentreAndStopsThere)
{
    auto graphic = std::make_shared<CLVGraphic>();
    const std::shared_ptr<const CLVLock> lock = GetParam().centerLock ? centerLocked() : CLVLock::sharedDefaultDefault();
    graphic->setCLVLock(lock);
    expectResize(*graphic, GetParam().drag);
    // The lock borrowed for the inner resize is given back.
    EXPECT_EQ(graphic->clvLock(), lock);
}

// OptionBottomRight moves the corner by (2, 2) and the opposite one by (-2, -2), so 10 × 20
// becomes 14 × 24 around the unchanged centre (5, 10). The limit is the centre: moving the right
// edge by -5 brings both sides to x = 5 and width 0, which is allowed, while -7 would put the
// right side at 3 and the left at 7.
INSTANTIATE_TEST_SUITE_P(
    Knobs, SymmetricResizeTest,
    testing::Values(
        SymmetricCase{{"OptionBottomRight", {0, 0, 10, 20}, 8, {2, 2}, kOption, {-2, -2, 14, 24}, 8, {2, 2}}, false},
        SymmetricCase{{"OptionTopLeft", {0, 0, 10, 20}, 1, {1, 1}, kOption, {1, 1, 8, 18}, 1, {1, 1}}, false},
        SymmetricCase{{"OptionTopRight", {0, 0, 10, 20}, 3, {2, -2}, kOption, {-2, -2, 14, 24}, 3, {2, -2}}, false},
        SymmetricCase{{"OptionBottomLeft", {0, 0, 10, 20}, 6, {-2, 2}, kOption, {-2, -2, 14, 24}, 6, {-2, 2}}, false},
        SymmetricCase{{"OptionLeftCentre", {0, 0, 10, 20}, 4, {1, 7}, kOption, {1, 0, 8, 20}, 4, {1, 7}}, false},
        SymmetricCase{{"OptionBottomCentre", {0, 0, 10, 20}, 7, {7, 4}, kOption, {0, -4, 10, 28}, 7, {7, 4}}, false},
        SymmetricCase{{"CentreLockTopCentre", {0, 0, 10, 20}, 2, {0, 3}, 0, {0, 3, 10, 14}, 2, {0, 3}}, true},
        SymmetricCase{{"CentreLockRightCentre", {0, 0, 10, 20}, 5, {3, 0}, 0, {-3, 0, 16, 20}, 5, {3, 0}}, true},
        // Option inverts the centre lock: a plain drag.
        SymmetricCase{{"CentreLockWithOptionIsPlain", {0, 0, 10, 20}, 8, {2, 2}, kOption, {0, 0, 12, 22}, 8, {2, 2}},
                      true},
        SymmetricCase{{"ThroughOppositeEdgeRefused", {0, 0, 10, 20}, 8, {-12, 0}, kOption, {0, 0, 10, 20}, 8, {0, 0}},
                      false},
        SymmetricCase{{"CentreLockThroughEdgeRefused", {0, 0, 10, 20}, 2, {0, 25}, 0, {0, 0, 10, 20}, 2, {0, 0}}, true},
        // Past the centre but short of the opposite edge: the mirrored side would cross over.
        SymmetricCase{{"PastTheCentreRefused", {0, 0, 10, 20}, 5, {-7, 0}, kOption, {0, 0, 10, 20}, 5, {0, 0}}, false},
        SymmetricCase{{"ToTheCentreAllowed", {0, 0, 10, 20}, 5, {-5, 0}, kOption, {5, 0, 0, 20}, 5, {-5, 0}}, false},
        // Shift still holds the aspect ratio about the centre.
        SymmetricCase{{"OptionShiftRatioAboutCentre", {0, 0, 10, 20}, 8, {10, 0}, kOption | kShift,
                       {10 - kShiftWidth, 20 - 2 * kShiftWidth, 2 * kShiftWidth - 10, 4 * kShiftWidth - 20}, 8,
                       {kShiftWidth - 10, 2 * kShiftWidth - 20}},
                      false}),
    [](const testing::TestParamInfo<SymmetricCase> &info) { return std::string(info.param.drag.name); });

// --- grid snapping -----------------------------------------------------------------------------

class KnobSnapTest : public testing::Test {
protected:
    // The grid must be in the controller before the first drag, as each expected value below is a
    // multiple of its spacing of 5.
    void SetUp() override
    {
        grid.gridSpacing = 5;
        shown.controller.grid = &grid;
        graphic = shown.add(graphicWithBounds({0, 0, 10, 20}));
    }

    // Passes the vector by reference, so after the call the test reads the snapped movement from
    // its own variable.
    Index drag(Index knob, Point &vector, std::uint64_t flags = 0)
    {
        return graphic->resizeByMovingKnob(knob, vector, flags);
    }

    // Declared before the document, so it is destroyed after it: the controller holds a plain
    // pointer to this grid.
    test::FakeGridPair grid;
    ShownDocument shown;
    std::shared_ptr<CLVGraphic> graphic;
};

TEST_F(KnobSnapTest, PlainDragSnapsFromTheKnobWithItsAxisRequest)
{
    // The corner at (10, 20) would go to (13, 24). The nearest grid point is (15, 25), so the
    // movement answered is (5, 5).
    Point vector{3, 4};
    EXPECT_EQ(drag(8, vector), 8);
    EXPECT_EQ(vector, (Point{5, 5}));
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{0, 0, 15, 25}));
    // One drag asks the grid exactly once; a corner knob passes request 0 and has both components
    // snapped.
    ASSERT_EQ(grid.calls.size(), 1u);
    EXPECT_EQ(grid.calls[0].fromPoint, (Point{10, 20}));
    EXPECT_EQ(grid.calls[0].snapRequest, 0);

    // An edge knob asks for one axis only, and answers the caller's own other component.
    Point up{3, 4};
    drag(2, up);
    // The first drag left the bounds 15 wide, hence the top centre at 7.5. Its y goes from 4 to 5,
    // while x stays 3 and moves nothing.
    EXPECT_EQ(grid.calls.back().fromPoint, (Point{7.5, 0}));
    EXPECT_EQ(grid.calls.back().snapRequest, 2);
    EXPECT_EQ(up, (Point{3, 5}));
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{0, 5, 15, 20}));

    // The left edge is at 0, so a movement of 1 snaps back to 0; the unused y of 1 is returned
    // untouched.
    Point side{1, 1};
    drag(4, side);
    EXPECT_EQ(grid.calls.back().snapRequest, 3);
    EXPECT_EQ(side, (Point{0, 1}));
}

TEST_F(KnobSnapTest, AspectDragWithGridAppliesTheSnappedCorner)
{
    grid.snapToGrid = true;
    // Snapping takes precedence over the ratio. Projection alone would give about 14.9 × 29.8, but
    // the pointer's corner (13, 24) snaps to (15, 25), and 15 × 25 is what is applied.
    Point vector{3, 4};
    EXPECT_EQ(drag(8, vector, kCommand), 8);
    EXPECT_EQ(vector, (Point{5, 5}));
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{0, 0, 15, 25}));

    // The other corners too: what is answered is what was applied.
    Point toTopLeft{-3, -4};
    EXPECT_EQ(drag(1, toTopLeft, kCommand), 1);
    EXPECT_EQ(toTopLeft, (Point{-5, -5}));
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{-5, -5, 20, 30}));
    EXPECT_EQ(grid.calls.back().fromPoint, (Point{0, 0}));

    // Snapped below the minimum: refused.
    Point tooFar{-19, 0};
    EXPECT_EQ(drag(3, tooFar, kCommand), 3);
    EXPECT_EQ(tooFar, (Point{0, 0}));
    EXPECT_EQ(graphic->hiddenBounds(), (Rect{-5, -5, 20, 30}));
}

// --- knob hit test -----------------------------------------------------------------------------

class KnobMaskGraphic : public CLVGraphic {
public:
    // Bit n of the mask stands for knob n; a cleared bit takes that knob out of the hit test.
    std::uint32_t knobMask() const override { return mask; }
    std::uint32_t mask = 0xFFFFFFFF;
};

TEST(KnobHitTest, HitSquaresAreHalfOpen)
{
    ShownDocument shown; // half handle width 4: hit squares of side 12
    auto graphic = shown.add(graphicWithBounds({0, 0, 100, 50}));
    // Each square includes its minimum edges and excludes its maximum ones. Knob 8 at (100, 50)
    // covers 94 up to but not including 106 across, and 44 up to 56 down, so (94, 44) hits and
    // (106, 50) does not.
    const struct {
        Point point;
        Index knob;
    } cases[] = {
        {{94, 44}, 8},          {{105.999, 55.999}, 8}, {{106, 50}, 0},  {{100, 56}, 0},  {{93.999, 50}, 0},
        {{-6, -6}, 1},          {{6, 6}, 0},            {{50, 6}, 0},    {{44, 5.9}, 2},  {{56, 0}, 0},
        {{100, 19}, 5},         {{-6, 31}, 0},          {{-6, 30.9}, 4}, {{50, 25}, 0},   {{0, 50}, 6},
    };
    for (const auto &c : cases)
        EXPECT_EQ(graphic->knobUnderPoint(c.point), c.knob) << c.point.x << ", " << c.point.y;
}

TEST(KnobHitTest, FirstKnobWinsAndTheMaskSkips)
{
    ShownDocument shown;
    auto graphic = shown.add(graphicWithBounds<KnobMaskGraphic>({0, 0, 4, 4}));
    // On a 4 × 4 graphic the squares of all knobs cover the point (2, 2), so the answer shows the
    // order of the search: the lowest number wins.
    EXPECT_EQ(graphic->knobUnderPoint({2, 2}), 1);
    // Clears the bits of knobs 1 and 2, which makes knob 3 the first one left.
    graphic->mask = ~std::uint32_t(0x2 | 0x4);
    EXPECT_EQ(graphic->knobUnderPoint({2, 2}), 3);
    graphic->mask = 0;
    EXPECT_EQ(graphic->knobUnderPoint({2, 2}), 0);
}

TEST(KnobHitTest, NoControllerNoHandles)
{
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    // The point lies exactly on knob 1, yet there is no hit: without a controller to give a handle
    // width, the handle rectangle has no size.
    EXPECT_EQ(graphic->knobUnderPoint({0, 0}), 0);
    EXPECT_EQ(graphic->handleRectAtPoint({3, 4}), (Rect{3, 4, 0, 0}));
}

TEST(KnobHitTest, HandleAndHitSquaresScaleWithTheHandleWidth)
{
    ShownDocument shown;
    shown.controller.halfHandleWidth = 2;
    auto graphic = shown.add(graphicWithBounds({0, 0, 10, 10}));
    // The handle reaches one half width to each side of the point, the hit square one and a half.
    // With 2 that makes sides of 4 and 6, so the hit square ends just before 13.
    EXPECT_EQ(graphic->handleRectAtPoint({10, 10}), (Rect{8, 8, 4, 4}));
    EXPECT_EQ(graphic->handleHitRectAtPoint({10, 10}), (Rect{7, 7, 6, 6}));
    EXPECT_EQ(graphic->knobUnderPoint({12.999, 10}), 8);
    EXPECT_EQ(graphic->knobUnderPoint({13, 10}), 0);
}

TEST(KnobPoints, PositionsOnTheBounds)
{
    auto graphic = graphicWithBounds({10, 20, 30, 40});
    // Entries 0 and 9 are no knobs and fall back to the origin, the same point as knob 1. For the
    // rest, the right edge is at 40, the bottom at 60 and the middle at (25, 40).
    const Point expected[] = {{10, 20}, {10, 20}, {25, 20}, {40, 20}, {10, 40},
                              {40, 40}, {10, 60}, {25, 60}, {40, 60}, {10, 20}};
    for (Index knob = 0; knob <= 9; ++knob)
        EXPECT_EQ(graphic->pointForKnob(knob), expected[knob]) << knob;
    EXPECT_EQ(graphic->cursorPointForKnob(7), (Point{25, 60}));
}

// --- nodes -------------------------------------------------------------------------------------

TEST(KnobNodes, RectSelectTakesTheFirstKnobInCornerOrder)
{
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    // A node is made of the graphic's tag and the knob number, so the tag has to be set before
    // nodes are collected.
    graphic->setGraphicTag(42);
    std::vector<CLVNode> nodes;
    // Holds (5, 0) and (10, 0): the corner wins.
    graphic->rectSelectNodes(nodes, {4, -1, 7, 2});
    // One call adds at most one node, even though two knobs lie in the rectangle.
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0], (CLVNode(42, 3)));
    // Only the left centre; the rectangle's minimum edges count as inside.
    graphic->rectSelectNodes(nodes, {0, 5, 1, 1});
    // Nodes are appended, so the selection from the first call is still in the list.
    EXPECT_EQ(nodes.back(), (CLVNode(42, 4)));
    // Maximum edges do not.
    graphic->rectSelectNodes(nodes, {-1, -1, 1, 1});
    // The rectangle ends exactly at (0, 0), where knob 1 lies, and so adds nothing.
    EXPECT_EQ(nodes.size(), 2u);
}

TEST(KnobNodes, CheckAddsOnceAndEditReportsAConflict)
{
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    graphic->setGraphicTag(7);
    // A node of another graphic is there from the start; it must neither be dropped nor counted as
    // this graphic's own.
    std::vector<CLVNode> nodes{CLVNode(9, 1)};
    graphic->check(nodes, 2);
    // The second call finds (7, 2) already in the list and leaves the list as it is.
    graphic->check(nodes, 2);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1], (CLVNode(7, 2)));

    std::optional<CLVNode> conflict;
    // Knob 2 is among the nodes, so the answer is true. The node (9, 1) has another tag and is no
    // conflict.
    EXPECT_TRUE(graphic->rectBoundsEditKnob(2, nodes, &conflict));
    EXPECT_FALSE(conflict.has_value());
    nodes.emplace_back(7, 5);
    nodes.emplace_back(7, 6);
    EXPECT_TRUE(graphic->rectBoundsEditKnob(2, nodes, &conflict));
    // With two other nodes of the same graphic selected, the first in list order is reported. The
    // return value stays true, so a caller must look at the conflict as well.
    EXPECT_EQ(conflict, (CLVNode(7, 5)));
    // The conflict output is optional; passing null gives the same answer without reporting the
    // node.
    EXPECT_TRUE(graphic->rectBoundsEditKnob(2, nodes, nullptr));
}

} // namespace
} // namespace velloran
