// The snapping of a dragged point on a canvas: the grid excludes vertices, the nearer vertex
// wins within the radius, the dragged graphic's own points and request 4 are left alone, and the
// vertex marker shows what was found and hides when nothing is.

#include "model/document/CLVDocument.h"
#include "model/grids/CLVGridPair.h"
#include "model/grids/CLVSnapGuide.h"
#include "model/grids/CLVSnapVertex.h"
#include "attributes/CLVLock.h"
#include "platform/ModifierFlags.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/shapes/CLVRectangle.h"
#include "model/line/CLVLine.h"
#include "model/shapes/ovals/CLVOval.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include <numbers>
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// One vector serves all three on-screen lists, so a rectangle placed in graphics is a candidate
// for vertices, edges and crossings at once, and the pair's switches decide which of them counts.
class FakeSnapCanvas : public SnapCanvasRole {
public:
    explicit FakeSnapCanvas(const CLVDocument *document)
        : marker(document), horizontal(document), vertical(document), orient(document)
    {
    }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVertexGraphics() override { return graphics; }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenGuidelineGraphics() override { return graphics; }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVisibleGraphics() override { return graphics; }
    [[nodiscard]] CLVSnap *snapMarker(SnapObjectKind kind) override
    {
        switch (kind) {
        case SnapObjectKind::Vertex:
            return &marker;
        case SnapObjectKind::HorizontalGuide:
            return &horizontal;
        case SnapObjectKind::VerticalGuide:
            return &vertical;
        case SnapObjectKind::Orient:
            return &orient;
        default:
            return nullptr;
        }
    }
    void clearSnaps() override
    {
        for (CLVSnap *snap : std::initializer_list<CLVSnap *>{&marker, &horizontal, &vertical, &orient})
            snap->snapSnap(false);
    }
    [[nodiscard]] Rect visibleSnapRect() const override { return {0, 0, 1000, 1000}; }
    void snapMarksChanged() override { ++redraws; }

    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    CLVSnapVertex marker;
    CLVSnapGuide horizontal;
    CLVSnapGuide vertical;
    CLVSnapOrient orient;
    int redraws = 0;
};

class SnapCanvasView : public test::FakeViewHost {
public:
    explicit SnapCanvasView(SnapCanvasRole &canvas) : canvas_(canvas) {}
    [[nodiscard]] SnapCanvasRole *asSnapCanvasRole() override { return &canvas_; }

private:
    SnapCanvasRole &canvas_;
};

std::shared_ptr<CLVRectangle> rectangle(Rect bounds)
{
    auto made = std::make_shared<CLVRectangle>();
    made->bezCreateWithRect(bounds);
    made->invalidateBounds();
    return made;
}

struct EngineFixture {
    EngineFixture() : canvas(&document), view(canvas), controller(&document, &view)
    {
        document.setGraphicController(&controller);
        // Soft snapping moves a point only inside the grid radius, 3 by default. With it off,
        // (302, 102) can reach the grid point (306, 108), which is 4 and 6 away.
        pair().setSoftSnap(false);
        // Half a knob of 4 points: a radius of 12.
        canvas.graphics = {rectangle({100, 100, 100, 60}), rectangle({300, 100, 100, 60})};
    }
    // The controller is destroyed before the document, so without this the document would still
    // point at a dead controller during its own destruction.
    ~EngineFixture() { document.setGraphicController(nullptr); }
    CLVGridPair &pair() { return document.ownGridPair(); }
    // The engine corrects a drag vector in place, so the target is passed as a move from a fixed
    // start at (50, 50) and added back afterwards. Target (302, 102) goes in as (252, 52); landing
    // on the vertex (300, 100) brings it back as (250, 50).
    Point snapped(Point target, CLVGraphic &dragged, std::uint64_t flags = 0)
    {
        Point vector{target.x - 50, target.y - 50};
        pair().snapVectorPointer(&vector, {50, 50}, dragged, flags);
        return {50 + vector.x, 50 + vector.y};
    }

    // Declaration order matters: the canvas takes the document's address, the view refers to the
    // canvas, and the controller takes both document and view, so each must follow what it uses.
    CLVDocument document;
    FakeSnapCanvas canvas;
    SnapCanvasView view;
    test::FakeDocumentController controller;
    CLVRectangle dragged;
};

} // namespace

