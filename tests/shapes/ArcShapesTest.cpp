// The arc's and the pie's own behaviour: the default arc, the knobs (their numbering, the ends
// kept by the centre knob, the middle knob's turn and radius, the axis knobs), the two creation
// phases, the pie's sector outline and the conversions between the two.
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVPie.h"

#include "foundation/Angles.h"
#include "model/graphic/GraphicKind.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kArcShapeDegree = std::numbers::pi / 180;

template <typename Kind = CLVArc>
std::shared_ptr<Kind> circularArc(double startDegrees, double endDegrees, bool clockwise)
{
    auto arc = std::make_shared<Kind>();
    arc->setCenterArc({100, 100});
    arc->setRadiusArc(50);
    arc->setStartAngleArc(startDegrees * kArcShapeDegree);
    arc->setEndAngleArc(endDegrees * kArcShapeDegree);
    arc->setClockwiseArc(clockwise);
    arc->bezCreate();
    return arc;
}

Point firstArcShapePoint(const BezierPath &path)
{
    Point points[3];
    (void)path.elementAt(0, points);
    return points[0];
}

TEST(ArcShapes, DefaultArcFromAnEmptyRectangle)
{
    const std::shared_ptr<CLVArc> arc = CLVArc::defaultGraphicWithZone({0, 0, 0, 0});
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->radiusArc(), 100);
    EXPECT_TRUE(pointsNear(arc->centerArc(), {0, 12.5}, 1e-9));
    EXPECT_NEAR(arc->sweepAngleArc(), 60 * kArcShapeDegree, 1e-9);
    // Through angle 0: the drawn arc reaches the point right of the centre.
    EXPECT_NEAR(arc->bezPath().bounds().maxX(), 100, 1e-6);
}

TEST(ArcShapes, KnobsAreNumberedToFifteenForGroups)
{
    CLVArc arc;
    EXPECT_EQ(arc.nKnobs(), 12);
    EXPECT_EQ(arc.maxKnobIndex(), 15);
}

TEST(ArcShapes, KnobPositions)
{
    const auto arc = circularArc(0, 90, true);
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcCenterKnob), {100, 100}, 1e-9));
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcStartKnob), {150, 100}, 1e-9));
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcEndKnob), {100, 150}, 1e-9));
    const double m = 50 / std::sqrt(2.0);
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcMiddleKnob), {100 + m, 100 + m}, 1e-9));
    // The axis knobs at half the radius along the axes.
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcXAxisKnob), {125, 100}, 1e-9));
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcYAxisKnob), {100, 75}, 1e-9));
}

TEST(ArcShapes, AxisKnobOfACircleIgnoresAndADragResetsTheOrientation)
{
    auto arc = circularArc(0, 90, true);
    arc->setOrientationArc(0.7);
    // Reading the knob changes nothing, so that an undo restoring the turn first keeps it.
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcXAxisKnob), {125, 100}, 1e-9));
    EXPECT_EQ(arc->orientationArc(), 0.7);
    Point vector{25, 0};
    arc->resizeByMovingKnob(kArcXAxisKnob, vector, 0);
    EXPECT_EQ(arc->orientationArc(), 0);
    // A stretched arc keeps its turn.
    arc->setAxesArc({2, 1});
    arc->setOrientationArc(0.7);
    Point across{0, -5};
    arc->resizeByMovingKnob(kArcYAxisKnob, across, 0);
    EXPECT_EQ(arc->orientationArc(), 0.7);
}

TEST(ArcShapes, AxisKnobStretchesNeverBelowTheLeastFactor)
{
    auto arc = circularArc(0, 90, true);
    Point vector{25, 0};
    arc->resizeByMovingKnob(kArcXAxisKnob, vector, 0);
    EXPECT_NEAR(arc->axesArc().x, 2, 1e-9);
    EXPECT_NEAR(arc->axesArc().y, 1, 1e-9);
    EXPECT_TRUE(pointsNear(vector, {25, 0}, 1e-9));
    Point inward{-50, 0};
    arc->resizeByMovingKnob(kArcXAxisKnob, inward, 0);
    EXPECT_NEAR(arc->axesArc().x, kArcLeastAxisFactor, 1e-9);
    Point any{3, 3};
    arc->resizeByMovingKnob(kArcXAxisKnob, any, kShiftKeyModifierFlag);
    EXPECT_EQ(arc->axesArc().x, 1);
}

