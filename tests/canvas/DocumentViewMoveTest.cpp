// Moving the selection by dragging it: the press goes through the viewport's event handling, the
// dispatch sends it to the move (standing in for the selection tool, which calls the move after a
// press on a selected graphic), and the drag comes from a script on the press's clock.
#include "GestureTestFixture.h"

#include "model/group/CLVGroup.h"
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
        GestureTestOperations::actionToolWithEvent(tool, event);
        moved = view_.gestures().moveSelectedGraphicsWithEvent(event);
    }
    bool moved = false;

private:
    CLVDocumentView &view_;
};

struct MoveFixture : GestureFixture {
    MoveFixture() { view->gestures().setOperations(&mover); }
    ~MoveFixture() { view->gestures().setOperations(nullptr); }
    MoveOnPressOperations mover{*view};
};

TEST(DocumentViewMove, dragMovesBySnappedVectorInOneExactlyUndoableStep)
{
    MoveFixture fixture;
    fixture.moveGrid.gridSpacing = 10;
    fixture.view->selectGraphic(fixture.top);
    GestureScript script(*fixture.view);
    // The pointer travels (23, 17); the top-left corner snaps from (123, 117) to (120, 120).
    script.drag({120, 118}, 150).drag({133, 127}, 300).up({133, 127}, 400);
    pressOnCanvas(*fixture.view, {110, 110});
    EXPECT_TRUE(fixture.mover.moved);
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{120, 120}, {40, 30}}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{160, 100}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Move"));
    EXPECT_FALSE(fixture.view->knobsHidden());
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    EXPECT_TRUE(fixture.view->drawing().overlays().dragImage.isNull());

    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{120, 120}));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
}

TEST(DocumentViewMove, shiftTurnsToRightAnglesNearTheStartAndToFortyFiveBeyond)
{
    for (const double reach : {10.0, 20.0}) {
        SCOPED_TRACE(reach);
        MoveFixture fixture;
        fixture.view->selectGraphic(fixture.top);
        const double h = fixture.halfHandle;
        const double angle = 60 * std::numbers::pi / 180;
        const Point end{110 + reach * h * std::cos(angle), 110 + reach * h * std::sin(angle)};
        GestureScript script(*fixture.view);
        script.drag(end, 300, kShiftKeyModifierFlag).up(end, 500, kShiftKeyModifierFlag);
        pressOnCanvas(*fixture.view, {110, 110});
        const Point moved = fixture.top->hiddenBounds().origin - Point{100, 100};
        const double turned = reach < 15 ? std::numbers::pi / 2 : std::numbers::pi / 4;
        // The grid of the pixels rounds the window positions; the direction is exact.
        EXPECT_NEAR(std::atan2(moved.y, moved.x), turned, 1e-9);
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
        fixture.view->selectGraphic(fixture.top);
        const double h = fixture.halfHandle;
        GestureScript script(*fixture.view);
        script.drag({110 + row.firstReach * h, 110}, row.firstAt)
            .drag({110 + row.lastReach * h, 110}, row.upAt - 10)
            .up({110 + row.lastReach * h, 110}, row.upAt);
        pressOnCanvas(*fixture.view, {110, 110});
        EXPECT_FALSE(fixture.mover.moved);
        EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
        EXPECT_FALSE(fixture.document->undoManager().canUndo());
        EXPECT_EQ(fixture.palettes.menus.size(), row.menu ? 1u : 0u);
        EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
        EXPECT_FALSE(fixture.view->knobsHidden());
    }
}

