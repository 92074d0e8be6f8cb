// Moving the selection by dragging it: the press goes through the viewport's event handling, the
// dispatch sends it to the move (standing in for the selection tool, which begins the move after a
// press on a selected graphic), and the drag session takes the viewport's drag and release that
// follow, stamped on the press's clock.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/dispatch/CanvasMoveSession.h"
#include "canvas/context/DocumentWindowParts.h"

#include "model/group/CLVGroup.h"
#include "model/guides/CLVGuideLine.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/NotificationCenter.h"
#include "canvas/drawing/CanvasViewDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// The selection tool's click on a selected graphic, as far as the move needs it.
class MoveOnPressOperations : public GestureTestOperations {
public:
    explicit MoveOnPressOperations(CLVDocumentView &view) : view_(view) {}
    void actionToolWithEvent(int tool, const CanvasEvent &event) override
    {
        // The base runs first, so the call is recorded as in the other gesture tests before the
        // move begins.
        GestureTestOperations::actionToolWithEvent(tool, event);
        // Zeroed at each press, so the count tells how often this one move reported its end.
        finishes = 0;
        // The callback captures this object and can run long after this call returns, at the
        // release or on a timer tick, so the operations must outlive the move.
        view_.gestures().beginMoveSelectionWithEvent(event, [this](bool didMove) {
            moved = didMove;
            ++finishes;
        });
    }
    bool moved = false;
    int finishes = 0;

private:
    CLVDocumentView &view_;
};

// The base fixture is complete before mover is built, so the view it refers to exists. On the way
// out mover is destroyed before the base, and the destructor therefore takes it off the view
// first.
struct MoveFixture : GestureFixture {
    MoveFixture() { view->gestures().setOperations(&mover); }
    ~MoveFixture() { view->gestures().setOperations(nullptr); }
    MoveOnPressOperations mover{*view};
};

TEST(DocumentViewMove, dragMovesBySnappedVectorInOneExactlyUndoableStep)
{
    MoveFixture fixture;
    fixture.moveGrid.gridSpacing = 10;
    fixture.view->selection().selectGraphic(fixture.top);
    ViewportDragScript script(*fixture.view);
    // The pointer travels (23, 17); the top-left corner snaps from (123, 117) to (120, 120).
    script.drag({120, 118}, 150).drag({133, 127}, 300).up({133, 127}, 400);
    // The drags and the release above are only queued; the press sets them going, and the whole
    // move is over when it returns. It lands inside top, which covers (100, 100) to (140, 130).
    script.press({110, 110});
    EXPECT_TRUE(fixture.mover.moved);
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{120, 120}, {40, 30}}));
    // Middle was not selected, so it keeps its place.
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{160, 100}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Move"));
    // The knobs, the hold-off level and the drag image have to be back at rest once the move ends.
    EXPECT_FALSE(fixture.view->knobsHidden());
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    EXPECT_TRUE(fixture.view->drawing().overlays().dragImage.isNull());

    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    // Two drag events and a release went in, yet a single undo empties the stack: the move is one
    // step.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    // Redo and a second undo have to land on exactly the same corners, with no drift from
    // repeating the snap.
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{120, 120}));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
}

// A window whose ruler labels stand 72 points apart with four minor ticks to a label.
class TickedRulerParts : public DocumentWindowParts {
public:
    // 72 divided by 4 gives the 18 between minor ticks.
    double rulerTickSpacing(bool minorTicks) const override { return minorTicks ? 18 : 72; }
    bool attributesBarVisible() const override { return false; }
    bool layersDrawerOpen() const override { return false; }
    bool graphicDetailsDrawerOpen() const override { return false; }
    void syncGDetailsDrawer() override {}
    void syncLayersDrawer() override {}
    void syncLayersMenu() override {}
    void invalidateZoomMenuView() override {}
    void zoomChanged() override {}
    void setViews() override {}
    void windowBecameMain() override {}
    void windowResignedMain() override {}
    void shutDown() override {}
    void cleanControllerTriad() override {}
    void documentDeallocating() override {}
};

