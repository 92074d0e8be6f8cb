// The four-radius outline, the radius rectangle's stored and drawn radii, its knobs, flips,
// transforms, conversions, keys, snapping and reports.
#include "model/shapes/rounded/CLVRadiusRectangle.h"

#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "model/shapes/rounded/RoundedRectPath.h"
#include "platform/EventTracking.h"
#include "support/FakeViewHost.h"
#include "support/GeometryAssertions.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

// The radii go in before bezCreateWithRect because the build draws its arcs from the stored ones;
// set afterwards, they would not be in the outline. Corners count from the minimum x and y corner
// along the top side: 0 at (0, 0), 1 at (100, 0), 2 at (100, 60), 3 at (0, 60) for the rectangle
// most tests use.
std::shared_ptr<CLVRadiusRectangle> radiusRectangleWithRadii(const Rect &rect, std::array<double, 4> radii)
{
    auto shape = std::make_shared<CLVRadiusRectangle>();
    for (int corner = 0; corner < 4; ++corner)
        shape->setRadius(radii[corner], corner);
    shape->bezCreateWithRect(rect);
    shape->invalidateBounds();
    return shape;
}

// A tolerance of 0 asks for exact equality, which the tests use where a radius must be kept or
// moved to another corner without being recomputed.
void expectRadii(const CLVRadiusRectangle &shape, std::array<double, 4> expected, double tolerance = 1e-9)
{
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_NEAR(shape.radiusForCorner(corner), expected[corner], tolerance) << "corner " << corner;
}

// The points are those worth comparing for the element, so ClosePath carries an empty list. At
// most three may be given, the size of the buffer they are compared with.
struct ExpectedElement {
    PathElement kind;
    std::vector<Point> points;
};

void expectElements(const BezierPath &path, const std::vector<ExpectedElement> &expected)
{
    // The count is settled first so that expected[i] stays in range below. A failed ASSERT leaves
    // this helper but not the test that called it.
    ASSERT_EQ(path.elementCount(), Index(expected.size()));
    for (Index i = 0; i < path.elementCount(); ++i) {
        SCOPED_TRACE(i);
        Point points[3];
        EXPECT_EQ(path.elementAt(i, points), expected[i].kind);
        for (std::size_t k = 0; k < expected[i].points.size(); ++k) {
            EXPECT_NEAR(points[k].x, expected[i].points[k].x, 1e-4);
            EXPECT_NEAR(points[k].y, expected[i].points[k].y, 1e-4);
        }
    }
}

// A corner of radius 0 gets no arc, so the eight drawn elements are one move, four sides, two arcs
// and the close. Sides are curves with controls at the thirds: from x 10 to 100 they lie at 40 and
// 70. The arcs have their controls half a radius from the tangent points, as in (100, 50), (100,
// 55), (95, 60), (90, 60).
TEST(RoundedRectPath, radiiTenZeroTenZeroGiveEightElementsWithHalfRadiusArcs)
{
    BezierPath path;
    // Stale content on purpose: the load has to replace it, since the first expected element is
    // the move to (10, 0).
    path.moveTo({5, 5});
    loadRoundedRectPath(path, 10, 0, 10, 0, {0, 0, 100, 60});
    // The drawn count leaves out the move that follows the close; elementCount, checked in the
    // helper, includes it and gives 9.
    ASSERT_EQ(CLVPath::drawnElementCount(path), 8);
    // Each curve: control 1, control 2, end; the closed path ends with a move to its start.
    expectElements(path, {
                             {PathElement::MoveTo, {{10, 0}}},
                             {PathElement::CurveTo, {{40, 0}, {70, 0}, {100, 0}}},
                             {PathElement::CurveTo, {{100, 50 / 3.0}, {100, 100 / 3.0}, {100, 50}}},
                             {PathElement::CurveTo, {{100, 55}, {95, 60}, {90, 60}}},
                             {PathElement::CurveTo, {{60, 60}, {30, 60}, {0, 60}}},
                             {PathElement::CurveTo, {{0, 130 / 3.0}, {0, 80 / 3.0}, {0, 10}}},
                             {PathElement::CurveTo, {{0, 5}, {5, 0}, {10, 0}}},
                             {PathElement::ClosePath, {}},
                             {PathElement::MoveTo, {{10, 0}}},
                         });
    EXPECT_EQ(path.bounds(), (Rect{0, 0, 100, 60}));
    // With no arcs at all, one move, four sides and the close remain.
    loadRoundedRectPath(path, 0, 0, 0, 0, {0, 0, 100, 60});
    EXPECT_EQ(CLVPath::drawnElementCount(path), 6);
    // Radii that overfill a side are trusted: the top side runs backwards.
    loadRoundedRectPath(path, 80, 80, 0, 0, {0, 0, 100, 60});
    // The top side starts at x 80, after corner 0, and ends at 100 - 80 = 20, before corner 1.
    Point points[3];
    (void)path.elementAt(1, points);
    EXPECT_EQ(points[2], (Point{20, 0}));
}

