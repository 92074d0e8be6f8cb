// The oval: its outline against the true ellipse, its classes under transforms, conversions,
// filled shapes, connection points, reports, snapping points and SVG element.
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/ovals/CLVOval.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVXMLElement.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "platform/GraphicsContext.h"
#include "support/ImageProbes.h"
#include "RoundShapeTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <numbers>

namespace velloran {
namespace {

using test::roundShapeIn;

// Each outline is judged in three ways: by its number of cubics, by its start point and by its
// distance from the true ellipse. A change to how the curve is built has to keep all three, since
// later tests count on the 40 segments and on the start.
TEST(OvalOutline, fortyCubicsOnTheEllipseFromTheMajorAxis)
{
    // The start is the end of the longer axis with the greater coordinate. The tall box has its
    // centre at (30, 70) and is 100 high, so it starts at (30, 70 + 50) = (30, 120). Reversing the
    // path leaves the start where it is.
    const struct {
        const char *name;
        Rect box;
        bool reversed;
        Point start;
    } rows[] = {
        {"wide", {0, 0, 100, 50}, false, {100, 25}},
        {"tall", {10, 20, 40, 100}, false, {30, 120}},
        {"wide reversed", {0, 0, 100, 50}, true, {100, 25}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVOval oval;
        // The direction is set before the outline is made, because bezCreateWithRect builds the
        // path that is then measured.
        oval.setReversedPath(row.reversed);
        oval.bezCreateWithRect(row.box);
        EXPECT_EQ(test::cubicSegmentCount(oval.path()), 40);
        EXPECT_TRUE(oval.isGraphicClosedBezier());
        EXPECT_NEAR(oval.path().elementPoints(0)[0].x, row.start.x, 1e-9);
        EXPECT_NEAR(oval.path().elementPoints(0)[0].y, row.start.y, 1e-9);
        EXPECT_LT(test::ellipseRadialError(oval.path(), row.box), 1e-5);
        EXPECT_EQ(oval.definingRect(), row.box);
    }
    // The two directions run opposite ways: the second vertex lies on the other side of the axis.
    auto forward = roundShapeIn<CLVOval>({0, 0, 100, 50});
    CLVOval backward;
    backward.setReversedPath(true);
    backward.bezCreateWithRect({0, 0, 100, 50});
    // Element 1 is the first cubic and its point 2 the end of it. Both heights are taken from the
    // axis at y = 25; the product is negative just when they have opposite signs, so the check
    // holds whichever way counts as forward.
    EXPECT_LT((forward->path().elementPoints(1)[2].y - 25) * (backward.path().elementPoints(1)[2].y - 25), 0);
}

TEST(OvalOutline, startsWithTheCentreLockOn)
{
    CLVOval oval;
    // The lock has to exist straight after construction, before any box is given. The assertion
    // ends the test here if it does not, so the next line never reads through null.
    ASSERT_NE(oval.clvLock(), nullptr);
    EXPECT_TRUE(oval.clvLock()->centerLock());
    CLVCircle circle;
    ASSERT_NE(circle.clvLock(), nullptr);
    EXPECT_TRUE(circle.clvLock()->centerLock());
}

TEST(OvalTransforms, classesAndTheQuarterTurn)
{
    // A null class name means that the shape can take the transform and stay what it is. An oval
    // stays one under any scaling along its axes, while a circle becomes an oval once the scaling
    // is uneven. A plain turn needs a rotated oval but leaves a circle a circle, and a skew leaves
    // only a general curve.
    const struct {
        const char *name;
        std::uint32_t properties;
        const char *oval;
        const char *circle;
    } rows[] = {
        {"translation", kTransformPropertyValid | kTransformPropertyPureTranslation, nullptr, nullptr},
        {"uneven scaling", kTransformPropertyValid | kTransformPropertyScales | kTransformPropertyScalesUnevenly, nullptr,
         "CLVOval"},
        {"even scaling", kTransformPropertyValid | kTransformPropertyScales | kTransformPropertyScalesEvenly, nullptr, nullptr},
        {"turn by 30 degrees", kTransformPropertyValid | kTransformPropertyRotates, "CLVRotatedOval", nullptr},
        {"turn and uneven scaling",
         kTransformPropertyValid | kTransformPropertyRotates | kTransformPropertyScalesUnevenly, "CLVRotatedOval",
         "CLVRotatedOval"},
        {"quarter turn", kTransformPropertyValid | kTransformPropertyRotates | kTransformPropertyRightAngle, nullptr, nullptr},
        {"skew", kTransformPropertyValid | kTransformPropertySkews, "CLVBezier", "CLVBezier"},
    };
    const CLVOval oval;
    const CLVCircle circle;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Names are compared as text, since equal literals need not share an address; a null
        // answer is compared as a pointer.
        const auto check = [](const char *answer, const char *expected) {
            if (expected)
                EXPECT_STREQ(answer, expected);
            else
                EXPECT_EQ(answer, nullptr);
        };
        check(oval.classForTransformProperties(row.properties), row.oval);
        check(circle.classForTransformProperties(row.properties), row.circle);
    }

    auto scaled = roundShapeIn<CLVOval>({0, 0, 100, 50});
    const CLVAffineTrans doubleWidth(AffineTransform::scaling(2, 1));
    scaled->transformGraphicTransformProperties(&doubleWidth, doubleWidth.transformProperties());
    // Box and outline are checked apart, because a transform could change one and leave the other
    // behind.
    EXPECT_EQ(scaled->hiddenBounds(), (Rect{0, 0, 200, 50}));
    EXPECT_LT(test::ellipseRadialError(scaled->path(), {0, 0, 200, 50}), 1e-5);

    // A quarter turn about the centre exchanges width and height and keeps the centre.
    auto turned = roundShapeIn<CLVOval>({0, 0, 100, 50});
    // The three steps apply in the order appended: the centre (50, 25) goes to the origin, the
    // turn is made there, and the centre goes back. A bare turn would be about the origin and
    // carry the centre away.
    AffineTransform quarter = AffineTransform::translation(-50, -25);
    quarter.append(AffineTransform::rotationDegrees(90));
    quarter.append(AffineTransform::translation(50, 25));
    const CLVAffineTrans turn(quarter);
    turned->transformGraphicTransformProperties(&turn, turn.transformProperties());
    // The 100 by 50 box becomes 50 by 100 about the same centre, so it runs from 25 to 75 in x and
    // from -25 to 75 in y.
    const Rect r = turned->hiddenBounds();
    EXPECT_NEAR(r.width(), 50, 1e-9);
    EXPECT_NEAR(r.height(), 100, 1e-9);
    EXPECT_NEAR(r.midX(), 50, 1e-9);
    EXPECT_NEAR(r.midY(), 25, 1e-9);

    // The graphic core makes an oval from a circle under uneven scaling.
    auto circleShape = roundShapeIn<CLVCircle>({0, 0, 40, 40});
    const std::shared_ptr<CLVGraphic> made =
        CLVOval::staticGraphicClass().initWithGraphic(*circleShape, doubleWidth, doubleWidth.transformProperties());
    auto madeOval = std::dynamic_pointer_cast<CLVOval>(made);
    ASSERT_NE(madeOval, nullptr);
    // The cast above would also accept a subclass, so the class object itself is compared.
    EXPECT_EQ(&madeOval->graphicClass(), &CLVOval::staticGraphicClass());
    EXPECT_EQ(madeOval->hiddenBounds(), (Rect{0, 0, 80, 40}));
}

TEST(OvalConversions, classesTheyMakeAndTheOpenCurveCopy)
{
    auto oval = roundShapeIn<CLVOval>({0, 0, 100, 50});
    CLVMutableGraphicStyle red;
    red.setLineColor(Color::srgb(1, 0, 0));
    oval->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(red));