// The guide starts at x = 150 and the pointer travels 23, which gives 173. With ticks every 18,
// 173 / 18 is about 9.6, so it goes to the 10th tick at 180. With labels every 72, 173 / 72 is
// about 2.4, so it goes to the 2nd at 144.
TEST(DocumentViewMove, aDraggedGuideLineLandsOnTheRulersTicksNotOnTheDrawingsSnaps)
{
    // The grid pair would put x = 173 on 170; the ticks put it on 180 (minor) or 144 (Shift:
    // labels only); Command or hidden rulers leave it where the mouse put it.
    const struct Row {
        bool rulers;
        std::uint64_t flags;
        double x;
    } rows[] = {
        {true, 0, 180}, {true, kShiftKeyModifierFlag, 144}, {true, kCommandKeyModifierFlag, 173}, {false, 0, 173},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.x);
        MoveFixture fixture;
        fixture.moveGrid.gridSpacing = 10;
        fixture.controller->setWindowParts(std::make_unique<TickedRulerParts>());
        // A local value is changed, and the document learns of the new ruler setting only through
        // setPagesSpec.
        CLVPagesSpec pages = fixture.document->pagesSpec();
        pages.setDisplayRulers(row.rulers);
        fixture.document->setPagesSpec(pages);
        // A vertical line at x = 150 from y = 0 to 600, so the press at (150, 50) falls right on
        // it.
        std::shared_ptr<CLVGuideLine> guide = CLVGuideLine::defaultLineWithZone(CLVVerticalGuide::staticGraphicClass(),
                                                                                {150, 0}, {150, 600});
        ASSERT_TRUE(guide);
        fixture.document->addGraphic(guide);
        fixture.view->selection().selectGraphic(guide);
        ViewportDragScript script(*fixture.view);
        // The modifier is given on the drags and on the release, so the last event asks for the
        // same ticks as those before it.
        script.drag({160, 55}, 150, row.flags).drag({173, 51}, 300, row.flags).up({173, 51}, 400, row.flags);
        script.press({150, 50});
        EXPECT_TRUE(fixture.mover.moved);
        EXPECT_NEAR(guide->hiddenBounds().minX(), row.x, 1e-9);
    }
}

// The pointer goes off at 60 degrees, which tells the two rules apart: the nearest right angle is
// 90, while the nearest step of 45 is 45 itself.
TEST(DocumentViewMove, shiftTurnsToRightAnglesNearTheStartAndToFortyFiveBeyond)
{
    // Reaches in half handle widths, one on each side of the distance where the rule changes.
    for (const double reach : {10.0, 20.0}) {
        SCOPED_TRACE(reach);
        MoveFixture fixture;
        fixture.view->selection().selectGraphic(fixture.top);
        const double h = fixture.halfHandle;
        const double angle = 60 * std::numbers::pi / 180;
        const Point end{110 + reach * h * std::cos(angle), 110 + reach * h * std::sin(angle)};
        ViewportDragScript script(*fixture.view);
        script.drag(end, 300, kShiftKeyModifierFlag).up(end, 500, kShiftKeyModifierFlag);
        script.press({110, 110});
        const Point moved = fixture.top->hiddenBounds().origin - Point{100, 100};
        // The 15 only has to separate the two reaches: 10 expects 90 degrees and 20 expects 45.
        const double turned = reach < 15 ? std::numbers::pi / 2 : std::numbers::pi / 4;
        // The grid of the pixels rounds the window positions; the direction is exact.
        EXPECT_NEAR(std::atan2(moved.y, moved.x), turned, 1e-9);
        // The distance pulled is kept and only its direction is turned.
        EXPECT_NEAR(std::hypot(moved.x, moved.y), reach * h, 1.0);
    }
}

