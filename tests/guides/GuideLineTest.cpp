// Guide lines: moves across their direction only, bounds and drawing stretched over the view, the
// grid snap along the free axis, the drawn width and marker by pixels, selection off the active
// layer, the guides layer of the document and the rulers' maker.
#include "model/guides/CLVGuideLine.h"
#include "model/guides/GuideLineRulerMaker.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/BezierCreationHost.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentGridPair.h"
#include "support/FakeViewHost.h"
#include "support/ImageProbes.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A canvas of a known extent and visible part; like the real canvas it gives its extent on its
// creation-host side.
class GuideViewHost : public test::FakeViewHost, public BezierCreationHost {
public:
    BezierCreationHost *asBezierCreationHost() override { return this; }
    [[nodiscard]] Rect viewBounds() const override { return bounds; }
    [[nodiscard]] Rect documentVisibleRect() const override { return visible; }
    // The view names no document; a guide gets its document from placedGuide, and reaches this
    // view through that document's controller.
    [[nodiscard]] CLVDocument *graphicDocument() const override { return nullptr; }
    // Window, view and screen points are the same here, so the numbers in the tests can be read in
    // one coordinate system.
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override { return windowPoint; }
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const CreationEvent &) override { return {}; }
    // The host's own snapping hands the point back unchanged, so a moved coordinate can only come
    // from the guide under test.
    [[nodiscard]] Point pointSnap(Point point, CLVGraphic &) override { return point; }
    [[nodiscard]] Point convertWindowPointToScreen(Point windowPoint) const override { return windowPoint; }
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override { return std::nullopt; }
    // The extent and the visible part start out equal. Tests that draw on a small image set both,
    // so that the guide spans that image and not 800 by 600.
    Rect bounds{0, 0, 800, 600};
    Rect visible{0, 0, 800, 600};
};

// The controller is built from the addresses of the document and the view, so it has to stay
// declared after both. Members are destroyed in reverse order, which also keeps those two alive
// for as long as the controller exists.
struct GuideFixture : ::testing::Test {
    GuideViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};

    // This closes the chain from guide to document to controller to view. Without it a guide would
    // find no view and stretch over the zero rectangle.
    GuideFixture() { document.setGraphicController(&controller); }

    // The template argument only picks the class object for the factory. The result is typed as
    // the base class, so tests that need members of a derived guide cast it down.
    template <class Guide>
    std::shared_ptr<CLVGuideLine> placedGuide(Point start, Point end)
    {
        std::shared_ptr<CLVGuideLine> guide = CLVGuideLine::defaultLineWithZone(Guide::staticGraphicClass(), start, end);
        guide->setGraphicDocument(&document);
        return guide;
    }
    // The guide's drawing (handles too) on a transparent image of the size, one pixel a point.
    QImage drawnGuide(CLVGuideLine &guide, Size size, bool handles)
    {
        // The context has to be current while the guide draws, and the inner block ends that scope
        // before the context is finished and its image taken.
        std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(size);
        {
            GraphicsContextScope scope(*context);
            if (handles)
                guide.drawHandlesInView(&view);
            else
                guide.drawWithRect({{0, 0}, size}, nullptr, 0);
        }
        context->finish();
        return context->takeImage();
    }
};

