// The quadratic and continuous path kinds: conversion to quadratics, smooth-joint drags with and
// without modifiers, the closed path's start joint, handles and the "Bezier" report.
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"

#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContext.h"
#include "support/FakeViewHost.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

void expectVariantPointNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Two cubics meeting smoothly at (50, 0): incoming handle (40, 0), outgoing (60, 0).
BezierPath smoothJointPath()
{
    // curveTo takes the end point first and the two controls after it, while elementPoints lists
    // the controls first and the end last. The joint's handles are therefore elementPoints(1)[1]
    // and elementPoints(2)[0], and both arms are 10 long.
    BezierPath p;
    p.moveTo({0, 0});
    p.curveTo({50, 0}, {10, 20}, {40, 0});
    p.curveTo({100, 0}, {60, 0}, {90, 20});
    return p;
}

// Each cubic's two controls are replaced by their midpoint: (10, 20) and (40, 0) give (25, 10),
// and (60, 0) and (90, 20) give (75, 10). End points, lines and the close carry over, so element
// indices stay the same.
TEST(CurveVariants, cubicsBecomeQuadraticsWithControlsAtTheMidpoints)
{
    CLVBezier source;
    BezierPath p = smoothJointPath();
    p.lineTo({100, 50});
    p.closePath();
    source.setBezPath(p);
    CLVQuadraticBezier quadratic;
    quadratic.clvinitWithCLVBez(source);
    const BezierPath &q = quadratic.path();
    ASSERT_EQ(q.elementCount(), p.elementCount());
    Point points[3];
    ASSERT_EQ(q.elementAt(1, points), PathElement::QuadraticCurveTo);
    EXPECT_EQ(points[0], (Point{25, 10}));
    EXPECT_EQ(points[1], (Point{50, 0}));
    ASSERT_EQ(q.elementAt(2, points), PathElement::QuadraticCurveTo);
    EXPECT_EQ(points[0], (Point{75, 10}));
    EXPECT_EQ(points[1], (Point{100, 0}));
    EXPECT_EQ(q.elementAt(3), PathElement::LineTo);
    EXPECT_EQ(q.elementAt(4), PathElement::ClosePath);
    EXPECT_EQ(quadratic.pathConstraint(), 4);
    EXPECT_EQ(CLVQuadContinuousBezier().pathConstraint(), 5);
    EXPECT_EQ(CLVContinuousBezier().pathConstraint(), 7);

    // The radius rectangle turns into a continuous path of the same outline.
    auto rounded = std::make_shared<CLVRadiusRectangle>();
    rounded->bezCreateWithRect({0, 0, 100, 60});
    const CLVGraphic::GraphicList converted = rounded->convertToClass(CLVContinuousBezier::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(&converted[0]->graphicClass(), &CLVContinuousBezier::staticGraphicClass());
    EXPECT_EQ(rounded->conversionClassForRotation(), &CLVContinuousBezier::staticGraphicClass());
}

// The handle at (60, 0) is dragged by (0, 10), so its arm from the vertex (50, 0) becomes (10,
// 10), about 14.14 long at 45 degrees. Without a modifier the opposite arm turns to stay in line
// but keeps its own length of 10, whose components are r = 7.07. Control projects the change onto
// the old direction, and Command keeps the old length in the new direction.
TEST(CurveVariants, smoothJointDragsWithEachModifier)
{
    const double r = std::sqrt(0.5) * 10;
    const struct {
        const char *name;
        std::uint64_t flags;
        Point handle;
        Point opposite;
        Point applied;
    } rows[] = {
        {"no modifier", 0, {60, 10}, {50 - r, -r}, {0, 10}},
        {"Control keeps the direction", kControlKeyModifierFlag, {50 + std::hypot(10, 10), 0}, {40, 0}, {std::hypot(10, 10) - 10, 0}},
        {"Command keeps the length", kCommandKeyModifierFlag, {50 + r, r}, {50 - r, -r}, {r - 10, r}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVContinuousBezier graphic;
        graphic.setBezPath(smoothJointPath());
        // Knob numbers come in three runs of n, one per element: vertices from
        // kBezierFirstVertexKnob, first controls n further on and second controls 2n further on. n
        // is the element count, so it has to be read after the path is set.
        const Index n = graphic.path().elementCount();
        Point vector{0, 10};
        // The first control of element 2.
        EXPECT_EQ(graphic.resizeByMovingKnob(kBezierFirstVertexKnob + n + 2, vector, row.flags), kBezierFirstVertexKnob + n + 2);
        expectVariantPointNear(graphic.path().elementPoints(2)[0], row.handle);
        expectVariantPointNear(graphic.path().elementPoints(1)[1], row.opposite);
        // The vector is passed by reference and comes back as the move the handle really made.
        // With Control the handle ends at about (64.14, 0), so the vector is (4.14, 0) and not the
        // requested (0, 10).
        expectVariantPointNear(vector, row.applied);
        // The vertex reported is the joint's, element 1, although the dragged control belongs to
        // element 2.
        EXPECT_EQ(graphic.lastTickledVertex(), 1);
        // The vertex itself stays.
        EXPECT_EQ(graphic.path().elementPoints(1)[2], (Point{50, 0}));
    }

    // The second control of element 1 turns element 2's first control.
    CLVContinuousBezier graphic;
    graphic.setBezPath(smoothJointPath());
    const Index n = graphic.path().elementCount();
    Point vector{0, -10};
    (void)graphic.resizeByMovingKnob(kBezierFirstVertexKnob + 2 * n + 1, vector, 0);
    expectVariantPointNear(graphic.path().elementPoints(1)[1], {40, -10});
    expectVariantPointNear(graphic.path().elementPoints(2)[0], {50 + r, r});

    // A plain Bezier graphic moves only the dragged handle.
    CLVBezier plain;
    plain.setBezPath(smoothJointPath());
    Point same{0, 10};
    (void)plain.resizeByMovingKnob(kBezierFirstVertexKnob + n + 2, same, 0);
    EXPECT_EQ(plain.path().elementPoints(1)[1], (Point{40, 0}));
}

// A quadratic has one control, reached through the run of first controls. Moving (75, -20) to (75,
// -30) changes the arm to (25, -30), and the control before the joint turns to point the opposite
// way.
TEST(CurveVariants, quadraticContinuousJointTurnsThePreviousControl)
{
    CLVQuadContinuousBezier graphic;
    BezierPath p;
    p.moveTo({0, 0});
    p.quadraticCurveTo({50, 0}, {25, 20});
    p.quadraticCurveTo({100, 0}, {75, -20});
    graphic.setBezPath(p);
    const Index n = graphic.path().elementCount();
    Point vector{0, -10};
    (void)graphic.resizeByMovingKnob(kBezierFirstVertexKnob + n + 2, vector, 0);
    const Point handle = graphic.path().elementPoints(2)[0];
    EXPECT_EQ(handle, (Point{75, -30}));
    const Point opposite = graphic.path().elementPoints(1)[0];
    // Opposite the handle through the vertex, at its old distance.
    const Point arm = handle - Point{50, 0};
    const Point back = opposite - Point{50, 0};
    // A zero cross product says that the two arms lie on one line, and the negative dot product
    // that they point opposite ways. The length stays that of the old arm (-25, 20), about 32.02.
    EXPECT_NEAR(arm.x * back.y - arm.y * back.x, 0, 1e-9);
    EXPECT_LT(arm.x * back.x + arm.y * back.y, 0);
    EXPECT_NEAR(std::hypot(back.x, back.y), std::hypot(25, 20), 1e-9);
}

// On a closed path the start point is a joint too, between the first control of element 1 and the
// second control of the last curve. The handles (10, -10) and (10, 10) are not in line to begin
// with; the drag still lines them up.
TEST(CurveVariants, closedPathStartJointReaimsTheClosingHandle)
{
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    CLVContinuousBezier graphic;
    graphic.copyControllerTriad(&controller, nullptr);
    BezierPath p;
    p.moveTo({0, 0});
    p.curveTo({50, 0}, {10, -10}, {40, -10});
    p.curveTo({0, 0}, {40, 10}, {10, 10});
    p.closePath();
    graphic.setBezPath(p);
    const Index n = graphic.path().elementCount();
    Point vector{0, -5};
    (void)graphic.resizeByMovingKnob(kBezierFirstVertexKnob + n + 1, vector, 0);
    EXPECT_EQ(graphic.path().elementPoints(1)[0], (Point{10, -15}));
    // The first handle is now (10, -15), so the closing one points along (-10, 15) at its old
    // length of about 14.14, which is roughly (-7.84, 11.77).
    const Point closing = graphic.path().elementPoints(2)[1];
    EXPECT_NEAR(closing.x * -15 - closing.y * 10, 0, 1e-9);
    EXPECT_LT(closing.x * 10 + closing.y * -15, 0);
    EXPECT_NEAR(std::hypot(closing.x, closing.y), std::hypot(10, 10), 1e-9);

    // And the other way round: the closing handle re-aims the first one.
    Point back{5, 0};
    (void)graphic.resizeByMovingKnob(kBezierFirstVertexKnob + 2 * n + 2, back, 0);
    const Point first = graphic.path().elementPoints(1)[0];
    const Point moved = graphic.path().elementPoints(2)[1];
    EXPECT_NEAR(first.x * moved.y - first.y * moved.x, 0, 1e-9);
    // The first handle keeps the length that the earlier drag gave it, hypot(10, 15), and not the
    // one it was created with.
    EXPECT_NEAR(std::hypot(first.x, first.y), std::hypot(10, 15), 1e-9);
}

// Looks for a pixel that is not fully transparent, so the image has to be filled with transparent
// before drawing.
bool variantImageHasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST(CurveVariants, noHandlesUnderThreeElements)
{
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    for (const bool threeElements : {false, true}) {
        SCOPED_TRACE(threeElements);
        CLVContinuousBezier graphic;
        graphic.copyControllerTriad(&controller, nullptr);
        BezierPath p;
        p.moveTo({10, 10});
        p.curveTo({60, 10}, {20, 40}, {50, 40});
        // The opening move counts as an element: with one curve the path has two and draws no
        // handles, and the second curve makes it three.
        if (threeElements)
            p.curveTo({90, 10}, {70, -20}, {80, 10});
        graphic.setBezPath(p);
        QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The block ends the scope and the context before the image is read.
            GraphicsContext context(image, 1);
            GraphicsContextScope scope(context);
            graphic.drawHandlesInView(&view);
        }
        EXPECT_EQ(variantImageHasInk(image), threeElements);
    }
}

// A report at an interior vertex lists x, y, the incoming arm's length, the outgoing arm's length
// and the outgoing slope. At (50, 0) the incoming arm comes from (40, 0), length 10, and the
// outgoing one goes to (53, 4), length 5.
TEST(CurveVariants, bezierReportAtAnInteriorVertex)
{
    CLVContinuousBezier graphic;
    BezierPath p;
    p.moveTo({0, 0});
    p.curveTo({50, 0}, {10, 20}, {40, 0});
    p.curveTo({100, 0}, {53, 4}, {90, 20});
    p.curveTo({150, 0}, {100, 30}, {140, 20});
    graphic.setBezPath(p);
    CLVConnectorSpec spec;
    spec.setConnectorResolution(1);
    ASSERT_TRUE(graphic.supportsDimensionReport(kReportBezier));
    const auto interior = graphic.dimensionReport(kReportBezier, 1, &spec);
    ASSERT_TRUE(interior.has_value());
    ASSERT_EQ(interior->size(), 5u);
    EXPECT_EQ((*interior)[0].value(), 50);
    EXPECT_EQ((*interior)[1].value(), 0);
    EXPECT_EQ((*interior)[2].kind(), ReportValueKind::Length);
    EXPECT_EQ((*interior)[2].value(), 10);
    EXPECT_EQ((*interior)[3].value(), 5);
    EXPECT_EQ((*interior)[4].kind(), ReportValueKind::Slope);
    // The slope is counted upwards while y grows downwards, hence the minus sign: the arm (3, 4)
    // gives -4 / 3.
    EXPECT_NEAR((*interior)[4].value(), -4.0 / 3, 1e-12);
    // The outgoing arm at (100, 0) is vertical: no slope item.
    const auto vertical = graphic.dimensionReport(kReportBezier, 2, &spec);
    ASSERT_TRUE(vertical.has_value());
    // The arm from (100, 0) to (100, 30) has no run to divide by, so the item is left out and the
    // list is one shorter. Readers have to look at the kind of an item rather than rely on its
    // position.
    ASSERT_EQ(vertical->size(), 4u);
    EXPECT_EQ(vertical->back().kind(), ReportValueKind::Length);
    // The end: its position, the arm to its second control and that arm's slope.
    const auto end = graphic.dimensionReport(kReportBezier, 3, &spec);
    ASSERT_TRUE(end.has_value());
    ASSERT_EQ(end->size(), 4u);
    EXPECT_EQ((*end)[0].value(), 150);
    EXPECT_NEAR((*end)[2].value(), std::hypot(10, 20), 1e-12);
}

} // namespace
} // namespace velloran
