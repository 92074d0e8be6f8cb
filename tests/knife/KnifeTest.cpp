// The knife and its marks: the bounds pre-test, candidate order, vertex snapping, refinement of
// two marks onto a crossing, the zoom-dependent width, and the cuts the knife hands to paths.
#include "model/knife/CLVCutMark.h"
#include "model/knife/CLVKnife.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"

#include <QImage>

#include "KnifeCutTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::knifePolyline;
using test::knifeVertices;

// The zoom is a plain member that a test can change between two knives, which is how the width
// test gets a knife at 100 and another at 600 from one fixture.
class ZoomedController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    double zoomPercent() const override { return zoom; }
    double zoom = 100;
};

// The bounds are invalidated after the outline is set, so that whatever asks for them next, such
// as the knife's bounds pre-test, works from this outline.
std::shared_ptr<CLVPath> knifeTestPath(const BezierPath &outline)
{
    auto path = std::make_shared<CLVPath>();
    path->setBezPath(outline);
    path->invalidateBounds();
    return path;
}

// The members are built in the order they are declared, and that order matters: the document takes
// the services, and the controller takes the addresses of the document and the view.
struct KnifeFixture : ::testing::Test {
    test::FakeViewHost view;
    test::FakeDocumentServices services;
    CLVDocument document{services};
    ZoomedController controller{&document, &view};

    KnifeFixture()
    {
        // The controller is built from the document, so the link back can be set only here, once
        // both exist.
        document.setGraphicController(&controller);
        // Snapping distances and mark sizes in these tests rest on this value: 2.5 * 2 gives a
        // snapping reach of 5, and a plain mark measures 9 by 7.
        controller.halfHandleWidth = 2;
    }
    // Returns a knife whose line runs from a to b over the given candidates, but looks for no
    // crossing. A test that wants a cut point must call runIntersectCheckWithFlags itself, and
    // must do so again after moving the knife.
    std::shared_ptr<CLVKnife> knifeFrom(Point a, Point b, const CLVGraphic::GraphicList &onScreen = {})
    {
        auto knife = std::make_shared<CLVKnife>();
        knife->initWithPoint(a, &document, onScreen);
        knife->setStartPoint(a, b);
        return knife;
    }
};