TEST_F(GuideFixture, dragsKeepOnlyTheComponentAcrossTheGuide)
{
    struct Row {
        const char *name;
        bool vertical;
        Point expectedVector;
    };
    // The same drag of (12, 30) is cut to x for the vertical guide and to y for the horizontal
    // one.
    const Row rows[] = {{"vertical", true, {12, 0}}, {"horizontal", false, {0, 30}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto guide = row.vertical ? placedGuide<CLVVerticalGuide>({100, 0}, {100, 600})
                                  : placedGuide<CLVHorizontalGuide>({0, 100}, {800, 100});
        Point vector{12, 30};
        // The vector is passed by address because the guide writes back the part it used; a caller
        // that goes on with the vector sees the reduced drag.
        guide->movePointAtIndex(0, &vector, 0);
        EXPECT_EQ(vector, row.expectedVector);
        // The knob route takes its vector by reference and must cut it down in the same way as the
        // point route.
        Point knobVector{12, 30};
        (void)guide->resizeByMovingKnob(kBezierFirstVertexKnob, knobVector, 0);
        EXPECT_EQ(knobVector, row.expectedVector);
        // The first guide has already been moved by the two calls above. moveBy reports no vector,
        // so its effect is read from the position of a fresh guide.
        auto fresh = row.vertical ? placedGuide<CLVVerticalGuide>({100, 0}, {100, 600})
                                  : placedGuide<CLVHorizontalGuide>({0, 100}, {800, 100});
        const Point before = fresh->pointForPathIndex(0);
        fresh->moveBy(12, 30);
        EXPECT_EQ(fresh->pointForPathIndex(0), before + row.expectedVector);
    }
}

TEST_F(GuideFixture, movingAPointToAPointReplacesOnlyTheCoordinateAcross)
{
    // The static cast is unchecked. It holds because the factory was given the class object of
    // CLVVerticalGuide.
    auto vertical = std::static_pointer_cast<CLVVerticalGuide>(placedGuide<CLVVerticalGuide>({100, 5}, {100, 7}));
    // Point 1 goes from (100, 7) to (40, 7): x comes from the target, while y keeps the stored
    // value and not the 90 asked for.
    vertical->movePointAtIndexToPoint(1, {40, 90});
    EXPECT_EQ(vertical->pointForPathIndex(1), (Point{40, 7}));
    // A line has points 0 and 1 only. The indices just past either end are ignored, and point 0
    // still has its old place afterwards.
    vertical->movePointAtIndexToPoint(2, {1, 1});
    vertical->movePointAtIndexToPoint(-1, {1, 1});
    EXPECT_EQ(vertical->pointForPathIndex(0), (Point{100, 5}));
}

TEST_F(GuideFixture, boundsAndDrawingSpanTheViewWhateverTheStoredEnds)
{
    // The stored ends cover only y from 5 to 7, yet the bounds run over the whole 600 points of
    // the view with zero width.
    auto vertical = placedGuide<CLVVerticalGuide>({100, 5}, {100, 7});
    EXPECT_EQ(vertical->generateHiddenBounds(), (Rect{100, 0, 0, 600}));
    auto horizontal = placedGuide<CLVHorizontalGuide>({3, 50}, {9, 50});
    EXPECT_EQ(horizontal->generateHiddenBounds(), (Rect{0, 50, 800, 0}));

    // Drawing rewrites the stored ends to the view's extent.
    (void)vertical->bezPathForDrawing();
    EXPECT_EQ(vertical->pointForPathIndex(0), (Point{100, 0}));
    EXPECT_EQ(vertical->pointForPathIndex(1), (Point{100, 600}));

    // Placing goes by the view too; a guide without a view uses the zero rectangle.
    horizontal->setPosition(70);
    EXPECT_EQ(horizontal->pointForPathIndex(0), (Point{0, 70}));
    EXPECT_EQ(horizontal->pointForPathIndex(1), (Point{800, 70}));
    // No document is set on this one, so the position x = 100 survives but the length along the
    // guide drops to 0.
    auto viewless = CLVGuideLine::defaultLineWithZone(CLVVerticalGuide::staticGraphicClass(), {100, 5}, {100, 7});
    EXPECT_EQ(viewless->generateHiddenBounds(), (Rect{100, 0, 0, 0}));
}

TEST_F(GuideFixture, gridSnapRoundsAlongTheFreeAxisOnly)
{
    struct Row {
        const char *name;
        bool vertical;
        double from;
        double move;
        double spacing;
        double landsOn;
    };
    // The sum of start and move is what gets rounded, not the move alone: 103 + 9 = 112 is 11.2
    // steps of 10 and lands on 110, while 100 + 5 = 105 is 10.5 steps and goes up to 110. Where
    // nothing snaps, the plain sum of 112 remains.
    const Row rows[] = {
        {"103 by 9 on a grid of 10", true, 103, 9, 10, 110},
        {"a half step rounds away from zero", true, 100, 5, 10, 110},
        {"below the origin likewise", true, -103, -9, 10, -110},
        {"a grid of 0.001 does not snap", true, 103, 9, 0.001, 112},
        {"a grid of 0 does not snap", true, 103, 9, 0, 112},
        {"the horizontal guide on y", false, 103, 9, 10, 110},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto guide = row.vertical ? placedGuide<CLVVerticalGuide>({0, 0}, {0, 600})
                                  : placedGuide<CLVHorizontalGuide>({0, 0}, {800, 0});
        // The other coordinate starts at 40 and moves by 5. The 45 it reaches is off the grid of
        // 10, so rounding on the wrong axis would show.
        const Point from = row.vertical ? Point{row.from, 40} : Point{40, row.from};
        Point vector = row.vertical ? Point{row.move, 5} : Point{5, row.move};
        // The call answers twice: it returns the landing point and rewrites the vector to match.
        // From 103 to 110 the vector's 9 becomes 7, which is why start plus vector is compared as
        // well.
        const Point landed = guide->snapVectorPointer(&vector, from, {0, 0}, row.spacing);
        const Point expected = row.vertical ? Point{row.landsOn, 45} : Point{45, row.landsOn};
        EXPECT_EQ(landed, expected);
        EXPECT_EQ(from + vector, expected);
    }
    // The plain guide line snaps nothing.
    auto plain = placedGuide<CLVGuideLine>({0, 0}, {10, 10});
    Point vector{9, 9};
    // The zero point returned here is no landing place. A caller has to go by the vector, which
    // stays (9, 9).
    EXPECT_EQ(plain->snapVectorPointer(&vector, {103, 103}, {0, 0}, 10), kZeroPoint);
    EXPECT_EQ(vector, (Point{9, 9}));
}

TEST_F(GuideFixture, drawnWidthIsAQuarterHalfHandleWhateverTheStyle)
{
    controller.halfHandleWidth = 8;
    // The view is shrunk to the size of the image, so the guide runs from its top to its bottom
    // edge.
    view.bounds = view.visible = {0, 0, 20, 20};
    auto guide = placedGuide<CLVVerticalGuide>({10, 0}, {10, 20});
    // The guide's style is shared and constant, so the change is made on a mutable copy and handed
    // back as a new style object.
    CLVMutableGraphicStyle wide(*guide->graphicStyle());
    wide.setLineWidth(10);
    wide.setLineColor(Color::srgb(1, 0, 0));
    guide->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(wide));
    // The width follows the controller's half handle: 8 / 4 = 2.
    EXPECT_DOUBLE_EQ(guide->guideDrawnLineWidth(), 2);
    const QImage image = drawnGuide(*guide, {20, 20}, false);
    // Two points wide about x = 10: pixels 9 and 10 are covered, 7 and 12 are not.
    EXPECT_EQ(test::redBluePixelKind(image, 9, 10), 'r');
    EXPECT_EQ(test::redBluePixelKind(image, 10, 10), 'r');
    EXPECT_EQ(test::alphaAt(image, 7, 10), 0);
    EXPECT_EQ(test::alphaAt(image, 12, 10), 0);
}