    EXPECT_FALSE(oval->acceptsConvertToClass(CLVOval::staticGraphicClass()));
    // A refused conversion gives an empty list, not a copy of the oval.
    EXPECT_TRUE(oval->convertToClass(CLVOval::staticGraphicClass()).empty());

    ASSERT_TRUE(oval->acceptsConvertToClass(CLVCircle::staticGraphicClass()));
    const CLVGraphic::GraphicList circles = oval->convertToClass(CLVCircle::staticGraphicClass());
    ASSERT_EQ(circles.size(), 1u);
    auto circle = std::dynamic_pointer_cast<CLVCircle>(circles[0]);
    ASSERT_NE(circle, nullptr);
    // The circle's diameter is the mean of the two axes, (100 + 50) / 2 = 75, set about the oval's
    // centre.
    EXPECT_NEAR(circle->hiddenBounds().width(), 75, 1e-9);
    EXPECT_EQ(circle->hiddenBounds().center(), (Point{50, 25}));
    ASSERT_NE(circle->graphicStyle(), nullptr);
    // The style set above has to come along with the conversion.
    EXPECT_EQ(circle->graphicStyle()->lineColor(), std::optional<Color>(Color::srgb(1, 0, 0)));

    const CLVGraphic::GraphicList rotated = oval->convertToClass(CLVRotatedOval::staticGraphicClass());
    ASSERT_EQ(rotated.size(), 1u);
    auto rotatedOval = std::dynamic_pointer_cast<CLVRotatedOval>(rotated[0]);
    ASSERT_NE(rotatedOval, nullptr);
    // The rotated oval is described by width, height and centre instead of an upright box; all
    // three are taken over unchanged.
    EXPECT_EQ(rotatedOval->widthRotatedRect(), 100);
    EXPECT_EQ(rotatedOval->heightRotatedRect(), 50);
    EXPECT_EQ(rotatedOval->centerRotatedRect(), (Point{50, 25}));

