// The three bounds caches: regeneration on demand, translation moving them, other changes
// dropping them, and the rectangles derived from them.
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::ShownDocument;

// Counts the generators and can show a centre mark of a given extent.
class CountingGraphic : public CLVGraphic {
public:
    // The base generator runs first and the letter is added afterwards, so `order` lists
    // generators as they finish. One that is triggered from inside another therefore appears
    // before it.
    Rect generateHiddenBounds() override
    {
        const Rect bounds = CLVGraphic::generateHiddenBounds();
        order.push_back('h');
        return bounds;
    }
    Rect generateVisibleBounds() override
    {
        const Rect bounds = CLVGraphic::generateVisibleBounds();
        order.push_back('v');
        return bounds;
    }
    Rect generateSelectedBounds() override
    {
        const Rect bounds = CLVGraphic::generateSelectedBounds();
        order.push_back('s');
        return bounds;
    }
    bool acceptsMarkCenter() const override { return true; }
    // Forwards to the base class so that a test can choose the mark's extent directly.
    void setMarkCenterPath(const BezierPath &path) { replaceMarkCenterPath(path); }

    std::string order;
};

// The style is built in a mutable object and then copied into a const one, so graphics share a
// value that later edits cannot reach.
std::shared_ptr<const CLVGraphicStyle> lineStyle(double width, bool drawsLine = true)
{
    CLVMutableGraphicStyle style;
    style.setLineWidth(width);
    style.setDrawsLine(drawsLine);
    return std::make_shared<const CLVGraphicStyle>(style);
}

TEST(GraphicBounds, readersRegenerateInOrderAndOnlyWhatIsStale)
{
    CountingGraphic graphic;
    // This stores the rectangle without marking it valid, which is why the first read below still
    // produces an 'h'.
    graphic.setHiddenBounds(Rect(0, 0, 10, 10));
    // Two reads leave a single "hv": the first fills both caches and the second is answered from
    // them.
    EXPECT_EQ(graphic.visibleBounds(), graphic.visibleBounds());
    EXPECT_EQ(graphic.order, "hv");
    graphic.order.clear();
    graphic.makeBoundsValid();
    // Hidden and visible bounds are still valid from the reads above, so only the selected bounds
    // are generated.
    EXPECT_EQ(graphic.order, "s");
    graphic.order.clear();
    graphic.makeBoundsValid();
    EXPECT_EQ(graphic.order, "");
    graphic.invalidateBounds();
    graphic.makeBoundsValid();
    EXPECT_EQ(graphic.order, "hvs");
}

TEST(GraphicBounds, lineWidthWidensDrawnAndExactBoundsAndNarrowsTheInterior)
{
    auto graphic = graphicWithBounds(Rect(10, 10, 100, 50));
    graphic->setGraphicStyle(lineStyle(4));
    // Half the line lies outside the geometry: 10 - 4 / 2 = 8, and 100 + 4 = 104 wide.
    EXPECT_EQ(graphic->visibleBounds(), Rect(8, 8, 104, 54));
    // The exact bounds grow by the full line width on each side, 10 - 4 = 6 and 100 + 8 = 108,
    // while the interior loses half of it, 10 + 2 = 12 and 100 - 4 = 96.
    EXPECT_EQ(graphic->exactBounds(), Rect(6, 6, 108, 58));
    EXPECT_EQ(graphic->interiorBounds(), Rect(12, 12, 96, 46));

    auto unstroked = graphicWithBounds(Rect(10, 10, 100, 50));
    unstroked->setGraphicStyle(lineStyle(4, false));
    // The width of 4 is still in the style but has no effect while the line is not drawn.
    EXPECT_EQ(unstroked->visibleBounds(), Rect(10, 10, 100, 50));
    EXPECT_EQ(unstroked->exactBounds(), Rect(10, 10, 100, 50));
}