TEST(ArcShapes, MiddleKnobTurnsTheArcOrWithCommandChangesOnlyTheRadius)
{
    auto arc = circularArc(0, 90, true);
    // The middle at 45 degrees dragged to 135: the arc turns by 90 keeping its sweep.
    const Point middle = arc->pointForKnob(kArcMiddleKnob);
    const Point target{100 - 50 / std::sqrt(2.0), 100 + 50 / std::sqrt(2.0)};
    Point vector = target - middle;
    arc->resizeByMovingKnob(kArcMiddleKnob, vector, 0);
    EXPECT_NEAR(arc->startAngleArc(), 90 * kArcShapeDegree, 1e-9);
    EXPECT_NEAR(arc->endAngleArc(), 180 * kArcShapeDegree, 1e-9);
    EXPECT_DOUBLE_EQ(arc->radiusArc(), 50);

    auto other = circularArc(0, 90, true);
    Point outward{10, 10};
    other->resizeByMovingKnob(kArcMiddleKnob, outward, kCommandKeyModifierFlag);
    EXPECT_NEAR(other->radiusArc(), 50 + std::hypot(10.0, 10.0), 1e-9);
    EXPECT_NEAR(other->startAngleArc(), 0, 1e-12);
    EXPECT_NEAR(other->endAngleArc(), 90 * kArcShapeDegree, 1e-12);
}

TEST(ArcShapes, CentreKnobKeepsBothEndsAndChangesTheBulge)
{
    auto arc = circularArc(0, 90, true);
    const Point start = arc->pointForKnob(kArcStartKnob);
    const Point end = arc->pointForKnob(kArcEndKnob);
    Point vector{20, 20};
    arc->resizeByMovingKnob(kArcCenterKnob, vector, 0);
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcStartKnob), start, 1e-6));
    EXPECT_TRUE(pointsNear(arc->pointForKnob(kArcEndKnob), end, 1e-6));
    EXPECT_GT(arc->radiusArc(), 0);
    EXPECT_LT(arc->radiusArc(), 50);
    // The centre moved along the line through the middle knob, and the vector says by how much.
    EXPECT_NEAR(vector.x, vector.y, 1e-9);
    EXPECT_TRUE(pointsNear(arc->centerArc(), Point{100, 100} + vector, 1e-9));
}

TEST(ArcShapes, OrientationKnobTurnsTheStretchedAxes)
{
    auto arc = circularArc(0, 90, true);
    arc->setAxesArc({2, 1});
    arc->bezCreate();
    const Point knob = arc->pointForKnob(kArcOrientationKnob);
    const Point c = arc->centerArc();
    // A quarter turn of the knob about the centre.
    const Point turned{c.x - (knob.y - c.y), c.y + (knob.x - c.x)};
    Point vector = turned - knob;
    arc->resizeByMovingKnob(kArcOrientationKnob, vector, 0);
    EXPECT_NEAR(arc->orientationArc(), 90 * kArcShapeDegree, 1e-9);
}

TEST(ArcShapes, CreationInTwoPhases)
{
    CLVArc arc;
    arc.beginArcCreation(nullptr, {300, 300});
    arc.arcRadiusCreationTo({400, 300});
    // The first phase shows both radii and a 10-degree stub: it starts and ends at the centre.
    EXPECT_TRUE(pointsNear(firstArcShapePoint(arc.bezPath()), {300, 300}, 1e-9));
    EXPECT_TRUE(pointsNear(arc.bezPath().currentPoint(), {300, 300}, 1e-9));
    EXPECT_NEAR(arc.sweepAngleArc(), 10 * kArcShapeDegree, 1e-9);
    ASSERT_TRUE(arc.endArcRadiusCreation(100));
    // The pointer straight above the centre: counter-clockwise on screen, the quarter up.
    arc.arcEndCreationTo(Point{300, 200}, false);
    EXPECT_DOUBLE_EQ(arc.radiusArc(), 100);
    EXPECT_NEAR(arc.startAngleArc(), 0, 1e-12);
    EXPECT_NEAR(arc.endAngleArc(), 270 * kArcShapeDegree, 1e-9);
    EXPECT_NEAR(arc.sweepAngleArc(), 90 * kArcShapeDegree, 1e-9);
    EXPECT_NEAR(arc.bezPath().bounds().minY(), 200, 1e-6);
    // Command sweeps the other way, through the bottom; outside the canvas only the direction.
    arc.arcEndCreationTo(std::nullopt, true);
    EXPECT_NEAR(arc.sweepAngleArc(), 270 * kArcShapeDegree, 1e-9);
    EXPECT_NEAR(arc.bezPath().bounds().maxY(), 400, 1e-6);
}

