// Dragging knobs with the select tool, and the select tool's other roads: a corner dragged past
// its opposite corner with exact undo and redo under snapping, press and hold, a click that
// records nothing, an Option replacement undone as one step, a size lock, Shift toggles and
// rubber bands.
#include "GestureTestFixture.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "ViewportDragScript.h"

#include "canvas/dispatch/CanvasToolOperations.h"
#include "model/hosts/GridPairTangentRole.h"
#include "model/document/CLVDocument.h"
#include "text/labels/CLVLabelText.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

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
    ViewportDrag(*fixture.view).drag({120, 115}, 100).drag({83, 87}, 200).up({83, 87}, 300).pressAt({140, 130});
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

TEST(KnobTracking, aLabelIntervalDraggedPastItsStartUndoesToWhereItWas)
{
    KnobFixture fixture;
    auto labels = std::make_shared<CLVLabelText>();
    labels->setStartLabelPoint({60, 200});
    labels->setEndLabelPoint({260, 200});
    labels->invalidateLabelSequence();
    fixture.add(labels, nullptr);
    fixture.view->selection().selectGraphic(labels);
    fixture.makeHistory();
    // The interval flag hangs below the line one interval from the start.
    const Point flag{132, 200 + 2 * fixture.halfHandle};
    ViewportDrag(*fixture.view).drag({20, flag.y}, 100).up({20, flag.y}, 200).pressAt(flag);
    EXPECT_DOUBLE_EQ(labels->intervalTicker(), fixture.halfHandle);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Resize"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_DOUBLE_EQ(labels->intervalTicker(), 72);
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_NEAR(labels->intervalTicker(), fixture.halfHandle, 1e-9);
}

TEST(KnobTracking, holdOpensTheMenuAndAClickRecordsNothing)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    fixture.makeHistory();
    // The first move comes after the hold delay: the menu, and the drag moves nothing.
    ViewportDrag(*fixture.view).drag({150, 140}, 1500).up({150, 140}, 1600).pressAt({140, 130});
    EXPECT_EQ(fixture.palettes.menus.size(), 1u);
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
    ViewportDrag(*fixture.view).up({140, 130}, 100).pressAt({140, 130});
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{100, 100}, {40, 30}}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));

    // The button held still with no event at all: the delay's timer opens the menu.
    ViewportDrag(*fixture.view).pressAt({140, 130});
    ASSERT_NE(fixture.view->gestures().toolSession(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.palettes.menus.size() == 2; }, 5000));
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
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
    ViewportDrag(*fixture.view)
        .drag({357, 137}, 100, kOptionKeyModifierFlag)
        .up({357, 137}, 200, kOptionKeyModifierFlag)
        .pressAt({340, 130}, Qt::AltModifier);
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

TEST(KnobTracking, optionCountsAsItWasAtThePressShiftAsItIsAtEachMove)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    // Option pressed during the drag does not keep the centre: the opposite corner stays.
    ViewportDrag(*fixture.view).drag({154, 140}, 100, kOptionKeyModifierFlag).up({154, 140}, 200).pressAt({140, 130});
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{100, 100}, {54, 40}}));
}

TEST(KnobTracking, aDragCutShortKeepsWhatItDidAsItsStep)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    fixture.makeHistory();
    ViewportDrag(*fixture.view).drag({154, 140}, 100).pressAt({140, 130});
    ASSERT_NE(fixture.view->gestures().toolSession(), nullptr);
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::Attributes);
    fixture.view->gestures().abandonToolSession();
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Resize"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.top->hiddenBounds(), (Rect{{100, 100}, {40, 30}}));
}

TEST(KnobTracking, aMoveAtTheCanvasEdgeScrollsAndTheKnobFollowsThePointer)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.top);
    const CanvasGeometry &geometry = fixture.view->canvasGeometry();
    const Point atEdge{geometry.viewportSize().width - 2, geometry.documentToDevice({0, 130}).y};
    const Point edgePoint = geometry.deviceToDocument(atEdge);
    const double scrolledBefore = geometry.scrollOrigin().x;
    // Two moves that stay at the same place on the screen, at the edge.
    ViewportDrag(*fixture.view)
        .dragInViewport(atEdge, 100)
        .dragInViewport(atEdge, 200)
        .up(edgePoint, 300)
        .pressAt({140, 130});
    // Each scrolled the canvas on, and the corner followed the drawing under the pointer past
    // where the pointer pointed at first (to the snapping's 7 points).
    const double scrolled = fixture.view->canvasGeometry().scrollOrigin().x - scrolledBefore;
    EXPECT_GT(scrolled, 0);
    EXPECT_NEAR(fixture.top->hiddenBounds().maxX(), fixture.view->canvasGeometry().deviceToDocument(atEdge).x, 7);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Resize"));
}

