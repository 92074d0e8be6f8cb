// The rules of the repaint passes, the background, the inspector highlight, the cursor slots,
// the tape and the ruler query, each on the canvas window of CanvasDrawFixture.

#include "CanvasDrawTestFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/hittest/CanvasContextHitTests.h"
#include "attributes/CLVLock.h"
#include "canvas/drawing/CanvasDecorations.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/drawing/CanvasDecorations.h"
#include "canvas/cursors/CanvasTape.h"
#include "platform/GraphicsContext.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace velloran::test {
namespace {

// Painting during setup also raises these counters, so tests clear them right before the grab
// whose drawing they want to measure.
void resetDrawCounts(std::initializer_list<CanvasPaintedRect *> graphics)
{
    for (CanvasPaintedRect *graphic : graphics) {
        graphic->drawCount = 0;
        graphic->handleDrawCount = 0;
        graphic->markCenterCount = 0;
    }
}

TEST(DocumentViewPasses, handlesPreviewTheSelectionThatTheRubberBandLeaves)
{
    CanvasDrawFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.selection().selectGraphic(fixture.red);
    // The band is written straight into the overlay state, with no mouse drag, so the rule is
    // tested by itself.
    view.drawing().overlays().rubberbandGraphics = {fixture.red, fixture.yellow};
    // Adding: the unselected graphic inside the band shows handles too.
    EXPECT_TRUE(view.drawing().testSelectedForGraphic(*fixture.red));
    EXPECT_TRUE(view.drawing().testSelectedForGraphic(*fixture.yellow));
    // Neither selected nor inside the band, so it has no reason to show handles.
    EXPECT_FALSE(view.drawing().testSelectedForGraphic(*fixture.top));
    // Subtracting: the selected graphic inside the band shows none.
    view.setDocViewFlag(kSelectionSubtractsBit, true);
    EXPECT_FALSE(view.drawing().testSelectedForGraphic(*fixture.red));
    // A subtracting band takes away and adds nothing, so the unselected graphic inside it stays
    // without handles.
    EXPECT_FALSE(view.drawing().testSelectedForGraphic(*fixture.yellow));
    view.drawing().overlays().rubberbandGraphics.clear();
    // The subtract flag is still set, but with an empty band it has no effect and the plain
    // selection decides.
    EXPECT_TRUE(view.drawing().testSelectedForGraphic(*fixture.red));
    view.setKnobsHidden(true);
    // Hidden knobs override the selection, although red is still selected.
    EXPECT_FALSE(view.drawing().testSelectedForGraphic(*fixture.red));
}

TEST(DocumentViewPasses, theRotateToolShowsEveryCentreHandleAndNoReferenceMark)
{
    CanvasDrawFixture fixture;
    CanvasTestActionPalette palette;
    // The controller now points at a palette local to this test. The last line of the test puts
    // the fixture's palette back, because this one is destroyed before the fixture.
    fixture.controller->setToolPalette(&palette);
    fixture.view->selection().selectGraphic(fixture.red);
    fixture.view->selection().selectGraphic(fixture.yellow);
    // Centres: red (230, 190), yellow (270, 220).
    const QImage arrow = fixture.grab("arrow-tool-centres");
    // The pixel is neither handle colour nor red's fill, which leaves the reference mark of the
    // first selected graphic. Yellow was selected second and shows its plain fill at its centre.
    EXPECT_FALSE(rgbNear(arrow.pixel(230, 190), kDrawHandleRgb));
    EXPECT_FALSE(rgbNear(arrow.pixel(230, 190), kDrawRedRgb));
    EXPECT_TRUE(rgbNear(arrow.pixel(270, 220), kDrawYellowRgb));
    // The controller holds a pointer to this palette, so changing the tool here is enough.
    palette.tool = kRotateActionTool;
    const QImage rotate = fixture.grab("rotate-tool-centres");
    // Handle colour at red's centre also proves that the reference mark is gone, as the mark had a
    // different colour at this very pixel.
    EXPECT_TRUE(rgbNear(rotate.pixel(230, 190), kDrawHandleRgb));
    EXPECT_TRUE(rgbNear(rotate.pixel(270, 220), kDrawHandleRgb));
    fixture.controller->setToolPalette(&fixture.palette);
}

TEST(DocumentViewPasses, aLayerThatHidesDimensionsShowsNoDimensionAndNoCentreMark)
{
    CanvasDrawFixture fixture;
    // Dimensions are not built yet: the stand-in plays one.
    auto dimension = makePaintedRect({100, 60, 40, 20}, Color::srgb(1, 0, 0));
    // Makes the painted rectangle report itself as a dimension, which is what the layer setting
    // acts on.
    dimension->dimension = true;
    dimension->setMarkCenter(true);
    fixture.red->setMarkCenter(true);
    fixture.document->addGraphic(dimension);
    // The dimension first, so that the selection's reference mark is its and not red's.
    fixture.view->selection().selectGraphic(dimension);
    fixture.view->selection().selectGraphic(fixture.red);

    resetDrawCounts({dimension.get()});
    const QImage shown = fixture.grab("dimension-shown");
    // The counts above zero give the later zeros their meaning: the same graphic is drawn with its
    // handles until the layer hides dimensions.
    EXPECT_GT(dimension->drawCount, 0);
    EXPECT_GT(dimension->handleDrawCount, 0);
    EXPECT_FALSE(rgbNear(shown.pixel(230, 190), kDrawRedRgb)) << "red's centre mark";

    fixture.document->activeLayer()->setHideDimensions(true);
    resetDrawCounts({dimension.get()});
    const QImage image = fixture.grab("dimension-hidden");
    EXPECT_EQ(dimension->drawCount, 0);
    EXPECT_EQ(dimension->handleDrawCount, 0);
    // Three separate steps must be skipped, namely the body, the handles and the centre mark, even
    // though the dimension is still selected.
    EXPECT_EQ(dimension->markCenterCount, 0);
    // The setting also removes centre marks from graphics that are not dimensions: red loses its
    // mark but keeps its fill.
    EXPECT_TRUE(rgbNear(image.pixel(230, 190), kDrawRedRgb)) << "no centre mark on red, which is drawn";
    // This is the centre of the hidden dimension, 100 + 20 and 60 + 10, where the bare page must
    // show.
    EXPECT_TRUE(rgbNear(image.pixel(120, 70), kDrawPageRgb));
}

TEST(DocumentViewPasses, moveLockedGraphicsStayDrawnUnderADragImage)
{
    CanvasDrawFixture fixture;
    fixture.view->selection().selectGraphic(fixture.red);
    fixture.view->selection().selectGraphic(fixture.yellow);
    CLVMutableLock lock;
    lock.setMoveLock(true);
    // The graphic holds a constant lock, so the values are prepared in the mutable one and then
    // copied into a new object.
    fixture.yellow->setCLVLock(std::make_shared<const CLVLock>(lock));
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    // A transparent picture cannot colour the sampled pixels, so they show just what the pass left
    // out or kept.
    picture.fill(Qt::transparent);
    fixture.view->drawing().overlays().dragImage = picture;
    const QImage image = fixture.grab("move-locked-under-drag-image");
    // Red moves with the picture and is not drawn where it was; yellow cannot move and stays.
    EXPECT_TRUE(rgbNear(image.pixel(220, 190), kDrawPageRgb));
    // Both graphics are selected and differ in the move lock, so the lock alone keeps yellow on
    // the page.
    EXPECT_TRUE(rgbNear(image.pixel(285, 230), kDrawYellowRgb));
}

TEST(DocumentViewPasses, aLayerThatNeverLoadsIsLeftOutOfThePass)
{
    CanvasDrawFixture fixture;
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(QStringLiteral("Unloaded"));
    layer->setLayerState(LayerState::On);
    layer->setLayerLoaded(true);
    CLVDocument::LayerList layers = fixture.document->layers();
    layers.push_back(layer);
    fixture.document->setLayers(layers);
    CLVLayer *paper = fixture.document->activeLayer();
    // addGraphic() puts the graphic on the active layer, so the new layer is active for that one
    // call and the old one is restored afterwards.
    fixture.document->setActiveLayer(layer.get());
    auto hidden = makeStyledRectangle({100, 60, 40, 20}, Color::srgb(1, 0, 0));
    fixture.document->addGraphic(hidden);
    fixture.document->setActiveLayer(paper);
    // Unloaded last, after the graphic is in place. The layer state stays On, so the loaded flag
    // is the one thing that keeps it out of the drawing.
    layer->setLayerLoaded(false);

    const QImage unloaded = fixture.grab("layer-unloaded");
    EXPECT_TRUE(rgbNear(unloaded.pixel(120, 70), kDrawPageRgb));
    // A graphic on the loaded layer is still drawn, so skipping one layer does not end the pass.
    EXPECT_TRUE(rgbNear(unloaded.pixel(220, 190), kDrawRedRgb));
    // Once loaded, the layer is drawn like the others.
    layer->setLayerLoaded(true);
    fixture.view->viewport()->update();
    EXPECT_TRUE(rgbNear(fixture.grab("layer-loaded").pixel(120, 70), kDrawRedRgb));
}

TEST(DocumentViewPasses, backgroundRules)
{
    CanvasDrawFixture fixture;
    // Squares under a point give a solid background, whatever the display asks.
    fixture.setPages([](CLVPagesSpec &pages) {
        // The display asks for a checkerboard in two colours unlike the page's, so a square drawn
        // by mistake would show in the samples.
        pages.setBackgroundDisplay(kBackgroundDisplayCheckerboard);
        pages.setACheckerColor(Color::srgb(0, 0, 1));
        pages.setBCheckerColor(Color::srgb(0, 1, 1));
    });
    // Besides small, zero and negative sides this covers NaN, for which every ordering comparison
    // is false, so a plain "less than 1" check would let it through, and infinity, which passes
    // such a check as well.
    for (const double side : {0.5, 0.0, -8.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(side);
        fixture.setPages([side](CLVPagesSpec &pages) { pages.setSizeChecker(side); });
        const QImage image = fixture.grab();
        EXPECT_TRUE(rgbNear(image.pixel(40, 40), kDrawPageRgb));
        EXPECT_TRUE(rgbNear(image.pixel(52, 40), kDrawPageRgb));
    }
    // A translucent background shows over white paper.
    fixture.setPages([](CLVPagesSpec &pages) {
        pages.setBackgroundDisplay(kBackgroundDisplaySolid);
        pages.setBackgroundColor(Color::srgb(1, 0, 0, 0.5));
    });
    // Half-transparent red over white keeps red at 255 and brings green and blue to 127.5; the
    // tolerance of 2 absorbs the rounding.
    EXPECT_TRUE(rgbNear(fixture.grab("translucent-page").pixel(300, 60), qRgb(255, 127, 127), 2));
    // A margin of 5 or less draws no band and no border.
    fixture.setPages([](CLVPagesSpec &pages) {
        pages.setBackgroundColor(Color::gray(1));
        // 5 is the limit itself and still counts as too narrow.
        pages.setCanvasMargin(5);
    });
    const QImage narrow = fixture.grab("narrow-margin");
    // Columns 2 and 4 lie inside the margin of 5, where a band or border would be painted.
    EXPECT_TRUE(rgbNear(narrow.pixel(2, 60), kDrawPageRgb));
    EXPECT_TRUE(rgbNear(narrow.pixel(4, 60), kDrawPageRgb));
}

TEST(DocumentViewPasses, gridOriginPassesThroughTheScaleOrigin)
{
    // Steps back from the scale origin in whole spacings until the start of the area is covered:
    // 100, 64, 28, -8. Lines drawn from -8 therefore pass through 100 again.
    const std::optional<Point> origin = gridOriginForSpacing({100, 100}, {0, 0}, {36, 36});
    ASSERT_TRUE(origin);
    EXPECT_EQ(*origin, (Point{-8, -8}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One unusable component is enough to give no origin, whatever the other holds; a zero, a
    // negative, a NaN and an infinite spacing are tried.
    for (const Size bad : {Size{0, 36}, Size{36, -36}, Size{nan, 36}, Size{36, inf}}) {
        SCOPED_TRACE(testing::Message() << bad.width << " x " << bad.height);
        EXPECT_FALSE(gridOriginForSpacing({100, 100}, {0, 0}, bad));
    }
    // A spacing too fine to see draws nothing rather than billions of lines.
    auto context = GraphicsContext::makeImageContext({100, 100});
    ASSERT_TRUE(context);
    // 100 units at a spacing of 1e-9 would mean 1e11 lines in each direction, so the function must
    // give up before it loops.
    drawPlainGridLines(*context, {0, 0, 100, 100}, {0, 0}, {1e-9, 1e-9}, kBlackGraphicsColor, 1);
    const QImage image = context->takeImage();
    // An alpha of 0 shows that nothing was painted on the image.
    EXPECT_EQ(qAlpha(image.pixel(50, 50)), 0);

    // The view reads the active layer's scale origin.
    CanvasDrawFixture fixture;
    fixture.document->activeLayer()->clvScale().setOrigin({100, 100});
    // The same numbers as in the direct call above, now fetched by the view from the layer; an
    // unusable spacing again gives no origin.
    EXPECT_EQ(fixture.view->drawing().originForGrid({36, 36}), (std::optional<Point>{Point{-8, -8}}));
    EXPECT_FALSE(fixture.view->drawing().originForGrid({0, 0}));
}

TEST(DocumentViewPasses, theInspectorHighlightScrollsJustEnoughAndForgetsAGoneGraphic)
{
    CanvasDrawFixture fixture;
    CLVDocumentView &view = *fixture.view;
    view.drawing().doGInspectHighlightWithRect(fixture.red->hiddenBounds(), fixture.red);
    // Red already lies in view, so highlighting it must not move the canvas.
    EXPECT_EQ(view.canvasGeometry().scrollOrigin(), (Point{0, 0}));
    EXPECT_TRUE(view.drawing().inspectHighlightShown());
    const QImage image = fixture.grab("inspector-highlight");
    // The page is dimmed around the highlight; the inspected graphic is drawn again over itself
    // in its tint, paler than its own red.
    EXPECT_FALSE(rgbNear(image.pixel(300, 60), kDrawPageRgb));
    const QRgb tinted = image.pixel(220, 190);
    EXPECT_FALSE(rgbNear(tinted, kDrawRedRgb));
    // The tint must still read as red: the red channel leads by more than 100, while green and
    // blue are equal.
    EXPECT_GT(qRed(tinted), qGreen(tinted) + 100);
    EXPECT_EQ(qGreen(tinted), qBlue(tinted));

    const Rect offRight{900, 100, 40, 30};
    view.drawing().doGInspectHighlightWithRect(offRight, nullptr);
    const Rect visible = view.canvasGeometry().clipBounds();
    // The scroll stops once the rectangle and a gap of 24 fit: the right edge comes to 900 + 40 +
    // 24 = 964. Vertically it was in view already, so the top stays at 0.
    EXPECT_DOUBLE_EQ(visible.maxX(), offRight.maxX() + 24);
    EXPECT_DOUBLE_EQ(visible.minY(), 0);

    auto passing = makeStyledRectangle({950, 120, 10, 10}, Color::srgb(0, 1, 0));
    view.drawing().doGInspectHighlightWithRect(passing->hiddenBounds(), passing);
    // The graphic was not added to the document, and with this the test gives up its own
    // reference. The grab that follows must cope with a highlight whose graphic may no longer
    // exist.
    passing.reset();
    (void)fixture.grab();
    view.drawing().clearGInspectHighlight();
    EXPECT_FALSE(view.drawing().inspectHighlightShown());
}

TEST(DocumentViewPasses, cursorSlotEdgeCases)
{
    CanvasDrawFixture fixture;
    CLVDocumentView &view = *fixture.view;
    // Mode 0: the slot operations change nothing.
    view.cursorTracking().checkAndUpdateCursor(0, {50, 50});
    view.cursorTracking().checkAndUpdateCursors({10, 10}, {0, 0, 100, 100});
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[0]);
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[1]);

    fixture.document->setCursorMode(kFullScreenCursor);
    // The mode is stored in the document; this call makes the cursor tracking take it over.
    view.cursorTracking().loadCursorMode();
    fixture.controller->window()->activateWindow();
    // Activation is answered by the window system some time later, so the test waits for it before
    // it relies on the cursors.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fixture.controller->window()));
    // The corner nearest the point, the opposite one in slot 1; a tie takes the far edge.
    view.cursorTracking().checkAndUpdateCursors({10, 60}, {0, 0, 100, 120});
    // In x, 10 is nearer to 0 than to 100. In y, 60 is equally far from 0 and 120, and the tie
    // goes to 120. Slot 1 then gets the opposite corner, (100, 0).
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{0, 120}));
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[1], (Point{100, 0}));

    // Slot 0 hidden: nothing is drawn, though slot 1 is shown.
    view.cursorTracking().clearCursor(0);
    view.cursorTracking().checkAndUpdateCursor(1, {150.5, 120.5});
    const QImage hidden = fixture.grab("cursor-slot-0-hidden");
    // Full-screen lines through slot 1 would run along y = 120 and x = 150; the two samples lie on
    // those lines, away from their crossing.
    EXPECT_TRUE(rgbNear(hidden.pixel(300, 120), kDrawPageRgb));
    EXPECT_TRUE(rgbNear(hidden.pixel(150, 60), kDrawPageRgb));

    // A scroll moves every shown slot by slot 0's offset to the mouse.
    QTest::mouseMove(view.viewport(), QPoint(100, 100));
    // Moving the real mouse shows slot 0 again, which was cleared above, and places it under the
    // pointer.
    ASSERT_TRUE(view.cursorTracking().cursorSlots().shown[0]);
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{100, 100}));
    view.horizontalScrollBar()->setValue(30);
    // The mouse stays at (100, 100) in the viewport, which is (130, 100) in the document after
    // scrolling by 30. Slot 0 is thus off by (30, 0), and slot 1 moves by the same amount, from
    // 150.5 to 180.5.
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[0], (Point{130, 100}));
    EXPECT_EQ(view.cursorTracking().cursorSlots().points[1], (Point{180.5, 120.5}));

    view.cursorTracking().clearAllCursors();
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[0]);
    EXPECT_FALSE(view.cursorTracking().cursorSlots().shown[1]);
}

