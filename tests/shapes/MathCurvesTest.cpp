// The function curves: the sampling in the function frame, the parabola family's vertices, ends,
// vertex drags and flips, the catenary's search, the cubics' flat ends and twin flips, the
// football's lens, the in-place flip, the stored form and what a frame the function cannot fill
// draws.
#include "model/math/CLVCubicMath.h"
#include "model/math/CLVFootball.h"
#include "model/math/CLVParabolaMath.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "model/graphic/GraphicKind.h"
#include "model/roles/TapeSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kMathPi = std::numbers::pi;

// The frame is set in full before bezCreate, because the path is built from those values. With the
// default centre a 40 by 100 frame has its edges at x = -20 and 20 and at y = -50 and 50, which is
// where the expected coordinates below come from. A test that changes a parameter later calls
// bezCreate again before it reads the path.
template <class Kind>
std::shared_ptr<Kind> mathCurve(double w, double h, double angle = 0, Point centre = {0, 0})
{
    auto curve = std::make_shared<Kind>();
    curve->setCenterRotatedRect(centre);
    curve->setWidthRotatedRect(w);
    curve->setHeightRotatedRect(h);
    curve->setAngleRotatedRect(angle);
    curve->bezCreate();
    return curve;
}

Point mathFirstPoint(const BezierPath &path)
{
    return path.elementPoints(0).back();
}

// back() is the point an element ends on, for a line as for a cubic, whose control points come
// before it. The path must hold at least one element, or the index would be out of range.
Point mathLastPoint(const BezierPath &path)
{
    return path.elementPoints(path.elementCount() - 1).back();
}

// The least distance from the point to the drawn curve, finely flattened.
double mathDistanceToCurve(const BezierPath &path, Point point)
{
    // The distance is taken to the flattened points, not to the stretches between them, so it can
    // come out too large but not too small. Along a curve the points lie close together; a
    // straight piece has just its two ends.
    const BezierPath flat = path.flattened(0.001);
    // An empty path returns this start value, which fails an upper limit such as 0.05.
    double best = 1e300;
    for (Index i = 0; i < flat.elementCount(); ++i) {
        for (const Point &p : flat.elementPoints(i))
            best = std::min(best, pointDistance(p, point));
    }
    return best;
}

// Both axes are checked even when the first one fails. The failure is reported at these lines, so
// in the table-driven tests the caller's SCOPED_TRACE is what names the case.
void expectMathNear(Point a, Point b, double tolerance = 1e-6)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Looks at the control points as well as the ends. The check is needed beside the distance helper:
// std::min(best, NaN) keeps best, so a NaN point would go unnoticed there.
bool allPathPointsFinite(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i)
        for (const Point &p : path.elementPoints(i))
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
    return true;
}

// An arrow at one end makes a swap of the ends visible: with arrows at both ends a flipped curve
// would look the same whether or not the flip exchanged them.
std::shared_ptr<const CLVArrow> frontOnlyArrow()
{
    PlistDictionary ends;
    ends.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    ends.insert(QString::fromLatin1(kArrowBackEndKey), PlistValue::string(QStringLiteral("NO")));
    return std::make_shared<const CLVArrow>(ends);
}

TEST(MathCurveBase, DefaultsSegmentsAndSampling)
{
    CLVMathRotRect base;
    EXPECT_EQ(base.cubicSegments(), 20u);
    EXPECT_FALSE(base.titleVariable1());
    EXPECT_EQ(base.mathVariable1(), 0);
    EXPECT_EQ(base.variable1Formatter().format, QStringLiteral("###0.000"));

    // An empty rectangle is enough here: what is checked is the quarter turn and the segment count
    // that a parabola made as a default gets, 2 where the plain base above has 20.
    const std::shared_ptr<CLVGraphic> made = CLVParabolaMath::staticGraphicClass().makeDefault({{0, 0}, {0, 0}});
    auto *parabola = graphicOfKind<CLVParabolaMath>(made.get());
    ASSERT_NE(parabola, nullptr);
    EXPECT_NEAR(parabola->angleRotatedRect(), kMathPi / 2, 1e-12);
    EXPECT_EQ(parabola->propertyListWith(ArchiveWriting{}).value(QStringLiteral("CubicSegments")).toString(),
              QStringLiteral("2"));

    // One segment: one curve after the start; none: the lone start.
    auto cubic = mathCurve<CLVPlusCubicMath>(40, 100);
    // A path holds one MoveTo and then one curve per segment, so n segments give n + 1 elements: 7
    // gives 8, and 0 still gives the start point by itself.
    for (const Index n : {Index(0), Index(1), Index(7)}) {
        SCOPED_TRACE(n);
        cubic->setCubicSegments(n);
        cubic->bezCreate();
        EXPECT_EQ(cubic->path().elementCount(), n + 1);
        EXPECT_EQ(cubic->path().elementAt(0), PathElement::MoveTo);
    }
}

