// The chart shapes drawn in a frame and the free parallelogram: their outlines, parameter knobs,
// flips into other classes, hit test, snapping, conversion and stored form.
#include "model/chart/CLVParallelogram.h"
#include "model/chart/CLVTearOff.h"
#include "model/chart/CLVTrapezoid.h"
#include "model/chart/CLVTriangle.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace velloran {
namespace {

// Builds chart shapes from a frame, or from a width, height and angle, and reads back what each
// one makes of them. Framed shapes take their parameter first and their outline second; later knob
// drags, flips and style changes act on that built shape. Expected points follow from the frame
// and the parameter, so a lean of 0.25 on a frame 100 wide puts a corner at x = 25. Dragged
// parameters are held to a range, while values set directly or loaded from a file are not, and
// several tests rely on that difference.
template <class Kind>
std::shared_ptr<Kind> chartShape(const Rect &frame, std::optional<double> parameter = std::nullopt)
{
    auto shape = std::make_shared<Kind>();
    // The parameter is set ahead of bezCreateWithRect, so the outline built there can already use
    // it. Without one the class keeps its own default, such as a lean of 0.25.
    if (parameter)
        shape->setAParameterValue(*parameter);
    shape->bezCreateWithRect(frame);
    shape->invalidateBounds();
    return shape;
}

// No frame is given here: the shape lies centred on the origin, so 100 by 40 spans -50 to 50 and
// -20 to 20. Width, height and angle must be in place before bezCreate works out the corners.
std::shared_ptr<CLVParallelogram> freeParallelogram(double w, double h, double angle = 0)
{
    auto shape = std::make_shared<CLVParallelogram>();
    shape->setWidthRotatedRect(w);
    shape->setHeightRotatedRect(h);
    shape->setAngleRotatedRect(angle);
    shape->bezCreate();
    shape->invalidateBounds();
    return shape;
}

// Every point of the outline in path order, control points included, up to its close.
std::vector<Point> chartOutlinePoints(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        // The path goes on after its close with a move back to the start. Stopping here keeps that
        // repeated point out of the list, so a four-sided shape gives four points.
        if (path.elementAt(i) == PathElement::ClosePath)
            break;
        for (const Point &p : path.elementPoints(i))
            points.push_back(p);
    }
    return points;
}

