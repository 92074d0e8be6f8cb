// The moving primitives that many commands use, on their own, and the connector-end locks that a
// move sets and clears on every path.
#include "support/RoleAnswers.h"
#include "model/roles/ConnectionMoveLockRole.h"
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/tracking/CanvasMovePrimitives.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/graphic/CLVGraphic.h"
#include "application/CLVAppDelegate.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "support/RecordingNotificationObserver.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(MovePrimitives, moveGraphicRegistersItsExactInverseWithTheGridsOff)
{
    GestureFixture fixture;
    // The move is the difference of the two points, here (15, -5), which takes the origin from
    // (100, 100) to (115, 95).
    moveGraphic(&canvasContextOf(*fixture.view), fixture.top, {0, 0}, {15, -5});
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{115, 95}));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    // Checked before the redo, which could add to the counts. By now the grid's snap state has
    // been cleared once and put back once, so the exact positions do not come from snapping.
    EXPECT_EQ(fixture.moveGrid.snapStateClears, 1);
    EXPECT_EQ(fixture.moveGrid.restoredSnapStates, std::vector<std::uint32_t>{7});
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{115, 95}));

    // A move-locked graphic stays, and leaves no step.
    GestureFixture locked;
    GestureFixture::setMoveLock(*locked.top);
    moveGraphic(&canvasContextOf(*locked.view), locked.top, {0, 0}, {15, -5});
    EXPECT_EQ(locked.top->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_FALSE(locked.document->undoManager().canUndo());
}

TEST(MovePrimitives, moveSelectedGraphicsSkipsLocksAndAnnouncesUnlessSizeSyncsAreHeld)
{
    GestureFixture fixture;
    // The observer has to exist before the first move, or its announcement would be missed.
    RecordingNotificationObserver changes({QString::fromLatin1(kGraphicDidChangeNotification)});
    GestureFixture::setMoveLock(*fixture.middle);
    moveSelectedGraphics(&canvasContextOf(*fixture.view), {fixture.top, fixture.middle}, {5, 5}, nullptr);
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{105, 105}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{160, 100}));
    // Two graphics were passed but only the unlocked one moved, and a single announcement is
    // counted.
    EXPECT_EQ(changes.count(QString::fromLatin1(kGraphicDidChangeNotification)), 1);
    // Unlike moveGraphic, this primitive leaves no undo step of its own.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    // The hold silences the announcement but not the move: the count stays at one while the
    // graphic goes from (105, 105) to (110, 110), as the next position check shows. Each push
    // needs its pop, or later announcements stay held.
    fixture.controller->pushHoldOffSync(HoldOffLevel::Size);
    moveSelectedGraphics(&canvasContextOf(*fixture.view), {fixture.top}, {5, 5}, nullptr);
    fixture.controller->popHoldOffSync();
    EXPECT_EQ(changes.count(QString::fromLatin1(kGraphicDidChangeNotification)), 1);

    // A locked host holds its members.
    moveSelectedGraphics(&canvasContextOf(*fixture.view), {fixture.top}, {5, 5}, fixture.middle.get());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{110, 110}));

    // The undo form moves back by exactly the vector, without a view as well.
    undoMoveSelectedGraphics(nullptr, {fixture.top}, {0, 0}, {-10, -10}, nullptr);
    // From (110, 110) the vector (-10, -10) leads back to (100, 100). The undo after it returns to
    // (110, 110), so this form records its inverse even when given no view.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{110, 110}));
}

TEST(MovePrimitives, guidesOnTheirSnappingLayerMoveWithoutTheOtherGraphics)
{
    GestureFixture fixture;
    fixture.moveGrid.guidesLayerSetting = true;
    fixture.view->selection().selectGraphics({fixture.top, fixture.guideLine, fixture.middle});
    bool anyGuides = false;
    const CanvasGraphicList moving = cleanGuides(canvasContextOf(*fixture.view), fixture.view->selection().orderedSelectedGraphics(), &anyGuides);
    EXPECT_TRUE(anyGuides);
    EXPECT_EQ(moving, (CanvasGraphicList{fixture.guideLine}));
    // Leaving graphics out of the returned list is not enough: they are deselected too, so the
    // selection agrees with what will move.
    EXPECT_FALSE(fixture.top->selected());
    EXPECT_FALSE(fixture.middle->selected());

    // With the guides layer active, or without the setting, nothing changes.
    fixture.moveGrid.guidesLayerSetting = false;
    const CanvasGraphicList all{fixture.top, fixture.guideLine};
    EXPECT_EQ(cleanGuides(canvasContextOf(*fixture.view), all, &anyGuides), all);
    // The flag was left true by the call above, so false here shows that it is written even when
    // no guides are singled out.
    EXPECT_FALSE(anyGuides);
}