TEST(DocumentViewPasses, shiftConstrainsTheTapeToStepsOf15Degrees)
{
    const Point start{10, 20};
    struct Row {
        const char *name;
        Point point;
        // The nearest multiple of 15 to the angle from start to point, with y growing downwards.
        // For (20, 24) the angle is about 21.8, which gives 15; for (18, 26.2) it is about 37.8,
        // just over the midpoint between 30 and 45, which gives 45.
        double degrees;
    } const rows[] = {{"nearly level", {20, 21}, 0},     {"22 degrees", {20, 24}, 15},
                      {"straight up", {10, 10}, -90},     {"just past 37.5", {18, 26.2}, 45},
                      {"backwards", {0, 21}, 180}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Point constrained = constrainTapePointToAngleSteps(start, row.point);
        const double angle = std::atan2(constrained.y - start.y, constrained.x - start.x) * 180 / std::numbers::pi;
        // The remainder folds full turns away, so -180 and 180 count as the same direction.
        EXPECT_NEAR(std::remainder(angle - row.degrees, 360), 0, 1e-9);
        // The point turns about start and keeps its distance. (20, 24) is about 10.77 away and
        // ends up near (20.40, 22.79).
        EXPECT_NEAR(pointDistance(start, constrained), pointDistance(start, row.point), 1e-9);
    }
    // A tape without length has no angle, so the point comes back unchanged.
    EXPECT_EQ(constrainTapePointToAngleSteps(start, start), start);
}