TEST(DocumentViewMove, optionDragMovesCopiesAfterADragDuplicateStep)
{
    MoveFixture fixture;
    fixture.view->selectGraphic(fixture.top);
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    GestureScript script(*fixture.view);
    script.drag({140, 110}, 300, kOptionKeyModifierFlag).up({140, 110}, 500, kOptionKeyModifierFlag);
    pressOnCanvas(*fixture.view, {110, 110}, Qt::AltModifier);
    EXPECT_TRUE(fixture.mover.moved);
    const auto &graphics = fixture.document->activeLayer()->graphics();
    ASSERT_EQ(graphics.size(), before + 1);
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    ASSERT_EQ(fixture.view->orderedSelectedGraphics().size(), 1u);
    const std::shared_ptr<CLVGraphic> copy = fixture.view->orderedSelectedGraphics().front();
    EXPECT_NE(copy, fixture.top);
    EXPECT_EQ(copy->hiddenBounds().origin, (Point{130, 100}));
    // Right above its original.
    EXPECT_EQ(copy->graphicLayerIndex(), fixture.top->graphicLayerIndex() + 1);

    EXPECT_EQ(fixture.undoName(), QStringLiteral("Move"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(copy->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Drag Duplicate"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
}

TEST(DocumentViewMove, duplicateThatLeavesTheWindowRemovesTheOriginalsAndKeepsThemUnselected)
{
    MoveFixture fixture;
    fixture.view->selectGraphic(fixture.top);
    // The drag after the first leaves the window and a system drag begins: the originals go.
    fixture.mover.leaveWindowAfter = 1;
    fixture.view->setDocViewFlag(kMoveDraggedOffWindowBit, true);
    GestureScript script(*fixture.view);
    script.drag({120, 110}, 300, kOptionKeyModifierFlag).drag({130, 110}, 400, kOptionKeyModifierFlag);
    pressOnCanvas(*fixture.view, {110, 110}, Qt::AltModifier);
    EXPECT_FALSE(fixture.mover.moved);
    EXPECT_EQ(fixture.top->graphicLayer(), nullptr);
    ASSERT_EQ(fixture.view->orderedSelectedGraphics().size(), 1u);
    EXPECT_NE(fixture.view->orderedSelectedGraphics().front(), fixture.top);
    EXPECT_FALSE(fixture.top->selected());
    for (const auto &selected : fixture.view->selectedGraphics())
        EXPECT_NE(selected->graphicLayer(), nullptr);
    EXPECT_FALSE(fixture.view->docViewFlag(kMoveDraggedOffWindowBit));
    EXPECT_TRUE(fixture.view->gestures().optionDraggingOriginalGraphics().empty());
}

TEST(DocumentViewMove, moveLockedGraphicStaysAndOthersMove)
{
    MoveFixture fixture;
    GestureFixture::setMoveLock(*fixture.top);
    fixture.view->selectGraphics({fixture.top, fixture.middle});
    GestureScript script(*fixture.view);
    script.drag({130, 130}, 300).up({130, 130}, 500);
    pressOnCanvas(*fixture.view, {110, 110});
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{180, 120}));

    // Alone, the locked graphic leaves nothing to move.
    MoveFixture alone;
    GestureFixture::setMoveLock(*alone.top);
    alone.view->selectGraphic(alone.top);
    GestureScript again(*alone.view);
    again.drag({130, 130}, 300).up({130, 130}, 500);
    pressOnCanvas(*alone.view, {110, 110});
    EXPECT_FALSE(alone.mover.moved);
    EXPECT_EQ(alone.top->hiddenBounds().origin, (Point{100, 100}));
}

// Counts the changes the group is told of.
class CountingGroup : public CLVGroup {
public:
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
    auto first = makeCanvasGraphic<CanvasTestRect>({{300, 100}, {20, 20}});
    auto second = makeCanvasGraphic<CanvasTestRect>({{340, 100}, {20, 20}});
    auto group = std::make_shared<CountingGroup>();
    group->groupAddGraphics({first, second});
    // The application's mode (Fixed on a fresh start) would keep the members together.
    CLVGroup::setDocumentGroupEditFunction([](const CLVDocument &) { return std::int32_t(kGroupEditFree); });
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(group);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.view->selectGraphic(group);
    group->changes = 0;
    GestureScript script(*fixture.view);
    script.drag({308, 106}, 200).drag({315, 115}, 300).up({315, 115}, 500);
    pressOnCanvas(*fixture.view, {305, 105});
    EXPECT_TRUE(fixture.mover.moved);
    EXPECT_EQ(first->hiddenBounds().origin, (Point{310, 110}));
    EXPECT_EQ(second->hiddenBounds().origin, (Point{340, 100}));
    EXPECT_GE(group->changes, 2);
    CLVGroup::setDocumentGroupEditFunction(nullptr);
}

TEST(DocumentViewMove, nearTheEdgeTicksScrollOnTheSchedule)
{
    MoveFixture fixture;
    fixture.view->selectGraphic(fixture.top);
    fixture.view->setScrollOrigin({300, 300});
    const Point origin = fixture.view->canvasGeometry().scrollOrigin();
    // A drag into the right edge band, held there for 2.7 s, then released there.
    const Point edge = fixture.view->canvasGeometry().deviceToDocument({fixture.view->viewport()->width() - 3.0, 150});
    GestureScript script(*fixture.view);
    script.drag({edge.x - 100, edge.y}, 200).drag(edge, 300).drag(edge, 3000).up(edge, 3100);
    pressOnCanvas(*fixture.view, fixture.view->canvasGeometry().deviceToDocument({150, 150}));
    ASSERT_NE(script.source(), nullptr);
    const auto &starts = script.source()->periodicStarts();
    // The press-and-hold schedule, then the autoscroll's: slow, then faster at 12 and 22.
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(starts[0], (ScriptedMouseTrackingSource::PeriodicStart{1100, 120}));
    EXPECT_EQ(starts[1], (ScriptedMouseTrackingSource::PeriodicStart{120, 120}));
    EXPECT_EQ(starts[2], (ScriptedMouseTrackingSource::PeriodicStart{65, 65}));
    EXPECT_EQ(starts[3], (ScriptedMouseTrackingSource::PeriodicStart{30, 30}));
    EXPECT_GT(fixture.view->canvasGeometry().scrollOrigin().x, origin.x);
    EXPECT_EQ(fixture.view->canvasGeometry().scrollOrigin().y, origin.y);
}

TEST(DocumentViewMove, editQueuedDuringTheMoveWaitsForItsEnd)
{
    MoveFixture fixture;
    fixture.view->selectGraphic(fixture.top);
    std::vector<std::string> order;
    // The move runs inside the press; a drag event hands over the automation request.
    class QueueingSource : public MouseTrackingSource {
    public:
        QueueingSource(std::vector<std::string> &order, Point at, std::uint64_t time) : order_(order), at_(at), time_(time) {}
        std::optional<TrackedMouseEvent> nextEvent() override { return nextEventMatchingMask(kLeftMouseDraggedMask | kLeftMouseUpMask); }
        std::optional<TrackedMouseEvent> nextEventMatchingMask(TrackedEventMask) override
        {
            ++count_;
            if (count_ == 1) {
                std::vector<std::string> *order = &order_;
                queueMainThreadWork([order] { order->push_back("edit"); });
                QCoreApplication::processEvents();
                return TrackedMouseEvent{TrackedMouseEventType::LeftMouseDragged, at_, 0, time_ + 300};
            }
            order_.push_back("mouse up");
            return TrackedMouseEvent{TrackedMouseEventType::LeftMouseUp, at_, 0, time_ + 500};
        }

    private:
        std::vector<std::string> &order_;
        Point at_;
        std::uint64_t time_;
        int count_ = 0;
    };
    CLVDocumentView &view = *fixture.view;
    GestureScript coordinates(view);
    const Point at = coordinates.windowPoint({140, 140});
    view.gestures().setTrackingSourceFactory(
        [&] { return std::make_unique<QueueingSource>(order, at, view.currentEvent().timestamp); });
    pressOnCanvas(view, {110, 110});
    order.push_back("move ended");
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"mouse up", "move ended", "edit"}));
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{130, 130}));
}

} // namespace
} // namespace velloran::test