void expectChartPoints(const std::vector<Point> &actual, const std::vector<Point> &expected, double tolerance = 1e-9)
{
    // A count mismatch ends this helper before the loop can index past the shorter list. The
    // calling test still runs on after it.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

// A knob dragged to a point, with snapping off (no grid): the drag's real displacement.
Point dragChartKnobTo(CLVGraphic &shape, Index knob, Point to)
{
    // resizeByMovingKnob takes the vector by reference and overwrites it with the move it really
    // made. The difference between the two shows that a clamp took effect.
    Point vector = to - shape.pointForKnob(knob);
    (void)shape.resizeByMovingKnob(knob, vector, 0);
    return vector;
}

// The shape comes from a call rather than a stored object, so each row builds a fresh one inside
// its own trace. The outline lists the points up to the close, in path order.
struct OutlineRow {
    const char *name;
    std::function<std::shared_ptr<CLVGraphic>()> make;
    std::vector<Point> outline;
};

TEST(ChartShapeOutlines, eachMemberBuildsItsOutlineInItsFrame)
{
    // Distance of the torn edge's two ends from the bottom of a frame 60 high, which puts them at
    // y = 53.1448.
    const double t = 6.8552;
    // Offset of the tear's two control points from its ends, one up and one down. A cubic with
    // such controls swings about 0.2887 times the offset to each side, here some 6.93, so the wave
    // reaches about as far as the frame's edge.
    const double s = 23.999301128;
    // With a lean of 0.8 the lower left corner lands at x = 80 and the lower right at x = 20; the
    // path order stays right before left, so the sides cross. The box arrows' tip is 20 deep in
    // these rows: a height of 100 leaves 80 for the box, a height of 20 leaves nothing, and the
    // two side corners drop out. The free parallelogram's first corner lies a quarter of the width
    // and height in from (-50, -20), at (-25, -10).
    const std::vector<OutlineRow> rows{
        {"Down Trapezoid", [] { return chartShape<CLVDownTrapezoid>({0, 0, 100, 40}); },
         {{0, 0}, {100, 0}, {75, 40}, {25, 40}}},
        {"Left Trapezoid", [] { return chartShape<CLVLeftTrapezoid>({0, 0, 40, 100}); },
         {{40, 0}, {40, 100}, {0, 75}, {0, 25}}},
        {"Down Trapezoid leaning 0.8 from a file, crossed", [] { return chartShape<CLVDownTrapezoid>({0, 0, 100, 40}, 0.8); },
         {{0, 0}, {100, 0}, {20, 40}, {80, 40}}},
        {"Back Parallelogram", [] { return chartShape<CLVBParallelogram>({0, 0, 100, 40}); },
         {{0, 0}, {75, 0}, {100, 40}, {25, 40}}},
        {"Down Triangle", [] { return chartShape<CLVTriangleDown>({0, 0, 100, 60}); }, {{0, 0}, {100, 0}, {50, 60}}},
        {"Down Box Arrow with its box", [] { return chartShape<CLVDownBoxArrow>({0, 0, 40, 100}); },
         {{0, 0}, {40, 0}, {40, 80}, {20, 100}, {0, 80}}},
        {"Down Box Arrow too short for a box", [] { return chartShape<CLVDownBoxArrow>({0, 0, 40, 20}); },
         {{0, 0}, {40, 0}, {20, 20}}},
        {"Left Box Arrow", [] { return chartShape<CLVLeftBoxArrow>({0, 0, 100, 40}); },
         {{20, 0}, {100, 0}, {100, 40}, {20, 40}, {0, 20}}},
        {"Down Tear-Off", [] { return chartShape<CLVDownTearOff>({0, 0, 100, 60}); },
         {{0, 0}, {100, 0}, {100, 60 - t}, {200.0 / 3, 60 - t - s}, {100.0 / 3, 60 - t + s}, {0, 60 - t}}},
        {"Free parallelogram", [] { return freeParallelogram(100, 40); }, {{-25, -10}, {50, -20}, {25, 10}, {-50, 20}}},
    };
    for (const OutlineRow &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVGraphic> shape = row.make();
        const BezierPath path = *shape->bezPath();
        expectChartPoints(chartOutlinePoints(path), row.outline, 1e-6);
        // Closed: a close, then the move back to the start.
        EXPECT_EQ(path.elementAt(path.elementCount() - 2), PathElement::ClosePath);
    }
    // Growing the frame grows the tear with it.
    auto torn = chartShape<CLVDownTearOff>({0, 0, 200, 120});
    // Point 2 is the right end of the tear. With both sides of the frame doubled its inset doubles
    // too, giving 120 - 13.7104 = 106.2896.
    EXPECT_NEAR(chartOutlinePoints(torn->bezPath())[2].y, 120 - 2 * t, 1e-6);
}

TEST(ChartShapeOutlines, aReversedShapeRunsItsOutlineBackwards)
{
    auto shape = std::make_shared<CLVDownTrapezoid>();
    // The direction is chosen before the outline is built. The same four corners then come out
    // last to first, starting at (25, 40).
    shape->setReversedPath(true);
    shape->bezCreateWithRect({0, 0, 100, 40});
    expectChartPoints(chartOutlinePoints(shape->bezPath()), {{25, 40}, {75, 40}, {100, 0}, {0, 0}});
}

TEST(ChartShapeKnobs, parameterKnobDragsClampToTheirReachWithSnappingOff)
{
    auto trapezoid = chartShape<CLVDownTrapezoid>({0, 0, 100, 40});
    // The lean knob sits on the lower left corner, at lean times width: 0.25 * 100 = 25.
    EXPECT_EQ(trapezoid->pointForKnob(9), (Point{25, 40}));
    EXPECT_EQ(trapezoid->nKnobs(), 9);
    // Clamped to half the width; the vector handed back is the knob's real move.
    const Point moved = dragChartKnobTo(*trapezoid, 9, {80, 40});
    // The point asked for would mean 80 / 100 = 0.8.
    EXPECT_EQ(trapezoid->leanWidthFraction(), 0.5);
    // The drag asked for 80 - 25 = 55 and got 25.
    EXPECT_EQ(moved, (Point{25, 0}));
    // At the limit both lower corners meet in the middle, yet the outline keeps four points, so
    // its point count does not depend on the lean.
    expectChartPoints(chartOutlinePoints(trapezoid->bezPath()), {{0, 0}, {100, 0}, {50, 40}, {50, 40}});
    dragChartKnobTo(*trapezoid, 9, {-10, 40});
    // A drag past the frame's left side stops at a lean of 0 and does not turn negative.
    EXPECT_EQ(trapezoid->leanWidthFraction(), 0);

    // A parallelogram reaches to the half handle width before the far side.
    auto parallelogram = chartShape<CLVBParallelogram>({0, 0, 100, 40});
    // The reach depends on the handle size, which the shape gets from its controller. That is why
    // this part needs a view and a controller while the trapezoid did not.
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    controller.halfHandleWidth = 4;
    parallelogram->copyControllerTriad(&controller, nullptr);
    dragChartKnobTo(*parallelogram, 9, {200, 40});
    // The frame is 100 wide and half a handle is 4, so the lean stops at (100 - 4) / 100.
    EXPECT_DOUBLE_EQ(parallelogram->leanWidthFraction(), 0.96);

    auto triangle = chartShape<CLVTriangleDown>({0, 0, 100, 60});
    // A triangle's tip starts in the middle, at a fraction of 0.5.
    EXPECT_EQ(triangle->pointForKnob(9), (Point{50, 60}));
    dragChartKnobTo(*triangle, 9, {130, 60});
    // The tip may travel along the whole side, from 0 to 1, unlike the trapezoid's lean, which
    // ends at half.
    EXPECT_EQ(triangle->triangleTipFraction(), 1);
    EXPECT_EQ(triangle->pointForKnob(9), (Point{100, 60}));
    dragChartKnobTo(*triangle, 9, {-5, 60});
    EXPECT_EQ(triangle->triangleTipFraction(), 0);
}

TEST(ChartShapeKnobs, aFrameWithoutExtentKeepsTheFormerParameter)
{
    // The knob rule divides by the frame's extent along the parameter: none keeps the value.
    auto trapezoid = chartShape<CLVDownTrapezoid>({10, 0, 0, 40}, 0.3);
    // The frame is 0 wide, so turning this drag into a lean would divide 20 by 0.
    dragChartKnobTo(*trapezoid, 9, {30, 40});
    EXPECT_EQ(trapezoid->leanWidthFraction(), 0.3);
    auto triangle = chartShape<CLVTriangleRight>({0, 10, 50, 0}, 0.7);
    // For a triangle pointing right the tip moves along the height, and here the height is the
    // side that is 0.
    dragChartKnobTo(*triangle, 9, {50, 40});
    EXPECT_EQ(triangle->triangleTipFraction(), 0.7);
    // The flat frame must also give an outline of finite numbers, since a single NaN would spread
    // into bounds and hit tests.
    for (const Point &p : chartOutlinePoints(triangle->bezPath()))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(ChartShapeKnobs, theFreeParallelogramsKnobsSetTheirFractions)
{
    auto shape = freeParallelogram(100, 40);
    // Knob 10 runs along the top of the box and stands at -50 + 0.25 * 100 = -25.
    EXPECT_EQ(shape->pointForKnob(10), (Point{-25, -20}));
    // Knob 11 runs down the left side and stands at -20 + 0.25 * 40 = -10.
    EXPECT_EQ(shape->pointForKnob(11), (Point{-50, -10}));
    EXPECT_EQ(shape->maxKnobIndex(), 11);
    dragChartKnobTo(*shape, 10, {30, -20});
    // The drag to x = 30 asks for 80 / 100 = 0.8 and is held at 0.5.
    EXPECT_EQ(shape->overParallelogramChartFraction(), 0.5);
    dragChartKnobTo(*shape, 10, {-60, -20});
    EXPECT_EQ(shape->overParallelogramChartFraction(), 0);
    dragChartKnobTo(*shape, 11, {-50, -5});
    // y = -5 lies 15 below the top of a box 40 high, and 15 / 40 = 0.375.
    EXPECT_DOUBLE_EQ(shape->downParallelogramChartFraction(), 0.375);
    // The drawer's variables clamp; a file's value is taken as it stands.
    shape->setMathVariable1(0.7);
    EXPECT_EQ(shape->mathVariable1(), 0.5);
    PlistDictionary stored = shape->propertyListRepresentation();
    // The stored entry is overwritten by hand with a value that neither the knob nor the drawer
    // would let through.
    stored.insert(QString::fromLatin1(kOverParallelogramChartFractionKey), PlistValue::string(QStringLiteral("0.7")));
    CLVParallelogram loaded;
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.overParallelogramChartFraction(), 0.7);
    EXPECT_FALSE(loaded.acceptsCubicSegmentsInput());
}

// Flip specs count from 1, so the class for a spec stands at index spec - 1. The rows are held as
// CLVRectGraphic because the test reads the parameter through that type.
struct FlipRow {
    const char *name;
    std::function<std::shared_ptr<CLVRectGraphic>()> make;
    std::array<const char *, 5> classes; // nullptr: refused
};

TEST(ChartShapeFlips, eachMemberFlipsIntoTheClassItsTableNames)
{
    const Rect frame{0, 0, 100, 40};
    // A refusal marks a flip that would give the same shape again: mirrored left to right, a down
    // trapezoid is still a down trapezoid, and a parallelogram turned by half is itself, so spec 5
    // is refused there. The frame is wider than high to make quarter turns show in the bounds.
    const std::vector<FlipRow> rows{
        {"Down Trapezoid", [&] { return chartShape<CLVDownTrapezoid>(frame, 0.3); },
         {nullptr, "CLVUpTrapezoid", "CLVLeftTrapezoid", "CLVRightTrapezoid", "CLVUpTrapezoid"}},
        {"Back Parallelogram", [&] { return chartShape<CLVBParallelogram>(frame, 0.3); },
         {"CLVHParallelogram", "CLVHParallelogram", "CLVUpParallelogram", "CLVUpParallelogram", nullptr}},
        {"Over Parallelogram", [&] { return chartShape<CLVHParallelogram>(frame, 0.3); },
         {"CLVBParallelogram", "CLVBParallelogram", "CLVVParallelogram", "CLVVParallelogram", nullptr}},
        {"Up Parallelogram", [&] { return chartShape<CLVUpParallelogram>(frame, 0.3); },
         {"CLVVParallelogram", "CLVVParallelogram", "CLVBParallelogram", "CLVBParallelogram", nullptr}},
        {"Down Parallelogram", [&] { return chartShape<CLVVParallelogram>(frame, 0.3); },
         {"CLVUpParallelogram", "CLVUpParallelogram", "CLVHParallelogram", "CLVHParallelogram", nullptr}},
        {"Right Pointing Triangle", [&] { return chartShape<CLVTriangleRight>(frame, 0.3); },
         {"CLVTriangleLeft", nullptr, "CLVTriangleDown", "CLVTriangleUp", "CLVTriangleLeft"}},
        {"Up Box Arrow", [&] { return chartShape<CLVUpBoxArrow>(frame, 0.3); },
         {nullptr, "CLVDownBoxArrow", "CLVRightBoxArrow", "CLVLeftBoxArrow", "CLVDownBoxArrow"}},
        {"Left Tear-Off", [&] { return chartShape<CLVLeftTearOff>(frame); },
         {"CLVRightTearOff", nullptr, "CLVUpTearOff", "CLVDownTearOff", "CLVRightTearOff"}},
    };
    for (const FlipRow &row : rows) {
        for (int spec = 1; spec <= 5; ++spec) {
            SCOPED_TRACE(std::string(row.name) + ", spec " + std::to_string(spec));
            const std::shared_ptr<CLVRectGraphic> shape = row.make();
            const std::shared_ptr<CLVGraphic> flipped = shape->flipWithFlipSpec(spec);
            const char *expected = row.classes[std::size_t(spec - 1)];
            EXPECT_EQ(shape->acceptsFlipWithFlipSpec(spec), expected != nullptr);
            if (!expected) {
                // A refused flip hands back the receiver itself and not null, so callers must
                // compare pointers or ask acceptsFlipWithFlipSpec to learn that nothing happened.
                EXPECT_EQ(flipped, shape);
                continue;
            }
            // An accepted flip makes a new object. The checks below would prove little if it were
            // the receiver.
            ASSERT_NE(flipped, shape);
            EXPECT_EQ(flipped->graphicClass().className(), QString::fromLatin1(expected));
            // The receiver stays for undo; the parameter goes over unchanged.
            EXPECT_EQ(shape->hiddenBounds(), frame);
            const auto *made = graphicOfKind<CLVRectGraphic>(flipped.get());
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->aParameterValue(), shape->aParameterValue());
            // Mirrors keep the frame; quarter turns turn it about its centre.
            const Rect expectedFrame = spec == 3 || spec == 4 ? Rect{30, -30, 40, 100} : frame;
            // The frame 100 by 40 has its centre at (50, 20). Turned about it, the frame becomes
            // 40 by 100 with its corner at (50 - 20, 20 - 50) = (30, -30).
            EXPECT_EQ(flipped->hiddenBounds(), expectedFrame);
        }
    }
}