TEST(MovePrimitives, textAreasMoveWithTheirContainerAndLockedGraphicsStayOut)
{
    GestureFixture fixture;
    fixture.view->selection().selectGraphics({fixture.shape, fixture.text, fixture.top});
    // In the selection's order, without the text that its shape carries.
    CanvasGraphicList carried;
    for (const auto &graphic : fixture.view->selection().orderedSelectedGraphics()) {
        if (graphic != fixture.text)
            carried.push_back(graphic);
    }
    // Three were selected and one taken out. Any other count means the selection was not what the
    // comparisons below assume.
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(groupModifiedSelectedGraphics(canvasContextOf(*fixture.view), {170, 210}, 0, false), carried);
    GestureFixture::setMoveLock(*fixture.top);
    // With the last argument false, a move-locked graphic is dropped; with true, in the next call,
    // it is kept. The carried text is left out either way.
    EXPECT_EQ(groupModifiedSelectedGraphics(canvasContextOf(*fixture.view), {170, 210}, 0, false), (CanvasGraphicList{fixture.shape}));
    EXPECT_EQ(groupModifiedSelectedGraphics(canvasContextOf(*fixture.view), {170, 210}, 0, true), carried);
}

// A graphic that locks connector ends when it moves, counting the locks and their release.
class LockingTestRect : public CanvasTestRect, public ConnectionMoveLockRole {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        // The base class's answer is passed along, so adding this role does not hide those the
        // plain rectangle already answers.
        return test::answerRoles<ConnectionMoveLockRole>(this, role, CanvasTestRect::roleFor(role));
    }
    // Counts calls and ignores which graphics are passed. The row tests compare this count with
    // the number of clears.
    bool setMoveConnectionLocksWithGraphics(const GraphicList &) override
    {
        ++locks;
        return true;
    }
    void clearMoveConnectionLocks() override { ++clears; }
    int locks = 0;
    int clears = 0;
};

// Starts moving the selection on a press, whichever tool is passed, and notes the state of the
// handles when the move reports its end. The callback holds this object, so it must outlive the
// gesture.
class MoveOnArrowOperations : public GestureTestOperations {
public:
    explicit MoveOnArrowOperations(CLVDocumentView &view) : view_(view) {}
    void actionToolWithEvent(int, const CanvasEvent &event) override
    {
        view_.gestures().beginMoveSelectionWithEvent(event, [this](bool) { knobsHiddenAfter = view_.knobsHidden(); });
    }
    // Starts as true so that a completion that never runs fails the tests' check for false.
    bool knobsHiddenAfter = true;

private:
    CLVDocumentView &view_;
};

