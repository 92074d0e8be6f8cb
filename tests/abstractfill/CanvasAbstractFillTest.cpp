/*
 * Drives the fill mode of a real drawing window from its start to its end, whether by a click, a
 * tool change, a timeout or a start in another window. abstractFill() begins building the map, and
 * abstractFillWithEvent() fills at once if the map is there or else keeps the click for a poll.
 * Tests hold the build in the fixture's gate to get the second case, then advance the fake clock
 * and call checkBackAbstractFill() by hand. At most one fill is pending across the windows, seen
 * through pendingAbstractFill().
 */
#include "abstractfill/AbstractFillWindowFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasToolPalette.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The centre of the overlap, well away from its edges.
constexpr Point kAbstractFillOverlapPoint{175, 155};
// From the left and top of the second rectangle (150, 130) to the right and bottom of the first
// (200, 180).
constexpr Rect kAbstractFillOverlap{150, 130, 50, 50};

// Goes to the default centre and names no window, so with two fixtures alive it is not aimed at
// one of them.
void abstractFillPostToolChange()
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSelectedToolDidChangeNotification));
}

// The fill's graphic: at the back of the layer, filled with the new-graphic style's fill colour,
// without line, selected alone, covering the overlap.
void expectAbstractFillOverlap(AbstractFillWindowFixture &fixture)
{
    const auto graphics = fixture.layerGraphics();
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_EQ(graphics.size(), 3u);
    // The list runs back to front, so the first entry is the rearmost graphic.
    const auto fill = std::dynamic_pointer_cast<CLVBezier>(graphics.front());
    ASSERT_TRUE(fill);
    EXPECT_TRUE(rectsNear(fill->bezPath().bounds(), kAbstractFillOverlap, 0.01));
    const auto style = fill->graphicStyle();
    ASSERT_TRUE(style);
    EXPECT_TRUE(style->drawsFill());
    EXPECT_FALSE(style->drawsLine());
    EXPECT_EQ(style->fillColor(), userDefaultGraphicStyle()->fillColor());
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front(), fill);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Abstract Fill"));
    EXPECT_FALSE(fixture.view->abstractFillActive());
    EXPECT_EQ(CanvasAbstractFill::pendingAbstractFill(), nullptr);
}

TEST(CanvasAbstractFill, fillsTheClickedOverlapBehindTheGraphicsAsOneUndoStep)
{
    AbstractFillWindowFixture fixture;
    fixture.fill().abstractFill();
    EXPECT_TRUE(fixture.view->abstractFillActive());
    EXPECT_EQ(fixture.host.messages, std::vector<QString>{QStringLiteral("Abstract (Bucket) Fill")});
    EXPECT_EQ(fixture.host.bucketChoices, std::vector<bool>{true});
    // With the map ready before the click, the fill is made inside the call below and no poll is
    // involved.
    fixture.fill().waitForMap();
    fixture.fill().abstractFillWithEvent(fixture.clickAt(kAbstractFillOverlapPoint));
    expectAbstractFillOverlap(fixture);
    EXPECT_EQ(fixture.host.arrowReturns, 1);
    EXPECT_EQ(fixture.host.closes, 1);

    // The open undo group is closed by hand, so that undo() takes back the whole fill in one step.
    fixture.document->undoManager().closeEventGroup();
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.layerGraphics().size(), 2u);
    // The count alone would not show which graphic went; the first rectangle must be rearmost
    // again.
    EXPECT_EQ(fixture.layerGraphics().front(), fixture.rectangles.front());
}

TEST(CanvasAbstractFill, aSecondChoiceWhilePendingDoesNothing)
{
    AbstractFillWindowFixture fixture;
    fixture.fill().abstractFill();
    fixture.fill().abstractFill();
    EXPECT_EQ(fixture.host.messages.size(), 1u);
    // The second way in is refused as well: a new message would betray a restart.
    fixture.fill().abstractFillFromUserTools();
    EXPECT_EQ(fixture.host.messages.size(), 1u);
    EXPECT_EQ(CanvasAbstractFill::pendingAbstractFill(), &fixture.fill());
}

