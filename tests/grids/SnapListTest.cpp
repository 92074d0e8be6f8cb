// A dragged selection snapping as one body: the lists gathered at the start of the move, a moving
// point landing on a scene point, edges lining up with edges (one axis, or a corner on both), a
// point lined up across and down, the key bounds on the page's centre lines before its edges,
// guides on one line drawn as one, and the engine's move entry driving the list on a canvas.

#include "model/document/CLVDocument.h"
#include "model/grids/CLVGridPair.h"
#include "model/grids/CLVSnapDrawing.h"
#include "model/grids/CLVSnapList.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

std::shared_ptr<CLVRectangle> listRectangle(Rect bounds)
{
    auto made = std::make_shared<CLVRectangle>();
    made->bezCreateWithRect(bounds);
    made->invalidateBounds();
    return made;
}

class ListCanvas : public SnapCanvasRole {
public:
    explicit ListCanvas(const CLVDocument *document) : list(document), drawing(document) {}
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVertexGraphics() override { return graphics; }
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenGuidelineGraphics() override { return graphics; }
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVisibleGraphics() override { return graphics; }
    CLVSnap *snapMarker(SnapObjectKind kind) override
    {
        return kind == SnapObjectKind::List ? static_cast<CLVSnap *>(&list)
                                            : kind == SnapObjectKind::Drawing ? &drawing : nullptr;
    }
    void clearSnaps() override
    {
        list.snapSnap(false);
        drawing.snapSnap(false);
    }
    Rect visibleSnapRect() const override { return {0, 0, 1000, 1000}; }
    void snapMarksChanged() override {}

    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    CLVSnapList list;
    CLVSnapDrawing drawing;
};

class ListCanvasView : public test::FakeViewHost {
public:
    explicit ListCanvasView(SnapCanvasRole &canvas) : canvas_(canvas) {}
    SnapCanvasRole *asSnapCanvasRole() override { return &canvas_; }

private:
    SnapCanvasRole &canvas_;
};

// Half a knob of 4: snap radius 12, lines shorter than 26 left out.
struct ListFixture {
    ListFixture() : canvas(&document), view(canvas), controller(&document, &view)
    {
        document.setGraphicController(&controller);
        canvas.graphics = {scene, moving};
    }
    ~ListFixture() { document.setGraphicController(nullptr); }
    CLVSnapList &list() { return canvas.list; }
    void build(bool ends, bool guidelines)
    {
        list().buildSnapListWithMovingGraphics(canvas.graphics, {moving}, canvas.visibleSnapRect(), ends, guidelines);
    }

    CLVDocument document;
    std::shared_ptr<CLVRectangle> scene = listRectangle({100, 100, 100, 60});
    std::shared_ptr<CLVRectangle> moving = listRectangle({300, 100, 100, 60});
    ListCanvas canvas;
    ListCanvasView view;
    test::FakeDocumentController controller;
};

constexpr double kRadius = 12;
constexpr double kMatch = 0.003;

} // namespace

TEST(SnapList, TheListsHoldTheSceneAndTheMovingGraphicsPointsAndEdges)
{
    ListFixture fixture;
    fixture.build(true, true);
    EXPECT_EQ(fixture.list().sceneSnapList().points.size(), 9u);
    EXPECT_EQ(fixture.list().sceneSnapList().lines.size(), 4u);
    EXPECT_EQ(fixture.list().movingSnapList().points.size(), 9u);
    EXPECT_EQ(fixture.list().movingGraphics().size(), 1u);
    // Capacity is fixed with the marker.
    EXPECT_EQ(fixture.list().sceneSnapList().NPoints, CLVSnapList::kScenePoints);
    EXPECT_EQ(fixture.list().movingSnapList().NLines, CLVSnapList::kMovingPoints / 4);

    fixture.build(true, false);
    EXPECT_TRUE(fixture.list().sceneSnapList().lines.empty()) << "no lines without guidelines";

    // Nothing else on screen: no scene, no lists, no snap.
    fixture.canvas.graphics = {fixture.moving};
    fixture.build(true, true);
    EXPECT_TRUE(fixture.list().sceneSnapList().points.empty());
    EXPECT_TRUE(fixture.list().movingSnapList().points.empty());
    Point vector{-98, 1};
    EXPECT_EQ(fixture.list().pointSnapWithVector(&vector, kRadius, kMatch), 0u);
    EXPECT_EQ(vector, (Point{-98, 1}));
}