TEST_F(GuideFixture, markerIsFilledAndOutlinedUnderAMoveLock)
{
    controller.halfHandleWidth = 4;
    view.bounds = view.visible = {0, 0, 20, 50};
    // With a half handle h of 4 the marker is 2h wide and 4h high, centred on the guide's x of 10.
    auto guide = std::static_pointer_cast<CLVAxisGuide>(placedGuide<CLVVerticalGuide>({10, 0}, {10, 50}));
    // The hexagon lies 6h inside the top edge: y from 24 to 40, x from 6 to 14.
    EXPECT_EQ(guide->guideMarkerPath().controlPointBounds(), (Rect{6, 24, 8, 16}));
    const QImage filled = drawnGuide(*guide, {20, 50}, true);
    // Pixel (10, 32) is the middle of the hexagon. Pixel (10, 20) lies on the guide but above the
    // marker, so its being empty shows that drawing the handles does not draw the line.
    EXPECT_GT(test::alphaAt(filled, 10, 32), 200);
    EXPECT_EQ(test::alphaAt(filled, 10, 20), 0);

    CLVMutableLock lock;
    lock.setMoveLock(true);
    guide->setCLVLock(std::make_shared<const CLVLock>(lock));
    const QImage outlined = drawnGuide(*guide, {20, 50}, true);
    // The middle is now empty and only the edge is drawn. The left edge at x = 6 is the border
    // between pixels 5 and 6, so paint in either one is enough.
    EXPECT_EQ(test::alphaAt(outlined, 10, 32), 0);
    EXPECT_GT(std::max(test::alphaAt(outlined, 5, 32), test::alphaAt(outlined, 6, 32)), 0);
}

TEST_F(GuideFixture, offTheActiveLayerOnlyTheMarkerSelects)
{
    controller.halfHandleWidth = 4;
    controller.hitDistance = 16;
    auto guide = placedGuide<CLVVerticalGuide>({100, 0}, {100, 600});
    // The guides get this layer by plain address, so it must stay alive while they are asked for
    // their selection bounds.
    CLVLayer other;
    guide->setGraphicLayer(&other);
    // The square is 32 points a side and centred on the guide, hence 100 - 16 = 84. It starts at
    // the view's edge, at the top for a vertical guide and at the left for a horizontal one.
    EXPECT_EQ(guide->selectionBounds(), (Rect{84, 0, 32, 32}));
    auto horizontal = placedGuide<CLVHorizontalGuide>({0, 100}, {800, 100});
    horizontal->setGraphicLayer(&other);
    EXPECT_EQ(horizontal->selectionBounds(), (Rect{0, 84, 32, 32}));

    // Back on the active layer the whole length selects again. Only the height is checked, as at
    // least the 600 points of the view.
    guide->setGraphicLayer(document.activeLayer());
    const Rect onActive = guide->selectionBounds();
    EXPECT_GE(onActive.height(), 600);
}

