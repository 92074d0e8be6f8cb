// Walls through the clipboard and Duplicate: pasted or duplicated copies of joined walls land
// joined to each other and leave the walls they were copied from joined; a wall pasted where its
// end meets another wall's end joins it.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "model/walls/CLVWallLine.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::CanvasFixture;

// Builds walls that meet at a corner, sends them through copy, cut, paste or duplicate, and reads
// the joins from the wall specs of both copies and originals. The tests join the originals by an
// explicit call at the shared point, then close the step with endStep, so that a later undo takes
// back the clipboard or duplicate command and leaves that first join alone. The commands work on
// the view's selection and leave their copies selected, which is where the tests pick them up.
std::shared_ptr<CLVWallLine> addPasteWall(CanvasFixture &fixture, Point start, Point end)
{
    auto wall = std::make_shared<CLVWallLine>();
    BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    wall->setBezPath(std::move(line));
    // The path was set directly, so the bounds are marked stale before the wall goes into the
    // document.
    wall->invalidateBounds();
    fixture.document->addGraphic(wall);
    return wall;
}

void selectOnly(CanvasFixture &fixture, const CLVDocumentView::GraphicList &graphics)
{
    // Clearing comes first, so copies left selected by an earlier command do not join the next
    // one.
    fixture.view->selection().clearSelection();
    for (const auto &graphic : graphics)
        fixture.view->selection().selectGraphic(graphic);
}

const CLVWallSpec &specOf(const std::shared_ptr<CLVGraphic> &graphic)
{
    // The graphic must be a wall: the result of wallGraphicOf is used without a check.
    return wallGraphicOf(graphic.get())->wallSpec();
}

TEST(CanvasWallPaste, copiesOfJoinedWallsJoinEachOtherAndLeaveTheOriginalsJoined)
{
    CanvasFixture fixture;
    auto across = addPasteWall(fixture, {100, 40}, {200, 40});
    auto down = addPasteWall(fixture, {200, 40}, {200, 120});
    // The call is made on one wall but joins both: afterwards the end of across and the start of
    // down are mated at (200, 40).
    down->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{200, 40}));
    fixture.endStep();
    ASSERT_TRUE(across->wallSpec().endMated());
    ASSERT_TRUE(down->wallSpec().startMated());
    selectOnly(fixture, {across, down});
    copyAction(*fixture.view);
    ASSERT_TRUE(pasteAction(*fixture.view));
    fixture.endStep();
    const auto pasted = fixture.view->selection().selectedGraphics();
    ASSERT_EQ(pasted.size(), 2u);
    // The copy starts elsewhere than its original, so the paste moved it and did not lay it on
    // top.
    EXPECT_NE(wallGraphicOf(pasted[0].get())->startWallPoint(), across->startWallPoint());
    EXPECT_TRUE(specOf(pasted[0]).endMated());
    EXPECT_TRUE(specOf(pasted[1]).startMated());
    // The corner shape is checked besides the mated flag, because a join also changes how the
    // corner is formed. A free end has the open shape instead.
    EXPECT_EQ(specOf(pasted[1]).startLeftWallCornerShape(), kWallCornerJoinedBevel);
    // Placing the copies freed nothing where the originals stand.
    EXPECT_TRUE(across->wallSpec().endMated());
    EXPECT_TRUE(down->wallSpec().startMated());
    EXPECT_EQ(down->wallSpec().startLeftWallCornerShape(), kWallCornerJoinedBevel);
}

TEST(CanvasWallPaste, duplicatedJoinedWallsJoinEachOtherAndLeaveTheOriginalsJoinedThroughUndo)
{
    CanvasFixture fixture;
    auto across = addPasteWall(fixture, {100, 40}, {200, 40});
    auto down = addPasteWall(fixture, {200, 40}, {200, 120});
    down->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{200, 40}));
    fixture.endStep();
    selectOnly(fixture, {across, down});
    // Counted with the originals already in the layer, so the undo below must remove both copies
    // and nothing else.
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    duplicateWithOffset(canvasContextOf(*fixture.view));
    fixture.endStep();
    const auto copies = fixture.view->selection().selectedGraphics();
    ASSERT_EQ(copies.size(), 2u);
    // The original starts at (100, 40), so the duplicate is shifted by 20 both ways and the
    // copies' shared corner falls on (220, 60), clear of the originals' corner at (200, 40).
    EXPECT_EQ(wallGraphicOf(copies[0].get())->startWallPoint(), (Point{120, 60}));
    EXPECT_TRUE(specOf(copies[0]).endMated());
    EXPECT_TRUE(specOf(copies[1]).startMated());
    EXPECT_TRUE(across->wallSpec().endMated());
    EXPECT_TRUE(down->wallSpec().startMated());
    EXPECT_EQ(down->wallSpec().startLeftWallCornerShape(), kWallCornerJoinedBevel);
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
    EXPECT_TRUE(across->wallSpec().endMated());
    EXPECT_TRUE(down->wallSpec().startMated());
}

TEST(CanvasWallPaste, aWallPastedInPlaceJoinsTheWallItsEndMeetsAndUndoFreesItAgain)
{
    CanvasFixture fixture;
    auto across = addPasteWall(fixture, {100, 40}, {200, 40});
    auto down = addPasteWall(fixture, {200, 40}, {200, 120});
    down->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{200, 40}));
    fixture.endStep();
    selectOnly(fixture, {across});
    cutAction(*fixture.view);
    fixture.endStep();
    // Cutting across also frees the wall that stays behind. Without this, the join found after the
    // paste could be the old one.
    ASSERT_FALSE(down->wallSpec().startMated());
    ASSERT_TRUE(pasteInPlaceAction(*fixture.view));
    fixture.endStep();
    const auto pasted = fixture.view->selection().selectedGraphics();
    ASSERT_EQ(pasted.size(), 1u);
    // Pasting in place keeps the coordinates, so the end falls exactly on the start of down, which
    // is what lets the two join.
    EXPECT_EQ(wallGraphicOf(pasted[0].get())->endWallPoint(), (Point{200, 40}));
    EXPECT_TRUE(specOf(pasted[0]).endMated());
    EXPECT_TRUE(down->wallSpec().startMated());
    ASSERT_TRUE(fixture.document->undoManager().undo());
    // The cut was closed as a step of its own, so this undo takes back the paste alone and down
    // returns to the free state the cut left it in, with its corner open.
    EXPECT_FALSE(down->wallSpec().startMated());
    EXPECT_EQ(down->wallSpec().startLeftWallCornerShape(), kWallCornerOpen);
}

} // namespace
} // namespace velloran