TEST(GraphicBounds, centreMarkWidensTheDrawnBoundsWhenItReachesOut)
{
    CountingGraphic graphic;
    graphic.setHiddenBounds(Rect(0, 0, 10, 10));
    graphic.setHiddenBoundsValid(true);
    graphic.setGraphicStyle(lineStyle(0, false));
    graphic.setMarkCenter(true);
    EXPECT_EQ(graphic.visibleBounds(), Rect(0, 0, 10, 10)) << "an empty mark path adds nothing";

    BezierPath cross;
    cross.moveTo({-6, 5});
    cross.lineTo({16, 5});
    cross.moveTo({5, -6});
    cross.lineTo({5, 16});
    graphic.setMarkCenterPath(cross);
    // The read above left valid visible bounds, so the new path would not show without dropping
    // them.
    graphic.invalidateBounds();
    // The cross spans -6 to 16 on both axes and gets 2 points of room on each side: -8 to 18, a
    // size of 26. The style draws no line, so none of this comes from a line width.
    EXPECT_EQ(graphic.visibleBounds(), Rect(-8, -8, 26, 26));
}

TEST(GraphicBounds, selectedBoundsLeaveRoomForHandles)
{
    ShownDocument shown;
    shown.controller.halfHandleBoundsWidth = 5;
    auto thin = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
    thin->setGraphicStyle(lineStyle(2));
    // The drawn bounds begin at -1, the handle room at 0 - 5 = -5. The outer of the two, moved out
    // 1 more, gives -6, and the size is 10 + 2 * 6 = 22.
    EXPECT_EQ(thin->selectedBounds(), Rect(-6, -6, 22, 22));

    auto wide = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
    wide->setGraphicStyle(lineStyle(20));
    // Here the line reaches out to -10, past the handle room at -5, so the handles add nothing.
    EXPECT_EQ(wide->selectedBounds(), Rect(-11, -11, 32, 32)) << "the drawn bounds grown by 1";

    auto loose = graphicWithBounds(Rect(0, 0, 10, 10));
    loose->setGraphicStyle(lineStyle(2));
    EXPECT_EQ(loose->selectedBounds(), Rect(-2, -2, 14, 14)) << "no controller, no handle room";
}

TEST(GraphicBounds, selectedNodesAndTheTrackingLineGrowTheSelectedBounds)
{
    ShownDocument shown;
    shown.controller.halfHandleWidth = 4;
    auto graphic = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
    graphic->setGraphicStyle(lineStyle(0, false));
    // The first argument of CLVNode is compared with this tag: node (8, 1) leaves the bounds alone
    // and node (7, 1) widens them.
    graphic->setGraphicTag(7);
    const Rect plain = graphic->selectedBounds();
    ASSERT_EQ(plain, Rect(-6, -6, 22, 22));

    shown.view.nodes = {CLVNode(8, 1)};
    EXPECT_EQ(graphic->selectedBounds(), plain) << "another graphic's node";
    shown.view.nodes = {CLVNode(7, 1)};
    // The nodes changed without any invalidation in between, so the read follows the view's
    // current nodes. The room is 6 more on each side, -6 to -12 and 22 to 34.
    EXPECT_EQ(graphic->selectedBounds(), Rect(-12, -12, 34, 34));
    shown.view.nodes.clear();

    // Drops the stored selected bounds so that the next read takes the tracking line into account.
    graphic->setSelectedBoundsValid(false);
    graphic->setNoteTrackingKnob(kBottomRightKnob);
    // The flag is or-ed in because the same word holds other state, which a plain assignment would
    // wipe out.
    graphic->setGraphicFlag(graphic->graphicFlag() | kGraphicFlagKnobTracking);
    Point start;
    Point end;
    graphic->knobTrackingStart(&start, &end);
    EXPECT_EQ(start, Point(-10, -10));
    EXPECT_EQ(end, Point(20, 20));
    // The tracking line runs from 10 points before one corner to 10 points past the opposite one.
    // The result spans -10 to 20 and so also covers the plain -6 to 16.
    EXPECT_EQ(graphic->selectedBounds(), Rect(-10, -10, 30, 30));
    graphic->clearKnobTracking();
    EXPECT_FALSE(graphic->knobTrackingLineShown());
}

