// The free polygons and free stars: curved sides from polar controls, their handles and drags
// (the clamps, the smooth pairs, the focus and stagger handles, and drags at a vanished radius),
// vertex placement with stagger and focus, named parameters and stored keys.
#include "model/shapes/stellate/CLVFreeStar.h"
#include "model/shapes/stellate/CLVStar.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "platform/PropertyList.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace velloran {
namespace {

Point onCircle(Point center, double radius, double degrees)
{
    const double a = radiansFromDegrees(degrees);
    return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

// Handles of half width 4, so that knobs can be hit.
test::FakeViewHost &fakeView()
{
    static test::FakeViewHost view;
    return view;
}

test::FakeDocumentController &fakeController()
{
    static test::FakeDocumentController controller{nullptr, &fakeView()};
    return controller;
}

template <typename Shape>
std::unique_ptr<Shape> shapeOf(Index sides, double radius, double inside = 0, Point center = {0, 0})
{
    auto shape = std::make_unique<Shape>();
    shape->copyControllerTriad(&fakeController(), nullptr);
    shape->setSidesStellate(sides);
    shape->setCenterStellate(center);
    shape->setRadiusStellate(radius);
    shape->setInsideRadiusStellate(inside);
    shape->bezCreate();
    return shape;
}

void expectNear(Point a, Point b, double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST(FreeEPoly, sidesAreCurvesWithTheirControlsInPolarForm)
{
    const auto polygon = shapeOf<CLVFreeEPoly>(4, 100);
    // Side 1 runs from (100, 0) to (0, 100), its controls 80 out at 30 degrees and 120 out at 60.
    Point points[3];
    ASSERT_EQ(polygon->path().elementAt(1, points), PathElement::CurveTo);
    expectNear(points[0], onCircle({0, 0}, 80, 30));
    expectNear(points[1], onCircle({0, 0}, 120, 60));
    expectNear(points[2], {0, 100});
    // Knobs: vertices 9..12, handles n + 10 and n + 11; n + 9 is never answered.
    EXPECT_EQ(polygon->nKnobs(), 6);
    EXPECT_EQ(polygon->maxKnobIndex(), 15);
    expectNear(polygon->pointForKnob(14), onCircle({0, 0}, 80, 30));
    expectNear(polygon->pointForKnob(15), onCircle({0, 0}, 120, 60));
    EXPECT_EQ(polygon->knobUnderPoint(onCircle({0, 0}, 80, 30)), 14);
    EXPECT_EQ(polygon->knobUnderPoint(onCircle({0, 0}, 120, 60)), 15);
    EXPECT_EQ(polygon->knobUnderPoint({100, 0}), 9);
    EXPECT_EQ(polygon->knobUnderPoint({0, -100}), 12);
    // Fewer than three sides draw nothing.
    CLVFreeEPoly empty;
    empty.setSidesStellate(2);
    EXPECT_EQ(empty.sidesStellate(), 5);
}

TEST(FreeEPoly, handleDragsAreClampedAndRefusedWithoutARadius)
{
    const struct {
        const char *name;
        Point to;
        double angleFraction, radiusFraction;
    } drags[] = {
        {"five radii at most", onCircle({0, 0}, 900, 30), 1.0 / 3.0, 5},
        {"across the centre stays within half a turn", onCircle({0, 0}, 50, 209), 209.0 / 90.0 - 4, 0.5},
        {"before the start angle is negative", onCircle({0, 0}, 100, -45), -0.5, 1},
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(d.name);
        const auto polygon = shapeOf<CLVFreeEPoly>(4, 100);
        Point vector = d.to - polygon->control1HandlePoint();
        polygon->resizeByMovingKnob(polygon->control1Knob(), vector, 0);
        EXPECT_NEAR(polygon->c1AngleFraction(), d.angleFraction, 1e-9);
        EXPECT_NEAR(polygon->c1RadiusFraction(), d.radiusFraction, 1e-9);
        EXPECT_GE(polygon->c1AngleFraction(), -2.0);
        EXPECT_LE(polygon->c1AngleFraction(), 2.0);
    }
    // With no outer radius the fractions would divide by it: nothing moves.
    const auto flat = shapeOf<CLVFreeEPoly>(4, 0);
    Point vector{30, 40};
    flat->resizeByMovingKnob(flat->control2Knob(), vector, 0);
    EXPECT_EQ(vector, (Point{0, 0}));
    EXPECT_DOUBLE_EQ(flat->c2RadiusFraction(), 1.2);
    EXPECT_DOUBLE_EQ(flat->c2AngleFraction(), 2.0 / 3.0);
}

TEST(FreeEPoly, theSmoothPolygonKeepsItsHandlesInLineThroughVertexOne)
{
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "handle 1" : "handle 2");
        const auto polygon = shapeOf<CLVSmoothFreeEPoly>(5, 100);
        const Point vertex = polygon->apexEPoly(1);
        const double arm1 = pointDistance(vertex, polygon->control1HandlePoint());
        const double arm2 = pointDistance(vertex, polygon->control2HandlePoint());
        const Index knob = first ? polygon->control1Knob() : polygon->control2Knob();
        Point vector{-15, 25};
        polygon->resizeByMovingKnob(knob, vector, 0);
        const Point h1 = polygon->control1HandlePoint();
        const Point h2 = polygon->control2HandlePoint();
        // The vertex lies on the segment between the handles, and the still arm keeps its length.
        EXPECT_NEAR(pointDistance(h1, vertex) + pointDistance(vertex, h2), pointDistance(h1, h2), 1e-6);
        EXPECT_NEAR(pointDistance(vertex, first ? h2 : h1), first ? arm2 : arm1, 1e-6);
        // The same outline: handle 1 is side 1's first control.
        Point points[3];
        polygon->path().elementAt(2, points);
        expectNear(points[0], h1, 1e-6);
    }
}

TEST(FreeStar, verticesFollowStaggerAndFocusLikeAStarWithoutThem)
{
    // With stagger 0.5 and no focus the vertices are the star's.
    const auto free = shapeOf<CLVFreeStar>(5, 100, 40, {10, 20});
    const auto star = shapeOf<CLVStar>(5, 100, 40, {10, 20});
    for (Index j = 0; j < 10; ++j)
        expectNear(free->apexEPoly(j), star->apexStar(j));
    // 2n cubics between them; knobs 10 + j, handles 2n + 11 .. 2n + 14.
    EXPECT_EQ(free->path().elementCount(), 13);
    EXPECT_EQ(free->nKnobs(), 14);
    EXPECT_EQ(free->maxKnobIndex(), 24);
    expectNear(free->pointForKnob(11), star->apexStar(1));
    EXPECT_EQ(free->knobUnderPoint(free->control4HandlePoint()), 24);

    // The stagger star's notch lies five sixths of a period after vertex 0.
    const auto stagger = shapeOf<CLVStaggerFreeStar>(5, 100, 40);
    expectNear(stagger->apexEPoly(1), onCircle({0, 0}, 40, 72.0 * 5 / 6));
    // The focus star's notches centre a quarter radius out, half a period after the start.
    const auto focus = shapeOf<CLVFocusStar>(5, 100, 40);
    expectNear(focus->focusPointStellate(), onCircle({0, 0}, 25, 36));
    expectNear(focus->apexEPoly(1), onCircle({0, 0}, 25, 36) + onCircle({0, 0}, 40, 36));
    EXPECT_FALSE(focus->path().hasCurves());
    EXPECT_EQ(focus->maxKnobIndex(), 23);
    EXPECT_EQ(focus->knobUnderPoint(focus->focusPointStellate()), 21);
}

TEST(FreeStar, focusAndStaggerHandles)
{
    // The focus is held to 2.2 radii.
    const auto focus = shapeOf<CLVFocusFreeStar>(5, 100, 40);
    Point vector = onCircle({0, 0}, 300, 36) - focus->focusPointStellate();
    EXPECT_EQ(focus->focusKnob(), 25);
    focus->resizeByMovingKnob(focus->focusKnob(), vector, 0);
    EXPECT_NEAR(focus->focusRadiusFraction(), 2.2, 1e-12);
    EXPECT_NEAR(focus->focusAngleFraction(), 0.5, 1e-9);
    // Not at a vanished radius.
    const auto flat = shapeOf<CLVFocusFreeStar>(5, 0, 0);
    vector = {20, 0};
    flat->resizeByMovingKnob(flat->focusKnob(), vector, 0);
    EXPECT_EQ(vector, (Point{0, 0}));
    EXPECT_DOUBLE_EQ(flat->focusRadiusFraction(), 0.25);

    // Only notch 1 of a stagger star is a knob, and dragging it moves every notch.
    const auto stagger = shapeOf<CLVStaggerFreeStar>(5, 100, 40);
    EXPECT_EQ(stagger->knobUnderPoint(stagger->apexEPoly(3)), 0);
    EXPECT_EQ(stagger->knobUnderPoint(stagger->apexEPoly(1)), 11);
    EXPECT_EQ(stagger->knobUnderPoint(stagger->apexEPoly(2)), 12);
    vector = onCircle({0, 0}, 50, 36) - stagger->apexEPoly(1);
    stagger->resizeByMovingKnob(11, vector, 0);
    EXPECT_NEAR(stagger->staggerAngleFraction(), 0.5, 1e-9);
    EXPECT_NEAR(stagger->insideRadiusStellate(), 50, 1e-9);
    expectNear(stagger->apexEPoly(3), onCircle({0, 0}, 50, 108));
}

TEST(FreeStar, parameterNamesPerMember)
{
    const auto names = [](const StellateDetailsRole &shape) { return shape.stellateParameterNameStrings().join(u','); };
    EXPECT_EQ(names(CLVFreeEPoly()), QStringLiteral("Start Angle,Angle 1,Radius 1,Angle 2,Radius 2"));
    EXPECT_EQ(names(CLVFreeStar()),
              QStringLiteral("Start Angle,Angle 1,Radius 1,Angle 2,Radius 2,Angle 3,Radius 3,Angle 4,Radius 4"));
    EXPECT_EQ(names(CLVFocusStar()), QStringLiteral("Focus Angle,Focus Radius"));
    EXPECT_TRUE(names(CLVFocusSmoothFreeStar()).endsWith(QStringLiteral("Radius 4,Focus Angle,Focus Radius")));
    EXPECT_TRUE(names(CLVSmoothStaggerFreeStar()).endsWith(QStringLiteral("Radius 4,Stagger")));

    CLVFocusStar focus;
    focus.setValue(0.75, QStringLiteral("Focus Angle"));
    EXPECT_DOUBLE_EQ(focus.valueWithParameter(QStringLiteral("Focus Angle")), 0.75);
    // The focus star knows only its focus: the start angle reads 0 and is not set.
    focus.setValue(90, QStringLiteral("Start Angle"));
    EXPECT_EQ(focus.valueWithParameter(QStringLiteral("Start Angle")), 0);
    EXPECT_EQ(focus.startAngleStellate(), 0);
    CLVStaggerFreeStar stagger;
    stagger.setValue(0.25, QStringLiteral("Stagger"));
    stagger.setValue(std::nan(""), QStringLiteral("Angle 3"));
    EXPECT_DOUBLE_EQ(stagger.valueWithParameter(QStringLiteral("Stagger")), 0.25);
    EXPECT_DOUBLE_EQ(stagger.c3AngleFraction(), 2.0 / 3.0);
    EXPECT_EQ(stagger.valueWithParameter(QStringLiteral("Rise")), 0);
}

TEST(FreeStar, storedKeysReadBack)
{
    const auto star = shapeOf<CLVFocusSmoothFreeStar>(6, 100, 30);
    star->setC3AngleFraction(0.7);
    star->setStaggerAngleFraction(0.4);
    const PlistDictionary stored = star->propertyListRepresentation();
    for (const char *key : {"Angle1FreeStellate", "Radius1FreeStellate", "Angle2FreeStellate", "Radius2FreeStellate",
                            "StaggerFreeStellate", "Angle3FreeStellate", "Radius3FreeStellate", "Angle4FreeStellate",
                            "Radius4FreeStellate", "FocusRadiusFreeStellate", "FocusAngleDegreesFreeStellate"})
        EXPECT_TRUE(stored.contains(QString::fromLatin1(key))) << key;
    CLVFocusSmoothFreeStar read;
    read.loadPropertyListRepresentation(stored);
    read.bezCreate();
    EXPECT_DOUBLE_EQ(read.c3AngleFraction(), 0.7);
    EXPECT_DOUBLE_EQ(read.staggerAngleFraction(), 0.4);
    EXPECT_DOUBLE_EQ(read.focusRadiusFraction(), 0.25);
    EXPECT_EQ(read.sidesStellate(), 6);
    EXPECT_EQ(CLVFocusSmoothFreeStar::staticGraphicClass().storedPathElements(stored), 12u);

    // A star without a focus writes no focus keys, but always its stagger.
    const PlistDictionary plain = shapeOf<CLVFreeStar>(5, 100, 40)->propertyListRepresentation();
    EXPECT_FALSE(plain.contains(QStringLiteral("FocusRadiusFreeStellate")));
    EXPECT_TRUE(plain.contains(QStringLiteral("StaggerFreeStellate")));

    // The focus angle is a fraction of the period, and text or a number that is not finite is
    // passed over.
    PlistDictionary edited = stored;
    edited.insert(QStringLiteral("FocusAngleDegreesFreeStellate"), PlistValue::string(QStringLiteral("0.5")));
    edited.insert(QStringLiteral("Radius1FreeStellate"), PlistValue::string(QStringLiteral("far")));
    edited.insert(QStringLiteral("Angle4FreeStellate"), PlistValue::string(QStringLiteral("inf")));
    CLVFocusSmoothFreeStar half;
    half.loadPropertyListRepresentation(edited);
    half.bezCreate();
    expectNear(half.focusPointStellate(), onCircle({0, 0}, 25, 30));
    EXPECT_DOUBLE_EQ(half.c1RadiusFraction(), CLVFocusSmoothFreeStar().c1RadiusFraction());
    EXPECT_DOUBLE_EQ(half.c4AngleFraction(), CLVFocusSmoothFreeStar().c4AngleFraction());
}

} // namespace
} // namespace velloran