// Unlike loadRoundedRectPath with its half-radius controls, this outline uses the usual circle
// approximation with a factor of about 0.55228. All four corners are rounded, giving one move,
// four sides, four arcs and the close.
TEST(RadiusRectangleOutline, circularArcsAndTenElements)
{
    auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {10, 10, 10, 10});
    const BezierPath &p = shape->path();
    ASSERT_EQ(CLVPath::drawnElementCount(p), 10);
    Point points[3];
    // Element 0 is the move and element 1 the top side, so element 2 is the arc at corner 1,
    // running from (90, 0) to (100, 10).
    ASSERT_EQ(p.elementAt(2, points), PathElement::CurveTo);
    // 90 + 0.55228 * 10 = 95.5228; half a radius would give 95. The second control mirrors it at y
    // 10 - 5.5228 = 4.4772.
    EXPECT_NEAR(points[0].x, 95.5228, 1e-9);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[1].x, 100);
    EXPECT_NEAR(points[1].y, 4.4772, 1e-9);
    EXPECT_EQ(points[2], (Point{100, 10}));
    EXPECT_EQ(p.elementAt(9), PathElement::ClosePath);
    EXPECT_EQ(shape->definingRect(), (Rect{0, 0, 100, 60}));
    EXPECT_EQ(std::make_shared<CLVRadiusRectangle>()->radiusForCorner(2), kRadiusRectangleDefaultRadius);
}

// Each side in turn scales its two radii down in proportion when their sum exceeds its length.
// Top, 50: 40 and 40 become 25 and 25. Right, 30: 25 and 40 become 11.5385 and 18.4615. Bottom,
// 50: 18.4615 and 40 become 15.7895 and 34.2105. Left, 30: 34.2105 and 25 become 17.3333 and
// 12.6667. The order of the sides therefore decides the result, and equal radii come out unequal.
TEST(RadiusRectangleOutline, radiiTooLargeAreLimitedForTheBuildOnly)
{
    auto shape = radiusRectangleWithRadii({0, 0, 50, 30}, {40, 40, 40, 40});
    const BezierPath &p = shape->path();
    Point points[3];
    // The tangent points on the sides give the drawn radii, corner by corner.
    (void)p.elementAt(0, points);
    EXPECT_NEAR(points[0].x, 12.6667, 1e-4);
    (void)p.elementAt(1, points);
    EXPECT_NEAR(50 - points[2].x, 11.5385, 1e-4);
    (void)p.elementAt(3, points);
    EXPECT_NEAR(30 - points[2].y, 15.7895, 1e-4);
    (void)p.elementAt(5, points);
    EXPECT_NEAR(points[2].x, 17.3333, 1e-4);
    // The limiting works on copies as far as the shape is concerned: the stored radii are still
    // exactly 40 and would be drawn in full on a larger rectangle.
    expectRadii(*shape, {40, 40, 40, 40}, 0);

    CLVRadiusRectangle pair;
    pair.setRadius(40, 0);
    pair.setRadius(20, 1);
    // 40 + 20 = 60 is twice the length of 30, so both radii are halved. Corners 2 and 3 are not
    // named in the call and keep the default of 10.
    pair.checkRadius(0, 1, 30);
    expectRadii(pair, {20, 10, 10, 10});
    // Corner indices are clamped, never refused.
    pair.setRadius(7, -4);
    pair.setRadius(9, 12);
    EXPECT_EQ(pair.radiusForCorner(0), 7);
    EXPECT_EQ(pair.radiusForCorner(3), 9);
    // The limit for one radius shared by all corners is half the smaller side, here 60 / 2 = 30.
    EXPECT_EQ(CLVRadiusRectangle::checkForMaxCornerRadius(40, {0, 0, 100, 60}), 30);
}