TEST(DocumentViewMove, quickShortAndHeldPressesMoveNothing)
{
    // Distances in half handle widths to the right of the press, times after it.
    struct Row {
        const char *name;
        double firstReach;
        std::uint64_t firstAt;
        double lastReach;
        std::uint64_t upAt;
        bool menu;
    };
    // Each row fails to move for a different reason. The last one first moves at 1000 ms, just
    // before the hold of 1.1 s would open the menu, and ends where it began.
    const Row rows[] = {
        {"released within 0.1 s", 20, 50, 20, 100, false},
        {"held 1.1 s before moving", 20, 1200, 20, 1300, true},
        {"within a quarter handle", 0.2, 300, 0.2, 2000, false},
        {"short hold, shorter than h", 0.6, 300, 0.6, 600, false},
        {"back at the start", 20, 1000, 0, 2100, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MoveFixture fixture;
        fixture.view->selection().selectGraphic(fixture.top);
        const double h = fixture.halfHandle;
        ViewportDragScript script(*fixture.view);
        // The second drag comes 10 ms before the release and at the same place, so the release
        // itself adds no travel. In the first row that makes drags at 50 and 90 ms and a release
        // at 100.
        script.drag({110 + row.firstReach * h, 110}, row.firstAt)
            .drag({110 + row.lastReach * h, 110}, row.upAt - 10)
            .up({110 + row.lastReach * h, 110}, row.upAt);
        script.press({110, 110});
        EXPECT_FALSE(fixture.mover.moved);
        EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
        // A press that moves nothing must not leave an empty step to undo.
        EXPECT_FALSE(fixture.document->undoManager().canUndo());
        // Only the press held past 1.1 s opens the menu; the row released at 2000 ms had its first
        // drag at 300.
        EXPECT_EQ(fixture.palettes.menus.size(), row.menu ? 1u : 0u);
        EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
        EXPECT_FALSE(fixture.view->knobsHidden());
    }
}

TEST(DocumentViewMove, optionDragMovesCopiesAfterADragDuplicateStep)
{
    MoveFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    // Counted before the drag, so the checks can tell one added copy, and its removal by undo,
    // from what the fixture already holds.
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    ViewportDragScript script(*fixture.view);
    // Option is held throughout: as a flag on the drags and the release, and as the Alt modifier
    // on the press. The pointer travels 30 to the right.
    script.drag({140, 110}, 300, kOptionKeyModifierFlag).up({140, 110}, 500, kOptionKeyModifierFlag);
    script.press({110, 110}, Qt::AltModifier);
    EXPECT_TRUE(fixture.mover.moved);
    const auto &graphics = fixture.document->activeLayer()->graphics();
    ASSERT_EQ(graphics.size(), before + 1);
    // The original stays put; it is the copy that travels, from x = 100 to 130, and that ends up
    // selected.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    ASSERT_EQ(fixture.view->selection().orderedSelectedGraphics().size(), 1u);
    const std::shared_ptr<CLVGraphic> copy = fixture.view->selection().orderedSelectedGraphics().front();
    EXPECT_NE(copy, fixture.top);
    EXPECT_EQ(copy->hiddenBounds().origin, (Point{130, 100}));
    // Right above its original.
    EXPECT_EQ(copy->graphicLayerIndex(), fixture.top->graphicLayerIndex() + 1);

    EXPECT_EQ(fixture.undoName(), QStringLiteral("Move"));
    // The two steps come off in reverse order. Undoing the move puts the copy back over its
    // original, and undoing the duplicate then takes it out of the layer. The shared pointer keeps
    // the copy readable meanwhile.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(copy->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Drag Duplicate"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
}

TEST(DocumentViewMove, duplicateThatLeavesTheWindowRemovesTheOriginalsAndKeepsThemUnselected)
{
    MoveFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    // The drag after the first leaves the window and a system drag begins: the originals go.
    fixture.mover.leaveWindowAfter = 1;
    // The test sets this bit itself, in place of a real system drag. The end of the move has to
    // clear it again, as checked below.
    fixture.view->setDocViewFlag(kMoveDraggedOffWindowBit, true);
    ViewportDragScript script(*fixture.view);
    // No release is queued, because the move ends when the drag leaves the window.
    script.drag({120, 110}, 300, kOptionKeyModifierFlag).drag({130, 110}, 400, kOptionKeyModifierFlag);
    script.press({110, 110}, Qt::AltModifier);
    EXPECT_FALSE(fixture.mover.moved);
    // Being off its layer shows that the original was removed; the fixture's own pointer still
    // keeps the object alive for these checks.
    EXPECT_EQ(fixture.top->graphicLayer(), nullptr);
    ASSERT_EQ(fixture.view->selection().orderedSelectedGraphics().size(), 1u);
    EXPECT_NE(fixture.view->selection().orderedSelectedGraphics().front(), fixture.top);
    EXPECT_FALSE(fixture.top->selected());
    // The unordered selection is checked as well, so that no removed graphic lingers in it.
    for (const auto &selected : fixture.view->selection().selectedGraphics())
        EXPECT_NE(selected->graphicLayer(), nullptr);
    EXPECT_FALSE(fixture.view->docViewFlag(kMoveDraggedOffWindowBit));
    EXPECT_TRUE(fixture.view->gestures().optionDraggingOriginalGraphics().empty());
}

// The press lands on the locked graphic itself, yet the rest of the selection still follows the
// pointer by (20, 20), taking middle from (160, 100) to (180, 120).
TEST(DocumentViewMove, moveLockedGraphicStaysAndOthersMove)
{
    MoveFixture fixture;
    GestureFixture::setMoveLock(*fixture.top);
    fixture.view->selection().selectGraphics({fixture.top, fixture.middle});
    ViewportDragScript script(*fixture.view);
    script.drag({130, 130}, 300).up({130, 130}, 500);
    script.press({110, 110});
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{180, 120}));

    // Alone, the locked graphic leaves nothing to move.
    MoveFixture alone;
    GestureFixture::setMoveLock(*alone.top);
    alone.view->selection().selectGraphic(alone.top);
    ViewportDragScript again(*alone.view);
    again.drag({130, 130}, 300).up({130, 130}, 500);
    again.press({110, 110});
    EXPECT_FALSE(alone.mover.moved);
    EXPECT_EQ(alone.top->hiddenBounds().origin, (Point{100, 100}));
}

