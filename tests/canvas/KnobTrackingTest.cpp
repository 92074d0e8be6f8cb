// Dragging knobs with the select tool, and the select tool's other roads: a corner dragged past
// its opposite corner with exact undo and redo under snapping, press and hold, a click that
// records nothing, an Option replacement undone as one step, a size lock, Shift toggles and
// rubber bands.
#include "GestureTestFixture.h"

#include "canvas/tools/CanvasKnobTangentKeys.h"
#include "canvas/tools/CanvasToolOperations.h"
#include "model/document/CLVDocument.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <cmath>

namespace velloran::test {
namespace {

// Snaps a resize's target to a grid of 7 points while its snapping is on, as end snapping would
// pull a replayed knob onto a nearby end.
class KnobSnapGrid : public GestureTestGridPair {
public:
    void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &, std::uint64_t) override
    {
        if (cleared)
            return;
        const Point target = fromPoint + *vector;
        *vector = Point{std::round(target.x / 7) * 7, std::round(target.y / 7) * 7} - fromPoint;
    }
    std::uint32_t returnAndClearSnapState() override
    {
        cleared = true;
        return 1;
    }
    void restoreSnapState(std::uint32_t) override { cleared = false; }
    bool cleared = false;
};

// A rectangle that a knob drag with Option turns into another rectangle kind first.
class KnobReplacedRect : public CanvasTestRect {
public:
    std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *, std::uint64_t) override
    {
        return makeCanvasGraphic<CanvasTestSquare>(hiddenBounds());
    }
};

struct KnobFixture : GestureFixture {
    KnobFixture()
    {
        document->setGridPair(&snapGrid);
        view->gestures().setOperations(&tools_);
    }
    ~KnobFixture()
    {
        view->gestures().setOperations(nullptr);
        document->setGridPair(&moveGrid);
    }
    KnobSnapGrid snapGrid;
    CanvasToolOperations tools_{*view};
};

TEST(KnobTracking, cornerPastOppositeCornerUndoesAndRedoesExactlyWhileSnapping)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    fixture.makeHistory();
    GestureScript script(*fixture.view);
    script.drag({120, 115}, 100).drag({83, 87}, 200).up({83, 87}, 300);
    pressOnCanvas(*fixture.view, {140, 130});
    // The bottom-right corner snapped to (84, 84) beyond the top-left one.
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{84, 84}, {16, 16}}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Resize"));
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{100, 100}, {40, 30}}));
    EXPECT_FALSE(fixture.snapGrid.cleared);
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{84, 84}, {16, 16}}));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{100, 100}, {40, 30}}));
}

TEST(KnobTracking, holdOpensTheMenuAndAClickRecordsNothing)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    fixture.makeHistory();
    {
        GestureScript script(*fixture.view);
        script.drag({150, 140}, 1500).up({150, 140}, 1600);
        pressOnCanvas(*fixture.view, {140, 130});
    }
    EXPECT_EQ(fixture.palettes.menus.size(), 1u);
    {
        GestureScript script(*fixture.view);
        script.up({140, 130}, 100);
        pressOnCanvas(*fixture.view, {140, 130});
    }
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{100, 100}, {40, 30}}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
}

TEST(KnobTracking, optionReplacementAndItsDragUndoAsOneResize)
{
    KnobFixture fixture;
    const auto original = fixture.add(makeCanvasGraphic<KnobReplacedRect>({{300, 100}, {40, 30}}), nullptr);
    fixture.view->selection().selectGraphic(original);
    fixture.makeHistory();
    GestureScript script(*fixture.view);
    script.drag({357, 137}, 100, kOptionKeyModifierFlag).up({357, 137}, 200, kOptionKeyModifierFlag);
    pressOnCanvas(*fixture.view, {340, 130}, Qt::AltModifier);
    const CLVDocumentView::GraphicList after = fixture.selection();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after.front(), original);
    // Option keeps the centre: the corner snapped to (357, 140) and the opposite one mirrored it.
    EXPECT_EQ(after.front()->hiddenBounds(), (Rect{{283, 90}, {74, 50}}));
    EXPECT_EQ(original->graphicLayerIndex(), kNotFound);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Resize"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_NE(original->graphicLayerIndex(), kNotFound);
    EXPECT_EQ(original->hiddenBounds(), (Rect{{300, 100}, {40, 30}}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));
}

// Records the tangent searches a knob drag asks for.
class TangentSearchGrid : public GestureTestGridPair, public GridPairTangentRole {
public:
    GridPairTangentRole *gridPairTangent() override { return this; }
    void setLookForTangent(TangentSearch search) override { searches.push_back(search); }
    void setTangentFound(bool found) override { foundResets += found ? 0 : 1; }
    std::vector<TangentSearch> searches;
    int foundResets = 0;
};