// A rectangle resized, as a group is, by stretching a picture of itself during the drag.
class CachedStretchRect : public CanvasTestRect {
public:
    bool requiresCacheResize() const override { return true; }
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t flags) override
    {
        ++liveResizes;
        return CanvasTestRect::resizeByMovingKnob(knob, vector, flags);
    }
    int liveResizes = 0;
};

TEST(KnobTracking, aCachedGraphicStretchesItsPictureAndTakesTheSizeAtTheRelease)
{
    KnobFixture fixture;
    const auto cached = fixture.add(makeCanvasGraphic<CachedStretchRect>({{300, 100}, {40, 30}}), nullptr);
    fixture.view->selection().selectGraphic(cached);
    fixture.makeHistory();
    bool stretchedDuringTheDrag = false;
    ViewportDrag(*fixture.view)
        .drag({357, 147}, 100)
        .then([&] {
            stretchedDuringTheDrag = !cached->graphicCacheImage().isNull() && cached->liveResizes == 0
                                     && cached->hiddenBounds() == Rect{{300, 100}, {57, 47}};
        })
        .up({357, 147}, 200)
        .pressAt({340, 130});
    EXPECT_TRUE(stretchedDuringTheDrag);
    EXPECT_TRUE(cached->graphicCacheImage().isNull());
    EXPECT_EQ(cached->hiddenBounds(), (Rect{{300, 100}, {57, 47}}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Resize"));
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(cached->hiddenBounds(), (Rect{{300, 100}, {40, 30}}));
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_EQ(cached->hiddenBounds(), (Rect{{300, 100}, {57, 47}}));

    // A click builds the picture and drops it, and records nothing.
    fixture.makeHistory();
    ViewportDrag(*fixture.view).up({357, 147}, 100).pressAt({357, 147});
    EXPECT_TRUE(cached->graphicCacheImage().isNull());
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
    const auto keys = [&](std::vector<QKeyEvent *> events) {
        return [&fixture, events] {
            for (QKeyEvent *key : events)
                QCoreApplication::sendEvent(fixture.view, key);
        };
    };
    ViewportDrag(*fixture.view)
        .drag({150, 140}, 100)
        .then(keys({&pressT}))
        .drag({151, 140}, 200)
        .then(keys({&repeatUp, &repeatDown}))
        .drag({152, 140}, 300)
        .then(keys({&releaseT}))
        .drag({153, 140}, 400)
        .then(keys({&pressP, &shiftUp}))
        .up({155, 140}, 600)
        .pressAt({140, 130});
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
    ViewportDragScript script(*fixture.view);
    script.drag({150, 135}, 100).drag({154, 144}, 200).up({154, 144}, 300);
    script.press({140, 130});
    EXPECT_EQ(fixture.top->hiddenBounds().size, (Size{40, 30}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Move"));
}

TEST(SelectTool, plainClickSelectsTheGraphicAloneAndDragsIt)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.middle);
    ViewportDragScript script(*fixture.view);
    script.drag({115, 115}, 100).drag({125, 120}, 200).up({125, 120}, 300);
    script.press({110, 110});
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
        ViewportDragScript script(*fixture.view);
        script.drag({130, 130}, 100).up({130, 130}, 200);
        script.press({110, 110}, Qt::ShiftModifier);
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.middle}));
    EXPECT_EQ(fixture.top->hiddenBounds().origin, (Point{100, 100}));
    {
        ViewportDragScript script(*fixture.view);
        script.drag({270, 140}, 100, kShiftKeyModifierFlag).up({270, 140}, 200, kShiftKeyModifierFlag);
        script.press({205, 60}, Qt::ShiftModifier);
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.middle, fixture.bottom}));
}

TEST(SelectTool, pressOnEmptyCanvasClearsAndBandsWithTheDragSelectTest)
{
    KnobFixture fixture;
    fixture.view->selection().selectGraphic(fixture.bottom);
    {
        // Touching: the preference is 0 and Option is up.
        ViewportDragScript script(*fixture.view);
        script.drag({170, 140}, 100).up({170, 140}, 200);
        script.press({60, 60});
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top, fixture.middle}));
    {
        // Option swaps to enclosing.
        ViewportDragScript script(*fixture.view);
        script.drag({170, 140}, 100, kOptionKeyModifierFlag).up({170, 140}, 200, kOptionKeyModifierFlag);
        script.press({60, 60}, Qt::AltModifier);
    }
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{fixture.top}));
}

} // namespace
} // namespace velloran::test