TEST(ChartShapeFlips, theFreeParallelogramFlipsInPlace)
{
    auto shape = freeParallelogram(100, 40);
    // The two fractions are made different, 0.1 against the default 0.25, so that a flip which
    // swapped them would be noticed.
    shape->setOverParallelogramChartFraction(0.1);
    const std::shared_ptr<CLVGraphic> flipped = shape->flipWithFlipSpec(1);
    // Unlike the framed shapes, this one answers an accepted flip with itself, so no untouched
    // original is left behind.
    EXPECT_EQ(flipped, shape);
    EXPECT_EQ(shape->overParallelogramChartFraction(), 0.1);
    EXPECT_EQ(shape->downParallelogramChartFraction(), 0.25);
}

TEST(ChartShapeHitTest, theOutlineBandIsTheToleranceAndHalfTheLine)
{
    // 2.5 outside the slanted right side of the trapezoid, still inside its frame.
    auto shape = chartShape<CLVDownTrapezoid>({0, 0, 100, 40});
    // Length of the right side, which runs from (100, 0) to (75, 40): about 47.17.
    const double length = std::hypot(25.0, 40.0);
    // Starts at the middle of that side, (87.5, 20), and goes 2.5 along its outward normal (40,
    // 25) / length, ending near (89.62, 21.32).
    const Point outside{87.5 + 2.5 * 40 / length, 20 + 2.5 * 25 / length};
    // One mutable copy is changed step by step, and a new constant style is made from it each
    // time, so a style already handed to the shape does not change under it.
    CLVMutableGraphicStyle style(*shape->graphicStyle());
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineWidth(4);
    shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    // The line width counts towards the bounds, so they are dropped after each change of style.
    shape->invalidateBounds();
    EXPECT_TRUE(shape->graphicHitPoint(outside, 1)); // limit 1 + 2
    style.setDrawsLine(false);
    shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    shape->invalidateBounds();
    // Without a line the limit is the bare tolerance of 1, less than the distance of 2.5.
    EXPECT_FALSE(shape->graphicHitPoint(outside, 1));
    // With neither fill nor line, a point deep inside is no hit: it is far from the outline and
    // there is no area to catch it.
    EXPECT_FALSE(shape->graphicHitPoint({50, 20}, 1));
    style.setDrawsFill(true);
    shape->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    shape->invalidateBounds();
    // A fill catches points inside the outline but does not widen the band around it.
    EXPECT_FALSE(shape->graphicHitPoint(outside, 1));
    EXPECT_TRUE(shape->graphicHitPoint({50, 20}, 1));
    // 5 below the bottom side, outside both the fill and the band of 1.
    EXPECT_FALSE(shape->graphicHitPoint({50, 45}, 1));
}

