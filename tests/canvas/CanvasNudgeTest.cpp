// Arrow-key nudging: the step of one press from the grids, the switches and the modifiers; the
// refusal of a snapped step that cancels or reverses the nudge; the two snapping paths, the node
// nudge as one undoable swap, and the scroll with nothing selected.

#include "KeyTestDoubles.h"

#include "canvas/keys/CanvasNudge.h"
#include "model/graphic/CLVNode.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The first tests call the nudge functions directly with tables of cases and a fake grid that
// records how it was asked. The later ones press keys on a fixture and read the moved graphics,
// the scroll origin and the undo history. Both work from h, the free step: fixed at 3 in the
// direct calls, read from the view's nudgeVector() in the key tests. Where a test undoes a nudge,
// it calls endStep() first.
constexpr std::uint64_t kNudgeShift = kShiftKeyModifierFlag;
constexpr std::uint64_t kNudgeControl = kControlKeyModifierFlag;
constexpr std::uint64_t kNudgeOption = kOptionKeyModifierFlag;
constexpr std::uint64_t kNudgeCommand = kCommandKeyModifierFlag;

TEST(CanvasNudge, stepFollowsTheSnappingGridTheModifiersAndTheHalfHandle)
{
    struct Row {
        const char *name;
        char16_t key;
        std::uint64_t flags;
        bool majorSnaps;
        Size spacing;
        Point expected;
    };
    const double h = 3;
    // With a snapping grid the step is the larger of the spacing and h: spacing 10 gives 10,
    // spacing 1 gives 3. Shift doubles it. The free step starts from h = 3: Shift makes 15,
    // Command 0.6 and Option 0.2. Spacing is taken per axis, as the Up row shows with 12, and y
    // grows downwards.
    const Row rows[] = {
        {"grid 10, h 3: the spacing", kRightArrowFunctionKey, 0, true, {10, 10}, {10, 0}},
        {"grid 10 with Shift: twice", kRightArrowFunctionKey, kNudgeShift, true, {10, 10}, {20, 0}},
        {"grid 10, Up lowers y", kUpArrowFunctionKey, 0, true, {10, 12}, {0, -12}},
        {"grid 10, Option changes nothing", kLeftArrowFunctionKey, kNudgeOption | kNudgeCommand, true, {10, 10}, {-10, 0}},
        {"grid spacing 1, h 3: at least h", kDownArrowFunctionKey, 0, true, {1, 1}, {0, 3}},
        {"Control with a snapping grid: free", kRightArrowFunctionKey, kNudgeControl, true, {10, 10}, {3, 0}},
        {"Control and Shift with a grid: 5h", kRightArrowFunctionKey, kNudgeControl | kNudgeShift, true, {10, 10}, {15, 0}},
        {"free: h", kRightArrowFunctionKey, 0, false, {10, 10}, {3, 0}},
        {"free with Shift: 5h", kLeftArrowFunctionKey, kNudgeShift, false, {}, {-15, 0}},
        {"free with Command: h / 5", kDownArrowFunctionKey, kNudgeCommand, false, {}, {0, 0.6}},
        {"free with Option: h / 15", kUpArrowFunctionKey, kNudgeOption, false, {}, {0, -0.2}},
        {"Shift wins over Command", kRightArrowFunctionKey, kNudgeShift | kNudgeCommand, false, {}, {15, 0}},
        {"Command wins over Option", kRightArrowFunctionKey, kNudgeCommand | kNudgeOption, false, {}, {0.6, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh grid for each row, so no switch or recorded call carries over.
        FakeGridPair grid;
        grid.majorGrid = {row.majorSnaps, row.spacing};
        // No graphic is passed, so Control means the free step in these rows and not the jump to
        // the next line tested below.
        const Point step = nudgeWithArrowKey(row.key, row.flags, &grid, nullptr, h, {});
        EXPECT_NEAR(step.x, row.expected.x, 1e-12);
        EXPECT_NEAR(step.y, row.expected.y, 1e-12);
    }
}

TEST(CanvasNudge, controlWithoutASnappingGridJumpsToTheNextLineAlongTheArrowOnly)
{
    CanvasTestRect graphic;
    FakeGridPair grid;
    // The two spacings differ so that the result shows which grid was asked: the minor one for
    // Control alone, the major one with Shift.
    grid.minorGrid.spacing = {10, 10};
    grid.majorGrid.spacing = {50, 50};
    // From (13, 7): a trial of 5.1 to the right lands at 18.1, which snaps to 20; the grid would
    // also pull y to 10, which the step leaves out.
    const Point step = nudgeWithArrowKey(kRightArrowFunctionKey, kNudgeControl, &grid, &graphic, 3, {13, 7});
    // The trial is 0.51 of the spacing, 5.1 for 10, just over half. Rounding to the nearest line
    // therefore moves on even from a graphic already on a line: from 10 the trial reaches 15.1 and
    // goes to 20, where anything under 5 would fall back to 10.
    EXPECT_NEAR(step.x, 7, 1e-12);
    EXPECT_EQ(step.y, 0);
    ASSERT_EQ(grid.calls.size(), 1u);
    EXPECT_NEAR(grid.calls[0].vector.x, 5.1, 1e-12);
    // The grid was not snapping before, so it is switched on for this one question and off again.
    // Left on, it would change the user's setting and every later nudge.
    EXPECT_FALSE(grid.minorGrid.snaps);
    EXPECT_EQ(grid.gridSwitches, (std::vector<std::pair<GridPairGrid, bool>>{{GridPairGrid::Minor, true},
                                                                             {GridPairGrid::Minor, false}}));

    // Shift uses the major grid: 25.5 up from y 7 reaches -18.5, which snaps to the line at 0.
    const Point up = nudgeWithArrowKey(kUpArrowFunctionKey, kNudgeControl | kNudgeShift, &grid, &graphic, 3, {13, 7});
    EXPECT_EQ(up.x, 0);
    // The line at 0 lies between the start and the trial point, so the step of 7 is shorter than
    // the trial of 25.5 but still goes the way of the arrow.
    EXPECT_NEAR(up.y, -7, 1e-12);
    EXPECT_FALSE(grid.majorGrid.snaps);

    // Without a graphic (nodes) Control gives the free step.
    EXPECT_EQ(nudgeWithArrowKey(kRightArrowFunctionKey, kNudgeControl, &grid, nullptr, 3, {}), (Point{3, 0}));
}

TEST(CanvasNudge, snappedStepIsRefusedWhenItCancelsOrReversesTheNudge)
{
    struct Row {
        const char *name;
        Point step;
        Point snapped;
        bool refused;
    };
    // A snapped step may be longer, shorter or gain some sideways movement and still be taken. It
    // is refused when hardly anything is left, as (0.01, 0.02), or when it turns back, as 3
    // becoming -2. A diagonal step may lose one of its two components, since the other still
    // moves.
    const Row rows[] = {
        {"the same", {3, 0}, {3, 0}, false},
        {"within 0.05", {3, 0}, {3.04, -0.04}, false},
        {"further on", {3, 0}, {7, 0}, false},
        {"shorter but the same way", {3, 0}, {1, 0}, false},
        {"sideways as well", {3, 0}, {3, 2}, false},
        {"vanishes", {3, 0}, {0.01, 0.02}, true},
        {"reverses x", {3, 0}, {-2, 0}, true},
        {"reverses y", {0, -3}, {0, 1}, true},
        {"one of two components gone", {3, 3}, {3, 0}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(snappedNudgeRefused(row.step, row.snapped), row.refused);
    }
}

TEST(CanvasNudge, scrollFractionsFollowTheModifiers)
{
    // These are shares of the visible size: 0.1 scrolls a tenth of it. When several modifiers are
    // down, Shift wins over Command, Command over Option and Option over Control.
    EXPECT_EQ(nudgeScrollFraction(0), 0.1);
    // This is 95 whole widths or heights, not 95 percent, so the scroll relies on being clamped at
    // the edge of the canvas.
    EXPECT_EQ(nudgeScrollFraction(kNudgeShift | kNudgeCommand), 95.0);
    EXPECT_EQ(nudgeScrollFraction(kNudgeCommand | kNudgeOption), 0.02);
    EXPECT_EQ(nudgeScrollFraction(kNudgeOption | kNudgeControl), 0.01);
    EXPECT_EQ(nudgeScrollFraction(kNudgeControl), 0.005);
    EXPECT_EQ(nudgeScrollEdgeCode(kUpArrowFunctionKey), 8);
    EXPECT_EQ(nudgeScrollEdgeCode(kDownArrowFunctionKey), 9);
    EXPECT_EQ(nudgeScrollEdgeCode(kLeftArrowFunctionKey), 7);
    EXPECT_EQ(nudgeScrollEdgeCode(kRightArrowFunctionKey), 10);
}

TEST(CanvasNudge, arrowsWithNothingSelectedScrollAndNameTheStepNudge)
{
    KeyFixture fixture;
    fixture.makeHistory();
    // Starts away from the left edge, so that the first press is measured without any clamping.
    fixture.view->setScrollOrigin({100, 100});
    // Read before the press, as the expected scroll is a tenth of the width visible at that
    // moment.
    const double width = fixture.view->canvasGeometry().clipBounds().width();
    EXPECT_TRUE(fixture.press(keyDownEvent(kRightArrowFunctionKey)));
    // The canvas scrolls by whole device pixels.
    EXPECT_NEAR(fixture.view->canvasGeometry().scrollOrigin().x, 100 + 0.1 * width, 1);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Nudge"));
    // Shift: 95 widths, clamped to the edge of the canvas.
    EXPECT_TRUE(fixture.press(keyDownEvent(kLeftArrowFunctionKey, kNudgeShift)));
    EXPECT_LE(fixture.view->canvasGeometry().scrollOrigin().x, 0);
    // At the edge a further press is still accepted as handled, but the origin must stay exactly
    // where it is.
    const double leftEdge = fixture.view->canvasGeometry().scrollOrigin().x;
    EXPECT_TRUE(fixture.press(keyDownEvent(kLeftArrowFunctionKey)));
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin().x, leftEdge);
}

TEST(CanvasNudge, eachSelectedGraphicSnapsOnTheGridByItself)
{
    KeyFixture fixture;
    fixture.makeHistory();
    fixture.keyGrid.majorGrid = {true, {10, 10}};
    // Put off the grid on purpose: the other graphic starts at 160, on a line, so the two need
    // different moves to end on the grid.
    fixture.top->setHiddenBounds({{101, 100}, {40, 30}});
    fixture.view->selection().selectGraphic(fixture.top);
    fixture.view->selection().selectGraphic(fixture.middle);
    fixture.endStep();
    EXPECT_TRUE(fixture.press(keyDownEvent(kRightArrowFunctionKey)));
    // The step of 10 snaps each reference point onto the grid: 101 + 10 goes to 110.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{110, 100}));
    // This graphic moves by 10 while the one at 101 moves by 9. A single vector shared by both
    // would leave one of them off the grid.
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{170, 100}));
    // The snap state is cleared and restored once per graphic, two times for two, and the counts
    // must match so that no cleared state is left behind.
    EXPECT_EQ(fixture.keyGrid.snapStateClears, 2);
    EXPECT_EQ(fixture.keyGrid.snapStateRestores, 2);
    EXPECT_TRUE(fixture.keyGrid.majorGrid.snaps);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Nudge"));
    // The press leaves one hold-off open, and the step is ended before the undo below.
    EXPECT_EQ(fixture.controller->holdOffDepth(), 1u);
    fixture.endStep();
    fixture.document->undoManager().undo();
    // One undo brings both graphics back, although each was moved by its own vector.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{101, 100}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{160, 100}));

    // Control: the free step, unsnapped.
    const double h = fixture.view->keyChain().nudgeVector().x;
    EXPECT_TRUE(fixture.press(keyDownEvent(kDownArrowFunctionKey, kNudgeControl)));
    // Only y changes. The x of 101 stays off the grid, which shows that Control skipped the
    // snapping for the whole point and not just along the arrow.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{101, 100 + h}));
}

