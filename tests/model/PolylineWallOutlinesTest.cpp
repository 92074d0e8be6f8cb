// The polyline wall's outlines: the joins at an inner vertex for each join style (mitre within
// and beyond its limit, round, bevel, straight runs, slight and cut-off inside bends), the faces
// with their end corners for each corner shape, the drawn outlines and the node handle, and the
// default wall.
#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/walls/CLVPathPath.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/GeometryAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velloran {
namespace {

std::shared_ptr<CLVPathPath> polylineWall(const std::vector<Point> &vertices, std::uint32_t join, double miterLimit = 4)
{
    auto wall = std::make_shared<CLVPathPath>();
    BezierPath centre;
    for (const Point &p : vertices) {
        if (centre.isEmpty())
            centre.moveTo(p);
        else
            centre.lineTo(p);
    }
    wall->setBezPath(std::move(centre));
    CLVWallSpec spec;
    spec.setNodesWallJoinStyle(join);
    spec.setMiterLimit(miterLimit);
    wall->setWallSpec(spec);
    return wall;
}

// Joins are appended to a path that already has a current point, as the faces give them one.
constexpr Point kJoinLead{-100, -100};

BezierPath joinsOf(const CLVPathPath &wall, bool left)
{
    BezierPath path;
    path.moveTo(kJoinLead);
    const double h = wall.wallSpec().wallThickness() / 2;
    switch (wall.wallSpec().nodesWallJoinStyle()) {
    case kWallJoinMiter:
        left ? wall.miterLeftWallPath(path, h) : wall.miterRightWallPath(path, h);
        break;
    case kWallJoinRound:
        left ? wall.roundLeftWallPath(path, h) : wall.roundRightWallPath(path, h);
        break;
    default:
        left ? wall.bevelLeftWallPath(path, h) : wall.bevelRightWallPath(path, h);
        break;
    }
    return path;
}

BezierPath linesFrom(Point lead, const std::vector<Point> &points)
{
    BezierPath path;
    path.moveTo(lead);
    for (const Point &p : points)
        path.lineTo(p);
    return path;
}

TEST(PolylineWallJoins, eachStyleJoinsTheFacesAtAnInnerVertex)
{
    const double slight = 0.05;
    const Point slightEnd{10 + 10 * std::cos(slight), -10 * std::sin(slight)};
    // The inside cut of a slight bend lies just short of the vertex, on both face lines.
    const Point slightCut{10 - 2 * std::tan(slight / 2), -2};
    struct Row {
        const char *name;
        std::vector<Point> vertices;
        std::uint32_t join;
        double miterLimit;
        std::vector<Point> left;
        std::vector<Point> right;
        // Off where the right face is not the case the row is about.
        bool checkRight = true;
    };
    const Row rows[] = {
        {"mitre on the outside, cut on the inside", {{0, 0}, {10, 0}, {10, 10}}, kWallJoinMiter, 4, {{12, -2}}, {{8, 2}}},
        {"mitre beyond its limit bevels", {{0, 0}, {10, 0}, {10, 10}}, kWallJoinMiter, 1.2, {{10, -2}, {12, 0}}, {{8, 2}}},
        {"bevel", {{0, 0}, {10, 0}, {10, 10}}, kWallJoinBevel, 4, {{10, -2}, {12, 0}}, {{8, 2}}},
        {"mitre of a straight run (parallel faces)", {{0, 0}, {10, 0}, {20, 0}}, kWallJoinMiter, 4, {{10, -2}, {10, -2}}, {{10, 2}, {10, 2}}},
        {"bevel of a straight run", {{0, 0}, {10, 0}, {20, 0}}, kWallJoinBevel, 4, {{10, -2}, {10, -2}}, {{10, 2}, {10, 2}}},
        {"round of a straight run", {{0, 0}, {10, 0}, {20, 0}}, kWallJoinRound, 4, {{10, -2}, {10, -2}}, {{10, 2}, {10, 2}}},
        {"mitre of a slight inside bend cuts", {{0, 0}, {10, 0}, slightEnd}, kWallJoinMiter, 4, {slightCut}, {}, false},
        {"bevel of a slight inside bend cuts", {{0, 0}, {10, 0}, slightEnd}, kWallJoinBevel, 4, {slightCut}, {}, false},
        // The faces cross beyond the 1-point segment, which is shorter than half the thickness.
        {"an inside cut beyond a short segment adds nothing", {{0, 0}, {10, 0}, {10, -1}}, kWallJoinMiter, 4, {}, {}, false},
        {"nor does a bevel's", {{0, 0}, {10, 0}, {10, -1}}, kWallJoinBevel, 4, {}, {}, false},
        {"nor a round one's", {{0, 0}, {10, 0}, {10, -1}}, kWallJoinRound, 4, {}, {}, false},
        {"two vertices have no inner joins", {{0, 0}, {10, 0}}, kWallJoinMiter, 4, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto wall = polylineWall(row.vertices, row.join, row.miterLimit);
        test::expectPathNear(joinsOf(*wall, true), linesFrom(kJoinLead, row.left), 1e-9);
        if (row.checkRight)
            test::expectPathNear(joinsOf(*wall, false), linesFrom(kJoinLead, row.right), 1e-9);
    }
}

TEST(PolylineWallJoins, roundJoinsArcAboutTheVertex)
{
    // The outside of a right-angled bend: a counter-clockwise quarter from 270 to 0 degrees.
    const auto corner = polylineWall({{0, 0}, {10, 0}, {10, 10}}, kWallJoinRound);
    BezierPath quarter = linesFrom(kJoinLead, {{10, -2}});
    clvAppendBezierPathWithArcWithCenter(quarter, {10, 0}, 2, 270, 0, false);
    const BezierPath left = joinsOf(*corner, true);
    test::expectPathNear(left, quarter, 1e-9);
    EXPECT_EQ(left.elementAt(2), PathElement::CurveTo);
    EXPECT_NEAR(left.currentPoint().x, 12, 1e-9);
    EXPECT_NEAR(left.currentPoint().y, 0, 1e-9);
    // The inside of the same bend is cut like the others.
    test::expectPathNear(joinsOf(*corner, false), linesFrom(kJoinLead, {{8, 2}}), 1e-9);

    // A slight inside bend: the face point, then a short clockwise arc to the next face point.
    const double slight = 0.05;
    const auto bend = polylineWall({{0, 0}, {10, 0}, {10 + 10 * std::cos(slight), -10 * std::sin(slight)}}, kWallJoinRound);
    BezierPath expected = linesFrom(kJoinLead, {{10, -2}});
    clvAppendBezierPathWithArcWithCenter(expected, {10, 0}, 2, 270, 270 - slight * 180 / kPi, true);
    const BezierPath inside = joinsOf(*bend, true);
    test::expectPathNear(inside, expected, 1e-9);
    EXPECT_NEAR(inside.currentPoint().x, 10 - 2 * std::sin(slight), 1e-9);
    EXPECT_NEAR(inside.currentPoint().y, -2 * std::cos(slight), 1e-9);
}

// The faces with their end corners on a straight wall (0, 0) -> (10, 0), 4 thick.
TEST(PolylineWallOutlines, eachCornerShapeEndsTheFaces)
{
    struct Row {
        const char *name;
        std::uint32_t shape;
        std::vector<Point> left;
        std::vector<Point> right;
    };
    const Row rows[] = {
        {"relief", kWallCornerRelief, {{2, -2}, {8, -2}}, {{8, 2}, {2, 2}}},
        {"open", kWallCornerOpen, {{0, -2}, {10, -2}}, {{10, 2}, {0, 2}}},
        {"extend", kWallCornerExtend, {{-2, -2}, {12, -2}, {12, -2}}, {{12, 2}, {-2, 2}}},
        {"miter", kWallCornerMiter, {{-2, 0}, {0, -2}, {10, -2}, {12, 0}}, {{12, 0}, {10, 2}, {0, 2}, {-2, 0}}},
        {"butt", kWallCornerButt, {{0, 0}, {0, -2}, {10, -2}, {10, 0}}, {{10, 0}, {10, 2}, {0, 2}, {0, 0}}},
        {"joined bevel, to the match points", kWallCornerJoinedBevel, {{-1, -3}, {0, -2}, {10, -2}, {11, -3}},
         {{11, 3}, {10, 2}, {0, 2}, {-1, 3}}},
        {"joined relief, the faces end at the match points", kWallCornerJoinedRelief, {{-1, -3}, {11, -3}}, {{11, 3}, {-1, 3}}},
        // Its faces still start at the plain corner rather than run in from the origin.
        {"a code outside the shapes", 1, {{0, -2}}, {{10, 2}}},
        {"an arrow's shape, which needs the wall's arrow", kWallCornerOpenArrow, {{0, -2}, {8, -2}}, {{10, 2}, {2, 2}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto wall = polylineWall({{0, 0}, {10, 0}}, kWallJoinMiter);
        CLVWallSpec spec = wall->wallSpec();
        spec.setStartLeftWallCornerShape(row.shape);
        spec.setEndLeftWallCornerShape(row.shape);
        spec.setStartRightWallCornerShape(row.shape);
        spec.setEndRightWallCornerShape(row.shape);
        spec.setStartLeftWallMatchPoint({-1, -3});
        spec.setEndLeftWallMatchPoint({11, -3});
        spec.setEndRightWallMatchPoint({11, 3});
        spec.setStartRightWallMatchPoint({-1, 3});
        wall->setWallSpec(spec);
        for (const bool left : {true, false}) {
            SCOPED_TRACE(left ? "left" : "right");
            BezierPath face;
            if (left)
                wall->loadLeftWallPath(face);
            else
                wall->loadRightWallPath(face);
            BezierPath expected;
            for (const Point &p : left ? row.left : row.right) {
                if (expected.isEmpty())
                    expected.moveTo(p);
                else
                    expected.lineTo(p);
            }
            test::expectPathNear(face, expected, 1e-9);
        }
    }
}

TEST(PolylineWallOutlines, roundCornersArcAboutTheEnds)
{
    const auto wall = polylineWall({{0, 0}, {10, 0}}, kWallJoinMiter);
    CLVWallSpec spec = wall->wallSpec();
    spec.setStartLeftWallCornerShape(kWallCornerRound);
    spec.setEndLeftWallCornerShape(kWallCornerRound);
    wall->setWallSpec(spec);
    BezierPath face;
    wall->loadLeftWallPath(face);
    // From behind the start round to the face, along it, and round to beyond the end.
    BezierPath expected;
    expected.moveTo({-2, 0});
    clvAppendBezierPathWithArcWithCenter(expected, {0, 0}, 2, 180, 270, false);
    expected.lineTo({10, -2});
    clvAppendBezierPathWithArcWithCenter(expected, {10, 0}, 2, 270, 360, false);
    test::expectPathNear(face, expected, 1e-9);
    EXPECT_NEAR(face.currentPoint().x, 12, 1e-9);
}

TEST(PolylineWallOutlines, facesRunThroughTheJoinsBetweenButtEnds)
{
    const auto wall = polylineWall({{0, 0}, {10, 0}, {10, 10}}, kWallJoinMiter);
    CLVWallSpec spec = wall->wallSpec();
    for (auto setter : {&CLVWallSpec::setStartLeftWallCornerShape, &CLVWallSpec::setEndLeftWallCornerShape,
                        &CLVWallSpec::setStartRightWallCornerShape, &CLVWallSpec::setEndRightWallCornerShape})
        (spec.*setter)(kWallCornerButt);
    wall->setWallSpec(spec);
    BezierPath left;
    wall->loadLeftWallPath(left);
    test::expectPathNear(left, linesFrom({0, 0}, {{0, -2}, {12, -2}, {12, 10}, {10, 10}}), 1e-9);
    BezierPath right;
    wall->loadRightWallPath(right);
    test::expectPathNear(right, linesFrom({10, 10}, {{8, 10}, {8, 2}, {0, 2}, {0, 0}}), 1e-9);

    // A repeated vertex has no direction and is passed over; a single vertex has no faces.
    const auto repeated = polylineWall({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, kWallJoinMiter);
    repeated->setWallSpec(spec);
    BezierPath again;
    repeated->loadLeftWallPath(again);
    test::expectPathNear(again, left, 1e-9);
    const auto point = polylineWall({{5, 5}}, kWallJoinMiter);
    BezierPath none;
    point->loadLeftWallPath(none);
    point->loadRightWallPath(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(PolylineWallOutlines, defaultWallIsAPeakOverTheBounds)
{
    const std::shared_ptr<CLVGraphic> made = CLVPathPath::staticGraphicClass().defaultGraphicWithZone(Rect{{100, 100}, {0, 0}});
    auto *wall = dynamic_cast<CLVPathPath *>(made.get());
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->wallVertices(), (std::vector<Point>{{100, 175}, {170, 100}, {240, 175}}));
    const std::shared_ptr<CLVGraphic> sized = CLVPathPath::defaultGraphicWithZone(Rect{{0, 0}, {20, 10}});
    EXPECT_EQ(dynamic_cast<CLVPathPath &>(*sized).wallVertices(), (std::vector<Point>{{0, 10}, {10, 0}, {20, 10}}));
}

TEST(PolylineWall, drawsItsBandAlongEverySegmentAsAFreeWall)
{
    auto wall = polylineWall({{0, 0}, {10, 0}, {10, 10}}, kWallJoinMiter);
    CLVWallSpec spec = wall->wallSpec();
    for (auto setter : {&CLVWallSpec::setStartLeftWallCornerShape, &CLVWallSpec::setEndLeftWallCornerShape,
                        &CLVWallSpec::setStartRightWallCornerShape, &CLVWallSpec::setEndRightWallCornerShape})
        (spec.*setter)(kWallCornerOpen);
    wall->setWallSpec(spec);
    EXPECT_TRUE(wall->isKindOfClassNamed("CLVWallFreePath"));
    EXPECT_TRUE(wall->acceptsMultiSegmentCreate());
    EXPECT_TRUE(wall->acceptsNodesWallJoinStyle());
    EXPECT_TRUE(CLVPathPath::staticGraphicClass().createsByDragging);
    // The left face mitred outside the bend, the right face cut inside it.
    const std::optional<BezierPath> stroke = wall->bezPathForDrawing();
    ASSERT_TRUE(stroke);
    BezierPath expected = linesFrom({0, -2}, {{12, -2}, {12, 10}});
    expected.moveTo({8, 10});
    expected.lineTo({8, 2});
    expected.lineTo({0, 2});
    test::expectPathNear(*stroke, expected, 1e-9);
    const BezierPath &fill = wall->wallFillPath();
    EXPECT_TRUE(fill.containsPoint({11, 5}));
    EXPECT_TRUE(fill.containsPoint({5, 1}));
    EXPECT_FALSE(fill.containsPoint({5, 5}));
    // A gradient's guides turn the corner where the guide lines of the two segments cross.
    BezierPath left;
    BezierPath right;
    wall->constructGradientPaths(left, right);
    ASSERT_GE(left.elementCount(), 3);
    EXPECT_EQ(left.elementPoints(1).front(), (Point{12, -2}));
    EXPECT_EQ(right.elementPoints(1).front(), (Point{8, 2}));
    EXPECT_EQ(left.elementPoints(left.elementCount() - 1).back().y, right.elementPoints(right.elementCount() - 1).back().y);
    // Two vertices draw as a straight wall and take no nodes join style.
    auto straight = polylineWall({{0, 0}, {10, 0}}, kWallJoinMiter);
    straight->setWallSpec(spec);
    EXPECT_FALSE(straight->acceptsNodesWallJoinStyle());
    test::expectPathNear(*straight->bezPathForDrawing(), [] {
        BezierPath p = linesFrom({0, -2}, {{10, -2}});
        p.moveTo({10, 2});
        p.lineTo({0, 2});
        return p;
    }(), 1e-9);
}

TEST(PolylineWall, theNodeHandleSitsOutsideTheFirstBendAndStepsTheJoinStyle)
{
    auto document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};
    controller.halfHandleWidth = 3;
    struct Case {
        std::vector<Point> vertices;
        bool above;
    };
    // Turning right (down the canvas) the outside is the left face, above; turning left, below.
    for (const Case &c : {Case{{{0, 0}, {100, 0}, {100, 100}}, true}, Case{{{0, 0}, {100, 0}, {100, -100}}, false}}) {
        SCOPED_TRACE(c.above);
        auto wall = polylineWall(c.vertices, kWallJoinMiter);
        CLVLayer *layer = document->layers().front().get();
        layer->insertGraphic(wall, kNotFound);
        wall->copyControllerTriad(&controller, layer);
        wall->invalidateBounds();
        wall->generateSelectedBounds();
        const Rect &rect = wall->nodeWallHandleHitRect();
        ASSERT_FALSE(wall->nodeWallHandlePath().isEmpty());
        // 21 along the first segment, ending at the bend, a third of w clear of the face's line
        // (half its width of 1 outside the face).
        EXPECT_NEAR(rect.minX(), 79, 1e-9);
        EXPECT_NEAR(rect.maxX(), 100, 1e-9);
        EXPECT_NEAR(c.above ? rect.maxY() : rect.minY(), c.above ? -3.5 : 3.5, 1e-9);
        EXPECT_NEAR(rect.height(), 6.3, 1e-9);
        EXPECT_EQ(wall->knobUnderPoint(rect.center()), wall->nodeKnob());
        layer->removeGraphic(*wall);
    }

    // A drag of less than 0.2 of the rail gathers; past it the style steps one place; Undo
    // puts it back.
    auto wall = polylineWall({{0, 0}, {100, 0}, {100, 100}}, kWallJoinMiter);
    CLVLayer *layer = document->layers().front().get();
    layer->insertGraphic(wall, kNotFound);
    wall->copyControllerTriad(&controller, layer);
    wall->invalidateBounds();
    wall->generateSelectedBounds();
    Point reference;
    Point rail;
    ASSERT_TRUE(CLVPathPath::fromHandlePath(wall->nodeWallHandlePath(), &reference, &rail));
    Point small = rail * 0.15;
    wall->resizeByMovingKnob(wall->nodeKnob(), small, 0);
    EXPECT_EQ(small, (Point{0, 0}));
    EXPECT_EQ(wall->wallSpec().nodesWallJoinStyle(), kWallJoinMiter);
    UndoManager &undo = document->undoManager();
    undo.beginUndoGrouping();
    Point far = rail * 0.25;
    wall->resizeByMovingKnob(wall->nodeKnob(), far, 0);
    undo.endUndoGrouping();
    EXPECT_EQ(wall->wallSpec().nodesWallJoinStyle(), kWallJoinRound);
    EXPECT_NE(far, (Point{0, 0}));
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(wall->wallSpec().nodesWallJoinStyle(), kWallJoinMiter);
    // The glyph of each style.
    EXPECT_EQ(CLVPathPath::nodeHandleWallCornerShapeWithWallJoinStyle(kWallJoinBevel), kWallCornerRelief);
    EXPECT_EQ(CLVPathPath::nodeHandleWallCornerShapeWithWallJoinStyle(kWallJoinRound), kWallCornerMiter);
    EXPECT_EQ(CLVPathPath::nodeHandleWallCornerShapeWithWallJoinStyle(12345), kWallCornerJoinedMiter);
    // Two vertices have no node handle.
    auto straight = polylineWall({{0, 300}, {100, 300}}, kWallJoinMiter);
    layer->insertGraphic(straight, kNotFound);
    straight->copyControllerTriad(&controller, layer);
    straight->invalidateBounds();
    straight->generateSelectedBounds();
    EXPECT_TRUE(straight->nodeWallHandlePath().isEmpty());
}

} // namespace
} // namespace velloran