// The pre-test weighs the knife's two ends against the nine zones around a graphic's bounds. Ends
// that are both beyond the same side rule the graphic out, while ends in different outer zones
// need a look at the line between them.
TEST_F(KnifeFixture, boundsPreTestOverTheZones)
{
    auto square = knifeTestPath(knifePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true));
    struct Row {
        const char *name;
        Point a, b;
        bool tested;
    };
    // The slanted rows differ in where the line x + y = constant runs. From (-50, 60) to (60, -50)
    // the sum is 10, so the line clips the square's corner at (0, 0). From (-200, 150) to (150,
    // -200) it is -50, so the line passes outside that corner although its ends lie in opposite
    // corner zones.
    const Row rows[] = {
        {"left middle to right middle", {-50, 50}, {150, 50}, true},
        {"top middle to bottom middle", {50, -50}, {50, 150}, true},
        {"an end inside", {50, 50}, {500, 500}, true},
        {"both above", {-50, -10}, {150, -20}, false},
        {"both left", {-10, -50}, {-20, 150}, false},
        {"corner zones whose line passes the corner", {-50, 60}, {60, -50}, true},
        {"corner zones whose line misses", {-50, -40}, {-40, -50}, false},
        {"across a corner far off", {-200, 150}, {150, -200}, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(knifeFrom(row.a, row.b)->intersectsBoundsOfGraphic(square.get()), row.tested) << row.name;
    // A null graphic is a permitted argument and counts as not touched.
    EXPECT_FALSE(knifeFrom({0, 0}, {10, 10})->intersectsBoundsOfGraphic(nullptr));
    // Zones count from 1 at the smallest x and y to 9 at the largest, with 5 for the rectangle
    // itself.
    EXPECT_EQ(CLVKnife::ticTacForPoint({-1, -1}, {{0, 0}, {10, 10}}), 1);
    EXPECT_EQ(CLVKnife::ticTacForPoint({5, 5}, {{0, 0}, {10, 10}}), 5);
    EXPECT_EQ(CLVKnife::ticTacForPoint({11, 11}, {{0, 0}, {10, 10}}), 9);
}

TEST_F(KnifeFixture, selectedGraphicIsCutFirst)
{
    auto unselected = knifeTestPath(knifePolyline({{0, 10}, {100, 10}}));
    auto selected = knifeTestPath(knifePolyline({{0, 20}, {100, 20}}));
    // The selection is set before the knife is made, because the candidate order is checked
    // straight after knifeFrom, before any intersect check has run.
    view.selection = {selected};
    auto knife = knifeFrom({50, 0}, {50, 30}, {unselected, selected});
    ASSERT_EQ(knife->graphicsForKnife().size(), 2u);
    EXPECT_EQ(knife->graphicsForKnife().front(), selected);
    knife->runIntersectCheckWithFlags(0);
    ASSERT_TRUE(knife->haveCutPoint());
    EXPECT_EQ(knife->graphicToCut(), selected.get());
    // The knife starts at y = 0 and meets the unselected path at y = 10 first. A cut at 20
    // therefore shows that candidate order decides, not the distance along the knife.
    EXPECT_NEAR(knife->cutPoint().y, 20, 1e-9);
}

TEST_F(KnifeFixture, vertexSnappingOfTheKnifeAndOfAMark)
{
    BezierPath outline;
    outline.moveTo({0, 0});
    // The end point comes first and the control point second, so this element ends at (50, 0) and
    // that vertex has index 1. The line that follows ends at vertex 2.
    outline.quadraticCurveTo({50, 0}, {25, 30});
    outline.lineTo({100, 0});
    auto path = knifeTestPath(outline);
    // The plain knife skips a quadratic's end; a mark snaps to it.
    auto knife = knifeFrom({51, -10}, {51, 10}, {path});
    knife->runIntersectCheckWithFlags(0);
    ASSERT_TRUE(knife->haveCutPoint());
    knife->checkForCutVertex();
    EXPECT_FALSE(knife->haveCutVertex());
    CLVCutMark mark;
    // The mark is filled in by hand with just a graphic and a point. The vertex search works from
    // these two, without a segment or parameter having been set.
    mark.setGraphicToCut(path);
    mark.setCutPoint({51, 0});
    mark.checkForCutVertex();
    EXPECT_EQ(mark.cutVertex(), 1);
    // Snapping moves the cut point onto the vertex as well as recording its index, here from (51,
    // 0) to (50, 0).
    EXPECT_EQ(mark.cutPoint(), (Point{50, 0}));
    // A line vertex 1 away: the knife snaps while 2.5 half handle widths exceed 1.
    auto knifeAtLine = knifeFrom({99, -10}, {99, 10}, {path});
    knifeAtLine->runIntersectCheckWithFlags(0);
    ASSERT_TRUE(knifeAtLine->haveCutPoint());
    knifeAtLine->checkForCutVertex();
    EXPECT_EQ(knifeAtLine->cutVertex(), 2);
    // The reach shrinks to 2.5 * 0.3 = 0.75, less than the distance of 1. The same knife had just
    // snapped to vertex 2, so this also checks that a new intersect check does not leave the old
    // vertex behind.
    controller.halfHandleWidth = 0.3;
    knifeAtLine->runIntersectCheckWithFlags(0);
    knifeAtLine->checkForCutVertex();
    EXPECT_FALSE(knifeAtLine->haveCutVertex());
}

TEST(KnifeCutMarks, refinementOntoTheCrossingOfTwoPaths)
{
    auto first = knifeTestPath(knifePolyline({{0, 0}, {100, 100}}));
    auto second = knifeTestPath(knifePolyline({{0, 100}, {100, 0}}));
    CLVCutMark a;
    a.setGraphicToCut(first);
    a.setCutSegment(0);
    // Segment, parameter and point have to describe the same place: 0.45 along this diagonal is
    // (45, 45), and 0.53 along the falling one is (53, 47).
    a.setUCut(0.45);
    a.setCutPoint({45, 45});
    CLVCutMark b;
    b.setGraphicToCut(second);
    b.setCutSegment(0);
    b.setUCut(0.53);
    b.setCutPoint({53, 47});
    // Both marks are changed by the one call, the receiver and the argument, so each is checked
    // against the crossing at (50, 50).
    a.intersectWithCutMark(b);
    EXPECT_TRUE(a.intersectMark());
    EXPECT_NEAR(a.cutPoint().x, 50, 1e-6);
    EXPECT_NEAR(b.cutPoint().y, 50, 1e-6);

    // Parallel tangents: nothing moves.
    auto parallel = knifeTestPath(knifePolyline({{0, 5}, {100, 105}}));
    CLVCutMark c;
    c.setGraphicToCut(first);
    c.setCutSegment(0);
    c.setUCut(0.5);
    c.setCutPoint({50, 50});
    CLVCutMark d;
    d.setGraphicToCut(parallel);
    d.setCutSegment(0);
    d.setUCut(0.5);
    d.setCutPoint({50, 55});
    c.intersectWithCutMark(d);
    EXPECT_FALSE(c.intersectMark());
    EXPECT_EQ(c.cutPoint(), (Point{50, 50}));
    EXPECT_EQ(d.cutPoint(), (Point{50, 55}));

    // Already within 0.0005: an intersect mark, unmoved.
    CLVCutMark e = c;
    CLVCutMark f = c;
    f.setCutPoint({50.0003, 50});
    // Both copies lie on the same segment, so their tangents are as parallel as those of c and d.
    // The mark is set all the same, which means that closeness has to be judged before parallel
    // tangents end the refinement.
    e.intersectWithCutMark(f);
    EXPECT_TRUE(e.intersectMark());
    EXPECT_EQ(f.cutPoint(), (Point{50.0003, 50}));
    // The intersect mark's rectangle grows by 0.35 of its width on each side.
    EXPECT_NEAR(e.cutMarkRect(2).size.width, 9 * 1.7, 1e-9);
}

TEST_F(KnifeFixture, startingWidthFollowsTheZoom)
{
    EXPECT_EQ(knifeFrom({0, 0}, {1, 1})->graphicStyle()->lineWidth(), 2.0);
    // The zoom changes before the second knife is made, because the width under test is the one a
    // knife starts with.
    controller.zoom = 600;
    auto zoomed = knifeFrom({0, 0}, {1, 1});
    EXPECT_EQ(zoomed->graphicStyle()->lineWidth(), 1.0);
    EXPECT_FALSE(zoomed->graphicStyle()->drawsFill());
    // The zoom is still 600, yet the width drops from 1 to 0.5: fixForZoom follows a rule of its
    // own and does not simply repeat the starting width.
    zoomed->fixForZoom();
    EXPECT_EQ(zoomed->graphicStyle()->lineWidth(), 0.5);
}

TEST_F(KnifeFixture, drawingAndBoundsShowTheCutMark)
{
    test::FakeUserInterfaceTheme theme;
    // The knife is red and the vertex mark blue, so that a single pixel tells which of the two was
    // drawn there.
    theme.named[QStringLiteral("CLV_Knife")] = GraphicsColor{1, 0, 0, 1};
    theme.named[QStringLiteral("CLV_Knife_Cut_Vertex_Outline")] = GraphicsColor{0, 0, 1, 1};
    theme.named[QStringLiteral("CLV_Knife_Cut_Vertex_Fil")] = GraphicsColor{0, 0, 1, 1};
    services.theme = theme.handle();
    auto path = knifeTestPath(knifePolyline({{0, 30}, {30, 30}, {60, 30}}));
    auto knife = knifeFrom({20, 5}, {20, 50}, {path});
    knife->copyControllerTriad(&controller, nullptr);
    // These bounds are taken before the intersect check, while there is no mark, and serve as the
    // comparison that shows the mark is what widens them later.
    const Rect lineOnly = knife->hiddenBounds();
    knife->runIntersectCheckWithFlags(0);
    ASSERT_TRUE(knife->haveCutPoint());
    // The mark (9 by 7 at h = 2) on the crossing counts in the hidden and the visible bounds.
    const Rect mark = knife->cutMarkRect();
    // The mark is centred on the crossing at (20, 30), so its corner is at 20 - 4.5 = 15.5 and 30
    // - 3.5 = 26.5.
    EXPECT_NEAR(mark.minX(), 15.5, 1e-9);
    EXPECT_NEAR(mark.minY(), 26.5, 1e-9);
    EXPECT_NEAR(mark.width(), 9, 1e-9);
    EXPECT_NEAR(mark.height(), 7, 1e-9);
    EXPECT_TRUE(rectContainsRect(knife->hiddenBounds(), mark));
    EXPECT_FALSE(rectContainsRect(lineOnly, mark));
    // A negative inset grows the rectangle, so the visible bounds must reach at least 0.5 beyond
    // the mark on each side.
    EXPECT_TRUE(rectContainsRect(knife->generateVisibleBounds(), rectInset(mark, -0.5, -0.5)));

    // The knife is captured by reference, so each call draws its current state. The image starts
    // transparent and its scale is 1, so any alpha is ink and pixel positions equal document
    // points. The scope's block closes before the context is finished.
    const auto drawKnife = [&knife] {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            knife->drawWithRect({0, 0, 64, 64}, nullptr, 1);
        }
        context.finish();
        return image;
    };
    // A plain cut: the oval's outline on the mark's left end, no ink inside it off the line.
    const QImage plain = drawKnife();
    EXPECT_GT(qAlpha(plain.pixel(15, 30)), 0);
    // Pixel (17, 28) lies inside the oval around (20, 30) and clear of the knife's line at x = 20,
    // so ink here would mean that a plain mark is filled.
    EXPECT_EQ(qAlpha(plain.pixel(17, 28)), 0);
    // Snapped to the middle vertex: the mark is filled in the vertex colour.
    knife->setStartPoint({31, 5}, {31, 50});
    knife->runIntersectCheckWithFlags(0);
    const QImage vertex = drawKnife();
    // The test does not call checkForCutVertex for this position. The snap is in place once the
    // knife has been drawn, so the vertex is read after drawKnife.
    EXPECT_EQ(knife->cutVertex(), 1);
    EXPECT_GT(qBlue(vertex.pixel(28, 29)), 200);
    EXPECT_LT(qRed(vertex.pixel(28, 29)), 60);
}