// The direction is set before the build, which reads it. The default radii round all four corners,
// so the reversed outline has the same ten elements as a forward one. Checking the last two
// elements catches a close carried over from the forward outline next to the new one.
TEST(RadiusRectangleOutline, reversedOutlineEndsWithOneClose)
{
    auto shape = std::make_shared<CLVRadiusRectangle>();
    shape->setReversedPath(true);
    shape->bezCreateWithRect({0, 0, 100, 60});
    const BezierPath &p = shape->path();
    const Index n = CLVPath::drawnElementCount(p);
    ASSERT_EQ(n, 10);
    EXPECT_EQ(p.elementAt(n - 1), PathElement::ClosePath);
    EXPECT_NE(p.elementAt(n - 2), PathElement::ClosePath);
    test::expectRectNear(p.bounds(), {0, 0, 100, 60}, 1e-9);
}

// A bounds drag differs from a plain build: it writes the limited radii back into the shape.
// Halving the rectangle to 50 by 30 runs the same side by side limiting as above, so corner 0 goes
// from 40 to 12.6667.
TEST(RadiusRectangleKnobs, boundsDragLimitsTheStoredRadii)
{
    auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {40, 40, 40, 40});
    Point shrink{-50, -30};
    (void)shape->resizeByMovingKnob(8, shrink, 0);
    EXPECT_EQ(shape->hiddenBounds(), (Rect{0, 0, 50, 30}));
    const std::array<double, 4> limited = shape->radii();
    for (const double radius : limited)
        EXPECT_LT(radius, 40);
    EXPECT_NEAR(limited[0], 12.6667, 1e-4);
    Point grow{50, 30};
    (void)shape->resizeByMovingKnob(8, grow, 0);
    EXPECT_EQ(shape->hiddenBounds(), (Rect{0, 0, 100, 60}));
    // Growing back to 100 by 60 does not restore 40, because the earlier values were overwritten
    // by the first drag.
    EXPECT_EQ(shape->radii(), limited);
}