// A tape without any drawing, whose answers are public fields that the test sets directly.
class CanvasTestTape : public CanvasTape {
public:
    bool showCursorTape() const override { return shown; }
    void setShowCursorTape(bool flag) override { shown = flag; }
    Point cursorTapePoint() const override { return point; }
    double cursorTapeAngle() const override { return angle; }
    std::int64_t tapeCursorState() const override { return state; }
    void loadCursorTapePoint(Point p) override { point = p; }
    // Ignores the state and the mark, so the state changes just when a test assigns it.
    void loadCursorTapePoint(Point p, std::int64_t, const TapeMarkInfo &) override { point = p; }
    void turnOffReadOuts() override {}
    void showReadOutsWithCursorPoint(Point) override {}

    bool shown = false;
    Point point{100, 100};
    double angle = 0;
    std::int64_t state = kTapeCursorStateNone;
};

TEST(DocumentViewPasses, dropLinesNeedTheTapeOnAnOutline)
{
    CanvasDrawFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CanvasTestTape tape;
    // The view keeps a plain pointer to this local tape, so the test takes it out again at the
    // end, before the tape is destroyed.
    view.cursorTracking().setTape(&tape);
    std::vector<std::pair<Point, Point>> made;
    // Records the end points asked for and returns a rectangle in place of a line, as the test
    // looks at the points, the style and the locks.
    view.cursorTracking().setDropLineMaker([&made](Point start, Point end) {
        made.emplace_back(start, end);
        return makeStyledRectangle(rectFromPoints(start, end), std::nullopt, Color::gray(0), 4);
    });
    // With the state at none, both calls report failure and do not reach the maker at all.
    EXPECT_FALSE(view.cursorTracking().checkDropTangent());
    EXPECT_FALSE(view.cursorTracking().checkDropNormal());
    EXPECT_TRUE(made.empty());

    tape.state = kTapeCursorStateOnPath;
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    EXPECT_TRUE(view.cursorTracking().checkDropTangent());
    EXPECT_TRUE(view.cursorTracking().checkDropNormal());
    ASSERT_EQ(made.size(), 2u);
    // The line starts ten half handle widths before the tape point. With a half width of 3 the
    // reach is 30: at angle 0 the tangent starts at (70, 100) and the normal, a quarter turn
    // further, at (100, 70).
    const double reach = 10 * fixture.controller->graphicHalfHandleWidth();
    EXPECT_TRUE(pointsNear(made[0].first, {100 - reach, 100}, 1e-9));
    EXPECT_TRUE(pointsNear(made[1].first, {100, 100 - reach}, 1e-9));
    const auto &graphics = fixture.document->activeLayer()->graphics();
    ASSERT_EQ(graphics.size(), before + 2);
    const std::shared_ptr<CLVGraphic> &dropped = graphics.back();
    // The maker's rectangle was given 4, so the width of 2 must come from the drop itself.
    EXPECT_DOUBLE_EQ(dropped->graphicStyle()->lineWidth(), 2);
    // The lock may be null, so its presence is asserted before it is read.
    ASSERT_TRUE(dropped->clvLock());
    EXPECT_TRUE(dropped->clvLock()->angleLock());
    EXPECT_TRUE(dropped->clvLock()->centerLock());
    view.cursorTracking().setTape(nullptr);
}

