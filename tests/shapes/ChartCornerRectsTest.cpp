// The rectangles with cut, notched and inverted corners and the bi-length octagon: outlines with
// fitted radii, snapping lines and orientation segments, the uniform notch's knob with and
// without guideline snapping, fillets and SVG.
#include "model/chart/CLVCornerRectangles.h"

#include "model/graphic/CLVSnap.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/shapes/rounded/CLVBiOctagonRect.h"
#include "support/FakeGridPair.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velloran {
namespace {

// Builds a shape with its corner sizes and outline in place. The radii run clockwise from the top
// left, y growing downward: {10, 20, 0, 5} cuts 10 at the top left, 20 at the top right, nothing
// at the bottom right and 5 at the bottom left. They are set before bezCreateWithRect so that the
// outline is made from them.
template <class Kind>
std::shared_ptr<Kind> cornerRect(const Rect &frame, std::array<double, 4> radii)
{
    auto shape = std::make_shared<Kind>();
    for (int corner = 0; corner < 4; ++corner)
        shape->setRadius(radii[std::size_t(corner)], corner);
    shape->bezCreateWithRect(frame);
    shape->setHiddenBounds(frame);
    shape->setHiddenBoundsValid(true);
    return shape;
}

// The counts are kept beside the points because points alone would not tell one cubic from three
// straight lines.
struct CornerOutline {
    std::vector<Point> points; // every point, controls included, up to the close
    Index lines = 0;
    Index curves = 0;
    bool closed = false;
};

// Walks the elements up to the first close. The opening move adds its point but no count, so seven
// lines give 8 points, and five cubics with three points apiece give 16.
CornerOutline cornerOutlineOf(const BezierPath &path)
{
    CornerOutline outline;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::ClosePath) {
            outline.closed = true;
            break;
        }
        outline.lines += kind == PathElement::LineTo ? 1 : 0;
        outline.curves += kind == PathElement::CurveTo ? 1 : 0;
        for (const Point &p : path.elementPoints(i))
            outline.points.push_back(p);
    }
    return outline;
}