// Knob 9 + corner moves that corner's radius. Knob 10 goes from (90, 10) to (80, 30), which is 20
// and 30 away from corner 1 at (100, 0); the new radius is their mean, 25. The knob is then placed
// at (75, 25), so the vector passed by reference is rewritten from (-10, 20) to (-15, 15).
TEST(RadiusRectangleKnobs, radiusKnobWithAndWithoutCommand)
{
    auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {10, 10, 10, 10});
    ASSERT_EQ(shape->pointForKnob(10), (Point{90, 10}));
    Point toward{-10, 20};
    EXPECT_EQ(shape->resizeByMovingKnob(10, toward, 0), 10);
    expectRadii(*shape, {10, 25, 10, 10});
    EXPECT_EQ(shape->lastTickledVertex(), 1);
    // The vector follows the knob as it was placed.
    EXPECT_EQ(toward, (Point{-15, 15}));

    // Command gives the radius worked out for the dragged corner to all four corners.
    auto all = radiusRectangleWithRadii({0, 0, 100, 60}, {10, 10, 10, 10});
    Point same{-10, 20};
    (void)all->resizeByMovingKnob(10, same, kCommandKeyModifierFlag);
    expectRadii(*all, {25, 25, 25, 25});

    // Out of the rectangle: ignored, vector untouched.
    Point outside{50, 0};
    (void)all->resizeByMovingKnob(10, outside, 0);
    expectRadii(*all, {25, 25, 25, 25});
    EXPECT_EQ(outside, (Point{50, 0}));

    // A drag far into the rectangle keeps room for the neighbours on both sides.
    auto limited = radiusRectangleWithRadii({0, 0, 100, 60}, {10, 10, 10, 50});
    Point deep{80, 50};
    (void)limited->resizeByMovingKnob(9, deep, 0);
    // The left side has 60 - 50 = 10 left beside corner 3, the top side 100 - 10 = 90 beside
    // corner 1, and the smaller room decides.
    EXPECT_EQ(limited->radiusForCorner(0), 10);
}

TEST(RadiusRectangleKnobs, radiusKnobsWinOverBoundsKnobs)
{
    auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {0, 10, 10, 10});
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    shape->copyControllerTriad(&controller, nullptr);
    // Corner 0 has radius 0: its knob sits on the corner point, on bounds knob 1.
    EXPECT_EQ(shape->pointForKnob(9), (Point{0, 0}));
    // Two knobs share this point. If bounds knob 1 won, a corner with radius 0 could no longer be
    // rounded by dragging.
    EXPECT_EQ(shape->knobUnderPoint({0, 0}), 9);
    // Eight bounds knobs, numbered 1 to 8, then one radius knob for each corner, 9 to 12.
    EXPECT_EQ(shape->nKnobs(), 12);
}

// A flip permutes the radii without changing them. Horizontal swaps 0 with 1 and 2 with 3,
// vertical swaps 0 with 3 and 1 with 2, both together swap opposite corners, and a quarter turn
// shifts every radius by one corner. Spec 9 stands for an unknown value, which is accepted but
// moves nothing.
TEST(RadiusRectangleFlips, radiiFollowEveryFlip)
{
    const struct {
        const char *name;
        int spec;
        std::array<double, 4> radii;
    } rows[] = {
        {"horizontal", 1, {2, 1, 4, 3}},
        {"vertical", 2, {4, 3, 2, 1}},
        {"turn +90", 3, {4, 1, 2, 3}},
        {"turn -90", 4, {2, 3, 4, 1}},
        {"both", 5, {3, 4, 1, 2}},
        {"none", 9, {1, 2, 3, 4}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Four different radii, so that a wrong permutation cannot pass by coincidence.
        auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {1, 2, 3, 4});
        EXPECT_TRUE(shape->acceptsFlipWithFlipSpec(row.spec));
        (void)shape->flipWithFlipSpec(row.spec);
        expectRadii(*shape, row.radii, 0);
        if (row.spec == 3 || row.spec == 4) {
            // The quarter turn keeps the centre (50, 30) and swaps the sides: 50 - 30 = 20 and 30
            // - 50 = -20 give the new origin.
            EXPECT_EQ(shape->hiddenBounds(), (Rect{20, -20, 60, 100}));
        }
    }
}