// A text that fills a shape is not a master graphic.
class RulerTestText : public CanvasTestTextArea {
public:
    // The container tag alone decides: once the test sets it, the text stops counting as a master
    // graphic.
    bool isMasterGraphic() const override { return containerTagString.isEmpty(); }
};

TEST(DocumentViewPasses, shouldCheckRulerWantsExactlyOneMasterGraphic)
{
    CanvasDrawFixture fixture;
    CLVDocumentView &view = *fixture.view;
    EXPECT_FALSE(view.shouldCheckRuler());
    view.selection().selectGraphic(fixture.red);
    EXPECT_TRUE(view.shouldCheckRuler());
    view.selection().selectGraphic(fixture.yellow);
    EXPECT_FALSE(view.shouldCheckRuler());
    view.selection().deselectGraphic(*fixture.yellow);
    auto text = makeCanvasGraphic<RulerTestText>({{205, 165}, {50, 50}});
    // Carrying red's tag makes the text a filling of red, so it does not count beside it.
    text->setContainingGraphicTagString(fixture.red->graphicTagString());
    fixture.document->addGraphic(text);
    view.selection().selectGraphic(text);
    // Confirms that two graphics really are selected, so the result below comes from counting
    // masters and not from the size of the selection.
    ASSERT_EQ(view.selection().selectedGraphics().size(), 2u);
    EXPECT_TRUE(view.shouldCheckRuler());
}