TEST(GraphicBounds, translationMovesEveryCacheAndKeepsThemValid)
{
    ShownDocument shown;
    auto graphic = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
    graphic->setGraphicStyle(lineStyle(2));
    // All three caches must be filled first, since the stored... getters below are compared as
    // they stand.
    graphic->makeBoundsValid();
    const Rect visible = graphic->storedVisibleBounds();
    const Rect selected = graphic->storedSelectedBounds();
    const Rect rubberBand = graphic->bezPathForRubberBandSelect().bounds();
    const std::uint32_t flags = graphic->graphicFlag();

    graphic->didMoveWithVector(10, -5);
    // Comparing the whole flag word shows that the move neither clears a validity bit nor sets
    // another flag.
    EXPECT_EQ(graphic->graphicFlag(), flags);
    EXPECT_EQ(graphic->storedHiddenBounds(), Rect(10, -5, 10, 10));
    EXPECT_EQ(graphic->storedVisibleBounds(), rectOffset(visible, 10, -5));
    EXPECT_EQ(graphic->storedSelectedBounds(), rectOffset(selected, 10, -5));
    EXPECT_EQ(graphic->bezPathForRubberBandSelect().bounds(), rectOffset(rubberBand, 10, -5));
}

TEST(GraphicBounds, movingWithInvalidBoundsDoesNothing)
{
    ShownDocument shown;
    auto graphic = shown.add(std::make_shared<CLVGraphic>());
    // Stored but not marked valid, which is the one condition that makes the first move below do
    // nothing.
    graphic->setHiddenBounds(Rect(0, 0, 10, 10));
    auto connector = std::make_shared<test::TestConnector>();
    connector->setGraphicTagString(QStringLiteral("10000000"));
    graphic->registerConnectionFromGraphic(connector);

    graphic->didMoveWithVector(3, 4);
    EXPECT_EQ(graphic->storedHiddenBounds(), Rect(0, 0, 10, 10));
    EXPECT_EQ(connector->snaps, 0) << "not even the connected graphics hear of it";

    graphic->setHiddenBoundsValid(true);
    // The same move as before, with only the validity flag changed, now shifts the bounds and
    // makes the connector snap once.
    graphic->didMoveWithVector(3, 4);
    EXPECT_EQ(graphic->storedHiddenBounds(), Rect(3, 4, 10, 10));
    EXPECT_EQ(connector->snaps, 1);
}

TEST(GraphicBounds, anyOtherChangeDropsTheCaches)
{
    ShownDocument shown;
    auto graphic = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
    graphic->setGraphicStyle(lineStyle(2));
    graphic->makeBoundsValid();
    // Set by hand, since makeBoundsValid() is about the bounds; otherwise the check after
    // didChange() could not tell that this flag was dropped too.
    graphic->setBezPathForDrawingValid(true);
    graphic->setGraphicStyle(lineStyle(6));
    // Still the result for width 2, 0 - 1 = -1. After didChange() width 6 gives 0 - 3 = -3 and a
    // size of 10 + 6 = 16.
    EXPECT_EQ(graphic->visibleBounds(), Rect(-1, -1, 12, 12)) << "stale until the change is announced";
    graphic->didChange();
    EXPECT_FALSE(graphic->visibleBoundsValid() || graphic->selectedBoundsValid() || graphic->bezPathForDrawingValid());
    EXPECT_EQ(graphic->visibleBounds(), Rect(-3, -3, 16, 16));

    graphic->setSelectedBoundsValid(true);
    graphic->setSelectedBoundsValid(false);
    EXPECT_FALSE(graphic->selectedBoundsValid());

    // Invalidation with undo invalidates again on undo.
    shown.document.undoManager().beginUndoGrouping();
    graphic->invalidateBoundsWithUndo();
    shown.document.undoManager().endUndoGrouping();
    // The bounds are made valid again here so that the invalid state seen after undo() can come
    // only from the undo itself.
    graphic->makeBoundsValid();
    ASSERT_TRUE(shown.document.undoManager().undo());
    EXPECT_FALSE(graphic->hiddenBoundsValid());
}