// The radii scale with the rectangle, so they double here and are halved again by
// transformGraphic. That second route also leaves the defining rectangle marked as not valid.
TEST(RadiusRectangleTransforms, scalingCarriesTheRadii)
{
    auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {1, 2, 3, 4});
    const CLVAffineTrans doubled(AffineTransform::scaling(2, 2));
    shape->transformGraphicTransformProperties(
        &doubled, kTransformPropertyValid | kTransformPropertyScales | kTransformPropertyScalesEvenly);
    EXPECT_EQ(shape->hiddenBounds(), (Rect{0, 0, 200, 120}));
    expectRadii(*shape, {2, 4, 6, 8});

    shape->transformGraphic(CLVAffineTrans(AffineTransform::scaling(0.5, 0.5)));
    expectRadii(*shape, {1, 2, 3, 4});
    EXPECT_FALSE(shape->definingRectValid());

    // Uneven scaling, a free rotation or a skew gives an outline that an upright rectangle with
    // four circular radii cannot describe, so the shape must become a CLVBezier. A null answer
    // means it keeps its class, as for even scaling and right angles.
    EXPECT_STREQ(shape->classForTransformProperties(kTransformPropertyScales), "CLVBezier");
    EXPECT_STREQ(shape->classForTransformProperties(kTransformPropertyRotates), "CLVBezier");
    EXPECT_STREQ(shape->classForTransformProperties(kTransformPropertySkews), "CLVBezier");
    EXPECT_EQ(shape->classForTransformProperties(kTransformPropertyScales | kTransformPropertyScalesEvenly), nullptr);
    EXPECT_EQ(shape->classForTransformProperties(kTransformPropertyRotates | kTransformPropertyRightAngle), nullptr);
    // Pure translation takes precedence over a scaling flag that would otherwise ask for
    // CLVBezier.
    EXPECT_EQ(shape->classForTransformProperties(kTransformPropertyPureTranslation | kTransformPropertyScales),
              nullptr);
}

// One radius has to stand for four on the way to the rounded rectangle: (4 + 8 + 12 + 16) / 4 =
// 10. The way back copies that 10 to each corner, so the round trip does not recover the original
// radii.
TEST(RadiusRectangleConversions, roundedTakesTheMeanAndRadiusTheFourRadii)
{
    auto shape = radiusRectangleWithRadii({10, 20, 100, 60}, {4, 8, 12, 16});
    EXPECT_FALSE(shape->acceptsConvertToClass(CLVRadiusRectangle::staticGraphicClass()));
    EXPECT_FALSE(shape->acceptsConvertToClass(CLVPolygon::staticGraphicClass()));
    EXPECT_FALSE(shape->acceptsConvertToClass(CLVPath::staticGraphicClass()));
    ASSERT_TRUE(shape->acceptsConvertToClass(CLVRoundedRectangle::staticGraphicClass()));
    const CLVGraphic::GraphicList rounded = shape->convertToClass(CLVRoundedRectangle::staticGraphicClass());
    ASSERT_EQ(rounded.size(), 1u);
    const auto roundedShape = std::dynamic_pointer_cast<CLVRoundedRectangle>(rounded[0]);
    ASSERT_NE(roundedShape, nullptr);
    expectRadii(*roundedShape, {10, 10, 10, 10});
    test::expectRectNear(roundedShape->path().bounds(), {10, 20, 100, 60}, 1e-9);

    const CLVGraphic::GraphicList back = roundedShape->convertToClass(CLVRadiusRectangle::staticGraphicClass());
    ASSERT_EQ(back.size(), 1u);
    expectRadii(*std::dynamic_pointer_cast<CLVRadiusRectangle>(back[0]), {10, 10, 10, 10});

    const CLVGraphic::GraphicList bezier = shape->convertToClass(CLVBezier::staticGraphicClass());
    ASSERT_EQ(bezier.size(), 1u);
    // Comparing the addresses of the class records proves the exact class; the cast below would
    // also accept a subclass.
    EXPECT_EQ(&bezier[0]->graphicClass(), &CLVBezier::staticGraphicClass());
    // The ten drawn elements plus the move after the close.
    EXPECT_EQ(std::dynamic_pointer_cast<CLVBezier>(bezier[0])->path().elementCount(), 11);
}