TEST(DocumentViewPasses, unlockingForAMoveClearsOnlyTheMoveAndDeleteLocksWithUndo)
{
    CanvasDrawFixture fixture;
    CLVMutableLock lock;
    lock.setMoveLock(true);
    lock.setDeleteLock(true);
    lock.setSizeLock(true);
    // All three locks are set, so the test can tell clearing two of them from dropping the whole
    // lock.
    fixture.red->setCLVLock(std::make_shared<const CLVLock>(lock));
    const std::shared_ptr<const CLVLock> before = fixture.red->clvLock();
    const std::shared_ptr<const CLVLock> yellowBefore = fixture.yellow->clvLock();
    fixture.makeHistory();
    unlockGraphics({fixture.red, fixture.yellow});
    fixture.endStep();
    ASSERT_TRUE(fixture.red->clvLock());
    EXPECT_FALSE(fixture.red->clvLock()->moveLock());
    EXPECT_FALSE(fixture.red->clvLock()->deleteLock());
    EXPECT_TRUE(fixture.red->clvLock()->sizeLock());
    // A graphic without those locks keeps its lock object.
    EXPECT_EQ(fixture.yellow->clvLock(), yellowBefore);
    fixture.document->undoManager().undo();
    // The undo restores the very lock object from before. That works because unlocking gives the
    // graphic a new lock and leaves the old constant one unchanged.
    EXPECT_EQ(fixture.red->clvLock(), before);
}

} // namespace
} // namespace velloran::test