TEST(CanvasAbstractFill, aViewWithoutGraphicsEndsWithoutAGraphic)
{
    AbstractFillWindowFixture fixture(false);
    EXPECT_FALSE(fixture.fill().abstractFillMenuActionEnabled());
    // The disabled menu entry does not stop a direct call, so the mode still has to start, find no
    // region and end in order.
    fixture.fill().abstractFill();
    fixture.fill().waitForMap();
    fixture.fill().abstractFillWithEvent(fixture.clickAt(kAbstractFillOverlapPoint));
    EXPECT_TRUE(fixture.layerGraphics().empty());
    EXPECT_FALSE(fixture.view->abstractFillActive());
    EXPECT_EQ(fixture.host.arrowReturns, 1);

    // The counterpart with rectangles shows that the entry is not simply disabled at all times.
    AbstractFillWindowFixture withGraphics;
    EXPECT_TRUE(withGraphics.fill().abstractFillMenuActionEnabled());
}

TEST(CanvasAbstractFill, aToolChangeWhileBuildingCancelsTheFill)
{
    AbstractFillWindowFixture fixture;
    // Without the hold the map could be finished before the tool change, and this would no longer
    // test a change during the build.
    fixture.holdBuilds();
    fixture.fill().abstractFill();
    // The start's own tool change did not end it.
    EXPECT_TRUE(fixture.view->abstractFillActive());
    abstractFillPostToolChange();
    EXPECT_FALSE(fixture.view->abstractFillActive());
    EXPECT_FALSE(fixture.fill().isPending());
    EXPECT_EQ(fixture.host.closes, 1);
    EXPECT_EQ(fixture.layerGraphics().size(), 2u);
    // No longer observed: a further change does nothing.
    abstractFillPostToolChange();
    // Still 1: a second close would mean that the ended fill goes on listening for tool changes.
    EXPECT_EQ(fixture.host.closes, 1);
}

TEST(CanvasAbstractFill, anEarlyClickWaitsAndIsFilledFromItsOwnPoint)
{
    AbstractFillWindowFixture fixture;
    fixture.holdBuilds();
    fixture.fill().abstractFill();
    fixture.fill().abstractFillWithEvent(fixture.clickAt(kAbstractFillOverlapPoint));
    ASSERT_TRUE(fixture.fill().waitingClickPoint());
    // The click is kept in document coordinates, so it must come back from the window position
    // unchanged.
    EXPECT_TRUE(pointsNear(*fixture.fill().waitingClickPoint(), kAbstractFillOverlapPoint, 1e-9));
    EXPECT_TRUE(fixture.fill().pollActive());
    // A poll before the map is there waits on.
    fixture.now += 1;
    fixture.fill().checkBackAbstractFill();
    EXPECT_TRUE(fixture.fill().pollActive());
    EXPECT_EQ(fixture.layerGraphics().size(), 2u);

    // From here the map can be finished, but the click is only filled by the next poll, 2 s after
    // it was made and well within the limit.
    fixture.release();
    fixture.fill().waitForMap();
    fixture.now += 1;
    fixture.fill().checkBackAbstractFill();
    expectAbstractFillOverlap(fixture);
    EXPECT_FALSE(fixture.fill().pollActive());
    EXPECT_EQ(fixture.beeps, 0);
}

TEST(CanvasAbstractFill, aClickThatWaitsMoreThanEightSecondsBeepsAndEndsTheFill)
{
    AbstractFillWindowFixture fixture;
    fixture.holdBuilds();
    fixture.fill().abstractFill();
    fixture.fill().abstractFillWithEvent(fixture.clickAt(kAbstractFillOverlapPoint));
    // Exactly 8 s still counts as waiting; only the poll at 8.5 s is over the limit, so the
    // comparison must exclude 8 itself.
    fixture.now += 8;
    fixture.fill().checkBackAbstractFill();
    EXPECT_EQ(fixture.beeps, 0);
    fixture.now += 0.5;
    fixture.fill().checkBackAbstractFill();
    EXPECT_EQ(fixture.beeps, 1);
    EXPECT_FALSE(fixture.view->abstractFillActive());
    EXPECT_FALSE(fixture.fill().isPending());
    EXPECT_FALSE(fixture.fill().pollActive());
    EXPECT_EQ(fixture.layerGraphics().size(), 2u);
    // The message stays until the next tool change.
    EXPECT_EQ(fixture.host.closes, 0);
    // The fill is over but still listens for this one change, which is what takes its message
    // down.
    abstractFillPostToolChange();
    EXPECT_EQ(fixture.host.closes, 1);
}