TEST(ChartShapeSnapping, linesPointsAndGuidesFollowTheOutline)
{
    // A box arrow without its box has three sides, and offers no more lines than it writes.
    auto shortArrow = chartShape<CLVDownBoxArrow>({0, 0, 40, 20});
    ASSERT_EQ(shortArrow->nSnappingLines(), 3);
    // Neither point lies on the shape, so a call that left its outputs unwritten would fail the
    // comparison below.
    Point a{-1, -1}, b{-1, -1};
    shortArrow->snappingLineAtIndex(2, &a, &b);
    // The last line is the closing side, from the tip back to the first corner.
    EXPECT_EQ(a, (Point{20, 20}));
    EXPECT_EQ(b, (Point{0, 0}));
    EXPECT_EQ(chartShape<CLVDownBoxArrow>({0, 0, 40, 100})->nSnappingLines(), 5);

    auto triangle = chartShape<CLVTriangleLeft>({0, 0, 60, 100});
    ASSERT_EQ(triangle->nSnappingLines(), 6);
    triangle->snappingLineAtIndex(4, &a, &b);
    EXPECT_EQ(a, (Point{60, 0}));
    // The tip of a left triangle lies on the left side at half the height, 0.5 * 100.
    EXPECT_EQ(b, (Point{0, 50}));

    auto torn = chartShape<CLVDownTearOff>({0, 0, 100, 60});
    EXPECT_NEAR(torn->snappingPointAtIndex(8).x, 50, 1e-9);
    // Half of the 53.1448 between the top and the ends of the tear, so this point is the middle of
    // the body and not of the frame, whose centre is at 30.
    EXPECT_NEAR(torn->snappingPointAtIndex(8).y, 26.5724, 1e-9);
    torn->snappingLineAtIndex(2, &a, &b);
    // The side line runs to the frame's corner at y = 60, although the outline itself stops at
    // 53.1448.
    EXPECT_EQ(a, (Point{0, 60}));
    EXPECT_EQ(b, (Point{0, 0}));

    // The last guide point is the centre, of kind 2; the outline's points are of kind 1.
    auto trapezoid = chartShape<CLVUpTrapezoid>({0, 0, 100, 40});
    const Index last = trapezoid->guidelinePoints() - 1;
    EXPECT_EQ(trapezoid->guideLinePointWithIndex(last, nullptr), (Point{50, 20}));
    EXPECT_EQ(trapezoid->snapFoundWithIndex(last), 2);
    EXPECT_EQ(trapezoid->snapFoundWithIndex(0), 1);
}