TEST(ParabolaFamily, VertexAndEndsOfEachKind)
{
    // The places are given as knob numbers, so the expected points come from the same frame as the
    // curve. A full parabola runs from knob 1 to knob 6 and touches the right edge at knob 5; the
    // plus kind has its vertex at its end, knob 8, and the mirror kind at its start, knob 3.
    struct Case {
        const char *name;
        std::shared_ptr<CLVParabolaMath> curve;
        Index start, end, vertex;
    };
    // Unturned, 40 wide and 100 high: knob 1 (-20, -50), 3 (20, -50), 5 (20, 0), 6 (-20, 50), 8 (20, 50).
    const Case cases[] = {
        {"parabola", mathCurve<CLVParabolaMath>(40, 100), 1, 6, 5},
        {"plus parabola", mathCurve<CLVPlusParabolaMath>(40, 100), 1, 8, 8},
        {"mirror parabola", mathCurve<CLVMirrorPlusParabolaMath>(40, 100), 3, 6, 3},
        {"quartic", mathCurve<CLVQuarticMath>(40, 100), 1, 6, 5},
        {"plus quartic", mathCurve<CLVPlusQuarticMath>(40, 100), 1, 8, 8},
        {"mirror quartic", mathCurve<CLVMirrorQuarticMath>(40, 100), 3, 6, 3},
        {"adjustable parabola", mathCurve<CLVAdjustParabolic>(40, 100), 1, 6, 5},
        {"adjustable quartic", mathCurve<CLVAdjustQuartic>(40, 100), 1, 6, 5},
        {"hyperbolic cosine", mathCurve<CLVCosHyperbolic>(40, 100), 1, 6, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BezierPath &path = c.curve->path();
        // This has to stop the case before the distances are taken, since the distance helper
        // passes over NaN.
        ASSERT_TRUE(allPathPointsFinite(path));
        // The tolerance of 0.05, wider than the helper's own, leaves room for ends that are
        // computed approximately, as the catenary's are from a searched parameter.
        expectMathNear(mathFirstPoint(path), c.curve->pointForKnob(c.start), 0.05);
        expectMathNear(mathLastPoint(path), c.curve->pointForKnob(c.end), 0.05);
        EXPECT_LT(mathDistanceToCurve(path, c.curve->pointForKnob(c.vertex)), 0.05);
    }
    // The quartics draw the same curve whatever the shift holds.
    auto quartic = mathCurve<CLVPlusQuarticMath>(40, 100);
    // The path is copied here. A reference could follow the rebuild below, and the test would then
    // compare the new path with itself.
    const BezierPath before = quartic->path();
    quartic->setXShiftParabola(0.3);
    quartic->bezCreate();
    expectMathNear(mathLastPoint(quartic->path()), mathLastPoint(before));
    // The end alone proves little, because it sits on a frame corner whatever the shape between.
    // The first control point shows whether the course of the curve changed.
    expectMathNear(quartic->path().elementPoints(1)[0], before.elementPoints(1)[0]);
}

TEST(ParabolaFamily, VertexDragsAndTypedShiftClampToTheEdge)
{
    // The shift is the vertex's distance from the middle of the edge as a share of the height: a
    // target of y = 30 on a height of 100 gives 0.3. With Shift held 0.3 becomes 0.25, and a
    // target beyond the edge stops at 0.5 or -0.5.
    struct Case {
        const char *name;
        Point target; // own frame of a 40 by 100 frame at the origin, unturned
        std::uint64_t flags;
        double shift;
    };
    const std::uint64_t shift = CLVGraphic::kShiftModifierFlag;
    const Case cases[] = {
        {"Shift, 0.3 h towards knob 8", {20, 30}, shift, 0.25},
        {"Shift, 0.3 h towards knob 3", {20, -30}, shift, -0.25},
        {"free, 0.3 h towards knob 8", {20, 30}, 0, 0.3},
        {"past the lower end", {20, 90}, 0, 0.5},
        {"past the upper end", {20, -90}, 0, -0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto curve = mathCurve<CLVAdjustParabolic>(40, 100);
        const Point before = curve->pointForKnob(CLVParabolaMath::kShiftKnob);
        // The vector goes in as the movement asked for and comes back as the movement made. For
        // the target y = 90 it goes in as (0, 90) from the knob at (20, 0) and must come back as
        // (0, 50), which the check on before + vector relies on.
        Point vector = c.target - before;
        EXPECT_EQ(curve->resizeByMovingKnob(CLVParabolaMath::kShiftKnob, vector, c.flags), CLVParabolaMath::kShiftKnob);
        EXPECT_NEAR(curve->xShiftParabola(), c.shift, 1e-12);
        expectMathNear(before + vector, curve->pointForKnob(CLVParabolaMath::kShiftKnob), 1e-9);
        // The vertex follows: the curve (two fitted cubics) passes by the knob.
        EXPECT_LT(mathDistanceToCurve(curve->path(), curve->pointForKnob(CLVParabolaMath::kShiftKnob)), 0.5);
    }
    CLVAdjustParabolic typed;
    // A typed value meets the same limit as a drag: 0.8 is held at 0.5, the end of the edge.
    typed.setMathVariable1(0.8);
    EXPECT_EQ(typed.mathVariable1(), 0.5);
    EXPECT_EQ(typed.titleVariable1().value_or(QString()), QStringLiteral("Shift:"));
    // The knob is hit before the frame's knobs.
    EXPECT_EQ(CLVAdjustParabolic().nKnobs(), 10u);
}

TEST(ParabolaFamily, AbscissaFlipsReadTheCurveBackwards)
{
    // An angle off the axes and a centre away from the origin keep the cases apart: pi - 0.4 and 2
    // pi - 0.4 differ, and a flip about the wrong point moves the curve.
    const double a = 0.4;
    struct Case {
        const char *name;
        std::shared_ptr<CLVParabolaMath> curve;
        int spec;
        const CLVGraphicClass &resultClass;
        double angle;
        double shift;
    };
    // Builds a new curve at each call, so the flips further down start from one that has not been
    // given an arrow or been flipped.
    auto adjustable = [&] {
        auto curve = mathCurve<CLVAdjustParabolic>(40, 100, a, {200, 300});
        curve->setXShiftParabola(0.25);
        curve->bezCreate();
        return curve;
    };
    // A horizontal flip takes the angle a to pi - a and a vertical one to 2 pi - a. The curve is
    // then read from its other end, so an adjustable shift of 0.25 becomes -0.25. The plus
    // parabola changes to its mirror class instead, whose vertex lies at the upper end of the
    // edge, hence -0.5.
    const Case cases[] = {
        {"adjustable, horizontal", adjustable(), 1, CLVAdjustParabolic::staticGraphicClass(), kMathPi - a, -0.25},
        {"adjustable, vertical", adjustable(), 2, CLVAdjustParabolic::staticGraphicClass(), 2 * kMathPi - a, -0.25},
        {"plus into its mirror", mathCurve<CLVPlusParabolaMath>(40, 100, a, {200, 300}), 1,
         CLVMirrorPlusParabolaMath::staticGraphicClass(), kMathPi - a, -0.5},
        {"plus quartic into its mirror", mathCurve<CLVPlusQuarticMath>(40, 100, a, {200, 300}), 2,
         CLVMirrorQuarticMath::staticGraphicClass(), 2 * kMathPi - a, 0},
        {"catenary", mathCurve<CLVCosHyperbolic>(40, 100, a, {200, 300}), 1, CLVCosHyperbolic::staticGraphicClass(),
         kMathPi - a, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.curve->setArrow(frontOnlyArrow());
        // Taken before the flip as the place to keep. What must stay put is the centre of the
        // drawn curve.
        const Point centre = c.curve->drawnCurveCenter();
        ASSERT_TRUE(c.curve->flipRequiesSwap(c.spec));
        const std::shared_ptr<CLVGraphic> flipped = c.curve->flipWithFlipSpec(c.spec);
        auto *twin = graphicOfKind<CLVParabolaMath>(flipped.get());
        ASSERT_NE(twin, nullptr);
        EXPECT_NE(twin, c.curve.get());
        EXPECT_EQ(&twin->graphicClass(), &c.resultClass);
        EXPECT_NEAR(twin->angleRotatedRect(), c.angle, 1e-12);
        EXPECT_NEAR(twin->xShiftParabola(), c.shift, 1e-12);
        expectMathNear(twin->drawnCurveCenter(), centre, 1e-6);
        ASSERT_TRUE(twin->arrow());
        // The twin runs the other way, so the arrow has to move from the front end to the back end
        // to stay on the same drawn tip.
        EXPECT_FALSE(twin->arrow()->arrowAtFrontEnd());
        EXPECT_TRUE(twin->arrow()->arrowAtBackEnd());
    }
    // Both mirrors at once are a horizontal flip and then a vertical one.
    auto both = adjustable()->flipWithFlipSpec(5);
    // The angle goes from 0.4 to pi - 0.4 and then to pi + 0.4, up to full turns, while the shift
    // goes from 0.25 to -0.25 and back to 0.25.
    auto stepwise = adjustable()->flipWithFlipSpec(1)->flipWithFlipSpec(2);
    auto *one = graphicOfKind<CLVParabolaMath>(both.get());
    auto *two = graphicOfKind<CLVParabolaMath>(stepwise.get());
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(one->angleRotatedRect(), two->angleRotatedRect(), 1e-12);
    EXPECT_NEAR(one->xShiftParabola(), two->xShiftParabola(), 1e-12);
    expectMathNear(one->centerRotatedRect(), two->centerRotatedRect(), 1e-9);
    // A quarter turn keeps the class and the graphic.
    auto turned = adjustable();
    EXPECT_FALSE(turned->flipRequiesSwap(3));
    EXPECT_EQ(turned->flipWithFlipSpec(3).get(), turned.get());
}

TEST(ParabolaFamily, TapeReadsKnobsTheShiftAndCurvePointsInTheShapesAxes)
{
    // The curve is x = 20 - 0.016 u^2, where 0.016 is 40 / 50^2. At u = 30 it lies at x = 20 -
    // 14.4 = 5.6, so the pointers at 7.1 and 4.1 are both 1.5 away from it, one towards the base
    // line and one on the far side.
    struct Case {
        const char *name;
        double shift;
        Point pointer;
        std::int64_t found;
    };
    // 40 by 100, unturned, about the origin: the base line is the right edge (x = 20).
    const Case cases[] = {
        {"by knob 2", 0, {0, -49}, 99322},
        {"by the moved vertex", 0.25, {19, 25}, 99336},
        {"on the curve, from the base line's side", 0, {7.1, 30}, 99340},
        {"on the curve, from the far side", 0, {4.1, 30}, 99329},
        {"nothing near", 0, {-10, 0}, 99321},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto curve = mathCurve<CLVAdjustParabolic>(40, 100);
        // More segments bring the drawn cubics closer to the function, which the readings below
        // are compared with.
        curve->setCubicSegments(20);
        curve->setXShiftParabola(c.shift);
        curve->bezCreate();
        TapeMarkInfo mark;
        // The code goes in as 99321 and a miss leaves it at that, as the last case expects.
        std::int64_t found = 99321;
        curve->tapePoint(c.pointer, &mark, 3, &found, 0);
        EXPECT_EQ(found, c.found);
        if (found == 99336) {
            EXPECT_EQ(mark.height, 0.25);
        }
        if (found == 99340) {
            // The point found on v = 0.016 u^2 - 20: u from the centre line, 0.016 u^2 from the
            // right edge.
            EXPECT_NEAR(mark.width, 30, 1);
            // The nearest point of the curve need not lie exactly at u = 30, so the height is
            // checked against the width that was found rather than against 14.4.
            EXPECT_NEAR(mark.height, 0.016 * mark.width * mark.width, 0.05);
            EXPECT_NEAR(mark.xPoint, 20, 1e-9);
            EXPECT_EQ(mark.xPercentBase, 50);
        }
    }
}

TEST(ParabolaFamily, TheTapesSearchTakesThePlaceFoundAndKeepsTheReferenceFeet)
{
    // 40 by 100, unturned, about (200, 300): the right edge x = 220 is the base line.
    auto curve = mathCurve<CLVAdjustParabolic>(40, 100, 0, {200, 300});
    curve->setXShiftParabola(0.25);
    curve->bezCreate();
    const std::vector<std::shared_ptr<CLVGraphic>> selection{curve};
    // A point of the curve, read from the base line's side: the read-out sits on the curve, the
    // feet on the right edge and on the centre line stay for the reference lines.
    TapeMarkInfo expected;
    std::int64_t code = 99321;
    // The graphic's own answer serves as the reference: the search over the selection gets the
    // same pointer and settings and must return the same place. The code and the place are
    // asserted before the place is dereferenced.
    const std::optional<Point> place = curve->tapePlace({200, 270}, &expected, 3, &code, 0);
    ASSERT_EQ(code, 99340);
    ASSERT_TRUE(place);
    const TapeSearchResult onCurve = searchTapePoints(selection, {200, 270}, 3, 0);
    EXPECT_EQ(onCurve.state, 99340);
    expectMathNear(onCurve.point, *place, 1e-12);
    EXPECT_LT(mathDistanceToCurve(curve->path(), onCurve.point), 0.5) << "on the curve, not at a foot";
    EXPECT_NEAR(onCurve.markInfo.xPoint, 220, 1e-9);
    // The first foot lies level with the found point on the right edge, so the height read out is
    // the plain horizontal distance from 220.
    EXPECT_NEAR(onCurve.markInfo.yPoint, onCurve.point.y, 1e-9);
    EXPECT_NEAR(onCurve.markInfo.height, 220 - onCurve.point.x, 1e-9);
    EXPECT_NEAR(std::hypot(onCurve.markInfo.xPoint2 - onCurve.point.x, onCurve.markInfo.yPoint2 - onCurve.point.y),
                onCurve.markInfo.width, 1e-9);
    // The angle knob and the vertex handle read out where they are, not at the origin.
    const TapeSearchResult knob = searchTapePoints(selection, curve->angleHandlePoint(), 3, 0);
    EXPECT_EQ(knob.state, 99326);
    expectMathNear(knob.point, curve->angleHandlePoint(), 1e-12);
    EXPECT_EQ(knob.markInfo.angleDegrees, 0);
    EXPECT_EQ(knob.markInfo.width, 40);
    // The pointer is one off the handle on both axes. The handle is at (220, 300 + 0.25 * 100),
    // and the result must give that place and not the pointer's.
    const TapeSearchResult vertex = searchTapePoints(selection, {219, 326}, 3, 0);
    EXPECT_EQ(vertex.state, 99336);
    expectMathNear(vertex.point, {220, 325}, 1e-9);
    EXPECT_EQ(vertex.markInfo.height, 0.25);
}

TEST(ParabolaFamily, CatenaryStartsItsSearchByTheFrameRatioAndReachesTheFarCorner)
{
    // The three frames show a starting factor over half the height that depends on the ratio h /
    // w: 0.5 at a ratio of 10, 10 at 0.05 and 1 at 1.
    EXPECT_NEAR(CLVCosHyperbolic::catenaryFirstGuess(100, 1000, 0), 0.5 / 500, 1e-15);
    EXPECT_NEAR(CLVCosHyperbolic::catenaryFirstGuess(100, 5, 0), 10 / 2.5, 1e-12);
    EXPECT_NEAR(CLVCosHyperbolic::catenaryFirstGuess(100, 100, 0), 1 / 50.0, 1e-15);
    for (const auto &[w, h] : {std::pair{100.0, 1000.0}, std::pair{40.0, 100.0}, std::pair{100.0, 30.0}}) {
        SCOPED_TRACE(h / w);
        const double k = CLVCosHyperbolic::catenaryParameter(w, h, 0);
        const double c = h / 2;
        // The parameter k has to make the curve climb the whole width over half the height, which
        // has no closed solution, so the equation is checked instead of a stored k. For 40 by 100,
        // k is about 0.0274: cosh(1.37) - 1 is about 1.095, and dividing by k gives about 40.
        EXPECT_NEAR((std::cosh(k * c) - 1) / k, w, 0.01 * w);
    }
}

TEST(CubicFamily, EndsFlatPointsAndTwinFlips)
{
    auto plus = mathCurve<CLVPlusCubicMath>(40, 100);
    // Starts on the left edge at the top, ends on the right edge at the bottom, flat there.
    expectMathNear(mathFirstPoint(plus->path()), plus->pointForKnob(1));
    expectMathNear(mathLastPoint(plus->path()), plus->pointForKnob(8));
    const BezierPath &path = plus->path();
    // The span looks into the path's own points, so it must be read before the bezCreate below
    // rebuilds the path.
    const std::span<const Point> last = path.elementPoints(path.elementCount() - 1);
    // The last control point lies level with the end along the abscissa: no change across the width.
    EXPECT_NEAR(last[1].x, last[2].x, 1e-9);

    plus->setArrow(frontOnlyArrow());
    plus->setAngleRotatedRect(0.3);
    plus->setCenterRotatedRect({50, 60});
    plus->bezCreate();
    // Read after the turn, the move and the rebuild, so that it belongs to the curve that is
    // flipped.
    const Point centre = plus->drawnCurveCenter();
    const std::shared_ptr<CLVGraphic> flipped = plus->flipWithFlipSpec(1);
    auto *twin = graphicOfKind<CLVCubicMath>(flipped.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(&twin->graphicClass(), &CLVMirrorPlusCubicMath::staticGraphicClass());
    EXPECT_NEAR(twin->angleRotatedRect(), kMathPi - 0.3, 1e-12);
    expectMathNear(twin->drawnCurveCenter(), centre, 1e-6);
    EXPECT_TRUE(twin->arrow()->arrowAtBackEnd());
    EXPECT_FALSE(twin->arrow()->arrowAtFrontEnd());

    // The full cubic's twin's twin is a full cubic at the starting angle; its length is its content.
    auto full = mathCurve<CLVCubicMath>(40, 100, 0.3);
    // Two horizontal flips cancel out: the angle goes from 0.3 to pi - 0.3 and back to 0.3.
    auto back = full->flipWithFlipSpec(1)->flipWithFlipSpec(1);
    EXPECT_EQ(&back->graphicClass(), &CLVCubicMath::staticGraphicClass());
    EXPECT_NEAR(graphicOfKind<CLVCubicMath>(back.get())->angleRotatedRect(), 0.3, 1e-12);
    EXPECT_TRUE(full->hasContent(0));
    // The curve runs down the full height of 100 and also sideways, so its length must exceed 100.
    EXPECT_GT(full->metricForContent(0), 100);
    EXPECT_EQ(CLVCubicMath::staticGraphicClass().typeNameForMenu(), QStringLiteral("Cubic"));
}

TEST(CubicFamily, HalfCubicsMeasureFromTheRightAndLowerEdges)
{
    // 40 by 100 about the origin: v = -0.00004 (u - 50)^3 - 20, so a point of the curve at d from
    // the lower edge lies 0.00004 d^3 from the right edge; at u = -20 that is 70 and 13.72.
    auto plus = mathCurve<CLVPlusCubicMath>(40, 100);
    TapeMarkInfo mark;
    std::int64_t found = 99321;
    // At u = -20 the curve lies at x = 20 - 13.72 = 6.28, so this pointer is 1.22 from it on the
    // right edge's side. The width may differ by 2 because the nearest point has a slightly
    // different u.
    plus->tapePoint({7.5, -20}, &mark, 3, &found, 0);
    EXPECT_EQ(found, 99340);
    EXPECT_NEAR(mark.width, 70, 2);
    EXPECT_NEAR(mark.height, 0.00004 * mark.width * mark.width * mark.width, 0.1);
    // The code is set back, since the 99340 of the first reading would otherwise still be in it
    // when the second one starts.
    found = 99321;
    plus->tapePoint({0, 49}, &mark, 3, &found, 0);
    EXPECT_EQ(found, 99322);
}

TEST(Football, LensOfTwoArcs)
{
    // A square frame draws a circle of diameter w.
    auto round = mathCurve<CLVFootball>(50, 50, 0, {10, 10});
    const Rect bounds = round->path().bounds();
    EXPECT_NEAR(bounds.width(), 50, 0.05);
    EXPECT_NEAR(bounds.height(), 50, 0.05);
    // The bounds would also fit other shapes in the same square. A point at 0.7 radians, well off
    // the axes, tests the roundness itself.
    EXPECT_NEAR(mathDistanceToCurve(round->path(), {10 + 25 * std::cos(0.7), 10 + 25 * std::sin(0.7)}), 0, 0.05);

    for (const double q : {3.0, 10.0, 400.0}) {
        SCOPED_TRACE(q);
        const double alpha = CLVFootball::alphaForWidth(1, q);
        // The quotient equals cot(alpha / 2), the length of the lens over its width; for q = 3
        // alpha is about 0.6435. Its slope in alpha is -(1 + q^2) / 2, so a tiny error in alpha
        // grows with q squared. The tolerance grows likewise and allows roughly 1e-4 radians
        // throughout.
        EXPECT_NEAR(std::sin(alpha) / (1 - std::cos(alpha)), q, 5e-4 * std::max(1.0, q * q / 10));
    }
    // A frame three times as long as wide: tips at the ends of the long axis, sides touched.
    auto lens = mathCurve<CLVFootball>(20, 60);
    const Rect lensBounds = lens->path().bounds();
    EXPECT_NEAR(lensBounds.width(), 20, 0.05);
    EXPECT_NEAR(lensBounds.height(), 60, 0.05);

    // No side: the straight line between the tips, never an unbounded arc.
    for (const auto &[w, h] : {std::pair{0.0, 60.0}, std::pair{40.0, 0.0}}) {
        auto flat = mathCurve<CLVFootball>(w, h);
        ASSERT_TRUE(allPathPointsFinite(flat->path()));
        EXPECT_EQ(flat->path().elementCount(), 2u);
        EXPECT_NEAR(pointDistance(mathFirstPoint(flat->path()), mathLastPoint(flat->path())), std::max(w, h), 1e-9);
    }
}

TEST(MathCurveBase, FramesTheFunctionCannotFillDrawAStraightLine)
{
    // The height is the range of the abscissa, and scales such as w / (h / 2)^2 divide by it. With
    // a height of 0 the expected path is again a start and one line.
    const std::vector<std::shared_ptr<CLVMathRotRect>> curves{
        mathCurve<CLVParabolaMath>(40, 0), mathCurve<CLVAdjustQuartic>(40, 0), mathCurve<CLVCosHyperbolic>(40, 0),
        mathCurve<CLVPlusCubicMath>(40, 0), mathCurve<CLVMirrorCubicMath>(40, 0)};
    for (const auto &curve : curves) {
        SCOPED_TRACE(curve->graphicClass().name);
        ASSERT_TRUE(allPathPointsFinite(curve->path()));
        EXPECT_EQ(curve->path().elementCount(), 2u);
        // The path is also written out as text, where a NaN would show as the word nan, so the
        // stored form is searched as well.
        const QString stored = curve->propertyListWith(ArchiveWriting{}).value(QStringLiteral("SVGPath")).toString();
        EXPECT_FALSE(stored.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
    // A catenary of no width is a flat curve, drawn finite.
    EXPECT_TRUE(allPathPointsFinite(mathCurve<CLVCosHyperbolic>(0, 40)->path()));
}

TEST(MathCurveBase, ConvertsToATurnedOvalOrRectangleOfItsFrame)
{
    for (const CLVGraphicClass *target : {&CLVRotatedOval::staticGraphicClass(), &CLVRotatedRect::staticGraphicClass()}) {
        SCOPED_TRACE(target->name);
        auto curve = mathCurve<CLVParabolaMath>(40, 100, 0.3, {30, 40});
        ASSERT_TRUE(curve->acceptsConvertToClass(*target));
        const CLVGraphic::GraphicList made = curve->convertToClass(*target);
        ASSERT_EQ(made.size(), 1u);
        // Classes are compared by address, so the result must be of exactly this class and not of
        // one derived from it.
        EXPECT_EQ(&made.front()->graphicClass(), target);
        // The turned oval is read as a rotated rectangle too, so one set of checks serves both
        // targets. The values are compared exactly because they are to be handed over unchanged.
        const auto *frame = graphicOfKind<CLVRotatedRect>(made.front().get());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->widthRotatedRect(), 40);
        EXPECT_EQ(frame->heightRotatedRect(), 100);
        EXPECT_EQ(frame->angleRotatedRect(), 0.3);
        expectMathNear(frame->centerRotatedRect(), {30, 40});
    }
    EXPECT_FALSE(mathCurve<CLVParabolaMath>(40, 100)->acceptsConvertToClass(CLVParabolaMath::staticGraphicClass()));
}

TEST(MathCurveBase, InPlaceFlipSwapsTheSidesAndKeepsTheDrawnCentre)
{
    auto curve = mathCurve<CLVPlusCubicMath>(40, 100, 0.2, {30, 40});
    const Point centre = curve->drawnCurveCenter();
    // Unlike flipWithFlipSpec, which gives a new twin for these curves, this flip changes the
    // receiver and returns it. The sides change places, 40 by 100 becoming 100 by 40, and the
    // angle makes up for it with a quarter turn.
    EXPECT_EQ(curve->mathFlipWithFlipSpec(1).get(), curve.get());
    EXPECT_EQ(curve->widthRotatedRect(), 100);
    EXPECT_EQ(curve->heightRotatedRect(), 40);
    EXPECT_NEAR(curve->angleRotatedRect(), normalizeAngle(-kMathPi / 2 - 0.2), 1e-12);
    expectMathNear(curve->drawnCurveCenter(), centre, 1e-6);

    // Two separate curves are needed, because an in-place flip alters the one it is called on.
    auto both = mathCurve<CLVPlusCubicMath>(40, 100, 0.2, {30, 40});
    auto stepwise = mathCurve<CLVPlusCubicMath>(40, 100, 0.2, {30, 40});
    (void)both->mathFlipWithFlipSpec(5);
    (void)stepwise->mathFlipWithFlipSpec(1);
    (void)stepwise->mathFlipWithFlipSpec(2);
    EXPECT_NEAR(both->angleRotatedRect(), stepwise->angleRotatedRect(), 1e-12);
    expectMathNear(both->centerRotatedRect(), stepwise->centerRotatedRect(), 1e-9);
}

TEST(MathCurveBase, TwinFlipsTurnAnActiveGradientWithTheCurve)
{
    // The mirrored twin takes the fill mirrored as the curve is; the parabolas and the cubics
    // each flip through the twin.
    for (const int spec : {1, 2}) {
        SCOPED_TRACE(spec);
        auto parabola = mathCurve<CLVParabolaMath>(40, 100, 0.2, {30, 40});
        auto cubic = mathCurve<CLVPlusCubicMath>(40, 100, 0.2, {30, 40});
        for (CLVMathRotRect *curve : {static_cast<CLVMathRotRect *>(parabola.get()), static_cast<CLVMathRotRect *>(cubic.get())}) {
            // Both curves get a gradient object of their own, so that a change through one cannot
            // show up in the other.
            auto gradient = std::make_shared<CLVMutableGradientFill>();
            gradient->setGradientFillType(GradientFillType::BitmapLinear);
            gradient->setGradientAngle(radiansFromDegrees(30));
            curve->setGradientFill(gradient);
            const std::shared_ptr<CLVGraphic> twin = curve->flipWithFlipSpec(spec);
            ASSERT_TRUE(twin);
            EXPECT_NE(twin.get(), curve);
            // A horizontal flip takes 30 degrees to 180 - 30 = 150 and a vertical one to 360 - 30
            // = 330. The remainder by a full turn makes 330 and -30 count as the same direction.
            EXPECT_NEAR(std::remainder(twin->gradientFill()->gradientAngle() - radiansFromDegrees(spec == 1 ? 150 : 330),
                                       2 * kMathPi),
                        0, 1e-9);
            // The receiver keeps its own, which the canvas puts back on undo.
            EXPECT_NEAR(curve->gradientFill()->gradientAngle(), radiansFromDegrees(30), 1e-12);
        }
    }
}

TEST(MathCurveBase, StoredFormRebuildsAndChargesItsSegments)
{
    auto curve = mathCurve<CLVAdjustParabolic>(40, 100, kMathPi / 2, {30, 40});
    curve->setXShiftParabola(0.2);
    curve->setCubicSegments(6);
    curve->bezCreate();
    // The angle is held in radians but stored in degrees, so pi / 2 is written as 90.
    PlistDictionary stored = curve->propertyListWith(ArchiveWriting{});
    EXPECT_EQ(stored.value(QStringLiteral("CubicSegments")).toString(), QStringLiteral("6"));
    EXPECT_EQ(stored.value(QStringLiteral("xShiftParabolaMath")).toString(), QStringLiteral("0.2"));
    EXPECT_EQ(stored.value(QStringLiteral("AngleRotatedRect")).toString(), QStringLiteral("90"));

    // A stored path that does not match is rebuilt from the parameters at load.
    stored.insert(QStringLiteral("SVGPath"), PlistValue::string(QStringLiteral("M0,0 L1,1")));
    stored.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVAdjustParabolic")));
    // The cast gives null if the dictionary produced a graphic of another kind.
    const auto read = std::dynamic_pointer_cast<CLVAdjustParabolic>(
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->cubicSegments(), 6u);
    EXPECT_NEAR(read->xShiftParabola(), 0.2, 1e-12);
    // The path put in has two elements and six segments make seven, so a count of 7 proves that
    // the path was built anew.
    EXPECT_EQ(read->path().elementCount(), 7u);

    // The read's budget is charged the segments and the start.
    PlistDictionary huge;
    huge.insert(QStringLiteral("CubicSegments"), PlistValue::string(QStringLiteral("4000000000")));
    // The charge is worked out from the dictionary alone, before a curve exists. The count is too
    // large for a signed 32-bit number and must come through whole; a negative count is charged
    // nothing.
    EXPECT_EQ(CLVAdjustParabolic::staticGraphicClass().storedPathElements(huge), 4000000001u);
    huge.insert(QStringLiteral("CubicSegments"), PlistValue::string(QStringLiteral("-3")));
    EXPECT_EQ(CLVAdjustParabolic::staticGraphicClass().storedPathElements(huge), 0u);
}

} // namespace
} // namespace velloran