// Counts the changes the group is told of.
class CountingGroup : public CLVGroup {
public:
    // Counts first, then passes the call on so that the group still does its own handling.
    void didChange() override
    {
        ++changes;
        CLVGroup::didChange();
    }
    int changes = 0;
};

TEST(DocumentViewMove, memberOfAFreeGroupMovesAloneWithTheGroupAsHost)
{
    MoveFixture fixture;
    // The press at (305, 105) falls inside this member alone. The pointer travels (10, 10), so it
    // goes to (310, 110) while the other stays at (340, 100).
    auto first = makeCanvasGraphic<CanvasTestRect>({{300, 100}, {20, 20}});
    auto second = makeCanvasGraphic<CanvasTestRect>({{340, 100}, {20, 20}});
    auto group = std::make_shared<CountingGroup>();
    group->groupAddGraphics({first, second});
    // The application's mode (Fixed on a fresh start) would keep the members together.
    fixture.documentServices.groupEditOfDocument = [](const CLVDocument &) { return std::int32_t(kGroupEditFree); };
    // Registration is off while the group goes in, so the setup leaves no undo step behind.
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(group);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.view->selection().selectGraphic(group);
    // Adding and selecting the group may already have counted changes; from here on only those of
    // the move count.
    group->changes = 0;
    ViewportDragScript script(*fixture.view);
    script.drag({308, 106}, 200).drag({315, 115}, 300).up({315, 115}, 500);
    script.press({305, 105});
    EXPECT_TRUE(fixture.mover.moved);
    EXPECT_EQ(first->hiddenBounds().origin, (Point{310, 110}));
    EXPECT_EQ(second->hiddenBounds().origin, (Point{340, 100}));
    // The group is told although only a member moved. The bound is a minimum, since the exact
    // number of notices is not part of what is tested.
    EXPECT_GE(group->changes, 2);
}

TEST(DocumentViewMove, nearTheEdgeTicksScrollOnTheSchedule)
{
    MoveFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    fixture.view->setScrollOrigin({300, 300});
    // Read back as the baseline for the checks below, so they do not depend on the exact origin
    // asked for.
    const Point origin = fixture.view->canvasGeometry().scrollOrigin();
    // A drag into the right edge band, held there while the ticks come, then released there.
    const Point edge = fixture.view->canvasGeometry().deviceToDocument({fixture.view->viewport()->width() - 3.0, 150});
    ViewportDragScript script(*fixture.view);
    // With nothing queued the press leaves the move open, and later steps go in through play. The
    // mover begins a move for whatever is pressed, so this point need not lie on top.
    script.press(fixture.view->canvasGeometry().deviceToDocument({150, 150}));
    // The session's interval and tick are driven by hand here. The pointer is good only while the
    // move lasts, so nothing uses it after the release.
    auto *session = dynamic_cast<CanvasMoveSession *>(fixture.view->gestures().dragSession());
    ASSERT_NE(session, nullptr);
    // The press-and-hold schedule first.
    std::vector<int> intervals{session->periodicIntervalMilliseconds()};
    // 100 short of the edge, far enough in that the move is under way but no scrolling is due.
    script.drag({edge.x - 100, edge.y}, 200).play();
    // Away from the edges no tick runs.
    EXPECT_EQ(session->periodicIntervalMilliseconds(), 0);
    script.drag(edge, 300).play();
    // The interval is read before each tick and kept only when it differs from the last one kept,
    // so the 40 ticks shrink to the list of speeds. 40 is enough to pass both changes, at the 12th
    // tick and the 22nd.
    for (int tick = 0; tick < 40; ++tick) {
        if (session->periodicIntervalMilliseconds() != intervals.back())
            intervals.push_back(session->periodicIntervalMilliseconds());
        session->periodicTick();
    }
    // Then the autoscroll's: slow, faster at the 12th tick and again at the 22nd.
    EXPECT_EQ(intervals, (std::vector<int>{1100, 120, 65, 30}));
    EXPECT_GT(fixture.view->canvasGeometry().scrollOrigin().x, origin.x);
    // The pointer is held near the right edge only, so the view must not scroll up or down.
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin().y, origin.y);
    script.up(edge, 3100).play();
    EXPECT_TRUE(fixture.mover.moved);
    EXPECT_EQ(fixture.view->gestures().dragSession(), nullptr);
}