TEST_F(KnifeFixture, pathsCutIntoPiecesThatKeepTheirAttributes)
{
    auto open = knifeTestPath(knifePolyline({{0, 0}, {100, 0}, {100, 100}, {200, 100}}));
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setLineWidth(7);
    open->setGraphicStyle(style);
    auto knife = knifeFrom({90, 50}, {110, 50}, {open});
    knife->runIntersectCheckWithFlags(0);
    ASSERT_TRUE(knife->haveCutPoint());
    const CLVGraphic::GraphicList pieces = open->cutWithKnife(*knife);
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto &piece : pieces) {
        ASSERT_NE(std::dynamic_pointer_cast<CLVPath>(piece), nullptr);
        EXPECT_EQ(piece->graphicStyle()->lineWidth(), 7);
    }
    // The second piece starts with the cut point itself, followed by the remaining vertices of the
    // path in their old order.
    EXPECT_EQ(knifeVertices(std::dynamic_pointer_cast<CLVPath>(pieces[1])->path()),
              (std::vector<Point>{{100, 50}, {100, 100}, {200, 100}}));
    // The receiver is left as it was.
    EXPECT_EQ(open->path().elementCount(), 4);

    // Snapped to a corner of a polygon: the polygon without that corner.
    auto polygon = std::make_shared<CLVPolygon>();
    polygon->setBezPath(knifePolyline({{0, 0}, {100, 0}, {100, 100}, {50, 150}, {0, 100}}, true));
    polygon->invalidateBounds();
    auto atCorner = knifeFrom({99, -10}, {99, 10}, {polygon});
    atCorner->runIntersectCheckWithFlags(0);
    atCorner->checkForCutVertex();
    // The knife crosses the top edge at (99, 0), 1 away from corner 1. The cut then yields one
    // polygon with four of the five corners instead of two pieces.
    ASSERT_EQ(atCorner->cutVertex(), 1);
    const CLVGraphic::GraphicList dropped = polygon->cutWithKnife(*atCorner);
    ASSERT_EQ(dropped.size(), 1u);
    const auto droppedPolygon = std::dynamic_pointer_cast<CLVPolygon>(dropped[0]);
    ASSERT_NE(droppedPolygon, nullptr);
    EXPECT_EQ(knifeVertices(droppedPolygon->path()).size(), 4u);

    // The insert picker's crossing adds a vertex.
    const CLVGraphic::GraphicList inserted = open->addVertexWithInsertPicker({0, 0.25, {25, 0}, -1});
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(knifeVertices(std::dynamic_pointer_cast<CLVBezier>(inserted[0])->path()).size(), 5u);
    // A two-element path keeps its vertex knobs.
    EXPECT_FALSE(knifeTestPath(knifePolyline({{0, 0}, {10, 0}}))->acceptsDropVertex(9));
    // The same short path accepts 0, so the refusal depends on the argument as well as on the
    // path's length.
    EXPECT_TRUE(knifeTestPath(knifePolyline({{0, 0}, {10, 0}}))->acceptsDropVertex(0));
    EXPECT_TRUE(open->acceptsDropVertex(10));
}

} // namespace
} // namespace velloran