TEST(SnapList, AMovingPointLandsOnTheNearestScenePoint)
{
    ListFixture fixture;
    fixture.build(true, false);
    // The moving left edge's three points come 2.24 from the scene's right edge's three.
    Point vector{-98, 1};
    EXPECT_EQ(fixture.list().pointSnapWithVector(&vector, kRadius, kMatch), 3u);
    EXPECT_EQ(vector, (Point{-100, 0}));
    fixture.list().snapSnap(true);
    // Each kept match is marked around its scene point; the marks are 0.9 knob half-widths.
    const Rect bounds = fixture.list().snapBounds();
    EXPECT_NEAR(bounds.minX(), 200 - 3.6 - 1, 1e-9);
    EXPECT_NEAR(bounds.minY(), 100 - 3.6 - 1, 1e-9);
    EXPECT_NEAR(bounds.maxY(), 160 + 3.6 + 1, 1e-9);

    Point far{-50, 0};
    EXPECT_EQ(fixture.list().pointSnapWithVector(&far, kRadius, kMatch), 0u);
    EXPECT_EQ(far, (Point{-50, 0}));
}

TEST(SnapList, EdgesLineUpOnOneAxisOrMeetAtACorner)
{
    ListFixture fixture;
    fixture.build(false, true);
    // The moving left edge 3 from the scene's right edge: only x is corrected.
    Point vector{-97, 40};
    ASSERT_EQ(fixture.list().guideSnapWithVector(&vector, kRadius, kMatch), 1u);
    EXPECT_EQ(vector, (Point{-100, 40}));
    const GuideSnapStat &guide = fixture.list().guideSnapAt(0);
    EXPECT_TRUE(guide.xAligned);
    // The guide covers both edges along their line.
    EXPECT_DOUBLE_EQ(std::min(guide.guideStart.y, guide.guideEnd.y), 100);
    EXPECT_DOUBLE_EQ(std::max(guide.guideStart.y, guide.guideEnd.y), 200);

    // Near the corner both axes are corrected: the moving top-left lands on the scene's
    // bottom-right, and both guides stay.
    Point corner{-97, 57};
    EXPECT_EQ(fixture.list().guideSnapWithVector(&corner, kRadius, kMatch), 2u);
    EXPECT_EQ(corner, (Point{-100, 60}));

    Point none{-50, 30};
    EXPECT_EQ(fixture.list().guideSnapWithVector(&none, kRadius, kMatch), 0u);
    EXPECT_EQ(none, (Point{-50, 30}));
}

TEST(SnapList, PointsOnLinesAndPointsAcrossAndDown)
{
    ListFixture fixture;
    fixture.build(true, true);
    // The moving left edge's points 4 right of the line of the scene's right edge, well above
    // its end and far from the lines of its top and bottom.
    Point onLine{-96, -80};
    EXPECT_EQ(fixture.list().snapMovingPointsAgainstSceneGuidesWithVector(&onLine, kRadius, kMatch), 3u);
    EXPECT_DOUBLE_EQ(onLine.x, -100);
    EXPECT_DOUBLE_EQ(onLine.y, -80);
    EXPECT_EQ(fixture.list().guideSnapAt(0).kind, 1);

    // Lined up across (x) with one scene point and down (y) with another: both corrected.
    Point across{-149, 2};
    EXPECT_GT(fixture.list().snapPointsHorizontalVerticalWithVector(&across, kRadius, kMatch), 0u);
    EXPECT_DOUBLE_EQ(across.x, -150);
    EXPECT_DOUBLE_EQ(across.y, 0);
}

TEST(SnapList, TheDrawingSnapPrefersCentresToEdges)
{
    ListFixture fixture;
    CLVSnapDrawing &drawing = fixture.canvas.drawing;
    fixture.list().recordStartingBounds(fixture.scene.get());
    const Rect page{0, 0, 612, 792};
    const struct Row {
        const char *name;
        Point vector;
        Point snapped;
        std::uint32_t flags;
    } rows[] = {
        {"the centre on the page's centre line", {155, 0}, {156, 0}, kDrawingSnapCenterX},
        {"the left edge on the centre line", {204, 0}, {206, 0}, kDrawingSnapCenterX},
        {"the top-left on the page's corner", {-97, -98}, {-100, -100}, kDrawingSnapMinX | kDrawingSnapMinY},
        {"the right edge on the page's edge", {410, 0}, {412, 0}, kDrawingSnapMaxX},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Point vector = row.vector;
        ASSERT_TRUE(fixture.list().drawingSnapWithVector(&vector, kRadius, page, page, &drawing));
        EXPECT_EQ(vector, row.snapped);
        EXPECT_EQ(drawing.drawingFlags(), row.flags);
        EXPECT_TRUE(drawing.showSnap());
        // Never a centre and an edge on one axis.
        EXPECT_FALSE((row.flags & kDrawingSnapCenterX) && (row.flags & (kDrawingSnapMinX | kDrawingSnapMaxX)));
    }
    Point nowhere{50, 50};
    EXPECT_FALSE(fixture.list().drawingSnapWithVector(&nowhere, kRadius, page, page, &drawing));
    EXPECT_EQ(drawing.drawingFlags(), 0u);

    // The line of an edge on the drawing's own edge is drawn half a strip inside.
    Point atEdge{-97, -98};
    ASSERT_TRUE(fixture.list().drawingSnapWithVector(&atEdge, kRadius, page, page, &drawing));
    EXPECT_DOUBLE_EQ(drawing.xDrawingSnap(), drawing.drawingGuideLineWidth() / 2);
}