    // The plain curve holds the 40 cubics and no close.
    const CLVGraphic::GraphicList curves = oval->convertToClass(CLVBezier::staticGraphicClass());
    ASSERT_EQ(curves.size(), 1u);
    auto curve = std::dynamic_pointer_cast<CLVBezier>(curves[0]);
    ASSERT_NE(curve, nullptr);
    // A continuous curve also casts to CLVBezier, so only the class object shows that this one is
    // plain.
    EXPECT_EQ(&curve->graphicClass(), &CLVBezier::staticGraphicClass());
    // One move and 40 cubics make 41 elements; a close would be one more.
    EXPECT_EQ(curve->path().elementCount(), 41);
    EXPECT_FALSE(curve->isGraphicClosedBezier());

    // The continuous curve is offered and made; doubling the vertices makes one with 80 cubics.
    const CLVGraphicClass &continuous = CLVContinuousBezier::staticGraphicClass();
    EXPECT_TRUE(oval->acceptsConvertToClass(continuous));
    const CLVGraphic::GraphicList smooth = oval->convertToClass(continuous);
    ASSERT_EQ(smooth.size(), 1u);
    EXPECT_EQ(&smooth[0]->graphicClass(), &continuous);
    const CLVGraphic::GraphicList doubled = oval->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(&doubled[0]->graphicClass(), &continuous);
    // Each of the 40 cubics is split in two.
    EXPECT_EQ(test::cubicSegmentCount(std::dynamic_pointer_cast<CLVBezier>(doubled[0])->path()), 80);
}

TEST(OvalConversions, doubledOutlineHasTwiceTheSegmentsOnTheSameEllipse)
{
    auto oval = roundShapeIn<CLVOval>({0, 0, 100, 50});
    const BezierPath doubled = CLVOval::doubledOvalPath(oval->path());
    EXPECT_EQ(test::cubicSegmentCount(doubled), 80);
    // The error bound is the same as for the undoubled outline, so the added vertices must lie on
    // the ellipse and the halves must keep its shape.
    EXPECT_LT(test::ellipseRadialError(doubled, {0, 0, 100, 50}), 1e-5);
    // The doubled path ends where the original starts, so the way round is complete.
    EXPECT_EQ(doubled.currentPoint(), oval->path().elementPoints(0)[0]);
    // An empty path has no first point to start from; the answer is an empty path as well.
    EXPECT_TRUE(CLVOval::doubledOvalPath(BezierPath()).isEmpty());
}

TEST(OvalFilledShapes, twoOvalsAroundAnInteriorOrOneEvenOddRing)
{
    auto filled = roundShapeIn<CLVOval>({0, 0, 100, 50});
    filled->setGraphicStyle(test::roundShapeStyle(true, 4));
    ASSERT_TRUE(filled->acceptsConvertToFilledShape());
    CLVGraphic::GraphicList pair;
    filled->convertToFilledShapes(pair);
    ASSERT_EQ(pair.size(), 2u);
    auto outer = std::dynamic_pointer_cast<CLVOval>(pair[0]);
    auto inner = std::dynamic_pointer_cast<CLVOval>(pair[1]);
    ASSERT_TRUE(outer && inner);
    // The line is 4 wide and lies half on each side of the outline. The outer oval therefore grows
    // by 2 on every side, to 104 by 54, and the inner one shrinks by 2, to 96 by 46.
    EXPECT_EQ(outer->hiddenBounds(), (Rect{-2, -2, 104, 54}));
    EXPECT_TRUE(outer->graphicStyle()->drawsFill());
    EXPECT_FALSE(outer->graphicStyle()->drawsLine());
    // The outer oval is filled with the colour of the line and the inner one with the colour of
    // the old fill, so together they look like the lined oval. The list has to keep the outer one
    // first.
    EXPECT_EQ(outer->graphicStyle()->fillColor(), std::optional<Color>(Color::srgb(1, 0, 0)));
    EXPECT_EQ(inner->hiddenBounds(), (Rect{2, 2, 96, 46}));
    EXPECT_EQ(inner->graphicStyle()->fillColor(), std::optional<Color>(Color::srgb(0, 0, 1)));
    EXPECT_FALSE(inner->graphicStyle()->drawsLine());

    auto ringed = roundShapeIn<CLVOval>({10, 10, 100, 50});
    ringed->setGraphicStyle(test::roundShapeStyle(false, 10));
    CLVGraphic::GraphicList single;
    ringed->convertToFilledShapes(single);
    ASSERT_EQ(single.size(), 1u);
    auto ring = std::dynamic_pointer_cast<CLVBezier>(single[0]);
    ASSERT_NE(ring, nullptr);
    // With the even-odd rule the inner outline cuts a hole whichever way the two outlines run.
    EXPECT_EQ(ring->graphicStyle()->clvWindingRule(), WindingRule::EvenOdd);
    // Half of the line width 10 is added on each side: 10 - 5 = 5 for the corner, and 100 + 10 by
    // 50 + 10 for the size.
    EXPECT_EQ(ring->path().bounds(), (Rect{5, 5, 110, 60}));

    // Drawn, the ring fills its band with the line colour and leaves the middle empty.
    QImage image(130, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The context is finished and gone before any pixel is read, so the drawing is complete in
        // the image by then.
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        ring->drawWithRect({0, 0, 130, 80}, nullptr, 1);
        context.finish();
    }
    // The band lies between the boxes (5, 5, 110, 60) and (15, 15, 90, 40). Above the centre it
    // covers y from 5 to 15, which holds 11; at the right end it covers x from 105 to 115, which
    // holds 110. The point (60, 35) is in the hole, and (2, 2) is outside the ring.
    EXPECT_EQ(test::redBluePixelKind(image, 60, 35), '.');
    EXPECT_EQ(test::redBluePixelKind(image, 60, 11), 'r');
    EXPECT_EQ(test::redBluePixelKind(image, 110, 35), 'r');
    EXPECT_EQ(test::redBluePixelKind(image, 2, 2), '.');

    // A dashed or arrowed line, or no line, is not turned into shapes.
    auto unlined = roundShapeIn<CLVOval>({0, 0, 10, 10});
    CLVMutableGraphicStyle none;
    none.setDrawsLine(false);
    unlined->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(none));
    EXPECT_FALSE(unlined->acceptsConvertToFilledShape());
}

