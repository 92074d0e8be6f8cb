// The polyline wall's edits: fillet and chamfer of its inner corners, its conversion to paths
// and lines,
// and the face lines of its end segments that a curved wall cuts against.
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphicClass.h"
#include "geometry/PathWeld.h"
#include "model/graphic/GraphicKind.h"
#include "model/line/CLVLine.h"
#include "model/path/conversions/PathConversionClassNames.h"
#include "model/shapes/CLVPath.h"
#include "model/walls/CLVPathPath.h"
#include "support/GeometryAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velloran {
namespace {

// V0 (0, 0), V1 (10, 0), V2 (10, 10) and on to (20, 10) when asked, 4 thick.
std::shared_ptr<CLVPathPath> cornerWall(bool fourVertices = false)
{
    // The faces lie 2 to each side of the centre line. At V1 the left face runs along y = -2 and
    // then x = 12, so its mitre point is (12, -2). A right angle has a mitre ratio of about 1.41,
    // well under the limit of 4, so the corner stays pointed.
    auto wall = std::make_shared<CLVPathPath>();
    BezierPath centre;
    centre.moveTo({0, 0});
    centre.lineTo({10, 0});
    centre.lineTo({10, 10});
    if (fourVertices)
        centre.lineTo({20, 10});
    wall->setBezPath(std::move(centre));
    CLVWallSpec spec;
    spec.setWallThickness(4);
    spec.setNodesWallJoinStyle(kWallJoinMiter);
    spec.setMiterLimit(4);
    wall->setWallSpec(spec);
    wall->invalidateBounds();
    return wall;
}

void expectPointNear(Point actual, Point expected, double tolerance)
{
    // The tolerance holds for each coordinate by itself, not for the distance between the points.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

BezierPath line(Point a, Point b)
{
    BezierPath p;
    p.moveTo(a);
    p.lineTo(b);
    return p;
}

std::vector<Point> verticesOf(const BezierPath &path)
{
    std::vector<Point> points;
    // Takes the last point of each element, which is where it ends; the control points of a curve
    // are dropped.
    for (Index i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementPoints(i).back());
    return points;
}

TEST(PolylineWallEdits, chamferCutsEveryInnerCornerIntoAPolylineWallWithTheSameSettings)
{
    auto wall = cornerWall(true);
    ASSERT_TRUE(wall->acceptsFillet());
    const CLVGraphic::GraphicList made = wall->filletWithRadius(2, 1, false);
    ASSERT_EQ(made.size(), 1u);
    // A plain pointer into the list: made owns the wall and has to stay alive while cut is used.
    auto *cut = graphicOfKind<CLVPathPath>(made.front().get());
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(&cut->graphicClass(), &CLVPathPath::staticGraphicClass());
    EXPECT_EQ(cut->wallSpec().wallThickness(), 4);
    const std::vector<Point> v = verticesOf(cut->path());
    // Each corner loses a piece on both of its segments; the ends stay.
    ASSERT_EQ(v.size(), 6u);
    expectPointNear(v.front(), {0, 0}, 1e-9);
    expectPointNear(v.back(), {20, 10}, 1e-9);
    // Skips the first and last vertex. An original corner still present among the others would
    // mean that the cut had only added points.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(v[i], (Point{10, 0}));
        EXPECT_NE(v[i], (Point{10, 10}));
    }
    for (Index i = 1; i < cut->path().elementCount(); ++i)
        EXPECT_EQ(cut->path().elementAt(i), PathElement::LineTo);
    // The receiver is left as it was.
    EXPECT_EQ(wall->path().elementCount(), 4);
}

TEST(PolylineWallEdits, filletRoundsTheCornersIntoABezierWallOnceThatKindIsRegistered)
{
    auto wall = cornerWall();
    const CLVGraphic::GraphicList made = wall->filletWithRadius(2, 0, true);
    // The kind is looked up by name at run time, so this test passes in two ways: with an empty
    // result while no such class is registered, and with a full check of the rounded wall once
    // there is one.
    const CLVGraphicClass *bezierWall = graphicClassNamed(QString::fromLatin1(kCLVBezWallClassName));
    if (!bezierWall) {
        // Without the kind that draws a curved band there is nothing to make.
        EXPECT_TRUE(made.empty());
        return;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(&made.front()->graphicClass(), bezierWall);
    auto *rounded = graphicOfKind<CLVBezier>(made.front().get());
    ASSERT_NE(rounded, nullptr);
    const BezierPath &p = rounded->path();
    ASSERT_GT(p.elementCount(), 2);
    EXPECT_EQ(p.elementAt(0), PathElement::MoveTo);
    // The straight stretches have to be curve elements too; a single line element would fail here.
    for (Index i = 1; i < p.elementCount(); ++i)
        EXPECT_EQ(p.elementAt(i), PathElement::CurveTo);
    expectPointNear(p.elementPoints(p.elementCount() - 1).back(), {10, 10}, 1e-9);
}

TEST(PolylineWallEdits, convertToPathGivesTheStrokeRunsAndTheFillInDrawingOrder)
{
    struct Case {
        const char *name;
        StrokePosition position;
        bool fills;
    };
    // Three cases: fill below the strokes, fill above them, and strokes alone. The list runs from
    // bottom to top, so the fill is entry 0 with the stroke in front and entry 2 with the stroke
    // at the back.
    for (const Case &c : {Case{"front", StrokePosition::Front, true}, Case{"back", StrokePosition::Back, true},
                          Case{"no fill", StrokePosition::Front, false}}) {
        SCOPED_TRACE(c.name);
        auto wall = cornerWall();
        CLVMutableGraphicStyle style;
        style.setDrawsFill(c.fills);
        style.setDrawsLine(true);
        style.setStrokePosition(c.position);
        wall->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        // Open ends: the stroke outline is two runs, the faces.
        const CLVGraphic::GraphicList paths = wall->convertToPath();
        ASSERT_EQ(paths.size(), c.fills ? 3u : 2u);
        const std::size_t fillAt = c.position == StrokePosition::Front ? 0 : 2;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            ASSERT_NE(graphicOfKind<CLVPath>(paths[i].get()), nullptr);
            // Without a fill, fillAt is still 0, so c.fills has to be tested too or the first
            // stroke run would be taken for the fill.
            const bool isFill = c.fills && i == fillAt;
            EXPECT_EQ(paths[i]->graphicStyle()->drawsFill(), isFill) << i;
            EXPECT_EQ(paths[i]->graphicStyle()->drawsLine(), !isFill) << i;
        }
        if (c.fills)
            test::expectPathNear(graphicOfKind<CLVPath>(paths[fillAt].get())->path(), wall->wallFillPath(), 1e-9);
        // The left face's run turns the corner at the mitre point, where the polyline's join puts it.
        const std::size_t firstRun = c.fills && fillAt == 0 ? 1 : 0;
        const std::vector<Point> left = verticesOf(graphicOfKind<CLVPath>(paths[firstRun].get())->path());
        EXPECT_NE(std::find_if(left.begin(), left.end(),
                               [](Point p) { return std::hypot(p.x - 12, p.y + 2) < 1e-9; }),
                  left.end());
    }

    // Both ends closed: the band itself as one run, not the straight wall's rectangle.
    auto closed = cornerWall();
    // wallSpec is changed as a copy and handed back through setWallSpec. All four corners need a
    // shape, as one end is closed by its left and right corner together.
    CLVWallSpec spec = closed->wallSpec();
    spec.setStartLeftWallCornerShape(kWallCornerButt);
    spec.setStartRightWallCornerShape(kWallCornerButt);
    spec.setEndLeftWallCornerShape(kWallCornerButt);
    spec.setEndRightWallCornerShape(kWallCornerButt);
    closed->setWallSpec(spec);
    CLVMutableGraphicStyle lineOnly;
    lineOnly.setDrawsFill(false);
    lineOnly.setDrawsLine(true);
    closed->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(lineOnly));
    const CLVGraphic::GraphicList band = closed->convertToPath();
    // The expected runs come from the wall's own stroke path, split at each move. The size check
    // before the loop keeps the indexing into band within range.
    const std::vector<BezierPath> runs = breakAppartMoveTos(closed->wallStrokePath());
    ASSERT_EQ(band.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        test::expectPathNear(graphicOfKind<CLVPath>(band[i].get())->path(), runs[i], 1e-9);
    const std::vector<Point> closedLeft = verticesOf(runs.front());
    EXPECT_NE(std::find_if(closedLeft.begin(), closedLeft.end(),
                           [](Point p) { return std::hypot(p.x - 12, p.y + 2) < 1e-9; }),
              closedLeft.end());

    // As lines, closed at both ends: the lines of those runs, not the rectangle from end to end.
    const CLVGraphic::GraphicList lines = closed->convertToClass(CLVLine::staticGraphicClass());
    Index segments = 0;
    // The opening move of a run draws nothing, so a run of n elements gives n - 1 lines.
    for (const BezierPath &run : runs)
        segments += run.elementCount() - 1;
    ASSERT_EQ(static_cast<Index>(lines.size()), segments);
    // Which line ends at the corner is left open; one end at (12, -2) is enough. The rectangle
    // from end to end would have no such point.
    bool mitre = false;
    for (const std::shared_ptr<CLVGraphic> &made : lines) {
        ASSERT_NE(graphicOfKind<CLVLine>(made.get()), nullptr);
        for (const Point p : verticesOf(graphicOfKind<CLVLine>(made.get())->path()))
            mitre = mitre || std::hypot(p.x - 12, p.y + 2) < 1e-9;
    }
    EXPECT_TRUE(mitre);

    // One closed end: the straight wall's one path round the band.
    auto single = cornerWall();
    // Only the end corners are shaped and the start stays open, so the two faces join round the
    // closed end into one path, against two for a wall open at both ends.
    spec = single->wallSpec();
    spec.setEndLeftWallCornerShape(kWallCornerButt);
    spec.setEndRightWallCornerShape(kWallCornerButt);
    single->setWallSpec(spec);
    single->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(lineOnly));
    EXPECT_EQ(single->convertToPath().size(), 1u);
}