TEST(ChartShapeConversions, aBezierPathRaisesEverySideToACubicAtItsThirds)
{
    // A width of 90 puts the thirds of the top side on whole numbers, 30 and 60.
    auto trapezoid = chartShape<CLVDownTrapezoid>({0, 0, 90, 30});
    for (const CLVGraphicClass *target : {&CLVBezier::staticGraphicClass(), &CLVContinuousBezier::staticGraphicClass()}) {
        SCOPED_TRACE(target->name);
        const CLVGraphic::GraphicList made = trapezoid->convertToClass(*target);
        ASSERT_EQ(made.size(), 1u);
        // Classes are compared by address, as each has one static class object.
        EXPECT_EQ(&made.front()->graphicClass(), target);
        const BezierPath path = *made.front()->bezPath();
        const std::vector<Point> points = chartOutlinePoints(path);
        // One start and three points for each of four sides: 1 + 4 * 3 = 13. The closing side is
        // therefore a cubic of its own and not left to the close.
        ASSERT_EQ(points.size(), 13u);
        // The top side, (0, 0) to (90, 0).
        EXPECT_EQ(path.elementAt(1), PathElement::CurveTo);
        expectChartPoints({points[1], points[2], points[3]}, {{30, 0}, {60, 0}, {90, 0}});
    }
    // Converting to the class the shape already has yields an empty list, not a copy.
    EXPECT_TRUE(trapezoid->convertToClass(CLVDownTrapezoid::staticGraphicClass()).empty());
    EXPECT_EQ(trapezoid->conversionClassForRotation(), &CLVBezier::staticGraphicClass());
}