TEST(GraphicBounds, drawingAndHitRectangles)
{
    ShownDocument shown;
    shown.controller.hitDistance = 16;
    auto graphic = shown.add(graphicWithBounds(Rect(0, 0, 10, 10)));
    graphic->setGraphicStyle(lineStyle(0, false));
    EXPECT_EQ(graphic->drawingBounds(), Rect(0, 0, 10, 10));
    // The hit distance is added on every side: 0 - 16 = -16 and 10 + 2 * 16 = 42.
    EXPECT_EQ(graphic->selectionBounds(), Rect(-16, -16, 42, 42));
    graphic->setSelected(true);
    // Selecting the graphic switches the drawing rectangle from the visible to the selected
    // bounds, so that the handles are covered as well.
    EXPECT_EQ(graphic->drawingBounds(), graphic->selectedBounds());
    // (-15, -15) is outside the graphic but inside the hit area, which starts at -16; x = -30 lies
    // beyond it.
    EXPECT_TRUE(graphic->graphicIsUnderPoint({-15, -15}));
    EXPECT_FALSE(graphic->graphicIsUnderPoint({-30, 5}));
    // Distribution works with the geometry alone, even while the graphic is selected.
    EXPECT_EQ(graphic->bezPathForDistribute().bounds(), Rect(0, 0, 10, 10));
}

TEST(GraphicBounds, extentOfManyGraphics)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->insertGraphic(graphicWithBounds(Rect(50, 5, 10, 10)), 0);
    layer->insertGraphic(graphicWithBounds(Rect(20, 30, 10, 10)), 1);
    // The limits are passed in and widened, so each start value has to be one that the graphics
    // exceed. The minimum takes x 20 from the second graphic and y 5 from the first; the maximum
    // takes x 50 + 10 = 60 from the first and y 30 + 10 = 40 from the second.
    Point min{1000, 10};
    Point max{-1000, -1000};
    // The maximum is the first argument and the minimum the second.
    layer->limitsMax(&max, &min);
    EXPECT_EQ(min, Point(20, 5));
    EXPECT_EQ(max, Point(60, 40));
}

TEST(GraphicBounds, documentUnitsFollowTheLayerScale)
{
    auto graphic = graphicWithBounds(Rect(100, 100, 72, 36));
    // The scale belongs to the layer, so a graphic outside any layer answers with zero values.
    EXPECT_EQ(graphic->docBounds(), Rect());
    EXPECT_EQ(graphic->docCenterGraphic(), Point());

    CLVLayer layer;
    layer.clvScale().setOrigin({28, 28});
    layer.clvScale().setUnits(CLVUnits::inches());
    layer.clvScale().setPlusDown(false);
    layer.insertGraphic(graphic, 0);
    // An inch is 72 points: x = (100 - 28) / 72 = 1 and the size is 72 / 72 by 36 / 72. With
    // plusDown off, y counts upwards and becomes -1.
    EXPECT_EQ(graphic->docBounds(), Rect(1, -1, 1, 0.5));
    // The signed form also turns the height negative, because going down the graphic lowers y.
    EXPECT_EQ(graphic->docBoundsSigned(), Rect(1, -1, 1, -0.5));
    // The centre stays in points: (136 - 28, 118 - 28) = (108, 90), with y negated.
    EXPECT_EQ(graphic->docCenterGraphic(), Point(108, -90));
}

} // namespace
} // namespace velloran
