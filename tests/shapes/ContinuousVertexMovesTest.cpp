// The continuous path's vertex moves: handles travelling with their vertex, the start of a closed
// subpath carrying the closing end along, typed placements, the pull-out's tracking mode, the
// extension line and the handle colours the path kinds answer.
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"

#include "geometry/CLVBezSegment.h"
#include "support/ThemedDocument.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

struct ContinuousMoveFixture : ::testing::Test {
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    CLVContinuousBezier graphic;

    ContinuousMoveFixture()
    {
        controller.halfHandleWidth = 2;
        graphic.copyControllerTriad(&controller, nullptr);
    }
    // Three cubics: (0, 0) to (50, 0) to (100, 0) to (150, 0).
    void openCurves()
    {
        BezierPath p;
        p.moveTo({0, 0});
        p.curveTo({50, 0}, {10, 20}, {40, 10});
        p.curveTo({100, 0}, {60, -10}, {90, 20});
        p.curveTo({150, 0}, {110, -20}, {140, 10});
        graphic.setBezPath(p);
    }
    // A closed subpath of two cubics whose second ends back on the start, then a move.
    void closedCurves()
    {
        BezierPath p;
        p.moveTo({0, 0});
        p.curveTo({50, 0}, {10, -10}, {40, -10});
        p.curveTo({0, 0}, {40, 10}, {10, 10});
        p.closePath();
        graphic.setBezPath(p);
    }
    [[nodiscard]] Point at(Index element, std::size_t slot) const { return graphic.path().elementPoints(element)[slot]; }
};

TEST_F(ContinuousMoveFixture, interiorVertexCarriesBothHandles)
{
    openCurves();
    Point vector{5, 7};
    graphic.movePointAtIndex(1, &vector, 0);
    EXPECT_EQ(at(1, 2), (Point{55, 7}));
    EXPECT_EQ(at(1, 1), (Point{45, 17}));
    EXPECT_EQ(at(2, 0), (Point{65, -3}));
    // Nothing else moves.
    EXPECT_EQ(at(1, 0), (Point{10, 20}));
    EXPECT_EQ(at(2, 1), (Point{90, 20}));
    // The last vertex takes its own handle only; the start its outgoing handle.
    Point last{1, 1};
    graphic.movePointAtIndex(3, &last, 0);
    EXPECT_EQ(at(3, 2), (Point{151, 1}));
    EXPECT_EQ(at(3, 1), (Point{141, 11}));
    Point start{-2, 0};
    graphic.movePointAtIndex(0, &start, 0);
    EXPECT_EQ(at(0, 0), (Point{-2, 0}));
    EXPECT_EQ(at(1, 0), (Point{8, 20}));
}

TEST_F(ContinuousMoveFixture, closedSubpathStartCarriesTheClosingEnd)
{
    closedCurves();
    const Point afterClose = graphic.path().elementCount() > 4 ? at(4, 0) : Point{};
    Point vector{3, 4};
    graphic.movePointAtIndex(0, &vector, 0);
    EXPECT_EQ(at(0, 0), (Point{3, 4}));
    EXPECT_EQ(at(1, 0), (Point{13, -6}));
    EXPECT_EQ(at(2, 2), (Point{3, 4}));
    EXPECT_EQ(at(2, 1), (Point{13, 14}));
    if (graphic.path().elementCount() > 4 && graphic.path().elementAt(4) == PathElement::MoveTo) {
        EXPECT_EQ(at(4, 0), (afterClose + Point{3, 4}));
    }

    // A typed placement of the start does the same.
    closedCurves();
    graphic.movePointAtIndexToPoint(0, {10, 0});
    EXPECT_EQ(at(0, 0), (Point{10, 0}));
    EXPECT_EQ(at(1, 0), (Point{20, -10}));
    EXPECT_EQ(at(2, 2), (Point{10, 0}));
    EXPECT_EQ(at(2, 1), (Point{20, 10}));
    // And placing the closing end moves the start with it.
    closedCurves();
    graphic.movePointAtIndexToPoint(2, {0, 5});
    EXPECT_EQ(at(2, 2), (Point{0, 5}));
    EXPECT_EQ(at(2, 1), (Point{10, 15}));
    EXPECT_EQ(at(0, 0), (Point{0, 5}));
}