// Each radius is stored as text under its own key, without trailing zeros. The shape read back
// already has its outline of ten elements, with no rebuild asked for by the test.
TEST(RadiusRectangleKeys, fourKeysAndAMissingOne)
{
    auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {1.5, 2, 3, 4});
    const PlistDictionary stored = shape->propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("CLVRectRadius0")).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(stored.value(QStringLiteral("CLVRectRadius3")).toString(), QStringLiteral("4"));
    const std::shared_ptr<CLVGraphic> read =
        CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
    const auto readShape = std::dynamic_pointer_cast<CLVRadiusRectangle>(read);
    ASSERT_NE(readShape, nullptr);
    expectRadii(*readShape, {1.5, 2, 3, 4});
    EXPECT_EQ(CLVPath::drawnElementCount(readShape->path()), 10);

    PlistDictionary partial = stored;
    partial.remove(QStringLiteral("CLVRectRadius2"));
    // A value that is no finite number keeps the radius too.
    partial.insert(QStringLiteral("CLVRectRadius1"), PlistValue::real(std::numeric_limits<double>::infinity()));
    // A fresh shape starts at the default radius of 10, so corner 2 with its key missing and
    // corner 1 with an infinite value both still show 10 after loading.
    CLVRadiusRectangle fresh;
    fresh.loadPropertyListRepresentation(partial);
    expectRadii(fresh, {1.5, 10, 10, 4});
}

TEST(RadiusRectangleSnapping, pointsGuidesAndReports)
{
    auto shape = radiusRectangleWithRadii({0, 0, 100, 60}, {5, 10, 15, 20});
    // The four side midpoints and the centre. An index beyond them answers the zero point instead
    // of failing.
    EXPECT_EQ(shape->nSnappingPoints(), 5);
    EXPECT_EQ(shape->snappingPointAtIndex(0), (Point{50, 0}));
    EXPECT_EQ(shape->snappingPointAtIndex(4), (Point{50, 30}));
    EXPECT_EQ(shape->snappingPointAtIndex(7), kZeroPoint);
    // Guides 5 to 12 are the tangent points where sides meet arcs, in outline order from corner 0:
    // 100 - 10 = 90 on the top side for guide 6, 60 - 15 = 45 on the right side for guide 8. Guide
    // 2 is a corner of the rectangle itself, and 13 lies past the end and gives the zero point.
    const std::pair<Index, Point> guides[] = {{5, {5, 0}},    {6, {90, 0}},    {7, {100, 10}}, {8, {100, 45}},
                                              {9, {85, 60}},  {10, {20, 60}},  {11, {0, 40}},  {12, {0, 5}},
                                              {2, {100, 60}}, {13, {0, 0}}};
    for (const auto &[index, point] : guides)
        EXPECT_EQ(shape->guideLinePointWithIndex(index, nullptr), point) << index;
    EXPECT_EQ(shape->snapFoundWithIndex(6), 3);
    EXPECT_EQ(shape->snapFoundWithIndex(0), 4);

    CLVConnectorSpec spec;
    spec.setConnectorResolution(4);
    EXPECT_TRUE(shape->supportsDimensionReport(kReportRadius));
    const auto corner1 = shape->dimensionReport(kReportRadius, 6, &spec);
    // The size is checked before front() is called, which is undefined on an empty list.
    ASSERT_TRUE(corner1 && corner1->size() == 1);
    EXPECT_EQ(corner1->front().value(), 10);
    EXPECT_EQ(corner1->front().kind(), ReportValueKind::Radius);
    const auto corner0 = shape->dimensionReport(kReportAuto, 30, &spec);
    ASSERT_TRUE(corner0 && corner0->size() == 1);
    EXPECT_EQ(corner0->front().value(), 5);
    const auto vertex = shape->dimensionReport(kReportRadius, 4, &spec);
    // Index 4 belongs to no rounded corner. The check passes for no report, for a report with
    // another number of values and for a single value of another kind.
    EXPECT_FALSE(vertex && vertex->size() == 1 && vertex->front().kind() == ReportValueKind::Radius);
}

} // namespace
} // namespace velloran