TEST(GridPairEngine, VerticesWithinTheRadiusTheNearestWinningAndTheMarkShowingIt)
{
    EngineFixture fixture;
    EXPECT_EQ(fixture.snapped({302, 102}, fixture.dragged), (Point{302, 102})) << "vertices are off";
    fixture.pair().setSnapEnds(true);
    EXPECT_DOUBLE_EQ(fixture.pair().snapRadius(), 12);
    EXPECT_EQ(fixture.snapped({302, 102}, fixture.dragged), (Point{300, 100}));
    ASSERT_TRUE(fixture.canvas.marker.showSnap());
    EXPECT_EQ(fixture.canvas.marker.snapPoint(), (Point{300, 100}));
    EXPECT_EQ(fixture.canvas.marker.snapKind(), 3);
    EXPECT_GT(fixture.canvas.redraws, 0);
    const Rect mark = fixture.canvas.marker.snapBounds();
    EXPECT_TRUE(rectContainsPoint(mark, {300, 100}));

    // 0.4 r from one vertex and 0.2 r from another: the second.
    fixture.canvas.graphics.push_back(rectangle({304.8, 97.6, 20, 20}));
    // The nearer vertex belongs to the rectangle added last, so a search that stopped at the first
    // vertex within 12 would answer (300, 100), 4.8 away, instead of the one 2.4 away.
    EXPECT_EQ(fixture.snapped({300 + 0.4 * 12, 100}, fixture.dragged), (Point{304.8, 97.6}));

    // Nothing within the radius: the point stays, and the mark goes.
    EXPECT_EQ(fixture.snapped({250, 130}, fixture.dragged), (Point{250, 130}));
    EXPECT_FALSE(fixture.canvas.marker.showSnap());
}

TEST(GridPairEngine, TheGridExcludesVerticesAndRequestFourSkipsBoth)
{
    EngineFixture fixture;
    fixture.pair().setSnapEnds(true);
    fixture.pair().setSnapsToGrid(GridPairGrid::Minor, true);
    // 302 / 18 = 16.8 rounds to 17 lines and 102 / 18 = 5.7 to 6, giving (306, 108). The vertex at
    // (300, 100) is only 2.8 away and would win if vertices were still in play.
    EXPECT_EQ(fixture.snapped({302, 102}, fixture.dragged), (Point{306, 108})) << "the minor grid, 18 apart";
    EXPECT_FALSE(fixture.canvas.marker.showSnap());
    // The request lives on the dragged graphic and the snap resets it to 0, so it must be set
    // again before each snap that is to be skipped.
    fixture.dragged.setSnapRequest(4);
    EXPECT_EQ(fixture.snapped({302, 102}, fixture.dragged), (Point{302, 102}));
    EXPECT_EQ(fixture.dragged.snapRequest(), 0) << "the request holds for one snap";

    // The dragged graphic's own corners are not offered to it.
    fixture.pair().setSnapsToGrid(GridPairGrid::Minor, false);
    EXPECT_EQ(fixture.snapped({101, 101}, *fixture.canvas.graphics[0]), (Point{101, 101}));
    // The same target with a graphic that is not on the canvas: the corner is 1.4 away and within
    // reach, so the answer above comes from whose corner it is, not from distance.
    EXPECT_EQ(fixture.snapped({101, 101}, fixture.dragged), (Point{100, 100}));
}

TEST(GridPairEngine, CrossingsWhenNoVertexIsNearButNotWithCommand)
{
    EngineFixture fixture;
    fixture.pair().setSnapEnds(true);
    // The first rectangle's right edge crosses this one's top at (200, 112), 13 and more from
    // every vertex of either.
    fixture.canvas.graphics.push_back(rectangle({170, 112, 100, 60}));
    // The nearest vertex, (200, 100), is 13.04 from (201, 113), just outside the radius of 12,
    // while the crossing is 1.41 away.
    EXPECT_EQ(fixture.snapped({201, 113}, fixture.dragged), (Point{200, 112}));
    EXPECT_EQ(fixture.canvas.marker.snapKind(), 15);
    EXPECT_TRUE(fixture.canvas.marker.showSnap());
    EXPECT_EQ(fixture.snapped({201, 113}, fixture.dragged, kCommandKeyModifierFlag), (Point{201, 113}));
    EXPECT_FALSE(fixture.canvas.marker.showSnap());
}