TEST(ArcShapes, CreationOfTenScreenPixelsOrLessIsRefused)
{
    struct Case {
        double radius, zoom;
        bool kept;
    };
    for (const Case c : {Case{10, 100, false}, Case{10.5, 100, true}, Case{20, 50, false}, Case{6, 200, true}}) {
        CLVPie pie;
        pie.beginArcCreation(nullptr, {0, 0});
        pie.arcRadiusCreationTo({c.radius, 0});
        EXPECT_EQ(pie.endArcRadiusCreation(c.zoom), c.kept) << c.radius << " at " << c.zoom;
        EXPECT_FALSE(pie.firstCreateStep());
    }
}

TEST(ArcShapes, PieOutlineIsAClosedSectorOfCurves)
{
    for (const bool clockwise : {false, true}) {
        const auto pie = circularArc<CLVPie>(0, 90, clockwise);
        const BezierPath &path = pie->bezPath();
        EXPECT_TRUE(pointsNear(firstArcShapePoint(path), {100, 100}, 1e-9));
        bool closed = false;
        for (Index i = 0; i < path.elementCount(); ++i) {
            const PathElement kind = path.elementAt(i);
            EXPECT_NE(kind, PathElement::LineTo) << "element " << i;
            closed = closed || kind == PathElement::ClosePath;
        }
        EXPECT_TRUE(closed);
        // The sector holds a point inside its sweep and not one outside it.
        const Point inside = clockwise ? Point{120, 120} : Point{80, 80};
        const Point outside = clockwise ? Point{80, 80} : Point{120, 120};
        EXPECT_TRUE(path.containsPoint(inside));
        EXPECT_FALSE(path.containsPoint(outside));
    }
    // An end angle of 0 sweeps to the full turn, not to nothing.
    const auto whole = circularArc<CLVPie>(90, 0, true);
    EXPECT_TRUE(whole->bezPath().containsPoint({80, 80}));
}

TEST(ArcShapes, PieFirstCreationStepShowsTheArcsStub)
{
    CLVPie pie;
    pie.beginArcCreation(nullptr, {0, 0});
    pie.arcRadiusCreationTo({50, 0});
    const BezierPath &path = pie.bezPath();
    // Two radii with lines and no close: the arc's own first-step outline.
    EXPECT_EQ(path.elementAt(1), PathElement::LineTo);
    for (Index i = 0; i < path.elementCount(); ++i)
        EXPECT_NE(path.elementAt(i), PathElement::ClosePath);
}

TEST(ArcShapes, ConvertsBetweenArcAndPieKeepingTheNumbers)
{
    auto arc = circularArc(20, 200, true);
    arc->setAxesArc({1.5, 1});
    arc->setOrientationArc(0.3);
    arc->bezCreate();
    EXPECT_FALSE(arc->acceptsConvertToClass(CLVArc::staticGraphicClass()));
    ASSERT_TRUE(arc->acceptsConvertToClass(CLVPie::staticGraphicClass()));
    const CLVGraphic::GraphicList pies = arc->convertToClass(CLVPie::staticGraphicClass());
    ASSERT_EQ(pies.size(), 1u);
    auto *pie = graphicOfKind<CLVPie>(pies.front().get());
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->startAngleArc(), arc->startAngleArc());
    EXPECT_EQ(pie->endAngleArc(), arc->endAngleArc());
    EXPECT_EQ(pie->axesArc().x, 1.5);
    EXPECT_EQ(pie->orientationArc(), 0.3);
    EXPECT_TRUE(pie->clockwiseArc());
    EXPECT_FALSE(pie->acceptsConvertToClass(CLVPie::staticGraphicClass()));
    const CLVGraphic::GraphicList arcs = pie->convertToClass(CLVArc::staticGraphicClass());
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(&arcs.front()->graphicClass(), &CLVArc::staticGraphicClass());
}

TEST(ArcShapes, ReverseExchangesTheEnds)
{
    auto arc = circularArc(0, 90, true);
    const std::shared_ptr<CLVGraphic> reversed = arc->reversePath();
    auto *back = graphicOfKind<CLVArc>(reversed.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(pointsNear(back->pointForKnob(kArcStartKnob), arc->pointForKnob(kArcEndKnob), 1e-9));
    EXPECT_FALSE(back->clockwiseArc());
    EXPECT_NEAR(back->sweepAngleArc(), arc->sweepAngleArc(), 1e-12);
}

} // namespace
} // namespace velloran