TEST(MovePrimitives, connectorLocksAreClearedOnEveryPathThatSetThem)
{
    // The last two columns are the release time and the expected number of locks, which is also
    // the expected number of clears.
    struct Row {
        const char *name;
        bool drag;
        std::uint64_t upAt;
        int locks;
    };
    const Row rows[] = {
        {"a move", true, 500, 1},
        {"a click", false, 100, 1},
        {"a cancelled move", true, 60, 1},
        {"a held press", false, 1300, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GestureFixture fixture;
        MoveOnArrowOperations mover(*fixture.view);
        fixture.view->gestures().setOperations(&mover);
        auto locking = makeCanvasGraphic<LockingTestRect>({{20, 20}, {20, 20}});
        // Adding the graphic is preparation and must leave no undo step. Registration is switched
        // back on straight afterwards so that the gesture itself can record.
        fixture.document->undoManager().disableUndoRegistration();
        fixture.document->addGraphic(locking);
        fixture.document->undoManager().enableUndoRegistration();
        fixture.view->selection().selectGraphic(locking);
        ViewportDragScript script(*fixture.view);
        // The drag comes 10 before the release: at 490 for the move and at 50 for the cancelled
        // one.
        if (row.drag)
            script.drag({40, 40}, row.upAt - 10);
        script.up({40, 40}, row.upAt);
        // The press comes last because the events scripted above are what its gesture goes on to
        // read. The point (25, 25) lies inside the rectangle, which spans 20 to 40 both ways.
        script.press({25, 25});
        EXPECT_EQ(locking->locks, row.locks);
        // Equal counts mean each lock is released once. In the held press both are zero, so
        // nothing is cleared that was not set.
        EXPECT_EQ(locking->clears, row.locks);
        EXPECT_FALSE(mover.knobsHiddenAfter);
        EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
        // The operations object is declared after the fixture and so is destroyed first. The view
        // must let go of its pointer before that.
        fixture.view->gestures().setOperations(nullptr);
    }
}

// Builds a small picture of the moving graphics for every setting but "Live Graphic".
class ImageOperations : public MoveOnArrowOperations {
public:
    using MoveOnArrowOperations::MoveOnArrowOperations;
    std::optional<CanvasDragImage> buildDragImage(const std::vector<std::shared_ptr<CLVGraphic>> &, const Rect &,
                                                  const Rect &, int moveImage) override
    {
        // One entry for each picture built, so a test can see both whether a picture was asked for
        // and with which setting.
        settings.push_back(moveImage);
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return CanvasDragImage{image, {0, 0}};
    }
    std::vector<int> settings;
};

TEST(MovePrimitives, theDragImageFollowsTheMoveAndGoesAtItsEnd)
{
    GestureFixture fixture;
    ImageOperations images(*fixture.view);
    fixture.view->gestures().setOperations(&images);
    fixture.view->selection().selectGraphic(fixture.top);
    // Without the application's setting the graphics are drawn live.
    ViewportDragScript live(*fixture.view);
    live.drag({120, 120}, 200).up({120, 120}, 400);
    live.press({110, 110});
    EXPECT_TRUE(images.settings.empty());

    // "Faint Image": the picture moves with the pointer and the graphics go to their place.
    UserDefaults defaults(QStringLiteral("CanvasMoveImageTest"));
    FakeOneShotScheduler scheduler;
    // Built on the defaults and the scheduler, so both are declared earlier and outlive it.
    CLVAppDelegate delegate(defaults, scheduler);
    delegate.fields().moveImage = 1;
    CLVDocumentView &view = *fixture.view;
    view.gestures().setAppDelegate(&delegate);
    // Read now rather than assumed, since the live drag above may already have moved the graphic.
    // Visible bounds place the picture, while hidden bounds are used for the graphic's final
    // position.
    const Rect startVisible = fixture.top->visibleBounds();
    const Point startOrigin = fixture.top->hiddenBounds().origin;
    ViewportDragScript script(view);
    // The first drag only gathers what moves.
    script.drag({120, 120}, 200).press({110, 110});
    EXPECT_TRUE(images.settings.empty());
    EXPECT_FALSE(view.knobsHidden());
    script.drag({140, 130}, 300).play();
    EXPECT_EQ(images.settings, std::vector<int>{1});
    // The picture's bottom-left corner starts at the start bounds' (minX, maxY) and follows
    // the pointer's travel; the handles stay hidden while the graphics move.
    const Point travel{30, 20};
    // Travel counts from the press at (110, 110), not from the first drag: (140, 130) less (110,
    // 110) gives (30, 20).
    EXPECT_EQ(view.drawing().overlays().currentImagePoint, (Point{startVisible.minX(), startVisible.maxY()} + travel));
    EXPECT_FALSE(view.drawing().overlays().dragImage.isNull());
    EXPECT_TRUE(view.knobsHidden());
    script.up({140, 130}, 400).play();
    // The end of the move must remove the picture and reset its point, so that no stale image is
    // left over the canvas.
    EXPECT_TRUE(view.drawing().overlays().dragImage.isNull());
    EXPECT_EQ(view.drawing().overlays().currentImagePoint, (Point{0, 0}));
    EXPECT_FALSE(view.knobsHidden());
    // The graphic ends the same (30, 20) away from its start as the picture did.
    EXPECT_EQ(fixture.top->hiddenBounds().origin, startOrigin + travel);
    // The delegate and the operations are destroyed before the fixture, so the gestures drop both
    // pointers here.
    view.gestures().setAppDelegate(nullptr);
    view.gestures().setOperations(nullptr);
}

} // namespace
} // namespace velloran::test