void expectCornerPoints(const std::vector<Point> &actual, const std::vector<Point> &expected)
{
    // The sizes must agree before the loop indexes both vectors. A failure here leaves this helper
    // only, so the calling test goes on to its other checks.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

TEST(CornerRectOutlines, eachCornerFormWithFittedRadii)
{
    struct Row {
        const char *name;
        // A maker rather than a shape, so that building happens inside the row's trace. The
        // pointer it returns converts to the common base, which lets different classes share the
        // table.
        std::function<std::shared_ptr<CLVRadiusRectangle>()> make;
        std::vector<Point> points;
        Index lines;
        Index curves;
    };
    // The last point repeats the first, as the outline returns to its start before closing. A
    // corner of size 0 adds one point and no cut, so three cuts and four sides make 7 lines. A
    // square notch takes two lines, so four of them and the sides make 12.
    const std::vector<Row> rows{
        {"cut corners of four sizes, one of them 0",
         [] { return cornerRect<CLVCutCornerRect>({0, 0, 100, 60}, {10, 20, 0, 5}); },
         {{10, 0}, {80, 0}, {100, 20}, {100, 60}, {5, 60}, {0, 55}, {0, 10}, {10, 0}}, 7, 0},
        {"radii all 0: the four sides alone", [] { return cornerRect<CLVCutCornerRect>({0, 0, 100, 60}, {0, 0, 0, 0}); },
         {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}, 4, 0},
        {"notched radii all 0", [] { return cornerRect<CLVKnotchRect>({0, 0, 100, 60}, {0, 0, 0, 0}); },
         {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}, 4, 0},
        {"square notches", [] { return cornerRect<CLVKnotchRect>({0, 0, 100, 60}, {10, 10, 10, 10}); },
         {{10, 0}, {90, 0}, {90, 10}, {100, 10}, {100, 50}, {90, 50}, {90, 60}, {10, 60}, {10, 50}, {0, 50},
          {0, 10}, {10, 10}, {10, 0}},
         12, 0},
        {"uniform notches, one size", [] { return cornerRect<CLVUniformKnotchRect>({0, 0, 40, 40}, {5, 5, 5, 5}); },
         {{5, 0}, {35, 0}, {35, 5}, {40, 5}, {40, 35}, {35, 35}, {35, 40}, {5, 40}, {5, 35}, {0, 35}, {0, 5}, {5, 5},
          {5, 0}},
         12, 0},
        // Half the height: the left and right cuts meet at the middle of the side.
        {"bi-length octagon with no vertical edges left",
         [] { return cornerRect<CLVBiOctagonRect>({0, 0, 100, 60}, {30, 30, 30, 30}); },
         {{30, 0}, {70, 0}, {100, 30}, {70, 60}, {30, 60}, {0, 30}, {30, 0}}, 6, 0},
        // Corners 0 and 1 overfill the top (80 + 80 in 100): drawn at 50 each.
        {"cut corners fitted to the top edge",
         [] { return cornerRect<CLVCutCornerRect>({0, 0, 100, 200}, {80, 80, 0, 0}); },
         {{50, 0}, {100, 50}, {100, 200}, {0, 200}, {0, 50}, {50, 0}}, 5, 0},
        // A concave quarter-round at corner 1 only: from (90, 0) to (100, 10), controls half a
        // radius toward the inside point (90, 10); the straight runs are cubics at their thirds.
        {"inverted corner 1",
         [] { return cornerRect<CLVInvRadiusRect>({0, 0, 100, 60}, {0, 10, 0, 0}); },
         {{0, 0}, {30, 0}, {60, 0}, {90, 0}, {90, 5}, {95, 10}, {100, 10}, {100, 80.0 / 3}, {100, 130.0 / 3},
          {100, 60}, {200.0 / 3, 60}, {100.0 / 3, 60}, {0, 60}, {0, 40}, {0, 20}, {0, 0}},
         0, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVRadiusRectangle> shape = row.make();
        const std::array<double, 4> stored = shape->radii();
        const CornerOutline outline = cornerOutlineOf(shape->path());
        expectCornerPoints(outline.points, row.points);
        EXPECT_EQ(outline.lines, row.lines);
        EXPECT_EQ(outline.curves, row.curves);
        EXPECT_TRUE(outline.closed);
        // The fitting is the drawing's only.
        EXPECT_EQ(shape->radii(), stored);
    }
    // The inverted rounded rectangle draws the same concave corner at all four.
    auto rounded = cornerRect<CLVInvRoundedRect>({0, 0, 100, 60}, {10, 10, 10, 10});
    // Four corners and four sides, in keeping with the row above, where one inverted corner and
    // four sides make 5 cubics.
    EXPECT_EQ(cornerOutlineOf(rounded->path()).curves, 8);
}

TEST(CornerRectSnapping, theCutsAreOrientationSegmentsAndTheSidesBetweenThemSnappingLines)
{
    // The table below holds plain pointers to these two shapes, so they have to stay alive as long
    // as it does.
    auto cut = cornerRect<CLVCutCornerRect>({0, 0, 100, 60}, {10, 20, 0, 5});
    auto octagon = cornerRect<CLVBiOctagonRect>({0, 0, 100, 60}, {10, 10, 10, 10});
    const struct {
        const char *name;
        CLVRadiusRectangle *shape;
        bool orient;
        Index index;
        Point a, b;
    } rows[] = {
        {"cut corner's top edge", cut.get(), false, 0, {10, 0}, {80, 0}},
        {"cut corner's left edge", cut.get(), false, 3, {0, 55}, {0, 10}},
        {"cut corner's cut at corner 1 as line 4", cut.get(), false, 4, {80, 0}, {100, 20}},
        {"cut corner's cut at corner 0 as segment 3", cut.get(), true, 3, {10, 0}, {0, 10}},
        {"an index past the end gives line 0", cut.get(), false, 8, {10, 0}, {80, 0}},
        {"octagon's bottom edge", octagon.get(), false, 2, {90, 60}, {10, 60}},
        {"octagon's cut at corner 2", octagon.get(), true, 1, {100, 50}, {90, 60}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Point a;
        Point b;
        if (row.orient)
            row.shape->loadOrientWithIndex(row.index, &a, &b);
        else
            row.shape->snappingLineAtIndex(row.index, &a, &b);
        EXPECT_EQ(a, row.a);
        EXPECT_EQ(b, row.b);
    }
    for (CLVRadiusRectangle *shape : {static_cast<CLVRadiusRectangle *>(cut.get()), static_cast<CLVRadiusRectangle *>(octagon.get())}) {
        // Four sides and four cuts. Corner 2 of the cut rectangle has size 0 and still counts, so
        // the totals do not shrink when a corner is square.
        EXPECT_EQ(shape->nSnappingLines(), 8);
        EXPECT_EQ(shape->orientSegments(), 4);
        EXPECT_TRUE(shape->acceptsFillet());
        EXPECT_EQ(shape->filletWithRadius(2, 0, false).size(), 1u);
    }
    // The inverted ones keep the radius rectangles' five points.
    auto inverted = cornerRect<CLVInvRadiusRect>({0, 0, 100, 60}, {10, 10, 10, 10});
    EXPECT_EQ(inverted->nSnappingPoints(), 5);
    EXPECT_FALSE(inverted->acceptsFillet());
}

TEST(CornerRectSvg, straightCornersAsPolygonsInvertedOnesAsPaths)
{
    auto cut = cornerRect<CLVCutCornerRect>({0, 0, 100, 60}, {10, 20, 0, 5});
    auto notch = cornerRect<CLVUniformKnotchRect>({0, 0, 100, 60}, {10, 10, 10, 10});
    auto rounded = cornerRect<CLVInvRoundedRect>({0, 0, 100, 60}, {10, 10, 10, 10});
    // Two corners are square here, and with the other two still curved the shape is written as a
    // path.
    auto radius = cornerRect<CLVInvRadiusRect>({0, 0, 100, 60}, {10, 0, 10, 0});
    EXPECT_EQ(cut->svgElement()->name(), QStringLiteral("polygon"));
    EXPECT_EQ(notch->svgElement()->name(), QStringLiteral("polygon"));
    EXPECT_EQ(rounded->svgElement()->name(), QStringLiteral("path"));
    EXPECT_EQ(radius->svgElement()->name(), QStringLiteral("path"));
}

// The canvas's two guide markers, for the guideline snap to record in.
class GuideMarkerCanvas final : public SnapCanvasRole {
public:
    // The three lists return references, so they need an object that outlives the call. The member
    // none serves for them and stays empty, so no other graphic is offered for snapping.
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVertexGraphics() override { return none; }
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenGuidelineGraphics() override { return none; }
    const std::vector<std::shared_ptr<CLVGraphic>> &onScreenVisibleGraphics() override { return none; }
    CLVSnap *snapMarker(SnapObjectKind kind) override
    {
        return kind == SnapObjectKind::HorizontalGuide ? &h : kind == SnapObjectKind::VerticalGuide ? &v : nullptr;
    }
    // Clearing does nothing, so a mark stays until the test resets the markers itself.
    void clearSnaps() override {}
    Rect visibleSnapRect() const override { return {-1000, -1000, 2000, 2000}; }
    void snapMarksChanged() override {}

    CLVSnap h;
    CLVSnap v;
    std::vector<std::shared_ptr<CLVGraphic>> none;
};

// The fakes refer to one another by plain pointer. Members are destroyed in reverse order, so the
// notch, declared last, goes before the controller it was given.
struct UniformNotchFixture : ::testing::Test {
    test::FakeGridPair grid;
    GuideMarkerCanvas canvas;
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    std::shared_ptr<CLVUniformKnotchRect> notch = cornerRect<CLVUniformKnotchRect>({0, 0, 100, 60}, {10, 10, 10, 10});

    void SetUp() override
    {
        view.snapCanvas = &canvas;
        controller.grid = &grid;
        // The grid gets the same two markers that snapMarker hands out, so the tests can read a
        // mark from canvas.h and canvas.v whichever way it was made.
        grid.hGuide = &canvas.h;
        grid.vGuide = &canvas.v;
        notch->copyControllerTriad(&controller, nullptr);
    }
    // Turns the target into an offset from where knob 9 stands now, so drags can follow one
    // another without a reset. resizeByMovingKnob changes the vector to the move it allowed, and
    // that is what comes back.
    Point dragTo(Point to)
    {
        Point vector = to - notch->pointForKnob(9);
        (void)notch->resizeByMovingKnob(9, vector, 0);
        return vector;
    }
};

TEST_F(UniformNotchFixture, withoutGuidelinesTheMeanDistanceOutsideTheFrameNone)
{
    // The size is the mean of the two distances, (20 + 30) / 2 = 25. The knob goes from (10, 10)
    // to (25, 25), so the move comes back as (15, 15) instead of the (10, 20) asked for.
    EXPECT_EQ(dragTo({20, 30}), (Point{15, 15}));
    EXPECT_EQ(notch->cornerRadius(), 25);
    EXPECT_TRUE(grid.guidelineCalls.empty());
    // Kept within half the shorter side.
    dragTo({90, 50});
    // The mean would be 70; half of the 60 high side is 30.
    EXPECT_EQ(notch->cornerRadius(), 30);
    // One axis outside the frame is enough to close the notch: the mean of -5 and 20 would still
    // have been 7.5.
    dragTo({-5, 20});
    EXPECT_EQ(notch->cornerRadius(), 0);
    // The bi-length octagon's knob outside the frame keeps its size.
    auto octagon = cornerRect<CLVBiOctagonRect>({0, 0, 100, 60}, {10, 10, 10, 10});
    Point vector = Point{-5, 20} - octagon->pointForKnob(9);
    (void)octagon->resizeByMovingKnob(9, vector, 0);
    EXPECT_EQ(octagon->cornerRadius(), 10);
}

// The fake grid answers with a set point and a flag for either guide. The horizontal flag takes
// the x distance and the vertical flag the y distance; with both set, the smaller distance wins
// and the other guide's marker is emptied.
TEST_F(UniformNotchFixture, aGuidelineOnOneAxisAloneSetsTheNotchFromThatAxis)
{
    grid.guidelines = true;
    const struct {
        const char *name;
        Point snappedTo;
        bool horizontal, vertical;
        double notch;
        bool hShows, vShows;
    } rows[] = {
        {"horizontal guide only: the x distance", {24, 16}, true, false, 24, true, false},
        {"vertical guide only: the y distance", {24, 16}, false, true, 16, false, true},
        {"both: the nearer axis, the other guide dropped", {24, 16}, true, true, 16, false, true},
        {"both with x nearer: the vertical guide dropped", {12, 20}, true, true, 12, true, false},
        {"a guideline outside the frame: no notch", {120, 16}, true, false, 0, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A drag leaves its size behind, so size and outline go back to 10 before the next row
        // starts.
        notch->setCornerRadius(10);
        notch->bezCreateWithRect({0, 0, 100, 60});
        grid.guidelineSnap = test::FakeGridPair::GuidelineSnap{row.snappedTo, row.horizontal, row.vertical};
        // Empties both markers, or a mark from the row before could pass for one made by this
        // drag.
        for (CLVSnap *guide : {&canvas.h, &canvas.v})
            guide->prepareForSnapCheckWithTestPoint({}, 10, nullptr, {}, {});
        // Unsnapped, this drag would give a size of 30. No row expects 30, so a match has to come
        // from the guideline.
        dragTo({30, 30});
        EXPECT_DOUBLE_EQ(notch->cornerRadius(), row.notch);
        EXPECT_EQ(canvas.h.snapKind() != 0, row.hShows);
        EXPECT_EQ(canvas.v.snapKind() != 0, row.vShows);
    }
    // The one guide left showing marks the knob where it went.
    EXPECT_EQ(canvas.h.snapReference(), (Point{0, 0}));
    grid.guidelineSnap = test::FakeGridPair::GuidelineSnap{{24, 16}, true, false};
    dragTo({30, 30});
    // The guideline point was (24, 16), but the mark follows the knob: the x distance of 24 is the
    // size, and the knob shows it on both axes.
    EXPECT_EQ(canvas.h.snapReference(), (Point{24, 24}));
}

} // namespace
} // namespace velloran