TEST(GridPairEngine, GuidelinesInsideTheViewAndNotUnderAnAngleLock)
{
    EngineFixture fixture;
    // Ends stay off, so the corner reached further down comes from two edges lining up
    // independently, not from a vertex.
    fixture.pair().setSnapGuidelines(true);
    // 3 right of the first rectangle's left edge, well below it: x lines up, y stays.
    EXPECT_EQ(fixture.snapped({103, 300}, fixture.dragged), (Point{100, 300}));
    // The marker is named for the direction of the correction, not of the edge: moving x onto a
    // vertical edge shows the horizontal one, and correcting y shows the vertical one.
    EXPECT_TRUE(fixture.canvas.horizontal.showSnap());
    EXPECT_EQ(fixture.canvas.horizontal.snapReference(), (Point{100, 300}));
    EXPECT_FALSE(fixture.canvas.vertical.showSnap());
    // Near both a left edge and a top: both line up, at the corner.
    EXPECT_EQ(fixture.snapped({103, 97}, fixture.dragged), (Point{100, 100}));
    EXPECT_TRUE(fixture.canvas.vertical.showSnap());

    EXPECT_EQ(fixture.snapped({103, 1200}, fixture.dragged), (Point{103, 1200})) << "outside the visible rectangle";
    EXPECT_FALSE(fixture.canvas.horizontal.showSnap());

    CLVMutableLock lock;
    lock.setAngleLock(true);
    fixture.dragged.setCLVLock(std::make_shared<const CLVLock>(static_cast<const CLVLock &>(lock)));
    EXPECT_EQ(fixture.snapped({103, 300}, fixture.dragged), (Point{103, 300})) << "an angle lock takes no guideline";
}

TEST(GridPairEngine, HoldingTTurnsTheLineUntilItTouchesTheCircleThenSlidesAlongIt)
{
    EngineFixture fixture;
    fixture.pair().setSnapEnds(true);
    auto circle = std::make_shared<CLVOval>();
    circle->bezCreateWithRect({80, -20, 40, 40});
    circle->invalidateBounds();
    fixture.canvas.graphics = {circle};
    CLVLine line;
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({96, 25});
    line.setBezPath(std::move(path));
    line.invalidateBounds();
    fixture.pair().setLookForTangent(TangentSearch::Tangent);

    // The end dragged from (96, 25) to (96, 21): the line about (0, 0) touches the circle of
    // radius 20 round (100, 0) where its direction is asin(0.2).
    Point vector{0, -4};
    // A line through (0, 0) at angle a passes 100 sin a from the centre, which equals the radius
    // 20 at sin a = 0.2, about 0.2014 rad. The drag asks for atan(21 / 96) = 0.2154 rad, so the
    // end turns back by 0.014 rad, about 1.4 points, to roughly (96.28, 19.65).
    fixture.pair().snapVectorPointer(&vector, {96, 25}, line, 0);
    const Point answer{96 + vector.x, 25 + vector.y};
    const double touching = std::asin(0.2);
    EXPECT_NEAR(angleBetweenPoints({0, 0}, answer), touching, 1e-3);
    EXPECT_NEAR(distanceBetweenPoints({0, 0}, answer), std::hypot(96, 21), 1e-6) << "the length kept";
    EXPECT_TRUE(fixture.pair().tangentFound());
    EXPECT_EQ(fixture.canvas.marker.snapKind(), 13);
    // Copied out now because the later snaps move the marker, while the last step still aims at
    // this point, near (96, 19.6).
    const Point touch = *fixture.canvas.marker.snapPoint();
    EXPECT_NEAR(distanceBetweenPoints(touch, {100, 0}), 20, 0.05);

    // Later moves slide along the tangent direction, and onto the tangent point within r.
    Point slide{-30, 4};
    fixture.pair().snapVectorPointer(&slide, {96, 25}, line, 0);
    const Point slid{96 + slide.x, 25 + slide.y};
    // The slide runs backwards from (96, 25), so its angle differs from the tangent's by half a
    // turn. The sine is 0 for both senses of the direction, where comparing the angles themselves
    // would fail.
    EXPECT_NEAR(std::sin(angleBetweenPoints({96, 25}, slid) - touching), 0, 1e-3) << "on the line in that direction";
    Point near{touch.x - 96 + 1, touch.y - 25};
    fixture.pair().snapVectorPointer(&near, {96, 25}, line, 0);
    EXPECT_NEAR(96 + near.x, touch.x, 1e-9);
    EXPECT_EQ(fixture.canvas.marker.snapKind(), 3);
    fixture.pair().setTangentFound(false);
}