TEST(PolylineWallEdits, faceLinesRunAlongTheEndSegmentOfTheCornerAsked)
{
    auto wall = cornerWall();
    struct Row {
        MateFocusCorner corner;
        bool left;
        BezierPath expected;
    };
    // Each line starts at the wall's free end and runs inwards, 2 beside the centre line. It stops
    // level with the vertex, not at the mitre: the left face from the start ends at x = 10, not
    // 12.
    const Row rows[] = {
        {MateFocusCorner::StartLeft, true, line({0, -2}, {10, -2})},
        {MateFocusCorner::EndLeft, true, line({12, 10}, {12, 0})},
        {MateFocusCorner::StartRight, false, line({0, 2}, {10, 2})},
        {MateFocusCorner::EndRight, false, line({8, 10}, {8, 0})},
        // A corner of the other side adds nothing.
        {MateFocusCorner::StartRight, true, {}},
        {MateFocusCorner::EndLeft, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(static_cast<int>(row.corner));
        // A fresh path for every row, since the loaders add to what they are given. For the last
        // two rows it must stay empty.
        BezierPath face;
        row.left ? wall->loadLeftMateIntersectPath(face, row.corner) : wall->loadRightMateIntersectPath(face, row.corner);
        test::expectPathNear(face, row.expected, 1e-9);
    }

    // Two vertices: the straight wall's face lines, whatever the corner, its corners taken as
    // Open even where they are shaped.
    auto straight = std::make_shared<CLVPathPath>();
    // The corners asked for below belong to the opposite side on purpose. A wall of three vertices
    // adds nothing then, but this one still gives its line.
    straight->setBezPath(line({0, 0}, {10, 0}));
    CLVWallSpec spec;
    spec.setWallThickness(4);
    spec.setStartLeftWallCornerShape(kWallCornerRelief);
    spec.setEndRightWallCornerShape(kWallCornerExtend);
    straight->setWallSpec(spec);
    BezierPath left;
    straight->loadLeftMateIntersectPath(left, MateFocusCorner::EndRight);
    test::expectPathNear(left, line({0, -2}, {10, -2}), 1e-9);
    BezierPath right;
    straight->loadRightMateIntersectPath(right, MateFocusCorner::StartLeft);
    // The right face runs backwards here, from (10, 2) to (0, 2), whereas the polyline's starts at
    // its free end. Code that uses the direction has to allow for both.
    test::expectPathNear(right, line({10, 2}, {0, 2}), 1e-9);
    // Taking the corners as Open must not leak into the wall: its own spec keeps the shapes it was
    // given.
    EXPECT_EQ(straight->wallSpec().startLeftWallCornerShape(), kWallCornerRelief);
    EXPECT_EQ(straight->wallSpec().endRightWallCornerShape(), kWallCornerExtend);
}

} // namespace
} // namespace velloran