TEST_F(GuideFixture, aGuideAddedToTheDocumentGoesToTheGuidesLayer)
{
    test::FakeDocumentGridPair grids;
    document.setGridPair(&grids);
    auto guide = placedGuide<CLVHorizontalGuide>({0, 100}, {800, 100});
    document.addGraphic(guide);
    // This has to be asserted first: if there were no guides layer, two null pointers would make
    // the next comparison pass.
    ASSERT_NE(document.guidesLayer(), nullptr);
    EXPECT_EQ(guide->graphicLayer(), document.guidesLayer());
    EXPECT_NE(document.activeLayer(), document.guidesLayer());
    EXPECT_TRUE(grids.snapGuidelines);
    // The grid pair is a local and dies before the fixture's document, so the document must let go
    // of its pointer here.
    document.setGridPair(nullptr);
}

TEST_F(GuideFixture, theRulersPullOutAxisGuidesThroughTheGuideMaker)
{
    RulerGuideMaker &maker = guideLineRulerMaker();
    // The canvas differs in size from the fixture's view, which tells apart ends taken from this
    // argument and ends taken from the view.
    const Rect canvas{0, 0, 500, 400};
    std::shared_ptr<CLVGraphic> horizontal = maker.nuGuideLineWithPosition(RulerAxis::Horizontal, {30, 40}, canvas);
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(horizontal->graphicType(), QStringLiteral("CLVHorizontalGuide"));
    // Casting to a reference throws if the maker returned another kind of graphic, so the checks
    // below cannot run on a wrong type.
    const auto &line = dynamic_cast<CLVGuideLine &>(*horizontal);
    EXPECT_EQ(line.pointForPathIndex(0), (Point{0, 40}));
    EXPECT_EQ(line.pointForPathIndex(1), (Point{500, 40}));
    EXPECT_DOUBLE_EQ(line.graphicStyle()->lineWidth(), 0.5);
    EXPECT_FALSE(line.graphicStyle()->drawsFill());

    std::shared_ptr<CLVGraphic> vertical = maker.nuGuideLineWithPosition(RulerAxis::Vertical, {30, 40}, canvas);
    ASSERT_TRUE(vertical);
    EXPECT_EQ(vertical->graphicType(), QStringLiteral("CLVVerticalGuide"));
    // From here on the guide has a view. Setting its position takes x = 75 from the point, ignores
    // the 10, and stretches the ends to the view's 600 and not the canvas's 400.
    vertical->setGraphicDocument(&document);
    maker.setGuidePosition(*vertical, {75, 10});
    EXPECT_EQ(dynamic_cast<CLVGuideLine &>(*vertical).pointForPathIndex(0), (Point{75, 0}));
    EXPECT_EQ(dynamic_cast<CLVGuideLine &>(*vertical).pointForPathIndex(1), (Point{75, 600}));
}

TEST_F(GuideFixture, aGuideIsALineWithItsCapabilitiesOff)
{
    auto guide = placedGuide<CLVVerticalGuide>({100, 0}, {100, 600});
    // The class test goes up the chain: a vertical guide answers to the guide line and to the
    // plain line beneath it.
    EXPECT_TRUE(guide->isKindOfClassNamed("CLVGuideLine"));
    EXPECT_TRUE(guide->isKindOfClassNamed("CLVLine"));
    EXPECT_FALSE(guide->acceptsKnife());
    EXPECT_FALSE(guide->acceptsRotationTransform());
    // A rubber band passes guides over while Select All includes them, so the two answers must be
    // kept apart.
    EXPECT_FALSE(guide->acceptsRubberbandSelect());
    EXPECT_TRUE(guide->acceptsSelectAllSelect());
    // A guide refuses rotation itself and names the plain line as the class to convert to. Class
    // objects are compared by address.
    EXPECT_EQ(guide->conversionClassForRotation(), &CLVLine::staticGraphicClass());
    EXPECT_EQ(guide->graphicClass().typeNameForMenu(), QStringLiteral("V-Guide"));
    double angle = 0;
    EXPECT_EQ(guide->loadTangentCheckAngle(&angle, nullptr, {0, 0}, 0, {0, 0}), 0);
}

} // namespace
} // namespace velloran