TEST(CanvasNudge, snapListPathMovesEveryGraphicByOneVectorUnlessItIsRefused)
{
    struct Row {
        const char *name;
        std::optional<Point> snapped;
        bool refused;
    };
    const Row rows[] = {
        {"taken", Point{5, 1}, false},
        {"vanishing, refused", Point{0.01, 0}, true},
        {"reversed, refused", Point{-4, 0}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        KeyFixture fixture;
        // This switch selects the other path: the selection is snapped as a whole against a list,
        // and not graphic by graphic on the grid.
        fixture.keyGrid.snapEndsSwitch = true;
        fixture.keyGrid.moveSnapResult = row.snapped;
        fixture.view->selection().selectGraphic(fixture.top);
        fixture.view->selection().selectGraphic(fixture.middle);
        const double h = fixture.view->keyChain().nudgeVector().x;
        EXPECT_TRUE(fixture.press(keyDownEvent(kRightArrowFunctionKey)));
        // A refused snap doesn't cancel the press: the graphics then move by the plain step (h,
        // 0). When it is taken, (5, 1) moves the graphic at (100, 100) to (105, 101) and the one
        // at (160, 100) to (165, 101).
        const Point vector = row.refused ? Point{h, 0} : *row.snapped;
        EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100} + vector));
        EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{160, 100} + vector));
        // One question for the whole selection, asked with the unsnapped step. The graphic
        // selected first is the key graphic, and both selected graphics are in the list.
        ASSERT_EQ(fixture.keyGrid.moveSnapCalls.size(), 1u);
        EXPECT_EQ(fixture.keyGrid.moveSnapCalls[0].vector, (Point{h, 0}));
        EXPECT_EQ(fixture.keyGrid.moveSnapCalls[0].keyGraphic, fixture.top.get());
        EXPECT_EQ(fixture.keyGrid.snapListSizes, (std::vector<std::size_t>{2}));
        EXPECT_TRUE(fixture.keyGrid.calls.empty());
    }
}