TEST(OvalConnections, countsAndPointsEvenlyRoundTheOutline)
{
    // A positive resolution gives that many points on each of four sides, and the centre adds one:
    // 2 with the centre gives 4 * 2 + 1 = 9. Resolution 0 stands for the centre alone, even with
    // the centre flag off, and the negative ones give no points.
    const struct {
        const char *name;
        std::int32_t resolution;
        bool center;
        Index count;
    } rows[] = {{"text link", -2, false, 0}, {"none", -1, false, 0}, {"centre only", 0, false, 1},
                {"one per side", 1, false, 4},  {"four per side", 4, false, 16}, {"with the centre", 2, true, 9}};
    auto oval = roundShapeIn<CLVOval>({0, 0, 100, 50});
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVConnectorSpec spec;
        spec.setConnectorResolution(row.resolution);
        spec.setConnectCenter(row.center);
        EXPECT_EQ(oval->maxConnectionsForConnectorSpec(spec), row.count);
    }
    CLVConnectorSpec centreOnly;
    centreOnly.setConnectorResolution(0);
    // With no points on the outline, the centre takes index 0.
    EXPECT_EQ(oval->pointForConnectionIndex(0, centreOnly), (Point{50, 25}));

    // This spec has five points: indices 0 to 3 go round the outline and index 4 is the centre.
    CLVConnectorSpec spec;
    spec.setConnectorResolution(1);
    spec.setConnectCenter(true);
    // The first point is the outline's start; the four lie on the ellipse; the last is the centre.
    const Point first = oval->pointForConnectionIndex(0, spec);
    EXPECT_NEAR(first.x, 100, 1e-6);
    EXPECT_NEAR(first.y, 25, 1e-6);
    // Index 2 of four is half way round from (100, 25), which is the other end of the long axis.
    const Point opposite = oval->pointForConnectionIndex(2, spec);
    EXPECT_NEAR(opposite.x, 0, 1e-3);
    EXPECT_NEAR(opposite.y, 25, 1e-3);
    EXPECT_EQ(oval->pointForConnectionIndex(4, spec), (Point{50, 25}));

    // A tall oval starts a quarter of the way round, so its first point is also on the right.
    auto tall = roundShapeIn<CLVOval>({0, 0, 50, 100});
    // The tall outline itself starts at (25, 100), the end of its long axis; a quarter of the way
    // round from there is (50, 50).
    const Point tallFirst = tall->pointForConnectionIndex(0, spec);
    EXPECT_NEAR(tallFirst.x, 50, 1e-3);
    EXPECT_NEAR(tallFirst.y, 50, 1e-3);
}