TEST(DocumentViewMove, heldStillThePressOpensTheMenuOnTheTimersTick)
{
    MoveFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    ViewportDragScript script(*fixture.view);
    script.press({110, 110});
    auto *session = dynamic_cast<CanvasMoveSession *>(fixture.view->gestures().dragSession());
    ASSERT_NE(session, nullptr);
    // One tick by hand stands for the end of the 1.1 s hold, so the test need not wait.
    session->periodicTick();
    EXPECT_EQ(fixture.palettes.menus.size(), 1u);
    // The end of the move is reported exactly once, even though no release has come yet.
    EXPECT_EQ(fixture.mover.finishes, 1);
    EXPECT_FALSE(fixture.mover.moved);
    // The session ended within its own tick, so the pointer above must not be used from here on.
    EXPECT_EQ(fixture.view->gestures().dragSession(), nullptr);
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    // The release that follows reaches no move.
    script.drag({140, 140}, 1300).up({140, 140}, 1400).play();
    // Had the later drag still reached a move, top would have travelled by (30, 30).
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
}

TEST(DocumentViewMove, editQueuedDuringTheMoveWaitsForItsEnd)
{
    MoveFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    std::vector<std::string> order;
    ViewportDragScript script(*fixture.view);
    script.press({110, 110});
    // An automation request arrives while the button is down.
    queueMainThreadWork([&order] { order.push_back("edit"); });
    // Gives the queued edit a chance to run while the button is down; it has to stay waiting here
    // and again after the drag.
    QCoreApplication::processEvents();
    script.drag({140, 140}, 300).play();
    QCoreApplication::processEvents();
    EXPECT_TRUE(order.empty());
    script.up({140, 140}, 500).play();
    // Added after the release has played but before events are processed. The edit coming second
    // shows that the release does not run it on the spot but leaves it to the event loop.
    order.push_back("move ended");
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"move ended", "edit"}));
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{130, 130}));
}

// This uses the real tool operations in place of the mover, so that the press, the move and the
// pick after it run together.
TEST(DocumentViewMove, theSelectToolPicksTheGraphicBelowOnlyOnceAPressHasMovedNothing)
{
    GestureFixture fixture;
    CanvasToolOperations selectTool{*fixture.view};
    fixture.view->gestures().setOperations(&selectTool);
    fixture.document->undoManager().disableUndoRegistration();
    // It has the same frame as top and is added later, so the press at (110, 110) lies within
    // both.
    const auto above = fixture.add(makeCanvasGraphic<CanvasTestRect>({{100, 100}, {40, 30}}), nullptr);
    fixture.document->undoManager().enableUndoRegistration();
    // The pass without a drag comes first and moves nothing, so the second still starts with top
    // at (100, 100).
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag);
        // The first pass ends with the other graphic selected, so each pass has to select top
        // afresh.
        fixture.view->selection().clearSelection();
        fixture.view->selection().selectGraphic(fixture.top);
        ViewportDragScript script(*fixture.view);
        script.press({110, 110});
        // The press began the move: nothing is picked while the button is down.
        EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top}));
        if (drag)
            script.drag({120, 110}, 200).drag({130, 110}, 300);
        // The release is at (130, 110) in both passes. Without drag events before it, it counts as
        // a press that moved nothing, and the selection passes to the other graphic.
        script.up({130, 110}, 400).play();
        if (drag) {
            EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top}));
            // With the drags the pointer travels 20 to the right, top goes along, and the
            // selection stays as it was.
            EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{120, 100}));
        } else {
            EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{above}));
        }
    }
    // The tool was declared after the fixture and is destroyed first, so the view has to let go of
    // it here.
    fixture.view->gestures().setOperations(nullptr);
}

} // namespace
} // namespace velloran::test