TEST(CanvasNudge, firstSelectedGuideLineAlwaysTakesTheSnapListPath)
{
    KeyFixture fixture;
    // The major grid snaps here, which led to the path graphic by graphic in the test above. With
    // a guide line first in the selection the grid still sets the step, 10 down, but the snap list
    // decides the move.
    fixture.keyGrid.majorGrid = {true, {10, 10}};
    fixture.view->selection().selectGraphic(fixture.guideLine);
    EXPECT_TRUE(fixture.press(keyDownEvent(kDownArrowFunctionKey)));
    ASSERT_EQ(fixture.keyGrid.moveSnapCalls.size(), 1u);
    EXPECT_EQ(fixture.keyGrid.moveSnapCalls[0].vector, (Point{0, 10}));
    EXPECT_EQ(fixture.guideLine->hiddenBounds().origin, (Point{0, 160}));
}

TEST(CanvasNudge, nodeNudgeReplacesTheGraphicsByCopiesThatUndoInOneStep)
{
    KeyFixture fixture;
    fixture.makeHistory();
    fixture.actionPalette.tool = kNodeEditActionTool;
    // The nudge swaps the graphic in the document for a changed copy. Holding the original here
    // keeps it alive and lets the test check that it was not altered.
    const std::shared_ptr<CLVGraphic> original = fixture.top;
    const Rect before = original->hiddenBounds();
    fixture.view->selection().selectGraphic(original);
    // A node names its graphic by tag and knob, not by pointer, so it can still be found once a
    // copy with the same tag has taken the place.
    fixture.view->selection().selectNode(CLVNode(original->graphicTag(), kRightCenterKnob));
    fixture.endStep();
    EXPECT_TRUE(fixture.press(keyDownEvent(kRightArrowFunctionKey)));

    CLVGraphic *now = fixture.document->graphicWithTag(original->graphicTag());
    ASSERT_NE(now, nullptr);
    // A different object under the same tag: the lookup by tag finds the copy, which is selected
    // in place of the original.
    EXPECT_NE(now, original.get());
    EXPECT_TRUE(now->selected());
    EXPECT_NE(now->hiddenBounds(), before);
    EXPECT_EQ(original->hiddenBounds(), before);
    EXPECT_EQ(fixture.view->selection().selectedNodes().size(), 1u);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Nudge"));

    fixture.endStep();
    fixture.document->undoManager().undo();
    // Undo puts back the very same object, not another copy with equal bounds.
    EXPECT_EQ(fixture.document->graphicWithTag(original->graphicTag()), original.get());
    EXPECT_EQ(original->hiddenBounds(), before);
}

TEST(CanvasNudge, autoRepeatedArrowsNudgeEachTime)
{
    KeyFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    const double h = fixture.view->keyChain().nudgeVector().x;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fixture.view->keyChain().keyDown(keyDownEvent(kLeftArrowFunctionKey), true));
    // Three repeats move by 3h in all. If repeats were dropped after the first, the graphic would
    // stop at 100 - h.
    EXPECT_NEAR(fixture.top->hiddenBounds().origin.x, 100 - 3 * h, 1e-9);
}

} // namespace
} // namespace velloran::test