TEST(OvalReports, diameterRadiusAreaAndPerimeter)
{
    auto oval = roundShapeIn<CLVOval>({0, 0, 100, 50});
    for (std::int32_t kind : {kReportAuto, kReportRadius, kReportArea, kReportPerimeter})
        EXPECT_TRUE(oval->supportsDimensionReport(kind));
    const auto diameters = oval->dimensionReport(kReportAuto, 0, nullptr);
    // The size is checked together with the pointer, so the indexing below stays within the list.
    ASSERT_TRUE(diameters && diameters->size() == 2);
    // The kind follows the longer axis: here the width is the major one, so it is the Diameter and
    // the height is the MinorDiameter.
    EXPECT_EQ((*diameters)[0].kind(), ReportValueKind::Diameter);
    EXPECT_EQ((*diameters)[0].value(), 100);
    EXPECT_EQ((*diameters)[1].kind(), ReportValueKind::MinorDiameter);
    EXPECT_EQ((*diameters)[1].value(), 50);

    auto tall = roundShapeIn<CLVOval>({0, 0, 40, 100});
    const auto radii = tall->dimensionReport(kReportRadius, 0, nullptr);
    ASSERT_TRUE(radii && radii->size() == 2);
    // The width comes first, whichever axis is the major one.
    EXPECT_EQ((*radii)[0].kind(), ReportValueKind::MinorRadius);
    // Half of the width 40 is 20, and half of the height 100 is 50.
    EXPECT_EQ((*radii)[0].value(), 20);
    EXPECT_EQ((*radii)[1].kind(), ReportValueKind::Radius);
    EXPECT_EQ((*radii)[1].value(), 50);

    const auto area = oval->dimensionReport(kReportArea, 0, nullptr);
    ASSERT_TRUE(area && area->size() == 1);
    // Within the enclosed-area routine's own accuracy (it flattens the curves).
    EXPECT_NEAR((*area)[0].value(), std::numbers::pi * 50 * 25, 1e-3 * std::numbers::pi * 50 * 25);
    const auto perimeter = oval->dimensionReport(kReportPerimeter, 0, nullptr);
    ASSERT_TRUE(perimeter && perimeter->size() == 1);
    // Ramanujan's second approximation of the ellipse's perimeter.
    const double h = std::pow(50.0 - 25.0, 2) / std::pow(50.0 + 25.0, 2);
    // With half axes of 50 and 25, h is 625 / 5625 = 1/9 and 75 is their sum; the perimeter comes
    // to about 242.21.
    const double ramanujan = std::numbers::pi * 75 * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
    EXPECT_NEAR((*perimeter)[0].value(), ramanujan, 0.01);
    EXPECT_EQ(dimensionReportName(kReportDiameter, false), QStringLiteral("Diameter"));
    EXPECT_EQ(dimensionReportName(kReportRadians, false), QStringLiteral("Radians"));
    // A number that is no known kind of report gives an empty name.
    EXPECT_TRUE(dimensionReportName(556, false).isEmpty());
}