TEST_F(ContinuousMoveFixture, pullOutTrackingKeepsTheTangentAndOutsideIndexesDoNothing)
{
    openCurves();
    graphic.setTrackingMode(kBezierTrackingStraight);
    Point vector{0, 5};
    graphic.movePointAtIndex(3, &vector, 0);
    EXPECT_EQ(graphic.trackingMode(), kBezierTrackingSmooth);
    const BezierPath before = graphic.path();
    graphic.setTrackingMode(kBezierTrackingNone);
    Point outside{1, 1};
    graphic.movePointAtIndex(7, &outside, 0);
    graphic.movePointAtIndex(-1, &outside, 0);
    graphic.movePointAtIndexToPoint(9, {1, 1});
    EXPECT_EQ(graphic.path(), before);
}

TEST_F(ContinuousMoveFixture, extensionLineRunsThroughTheNearestVertexAlongItsHandle)
{
    openCurves();
    CLVBezSegment segment;
    Point move{0, 0};
    // Near the last vertex (150, 0), whose incoming handle is (140, 10).
    ASSERT_TRUE(graphic.loadExtendCheckSegment(segment, &move, {151, 1}, 5));
    EXPECT_TRUE(segment.segValid());
    EXPECT_FALSE(segment.curved());
    const Point a = segment.start();
    const Point b = segment.end();
    // The line passes through the vertex, along the handle's direction (1, -1).
    EXPECT_NEAR((b.x - a.x) * (0 - a.y) - (b.y - a.y) * (150 - a.x), 0, 1e-9);
    EXPECT_NEAR((b.x - a.x) + (b.y - a.y), 0, 1e-9);
    EXPECT_NEAR(pointDistance(a, b), 2 * (5 + 0), 1e-9);
    EXPECT_FALSE(graphic.loadExtendCheckSegment(segment, &move, {75, 40}, 5));
}

TEST_F(ContinuousMoveFixture, handleColoursOfThePathKinds)
{
    test::ThemedDocument drawing;
    test::FakeUserInterfaceTheme &theme = drawing.theme;
    test::FakeDocumentController themedController{&drawing.document, &view};
    themedController.halfHandleWidth = controller.halfHandleWidth;
    graphic.copyControllerTriad(&themedController, nullptr);
    theme.colors[8] = GraphicsColor{1, 0, 0, 1};
    theme.colors[9] = GraphicsColor{0, 1, 0, 1};
    theme.colors[10] = GraphicsColor{0, 0, 1, 1};
    theme.colors[11] = GraphicsColor{1, 1, 0, 1};
    openCurves();
    const CLVBezier &asPath = graphic;
    EXPECT_EQ(asPath.controlHandleColor(), (GraphicsColor{1, 1, 0, 1}));
    EXPECT_EQ(asPath.graphicHandleColor(), (GraphicsColor{1, 0, 0, 1}));
    CLVQuadraticBezier quadratic;
    quadratic.setGraphicDocument(&drawing.document);
    EXPECT_EQ(static_cast<const CLVBezier &>(quadratic).controlHandleColor(), (GraphicsColor{0, 0, 1, 1}));
    CLVBezier plain;
    plain.setGraphicDocument(&drawing.document);
    EXPECT_EQ(plain.controlHandleColor(), (GraphicsColor{0, 1, 0, 1}));
    // A first-control knob belongs to the joint before it.
    const Index n = graphic.path().elementCount();
    graphic.tickleVertexWithknob(kBezierFirstVertexKnob + n + 2);
    EXPECT_EQ(graphic.lastTickledVertex(), 1);
    graphic.tickleVertexWithknob(kBezierFirstVertexKnob + 2);
    EXPECT_EQ(graphic.lastTickledVertex(), 2);
}

} // namespace
} // namespace velloran
