// The circle: its sixteen-segment outline against the true circle, the square it makes of any
// box, knob drags through the centre, transforms, conversions, reports and SVG element.
#include "model/shapes/ovals/CLVCircle.h"

#include "attributes/CLVPattern.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVXMLElement.h"
#include "model/graphic/MeasurementReport.h"
#include "support/FakeGridPair.h"
#include "support/FakeViewHost.h"
#include "RoundShapeTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velloran {
namespace {

using test::roundShapeIn;

// Builds circles from boxes and checks that outline, knobs, transforms, conversions and reports
// all agree with the square the circle makes of its box. The expected numbers come from that
// square's centre and side: a knob drag changes the radius about a fixed centre, and a transform
// moves the centre and scales the side. Where snapping matters, a controller with a grid is
// attached before the drag.
TEST(CircleOutline, sixteenCubicsWithinTheStatedRadialError)
{
    // The error is measured relative to the radius, so one bound serves a tiny, an ordinary and a
    // huge circle.
    for (const double diameter : {1e-3, 80.0, 1e5}) {
        SCOPED_TRACE(diameter);
        auto circle = roundShapeIn<CLVCircle>({-diameter / 2, 3, diameter, diameter});
        EXPECT_EQ(test::cubicSegmentCount(circle->path()), 16);
        EXPECT_TRUE(circle->isGraphicClosedBezier());
        // Cubics through four points of a 22.5-degree arc stay within 1.5e-5 of the radius
        // (the construction's own error is about 1.2e-5).
        EXPECT_LT(test::ellipseRadialError(circle->path(), circle->definingRect()), 1.5e-5);
    }
}

TEST(CircleOutline, theMeanOfTheSidesAboutTheBoxCentreAndTheSmallestDiameter)
{
    auto circle = roundShapeIn<CLVCircle>({0, 0, 100, 60});
    // The diameter is (100 + 60) / 2 = 80 about the centre (50, 30), so the square reaches beyond
    // the box above and below.
    EXPECT_EQ(circle->definingRect(), (Rect{10, -10, 80, 80}));
    EXPECT_EQ(circle->hiddenBounds(), (Rect{10, -10, 80, 80}));
    const Point start = circle->path().elementPoints(0)[0];
    // The outline starts at the right middle, 50 + 40 = 90.
    EXPECT_EQ(start, (Point{90, 30}));
    // Clockwise on screen (y down) unless reversed: the first cubic ends above the start.
    EXPECT_LT(circle->path().elementPoints(1)[2].y, 30);
    CLVCircle reversed;
    // Set before the outline is built, since the direction is laid down in the order of the
    // points.
    reversed.setReversedPath(true);
    reversed.bezCreateWithRect({0, 0, 100, 60});
    EXPECT_GT(reversed.path().elementPoints(1)[2].y, 30);

    auto dot = roundShapeIn<CLVCircle>({5, 5, 0, 0});
    // An empty box still yields a circle with an outline, at the minimum diameter and about the
    // box's own centre.
    EXPECT_DOUBLE_EQ(dot->definingRect().width(), kCircleMinimumDiameter);
    EXPECT_NEAR(dot->definingRect().midX(), 5, 1e-12);
    EXPECT_NEAR(dot->definingRect().midY(), 5, 1e-12);
    EXPECT_FALSE(dot->path().isEmpty());
}

TEST(CircleKnobs, edgeMiddlesOnlyAndDragsThroughTheCentre)
{
    // 180 is 4 + 16 + 32 + 128, the bits of knobs 2, 4, 5 and 7: top, left, right and bottom.
    EXPECT_EQ(CLVCircle().knobMask(), 180u);
    // The circle has its centre at (50, 50) and radius 30. The new radius is the distance from the
    // centre to the dragged edge: the right knob moved by -50 goes from x = 80 to x = 30, giving
    // 20, and since it is now on the left the drag goes on with knob 4. Movement along the edge is
    // dropped from the vector, so (-5, 3) comes back as (-5, 0).
    const struct {
        const char *name;
        Index knob;
        Point vector;
        double radius;
        Point newVector;
        Index answered;
    } rows[] = {
        {"right knob to x = 70", 5, {-10, 0}, 20, {-10, 0}, 5},
        {"right knob through the centre to x = 30", 5, {-50, 0}, 20, {-50, 0}, 4},
        {"left knob outwards", 4, {-5, 3}, 35, {-5, 0}, 4},
        {"top knob through the centre", 2, {0, 70}, 40, {0, 70}, 7},
        {"bottom knob up past the centre", 7, {4, -60}, 30, {0, -60}, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto circle = roundShapeIn<CLVCircle>({20, 20, 60, 60});
        // The call writes the real move into its argument, so it gets a copy and the row stays as
        // it was.
        Point vector = row.vector;
        EXPECT_EQ(circle->resizeByMovingKnob(row.knob, vector, 0), row.answered);
        EXPECT_EQ(vector, row.newVector);
        EXPECT_NEAR(circle->hiddenBounds().width(), 2 * row.radius, 1e-9);
        // Both sides move together: a drag changes the size and leaves the centre alone.
        EXPECT_EQ(circle->hiddenBounds().center(), (Point{50, 50}));
    }

    // The grid pair snaps the dragged edge point.
    test::FakeGridPair grid;
    grid.gridSpacing = 10;
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    controller.grid = &grid;
    auto snapped = roundShapeIn<CLVCircle>({20, 20, 60, 60});
    snapped->copyControllerTriad(&controller, nullptr);
    Point vector{7, 0};
    EXPECT_EQ(snapped->resizeByMovingKnob(5, vector, 0), 5);
    // The right edge is dragged from 80 to 87 and snaps to 90. The vector becomes 10 and the
    // radius 40, hence the width of 80 below.
    EXPECT_EQ(vector, (Point{10, 0}));
    EXPECT_NEAR(snapped->hiddenBounds().width(), 80, 1e-9);
}

TEST(CircleTransforms, keepsItsClassUnderEvenScalingAndTurns)
{
    auto circle = roundShapeIn<CLVCircle>({0, 0, 40, 40});
    EXPECT_TRUE(circle->acceptsRotationTransform());
    EXPECT_FALSE(circle->acceptsScalingTransform());
    EXPECT_TRUE(circle->acceptsUniformScalingTransform());
    // Uneven scaling would no longer leave a circle, so the shape becomes an oval for it.
    EXPECT_EQ(circle->conversionClassForScaling(), &CLVOval::staticGraphicClass());
    EXPECT_EQ(circle->conversionClassForFreeTransform(), &CLVBezier::staticGraphicClass());
    EXPECT_FALSE(circle->acceptsCenterLock());

    // The circle's centre is moved to the origin, turned and scaled there, then moved back. In any
    // other order the centre would not stay at (20, 20).
    AffineTransform turn = AffineTransform::translation(-20, -20);
    turn.append(AffineTransform::rotationDegrees(30));
    turn.append(AffineTransform::scaling(2, 2));
    turn.append(AffineTransform::translation(20, 20));
    const CLVAffineTrans transform(turn);
    // Null means that the circle can take this transform in its own class. The step below relies
    // on that.
    ASSERT_EQ(circle->classForTransformProperties(transform.transformProperties()), nullptr);
    circle->transformGraphicTransformProperties(&transform, transform.transformProperties());
    // A turn leaves the circle a circle: it keeps its centre and only the scale grows it (the box
    // of its turned box would have widened it by cos 30° + sin 30° more).
    const Rect r = circle->hiddenBounds();
    EXPECT_NEAR(r.width(), r.height(), 1e-9);
    EXPECT_NEAR(r.midX(), 20, 1e-9);
    EXPECT_NEAR(r.midY(), 20, 1e-9);
    EXPECT_NEAR(r.width(), 80, 1e-9);

    // Turned about another point, its centre follows the turn.
    auto moved = roundShapeIn<CLVCircle>({0, 0, 40, 40});
    // This turn is about the origin, which is not the circle's centre, so the position must change
    // while the width stays 40.
    const CLVAffineTrans turned(AffineTransform::rotationDegrees(20));
    moved->transformGraphicTransformProperties(&turned, turned.transformProperties());
    const Rect m = moved->hiddenBounds();
    const Point centre = turned.transformPoint({20, 20});
    EXPECT_NEAR(m.midX(), centre.x, 1e-9);
    EXPECT_NEAR(m.midY(), centre.y, 1e-9);
    EXPECT_NEAR(m.width(), 40, 1e-9);
}

TEST(CircleConversions, ovalFilledShapesFlipsAndTheLibrary)
{
    auto circle = roundShapeIn<CLVCircle>({0, 0, 40, 40});
    EXPECT_FALSE(circle->acceptsConvertToClass(CLVCircle::staticGraphicClass()));
    EXPECT_TRUE(circle->acceptsConvertToClass(CLVOval::staticGraphicClass()));
    EXPECT_TRUE(circle->requiresLibraryConversion());
    // The library gets an oval with the same bounds in place of the circle.
    const std::shared_ptr<CLVGraphic> stored = circle->convertForLibrary();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(&stored->graphicClass(), &CLVOval::staticGraphicClass());
    EXPECT_EQ(stored->hiddenBounds(), (Rect{0, 0, 40, 40}));

    circle->setGraphicStyle(test::roundShapeStyle(true, 2));
    CLVGraphic::GraphicList pair;
    circle->convertToFilledShapes(pair);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(&pair[0]->graphicClass(), &CLVCircle::staticGraphicClass());
    // The line lies half on each side of the outline, so a width of 2 gives an outer circle grown
    // by 1 all round and an inner one shrunk by 1. The outer comes first in the list.
    EXPECT_EQ(pair[0]->hiddenBounds(), (Rect{-1, -1, 42, 42}));
    EXPECT_EQ(pair[1]->hiddenBounds(), (Rect{1, 1, 38, 38}));

    circle->setGraphicStyle(test::roundShapeStyle(false, 2));
    CLVGraphic::GraphicList ring;
    circle->convertToFilledShapes(ring);
    ASSERT_EQ(ring.size(), 1u);
    // Without a fill there is one shape, and a band with a hole cannot be a circle, so it becomes
    // a path.
    EXPECT_EQ(&ring[0]->graphicClass(), &CLVBezier::staticGraphicClass());

    // A flip leaves a plain circle looking the same and is refused; a pattern fill gives it
    // something to act on.
    EXPECT_FALSE(circle->acceptsFlipWithFlipSpec(1));
    CLVMutablePattern pattern;
    pattern.setPatternFill(true);
    circle->setGraphicPattern(std::make_shared<const CLVPattern>(pattern));
    EXPECT_TRUE(circle->acceptsFlipWithFlipSpec(1));
}

TEST(CircleReports, fromTheWidthAlone)
{
    auto circle = roundShapeIn<CLVCircle>({0, 0, 10, 10});
    // The automatic kind answers the diameter, and length is reported as the perimeter. With a
    // width of 10 the area is pi * 5 * 5.
    const struct {
        std::int32_t kind;
        ReportValueKind valueKind;
        double value;
    } rows[] = {
        {kReportAuto, ReportValueKind::Diameter, 10},
        {kReportDiameter, ReportValueKind::Diameter, 10},
        {kReportLength, ReportValueKind::Perimeter, 10 * std::numbers::pi},
        {kReportPerimeter, ReportValueKind::Perimeter, 10 * std::numbers::pi},
        {kReportRadius, ReportValueKind::Radius, 5},
        {kReportArea, ReportValueKind::Area, 25 * std::numbers::pi},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        const auto report = circle->dimensionReport(row.kind, 0, nullptr);
        // Checks that there is a report before looking inside it, and the rows below read its
        // single entry.
        ASSERT_TRUE(report && report->size() == 1);
        EXPECT_EQ((*report)[0].kind(), row.valueKind);
        EXPECT_NEAR((*report)[0].value(), row.value, 1e-12);
    }
    EXPECT_NEAR(circle->metricForContent(0), 10 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(circle->metricForContent(1), 25 * std::numbers::pi, 1e-12);
    // Content 0 is the perimeter and 1 the area; 2 has no metric here and gives 0.
    EXPECT_EQ(circle->metricForContent(2), 0);

    const std::optional<CLVXMLElement> element = circle->svgElement();
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(element->name(), QStringLiteral("circle"));
    EXPECT_EQ(element->valueForName(QStringLiteral("cx")), QStringLiteral("5"));
    EXPECT_EQ(element->valueForName(QStringLiteral("cy")), QStringLiteral("5"));
    EXPECT_EQ(element->valueForName(QStringLiteral("r")), QStringLiteral("5"));
}

} // namespace
} // namespace velloran