TEST(OvalSnappingAndSvg, edgeMiddlesCentreAndTheEllipseElement)
{
    auto oval = roundShapeIn<CLVOval>({0, 0, 100, 50});
    EXPECT_EQ(oval->nSnappingPoints(), 5);
    // The centre comes first, then the middles of the edges in order round the box, from the one
    // at y = 0 by way of x = 100.
    EXPECT_EQ(oval->snappingPointAtIndex(0), (Point{50, 25}));
    EXPECT_EQ(oval->snappingPointAtIndex(1), (Point{50, 0}));
    EXPECT_EQ(oval->snappingPointAtIndex(2), (Point{100, 25}));
    EXPECT_EQ(oval->snappingPointAtIndex(3), (Point{50, 50}));
    EXPECT_EQ(oval->snappingPointAtIndex(4), (Point{0, 25}));

    const std::optional<CLVXMLElement> element = oval->svgElement();
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(element->name(), QStringLiteral("ellipse"));
    // An SVG ellipse is given by its centre and its two radii, so the sizes are halved: 100 to 50
    // and 50 to 25. The values are compared as text, so whole numbers have to be written without
    // decimals.
    EXPECT_EQ(element->valueForName(QStringLiteral("cx")), QStringLiteral("50"));
    EXPECT_EQ(element->valueForName(QStringLiteral("cy")), QStringLiteral("25"));
    EXPECT_EQ(element->valueForName(QStringLiteral("rx")), QStringLiteral("50"));
    EXPECT_EQ(element->valueForName(QStringLiteral("ry")), QStringLiteral("25"));
}

TEST(OvalHitTest, onTheLineInsideAndOutside)
{
    auto oval = roundShapeIn<CLVOval>({0, 0, 100, 50});
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setLineWidth(2);
    style.setDrawsFill(false);
    oval->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    // The bounds are dropped once the style is set, so that none worked out for another line width
    // are used in the hit test.
    oval->invalidateBounds();
    // The line of width 2 covers x from 99 to 101 at the right end, so 100.5 is on it although it
    // lies outside the oval's box.
    EXPECT_TRUE(oval->graphicHitPoint({100.5, 25}, 1));
    EXPECT_TRUE(oval->graphicHitPoint({50, 1}, 1));
    // Inside an unfilled oval, and at the box corner outside the ellipse, nothing is hit.
    EXPECT_FALSE(oval->graphicHitPoint({50, 25}, 1));
    // The point is inside the box but not the ellipse: (47 / 50)² + (22 / 25)² is about 1.66, more
    // than 1. A test against the box alone would wrongly hit here.
    EXPECT_FALSE(oval->graphicHitPoint({3, 3}, 1));
}

} // namespace
} // namespace velloran