// A knob drag whose keys arrive while it runs: before the drag at each index, the listed key
// events reach the view, as the user's keys do while the loop waits.
class KeyedKnobSource : public ScriptedMouseTrackingSource {
public:
    KeyedKnobSource(CLVDocumentView &view, std::vector<std::vector<QKeyEvent *>> keysBefore)
        : view_(view), keysBefore_(std::move(keysBefore))
    {
    }
    std::optional<TrackedMouseEvent> nextEventMatchingMask(TrackedEventMask mask) override
    {
        if (next_ < keysBefore_.size()) {
            for (QKeyEvent *key : keysBefore_[next_])
                QCoreApplication::sendEvent(&view_, key);
        }
        ++next_;
        return ScriptedMouseTrackingSource::nextEventMatchingMask(mask);
    }

private:
    CLVDocumentView &view_;
    std::vector<std::vector<QKeyEvent *>> keysBefore_;
    std::size_t next_ = 0;
};

TEST(KnobTracking, tDuringADragLooksForTangentsUntilItsRelease)
{
    KnobFixture fixture;
    TangentSearchGrid tangents;
    fixture.document->setGridPair(&tangents);
    fixture.view->selection().selectGraphic(fixture.top);
    QKeyEvent pressT(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"), true);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"), true);
    QKeyEvent releaseT(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    QKeyEvent pressP(QEvent::KeyPress, Qt::Key_P, Qt::ShiftModifier, QStringLiteral("P"));
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    // Only for its point conversion: the factory below replaces its own.
    GestureScript points(*fixture.view);
    fixture.view->gestures().setTrackingSourceFactory([&]() -> std::unique_ptr<MouseTrackingSource> {
        auto source = std::make_unique<KeyedKnobSource>(
            *fixture.view, std::vector<std::vector<QKeyEvent *>>{{}, {&pressT}, {&repeatUp, &repeatDown}, {&releaseT},
                                                                 {&pressP, &shiftUp}});
        source->setStartTime(fixture.view->currentEvent().timestamp);
        for (int i = 0; i < 4; ++i)
            source->drag(points.windowPoint({150.0 + i, 140}), 0, fixture.view->currentEvent().timestamp + 100 * (i + 1));
        source->mouseUp(points.windowPoint({155, 140}), 0, fixture.view->currentEvent().timestamp + 600);
        return source;
    });
    pressOnCanvas(*fixture.view, {140, 130});
    fixture.document->setGridPair(&fixture.snapGrid);
    // T starts the tangent search; the auto-repeated release changes nothing; the real release
    // ends it; P looks for normals, the Shift release is no key-up; the drag's end stops it.
    EXPECT_EQ(tangents.searches, (std::vector<TangentSearch>{TangentSearch::Tangent, TangentSearch::Tangent,
                                                             TangentSearch::None, TangentSearch::Normal,
                                                             TangentSearch::None}));
    EXPECT_EQ(tangents.foundResets, 1);
    EXPECT_EQ(fixture.top->hiddenBounds().maxX(), 153);
}

TEST(KnobTracking, sizeLockedKnobMovesTheGraphic)
{
    KnobFixture fixture;
    CLVMutableLock lock;
    lock.setSizeLock(true);
    fixture.top->setCLVLock(std::make_shared<const CLVLock>(lock));
    fixture.view->selection().selectGraphic(fixture.top);
    GestureScript script(*fixture.view);
    script.drag({150, 135}, 100).drag({154, 144}, 200).up({154, 144}, 300);
    pressOnCanvas(*fixture.view, {140, 130});
    EXPECT_EQ(fixture.top->hiddenBounds().size, (Size{40, 30}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Move"));
}

TEST(SelectTool, plainClickSelectsTheGraphicAloneAndDragsIt)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.middle);
    GestureScript script(*fixture.view);
    script.drag({115, 115}, 100).drag({125, 120}, 200).up({125, 120}, 300);
    pressOnCanvas(*fixture.view, {110, 110});
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top}));
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{115, 110}));
    EXPECT_EQ(fixture.view->selection().lastClearedSelection(), fixture.middle);
    EXPECT_EQ(fixture.view->lastFocusClickPoint(), (Point{110, 110}));
}

TEST(SelectTool, shiftTogglesAndOnEmptyCanvasStartsABand)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphics({fixture.top, fixture.middle});
    {
        // The drag after a Shift-click does nothing.
        GestureScript script(*fixture.view);
        script.drag({130, 130}, 100).up({130, 130}, 200);
        pressOnCanvas(*fixture.view, {110, 110}, Qt::ShiftModifier);
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.middle}));
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    {
        GestureScript script(*fixture.view);
        script.drag({270, 140}, 100, kShiftKeyModifierFlag).up({270, 140}, 200, kShiftKeyModifierFlag);
        pressOnCanvas(*fixture.view, {205, 60}, Qt::ShiftModifier);
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.middle, fixture.bottom}));
}

TEST(SelectTool, pressOnEmptyCanvasClearsAndBandsWithTheDragSelectTest)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.bottom);
    {
        // Touching: the preference is 0 and Option is up.
        GestureScript script(*fixture.view);
        script.drag({170, 140}, 100).up({170, 140}, 200);
        pressOnCanvas(*fixture.view, {60, 60});
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top, fixture.middle}));
    {
        // Option swaps to enclosing.
        GestureScript script(*fixture.view);
        script.drag({170, 140}, 100, kOptionKeyModifierFlag).up({170, 140}, 200, kOptionKeyModifierFlag);
        pressOnCanvas(*fixture.view, {60, 60}, Qt::AltModifier);
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top}));
}

} // namespace
} // namespace velloran::test
