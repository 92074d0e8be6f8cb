// The moving primitives that many commands use, on their own, and the connector-end locks that a
// move sets and clears on every path.
#include "support/RoleAnswers.h"
#include "model/roles/ConnectionMoveLockRole.h"
#include "GestureTestFixture.h"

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
    moveGraphic(fixture.view, fixture.top, {0, 0}, {15, -5});
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{115, 95}));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_EQ(fixture.moveGrid.snapStateClears, 1);
    EXPECT_EQ(fixture.moveGrid.restoredSnapStates, std::vector<std::uint32_t>{7});
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{115, 95}));

    // A move-locked graphic stays, and leaves no step.
    GestureFixture locked;
    GestureFixture::setMoveLock(*locked.top);
    moveGraphic(locked.view, locked.top, {0, 0}, {15, -5});
    EXPECT_EQ(locked.top->hiddenBounds().origin, (Point{100, 100}));
    EXPECT_FALSE(locked.document->undoManager().canUndo());
}

TEST(MovePrimitives, moveSelectedGraphicsSkipsLocksAndAnnouncesUnlessSizeSyncsAreHeld)
{
    GestureFixture fixture;
    RecordingNotificationObserver changes({QString::fromLatin1(kGraphicDidChangeNotification)});
    GestureFixture::setMoveLock(*fixture.middle);
    moveSelectedGraphics(fixture.view, {fixture.top, fixture.middle}, {5, 5}, nullptr);
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{105, 105}));
    EXPECT_EQ(fixture.middle->hiddenBounds().origin, (Point{160, 100}));
    EXPECT_EQ(changes.count(QString::fromLatin1(kGraphicDidChangeNotification)), 1);
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    fixture.controller->pushHoldOffSync(HoldOffLevel::Size);
    moveSelectedGraphics(fixture.view, {fixture.top}, {5, 5}, nullptr);
    fixture.controller->popHoldOffSync();
    EXPECT_EQ(changes.count(QString::fromLatin1(kGraphicDidChangeNotification)), 1);

    // A locked host holds its members.
    moveSelectedGraphics(fixture.view, {fixture.top}, {5, 5}, fixture.middle.get());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{110, 110}));

    // The undo form moves back by exactly the vector, without a view as well.
    undoMoveSelectedGraphics(nullptr, {fixture.top}, {0, 0}, {-10, -10}, nullptr);
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{110, 110}));
}

TEST(MovePrimitives, guidesOnTheirSnappingLayerMoveWithoutTheOtherGraphics)
{
    GestureFixture fixture;
    fixture.moveGrid.guidesLayerSetting = true;
    fixture.view->selectGraphics({fixture.top, fixture.guideLine, fixture.middle});
    bool anyGuides = false;
    const CanvasGraphicList moving = cleanGuides(*fixture.view, fixture.view->orderedSelectedGraphics(), &anyGuides);
    EXPECT_TRUE(anyGuides);
    EXPECT_EQ(moving, (CanvasGraphicList{fixture.guideLine}));
    EXPECT_FALSE(fixture.top->selected());
    EXPECT_FALSE(fixture.middle->selected());

    // With the guides layer active, or without the setting, nothing changes.
    fixture.moveGrid.guidesLayerSetting = false;
    const CanvasGraphicList all{fixture.top, fixture.guideLine};
    EXPECT_EQ(cleanGuides(*fixture.view, all, &anyGuides), all);
    EXPECT_FALSE(anyGuides);
}

TEST(MovePrimitives, textAreasMoveWithTheirContainerAndLockedGraphicsStayOut)
{
    GestureFixture fixture;
    fixture.view->selectGraphics({fixture.shape, fixture.text, fixture.top});
    // In the selection's order, without the text that its shape carries.
    CanvasGraphicList carried;
    for (const auto &graphic : fixture.view->orderedSelectedGraphics()) {
        if (graphic != fixture.text)
            carried.push_back(graphic);
    }
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(groupModifiedSelectedGraphics(*fixture.view, {170, 210}, 0, false), carried);
    GestureFixture::setMoveLock(*fixture.top);
    EXPECT_EQ(groupModifiedSelectedGraphics(*fixture.view, {170, 210}, 0, false), (CanvasGraphicList{fixture.shape}));
    EXPECT_EQ(groupModifiedSelectedGraphics(*fixture.view, {170, 210}, 0, true), carried);
}

// A graphic that locks connector ends when it moves, counting the locks and their release.
class LockingTestRect : public CanvasTestRect, public ConnectionMoveLockRole {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<ConnectionMoveLockRole>(this, role, CanvasTestRect::roleFor(role));
    }
    bool setMoveConnectionLocksWithGraphics(const GraphicList &) override
    {
        ++locks;
        return true;
    }
    void clearMoveConnectionLocks() override { ++clears; }
    int locks = 0;
    int clears = 0;
};