TEST(ChartShapeParameters, storedUncheckedAndKeptAcrossTheStoredForm)
{
    auto trapezoid = chartShape<CLVDownTrapezoid>({0, 0, 100, 40}, 0.8);
    const PlistDictionary stored = trapezoid->propertyListRepresentation();
    // 0.8 lies beyond the 0.5 a drag can reach, yet it is written out as it was set.
    EXPECT_EQ(stored.value(QString::fromLatin1(kLeanWidthFractionKey)).toString(), QStringLiteral("0.8"));
    CLVDownTrapezoid loaded;
    loaded.loadPropertyListRepresentation(stored);
    EXPECT_EQ(loaded.leanWidthFraction(), 0.8);
    PlistDictionary without = stored;
    without.remove(QString::fromLatin1(kLeanWidthFractionKey));
    CLVDownTrapezoid defaulted;
    defaulted.loadPropertyListRepresentation(without);
    // A file without the key loads with the default lean.
    EXPECT_EQ(defaulted.leanWidthFraction(), 0.25);

    auto triangle = chartShape<CLVTriangleUp>({0, 0, 100, 60}, 1.5);
    // A tip fraction of 1.5 puts the knob at 1.5 * 100, outside the frame.
    EXPECT_EQ(triangle->pointForKnob(9), (Point{150, 0}));
    EXPECT_EQ(triangle->propertyListRepresentation().value(QString::fromLatin1(kTriangleTipFractionKey)).toString(),
              QStringLiteral("1.5"));

    // A shape without parameters names none and ignores both setters.
    auto torn = chartShape<CLVUpTearOff>({0, 0, 100, 60});
    torn->setAParameterValue(0.3);
    EXPECT_FALSE(torn->aParameterName().has_value());
    EXPECT_FALSE(torn->bParameterName().has_value());
    // With no parameter to hold it, the 0.3 is dropped and the getter answers 0.
    EXPECT_EQ(torn->aParameterValue(), 0);
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({0, 0, 100, 60});
    // The same number of entries as a plain rectangle means that the tear-off writes no parameter
    // key.
    EXPECT_EQ(torn->propertyListRepresentation().count(), rectangle->propertyListRepresentation().count());
    EXPECT_EQ(trapezoid->aParameterName(), QStringLiteral("Lean"));
    EXPECT_EQ(triangle->aParameterName(), QStringLiteral("Tip"));
    EXPECT_EQ(CLVTriangleRight::staticGraphicClass().typeNameForMenu(), QStringLiteral("Right Pointing Triangle"));
}

} // namespace
} // namespace velloran