TEST(CanvasAbstractFill, anAbortStopsThePollSoAnOldClickNeverCompletesANewFill)
{
    AbstractFillWindowFixture fixture;
    fixture.holdBuilds();
    fixture.fill().abstractFill();
    // This point lies in the first rectangle only, so a fill made from the old click would miss
    // the overlap's bounds and be noticed.
    fixture.fill().abstractFillWithEvent(fixture.clickAt({120, 110}));
    abstractFillPostToolChange();
    EXPECT_FALSE(fixture.fill().pollActive());
    EXPECT_FALSE(fixture.fill().waitingClickPoint());

    // Started again within 8 s: the old click's poll fills nothing and never beeps.
    fixture.release();
    fixture.fill().abstractFill();
    fixture.fill().waitForMap();
    // Past the limit of 8 s, so a click left over from the first fill would beep here if it were
    // still waiting.
    fixture.now += 9;
    fixture.fill().checkBackAbstractFill();
    EXPECT_EQ(fixture.layerGraphics().size(), 2u);
    EXPECT_EQ(fixture.beeps, 0);
    // The stray poll must not end the new fill either, which is still waiting for its own click.
    EXPECT_TRUE(fixture.view->abstractFillActive());
    fixture.fill().abstractFillWithEvent(fixture.clickAt(kAbstractFillOverlapPoint));
    expectAbstractFillOverlap(fixture);
}

TEST(CanvasAbstractFill, startingInASecondWindowEndsTheFirstWindowsFill)
{
    AbstractFillWindowFixture first;
    AbstractFillWindowFixture second;
    // Only the first window's build is held, so its click is still waiting when the second window
    // takes over.
    first.holdBuilds();
    first.fill().abstractFill();
    first.fill().abstractFillWithEvent(first.clickAt(kAbstractFillOverlapPoint));
    second.fill().abstractFill();
    EXPECT_FALSE(first.view->abstractFillActive());
    EXPECT_FALSE(first.fill().isPending());
    EXPECT_FALSE(first.fill().pollActive());
    EXPECT_EQ(CanvasAbstractFill::pendingAbstractFill(), &second.fill());
    second.fill().waitForMap();
    second.fill().abstractFillWithEvent(second.clickAt(kAbstractFillOverlapPoint));
    expectAbstractFillOverlap(second);
    EXPECT_EQ(first.layerGraphics().size(), 2u);

    // And in turn the other way.
    first.release();
    first.fill().abstractFill();
    first.fill().waitForMap();
    first.fill().abstractFillWithEvent(first.clickAt(kAbstractFillOverlapPoint));
    expectAbstractFillOverlap(first);
}

TEST(CanvasAbstractFill, aBucketClickOnTheCanvasStartsTheFillFromThatClick)
{
    AbstractFillWindowFixture fixture;
    fixture.selectionTools.tool = kPaintBucketSelectionTool;
    // Held, so that the map cannot be ready before the click is looked at.
    fixture.holdBuilds();
    // Goes through the canvas's own mouse handling instead of calling the fill, so one click must
    // both start the mode and be kept as its point.
    fixture.view->gestures().mouseDown(fixture.clickAt(kAbstractFillOverlapPoint));
    EXPECT_TRUE(fixture.view->abstractFillActive());
    ASSERT_TRUE(fixture.fill().waitingClickPoint());
    fixture.release();
    // The fake clock stands still from here on, so the click cannot time out however long the
    // build takes.
    fixture.fill().waitForMap();
    // The poll's own timer completes the fill.
    ASSERT_TRUE(QTest::qWaitFor([&fixture] { return !fixture.view->abstractFillActive(); }, 5000));
    expectAbstractFillOverlap(fixture);
}

} // namespace
} // namespace velloran::test