class MoveOnArrowOperations : public GestureTestOperations {
public:
    explicit MoveOnArrowOperations(CLVDocumentView &view) : view_(view) {}
    void actionToolWithEvent(int, const CanvasEvent &event) override
    {
        view_.gestures().moveSelectedGraphicsWithEvent(event);
        knobsHiddenAfter = view_.knobsHidden();
    }
    bool knobsHiddenAfter = true;

private:
    CLVDocumentView &view_;
};

TEST(MovePrimitives, connectorLocksAreClearedOnEveryPathThatSetThem)
{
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
        fixture.document->undoManager().disableUndoRegistration();
        fixture.document->addGraphic(locking);
        fixture.document->undoManager().enableUndoRegistration();
        fixture.view->selectGraphic(locking);
        GestureScript script(*fixture.view);
        if (row.drag)
            script.drag({40, 40}, row.upAt - 10);
        script.up({40, 40}, row.upAt);
        pressOnCanvas(*fixture.view, {25, 25});
        EXPECT_EQ(locking->locks, row.locks);
        EXPECT_EQ(locking->clears, row.locks);
        EXPECT_FALSE(mover.knobsHiddenAfter);
        EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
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
    fixture.view->selectGraphic(fixture.top);
    // Without the application's setting the graphics are drawn live.
    GestureScript live(*fixture.view);
    live.drag({120, 120}, 200).up({120, 120}, 400);
    pressOnCanvas(*fixture.view, {110, 110});
    EXPECT_TRUE(images.settings.empty());

    // "Faint Image": the picture moves with the pointer and the graphics go to their place.
    UserDefaults defaults(QStringLiteral("CanvasMoveImageTest"));
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate(defaults, scheduler);
    delegate.fields().moveImage = 1;
    fixture.view->gestures().setAppDelegate(&delegate);
    struct Seen {
        Point imagePoint;
        bool knobsHidden = false;
    };
    std::vector<Seen> seen;
    class WatchingSource : public MouseTrackingSource {
    public:
        WatchingSource(CLVDocumentView &view, std::vector<Seen> &seen, std::vector<TrackedMouseEvent> events)
            : view_(view), seen_(seen), events_(std::move(events))
        {
        }
        std::optional<TrackedMouseEvent> nextEvent() override { return nextEventMatchingMask(kLeftMouseUpMask); }
        std::optional<TrackedMouseEvent> nextEventMatchingMask(TrackedEventMask) override
        {
            seen_.push_back({view_.drawing().overlays().currentImagePoint, view_.knobsHidden()});
            if (next_ == events_.size())
                return std::nullopt;
            return events_[next_++];
        }

    private:
        CLVDocumentView &view_;
        std::vector<Seen> &seen_;
        std::vector<TrackedMouseEvent> events_;
        std::size_t next_ = 0;
    };
    GestureScript points(*fixture.view);
    CLVDocumentView &view = *fixture.view;
    const Point first = points.windowPoint({120, 120});
    const Point second = points.windowPoint({140, 130});
    view.gestures().setTrackingSourceFactory([&] {
        const std::uint64_t t = view.currentEvent().timestamp;
        return std::make_unique<WatchingSource>(
            view, seen,
            std::vector<TrackedMouseEvent>{{TrackedMouseEventType::LeftMouseDragged, first, 0, t + 200},
                                           {TrackedMouseEventType::LeftMouseDragged, second, 0, t + 300},
                                           {TrackedMouseEventType::LeftMouseUp, second, 0, t + 400}});
    });
    const Rect startVisible = fixture.top->visibleBounds();
    const Point startOrigin = fixture.top->hiddenBounds().origin;
    pressOnCanvas(view, {110, 110});
    EXPECT_EQ(images.settings, std::vector<int>{1});
    // Waits: the press-and-hold's (the first drag only gathers what moves), then before the
    // second drag and before the mouse-up.
    ASSERT_EQ(seen.size(), 3u);
    // The picture's bottom-left corner starts at the start bounds' (minX, maxY) and follows
    // the pointer's travel; the handles stay hidden while the graphics move.
    const Point travel{30, 20};
    EXPECT_EQ(seen[2].imagePoint, (Point{startVisible.minX(), startVisible.maxY()} + travel));
    EXPECT_TRUE(seen[2].knobsHidden);
    EXPECT_TRUE(view.drawing().overlays().dragImage.isNull());
    EXPECT_EQ(view.drawing().overlays().currentImagePoint, (Point{0, 0}));
    EXPECT_FALSE(view.knobsHidden());
    EXPECT_EQ(fixture.top->hiddenBounds().origin, startOrigin + travel);
    view.gestures().setAppDelegate(nullptr);
    view.gestures().setTrackingSourceFactory(nullptr);
    view.gestures().setOperations(nullptr);
}

} // namespace
} // namespace velloran::test