TEST(SnapList, TheDrawingMarkerRedrawsOnlyTheStripsItShowsOrLeaves)
{
    ListFixture fixture;
    test::FakeViewHost view;
    CLVSnapDrawing drawing(&fixture.document, &view);
    fixture.list().recordStartingBounds(fixture.scene.get());
    const Rect page{0, 0, 612, 792};
    Point corner{-97, -98};
    ASSERT_TRUE(fixture.list().drawingSnapWithVector(&corner, kRadius, page, page, &drawing));
    const Rect strips = drawing.snapBounds();
    // Two strips along the left and top edges, each 2 x 3 knob half-widths wide: not the page.
    const double w = drawing.drawingGuideLineWidth();
    EXPECT_EQ(strips, rectUnion(Rect{{drawing.xDrawingSnap() - w, 0}, {2 * w, 792}},
                                Rect{{0, drawing.yDrawingSnap() - w}, {612, 2 * w}}));
    EXPECT_EQ(view.dirtyRects, std::vector<Rect>{strips});
    drawing.snapSnap(true);
    EXPECT_EQ(view.dirtyRects.size(), 1u) << "showing again redraws nothing";
    view.dirtyRects.clear();
    drawing.snapSnap(false);
    EXPECT_EQ(view.dirtyRects, std::vector<Rect>{strips});
    drawing.snapSnap(false);
    EXPECT_EQ(view.dirtyRects.size(), 1u);
}

TEST(SnapList, GuidesOnOneLineAreDrawnAsOne)
{
    ListFixture fixture;
    // A second scene rectangle with the same top: the moving top lines up with both.
    fixture.canvas.graphics = {fixture.scene, listRectangle({600, 100, 100, 60}), fixture.moving};
    fixture.build(false, true);
    Point vector{0, 3};
    ASSERT_EQ(fixture.list().guideSnapWithVector(&vector, kRadius, kMatch), 4u) << "tops and bottoms of both";
    EXPECT_EQ(vector, (Point{0, 0}));
    fixture.list().removeColinears();
    ASSERT_EQ(fixture.list().guideSnapCount(), 2u);
    const GuideSnapStat &top = fixture.list().guideSnapAt(0);
    EXPECT_DOUBLE_EQ(std::min(top.guideStart.x, top.guideEnd.x), 100);
    EXPECT_DOUBLE_EQ(std::max(top.guideStart.x, top.guideEnd.x), 700);
}

TEST(SnapList, TheEngineMovesTheSelectionWithTheList)
{
    ListFixture fixture;
    CLVGridPair &pair = fixture.document.ownGridPair();
    pair.setSoftSnap(false);
    pair.setSnapEnds(true);
    pair.buildSnapListWithMovingGraphics({fixture.moving}, true, false);
    Point vector{-98, 1};
    pair.moveSnapVectorPointer(&vector, {300, 100}, *fixture.moving, true, 0);
    EXPECT_EQ(vector, (Point{-100, 0}));
    EXPECT_TRUE(fixture.list().showSnap());

    // A snapping grid rounds the key's reference instead.
    pair.setSnapsToGrid(GridPairGrid::Major, true);
    Point gridded{-98, 1};
    pair.moveSnapVectorPointer(&gridded, {300, 100}, *fixture.moving, true, 0);
    EXPECT_EQ(gridded, (Point{-84, -28})) << "(202, 101) rounds to (216, 72) on the 72-point grid";
    pair.setSnapsToGrid(GridPairGrid::Major, false);

    // The drawing snap alone: the key's recorded bounds onto the drawing's bounds.
    pair.setSnapEnds(false);
    pair.setSnapDrawing(true);
    pair.recordStartingBounds({}, *fixture.moving);
    const Rect whole = fixture.document.boundsOfDrawing();
    Point toEdge{whole.minX() - 300 + 3, 0};
    pair.moveSnapVectorPointer(&toEdge, {300, 100}, *fixture.moving, true, 0);
    EXPECT_DOUBLE_EQ(toEdge.x, whole.minX() - 300);
    EXPECT_TRUE(fixture.canvas.drawing.showSnap());
}
