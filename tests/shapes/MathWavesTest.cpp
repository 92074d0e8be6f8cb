// The periodic waves: the variables' clamps, the two knob drags, the phase a flip gives and the
// mirror image it draws, the sine waves' sampling and arches, the straight waves' starts by
// phase, the knife cut into two waves that continue each other, the tape's read-outs, the
// length report and what stored values that ask too much draw.
#include "model/math/waves/CLVSineWave.h"
#include "model/math/waves/CLVStraightWaves.h"

#include "foundation/NumberText.h"
#include "geometry/CLVBezSegment.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/kinds/ModelKinds.h"
#include "model/knife/CLVKnife.h"
#include "model/path/CLVBezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <span>

namespace velloran {
namespace {

// Unturned, about the origin, 40 wide and 100 high: the abscissa u runs down the canvas's y from
// -50 and the value v is -x, so the high edge is x = -20 and the low edge x = 20.
template <class Kind>
std::shared_ptr<Kind> wave(double period = 0.2, std::optional<double> phase = std::nullopt, double w = 40,
                           double h = 100)
{
    // Without a phase the kind keeps the one it gives itself, which differs between kinds, so
    // tests that depend on the start of the wave pass one. The path is built last, from all the
    // values.
    auto made = std::make_shared<Kind>();
    made->setWidthRotatedRect(w);
    made->setHeightRotatedRect(h);
    made->setAngleRotatedRect(0);
    made->setPeriodCyclicMath(period);
    if (phase)
        made->setPhaseCyclicMath(*phase);
    made->bezCreate();
    return made;
}

// Takes the point each element ends on and leaves out control points: these are the corners of a
// straight wave and the nodes of a sine wave.
std::vector<Point> wavePoints(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementPoints(i).back());
    return points;
}

void expectWaveNear(Point a, Point b, double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// The least distance from the point to the path, finely flattened.
double waveDistance(const BezierPath &path, Point point)
{
    // Flattening gives dense points along the curves, but a straight run keeps just its two ends.
    // The middle of an edge 40 long would measure 20 from both, so the second pass below is needed
    // for the straight waves.
    const BezierPath flat = path.flattened(0.001);
    double best = 1e300;
    for (Index i = 0; i < flat.elementCount(); ++i)
        for (const Point &p : flat.elementPoints(i))
            best = std::min(best, pointDistance(p, point));
    // With a single point there is no segment to measure. Consecutive points are joined whatever
    // their element is, so the path must be one unbroken line.
    if (flat.elementCount() > 1) {
        // Between the flattened points too, for the long straight pieces.
        for (Index i = 1; i < flat.elementCount(); ++i) {
            const Point a = flat.elementPoints(i - 1).back();
            const Point b = flat.elementPoints(i).back();
            const double length2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
            // The place along the segment nearest to the point, held to 0 and 1 so that it stays
            // between the ends; a segment of no length takes 0 and avoids a division by zero. From
            // (20, -50) to (20, -40), the point (19, -47) gives t = 0.3 and a distance of 1.
            const double t = length2 > 0 ? std::clamp(((point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y)) / length2, 0.0, 1.0) : 0;
            best = std::min(best, pointDistance(point, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}));
        }
    }
    return best;
}

// The distance helper keeps its best value when a comparison with NaN fails, so points that are
// not finite have to be looked for separately, control points included.
bool allWavePointsFinite(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i)
        for (const Point &p : path.elementPoints(i))
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
    return true;
}

TEST(CyclicWaves, TheVariablesClampTheCyclesByTheirSizeAndThePhaseToTheKindsRange)
{
    // The wave is made by a function so that it is built inside its own case and can be of a
    // different kind in each row.
    struct Case {
        const char *name;
        std::function<std::shared_ptr<CLVCyclicMath>()> make;
        double typed;
        double cycles;
    };
    // Cycles and period are reciprocal: the fewest cycles, 0.125, are a period of 8, and the most
    // for a sine, 500, are a period of 0.002. The sign of a typed count is dropped.
    const Case cycles[] = {
        {"none gives the fewest", [] { return wave<CLVSineWave>(); }, 0, 0.125},
        {"a negative count by its size", [] { return wave<CLVSineWave>(); }, -4, 4},
        {"too many", [] { return wave<CLVSineWave>(); }, 1000, 500},
        {"too many for a square wave", [] { return wave<CLVSquareWave>(); }, 200, 100},
    };
    for (const Case &c : cycles) {
        SCOPED_TRACE(c.name);
        auto made = c.make();
        made->setMathVariable1(c.typed);
        EXPECT_NEAR(made->mathVariable1(), c.cycles, 1e-9);
        EXPECT_NEAR(made->periodCyclicMath(), 1 / c.cycles, 1e-12);
    }
    // The same struct is used again here, with the field named cycles holding the expected phase.
    // A pulse stays between 0.05 and 0.95; the triangle may reach 0 and 1.
    const Case phases[] = {
        {"above one", [] { return wave<CLVTriangleWave>(); }, 1.2, 1},
        {"below zero", [] { return wave<CLVTriangleWave>(); }, -0.1, 0},
        {"a pulse too wide", [] { return wave<CLVPulseWave>(); }, 0.99, 0.95},
        {"a pulse too narrow", [] { return wave<CLVPulseWave>(); }, -0.1, 0.05},
    };
    for (const Case &c : phases) {
        SCOPED_TRACE(c.name);
        auto made = c.make();
        made->setMathVariable2(c.typed);
        EXPECT_DOUBLE_EQ(made->phaseCyclicMath(), c.cycles);
    }
    auto sine = wave<CLVSineWave>();
    EXPECT_EQ(sine->titleVariable1(), QStringLiteral("Cycles:"));
    EXPECT_EQ(sine->titleVariable2(), QStringLiteral("Phase:"));
    EXPECT_EQ(sine->variable1Formatter().format, QStringLiteral("###0.00"));
    EXPECT_EQ(sine->variable2Formatter().format, QStringLiteral("###0.000"));
    EXPECT_TRUE(sine->acceptsCubicSegmentsInput());
    EXPECT_FALSE(wave<CLVSquareWave>()->acceptsCubicSegmentsInput());
    // For a pulse the phase is the pulse's share of its repeat, and it starts at a tenth rather
    // than at a place in the cycle.
    EXPECT_DOUBLE_EQ(wave<CLVPulseWave>(0.2)->phaseCyclicMath(), 0.1);
}

TEST(CyclicWaves, ThePeriodAndPhaseKnobsDragByTheirDistanceFromTheirEnds)
{
    struct Case {
        const char *name;
        Index knob;
        Point to;
        std::uint64_t flags;
        double period;
        double phase;
    };
    // Knob 7 is (0, 50), knob 2 (0, -50); the period track is 50 long, the phase track 42.5.
    const double d = std::sqrt((0.33 - 0.002) / 7.998);
    // Knob 11 gives the period as (distance from knob 7 / 50)^2 * 7.998 + 0.002, and knob 10 the
    // phase as distance from knob 2 / 42.5. A drag to (30, 40) is hypot(30, 10) = 31.62 from knob
    // 7, so the period is about 0.4 * 7.998 + 0.002 = 3.2. With Shift a phase of 0.53 is 8.48
    // sixteenths and becomes 8 of them, 0.5.
    const Case cases[] = {
        {"period onto the centre", 11, {0, 0}, 0, 8, 0.5},
        {"period beyond the centre", 11, {0, -20}, 0, 8, 0.5},
        {"period sideways counts too", 11, {30, 40}, 0, std::pow(std::hypot(30, 10) / 50, 2) * 7.998 + 0.002, 0.5},
        {"period with Shift in whole half cycles", 11, {0, 50 - d * 50}, CLVGraphic::kShiftModifierFlag, 1.0 / 3, 0.5},
        {"period with Shift beyond two", 11, {0, 0}, CLVGraphic::kShiftModifierFlag, 2, 0.5},
        {"phase a quarter", 10, {0, -50 + 0.25 * 42.5}, 0, 0.2, 0.25},
        {"phase in sixteenths with Shift", 10, {0, -50 + 0.53 * 42.5}, CLVGraphic::kShiftModifierFlag, 0.2, 0.5},
        {"phase past the end", 10, {0, 40}, 0, 0.2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto sine = wave<CLVSineWave>(0.2, 0.5);
        const Point before = sine->pointForKnob(c.knob);
        // The vector is rewritten to the movement the handle really made. Dragged to (30, 40) the
        // handle still stands on the middle line, at about (0, 18.4), and before + vector must
        // give that place.
        Point vector = c.to - before;
        EXPECT_EQ(sine->resizeByMovingKnob(c.knob, vector, c.flags), c.knob);
        EXPECT_NEAR(sine->periodCyclicMath(), c.period, 1e-9);
        EXPECT_NEAR(sine->phaseCyclicMath(), c.phase, 1e-9);
        expectWaveNear(before + vector, sine->pointForKnob(c.knob), 1e-9);
        EXPECT_TRUE(allWavePointsFinite(sine->path()));
    }
    // The handles stand on the middle line: the period's nearest knob 7 at the most cycles.
    auto many = wave<CLVSineWave>(0.002, 0);
    // The shortest period of 0.002 leaves no distance from knob 7, and a phase of 0 none from knob
    // 2, so both handles stand on frame knobs.
    expectWaveNear(many->pointForKnob(11), {0, 50});
    expectWaveNear(many->pointForKnob(10), {0, -50});
}

TEST(CyclicWaves, AFlipGivesTheMirroredPhaseAndDrawsTheMirrorImage)
{
    struct Case {
        const char *name;
        std::shared_ptr<CLVCyclicMath> made;
        double flipPhase;
    };
    // The sines' phases mirror to 0.5 less the phase, modulo 1, whatever the period: 0.8 gives
    // -0.3 and so 0.7. The triangle's phase counts from the start of the frame, so the part cycle
    // at the end comes in: 0.25 + 0.333 is 0.583 at the far end, and read backwards that is 0.417.
    const Case cases[] = {
        {"five cycles at a half", wave<CLVSquareWave>(0.2, 0.5), 0},
        {"a third of a cycle over", wave<CLVSquareWave>(0.3, 0.25), 0.5833333333333333},
        {"a triangle reads its corners backwards", wave<CLVTriangleWave>(0.3, 0.25), 1 - (0.25 + 1 / 0.3 - 3)},
        {"a triangle of five cycles", wave<CLVTriangleWave>(0.2, 0.3), 0.7},
        {"less than half a cycle", wave<CLVSquareWave>(8, 1), -0.375},
        {"a sine at a quarter", wave<CLVSineWave>(0.2, 0.25), 0.25},
        {"a sine at 0.8", wave<CLVSineWave>(0.2, 0.8), 0.7},
        {"a cubed sine", wave<CLVSineCubedWave>(0.3, 0.1), 0.4},
        {"an absolute sine", wave<CLVAbsSineWave>(0.3, 0.1), 0.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.made->flipPhase(), c.flipPhase, 1e-12);
        // Waves of less than half a cycle are checked for the number alone; the flip itself and
        // the drawn image are left out for them.
        if (c.made->periodCyclicMath() > 2)
            continue;
        // A copy of the path as drawn before the flip, to measure the twin against.
        const BezierPath original = c.made->path();
        const std::shared_ptr<CLVGraphic> flipped = c.made->flipWithFlipSpec(1);
        ASSERT_EQ(&flipped->graphicClass(), &c.made->graphicClass());
        EXPECT_TRUE(c.made->flipRequiesSwap(1));
        auto *twin = graphicOfKind<CLVCyclicMath>(flipped.get());
        EXPECT_NEAR(twin->phaseCyclicMath(), c.flipPhase, 1e-12);
        // Every corner of the flip lies on the original mirrored about the vertical centre line.
        for (const Point &p : wavePoints(twin->path()))
            EXPECT_LT(waveDistance(original, {-p.x, p.y}), 0.02) << p.x << ", " << p.y;
    }
}

TEST(CyclicWaves, FlipsKeepTheWaveOrMakeAPlainPathAsTheKindAsks)
{
    // Flip code 5 is the horizontal flip followed by the vertical one.
    auto square = wave<CLVSquareWave>(0.3, 0.25);
    // Corners are compared in order and not as a set, so the two ways must also agree on where the
    // wave starts and which way it runs.
    const std::shared_ptr<CLVGraphic> both = square->flipWithFlipSpec(5);
    const std::shared_ptr<CLVGraphic> steps = square->flipWithFlipSpec(1)->flipWithFlipSpec(2);
    const std::vector<Point> bothPoints = wavePoints(graphicOfKind<CLVSquareWave>(both.get())->path());
    const std::vector<Point> stepPoints = wavePoints(graphicOfKind<CLVSquareWave>(steps.get())->path());
    ASSERT_EQ(bothPoints.size(), stepPoints.size());
    for (std::size_t i = 0; i < bothPoints.size(); ++i)
        expectWaveNear(bothPoints[i], stepPoints[i], 1e-9);
    // A quarter turn changes only the angle.
    auto triangle = wave<CLVTriangleWave>(0.2, 0.3);
    const std::shared_ptr<CLVGraphic> turned = triangle->flipWithFlipSpec(3);
    auto *turnedWave = graphicOfKind<CLVTriangleWave>(turned.get());
    ASSERT_TRUE(turnedWave);
    EXPECT_DOUBLE_EQ(turnedWave->phaseCyclicMath(), 0.3);
    // The size of the turn is checked without its sign, so a quarter turn in either direction
    // passes.
    EXPECT_NEAR(std::abs(turnedWave->angleRotatedRect()), std::numbers::pi / 2, 1e-12);
    // The saw-tooth and pulse waves become plain paths, for every flip code.
    for (int spec : {1, 2, 3, 5}) {
        SCOPED_TRACE(spec);
        for (const std::shared_ptr<CLVCyclicMath> &made :
             {std::shared_ptr<CLVCyclicMath>(wave<CLVSawToothWave>()), std::shared_ptr<CLVCyclicMath>(wave<CLVPulseWave>())}) {
            const std::shared_ptr<CLVGraphic> flipped = made->flipWithFlipSpec(spec);
            EXPECT_TRUE(made->flipRequiesSwap(spec));
            EXPECT_EQ(&flipped->graphicClass(), &CLVBezier::staticGraphicClass());
        }
    }
}

TEST(SineWaves, SegmentsPerCycleAndTheirLeastAreStoredWhenBuilt)
{
    struct Case {
        const char *name;
        std::shared_ptr<CLVSineWave> made;
        Index typed;
        Index stored;
        Index curves;
    };
    // The curves are cycles times segments per cycle: five cycles of 16 make 80. The absolute
    // kinds count per arch, with two arches to a cycle, so five cycles of 6 make 60. A typed 5 is
    // raised to the kind's least.
    const Case cases[] = {
        {"a new sine", wave<CLVSineWave>(), 16, 16, 80},
        {"two cycles of eight", wave<CLVSineWave>(0.5), 8, 8, 16},
        {"five raised to eight", wave<CLVSineWave>(), 5, 8, 40},
        {"a cubed sine", wave<CLVSineCubedWave>(), 16, 16, 80},
        {"an absolute sine of five raised to six", wave<CLVAbsSineWave>(), 5, 6, 60},
        {"an absolute sine cubed", wave<CLVAbsSineCubedWave>(), 6, 6, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.made->setCubicSegments(c.typed);
        c.made->bezCreate();
        // Read after bezCreate, because building the path is what raises the stored count.
        EXPECT_EQ(c.made->cubicSegments(), c.stored);
        EXPECT_EQ(c.made->path().elementCount(), c.curves + 1);
        // Every node lies on the function: v = -x at u = y.
        const SineVars vars = c.made->loadSineVars(40, 100);
        // Picks the function by the wave's own form, with the plain sine as the default, so that
        // drawn points are held against the formula and not against other drawn points.
        const auto value = [&](double u) {
            switch (c.made->sineForm()) {
            case CLVSineWave::SineForm::AbsSine: return absSineCurveValue(u, &vars);
            case CLVSineWave::SineForm::SineCubed: return sineCubedCurveValue(u, &vars);
            case CLVSineWave::SineForm::AbsSineCubed: return absSineCubedCurveValue(u, &vars);
            default: return sineCurveValue(u, &vars);
            }
        };
        for (const Point &p : wavePoints(c.made->path()))
            EXPECT_NEAR(-p.x, value(p.y), 1e-9);
        // And each cubic keeps close to it between its ends (the fifth power's sharp peaks least).
        const double fit = c.made->sineForm() == CLVSineWave::SineForm::AbsSineCubed ? 0.5 : 0.05;
        // Segment i joins elements i and i + 1, so there is one segment fewer than there are
        // elements.
        for (Index i = 0; i + 1 < c.made->path().elementCount(); ++i) {
            for (double t : {0.25, 0.75}) {
                const Point inside = CLVBezSegment(c.made->path(), i).evalAtPercentAlong(t);
                EXPECT_NEAR(-inside.x, value(inside.y), fit) << i;
            }
        }
        // The last node must stand at the frame's end, u = 50, whatever the segment count.
        expectWaveNear(wavePoints(c.made->path()).back(), {-value(50), 50});
    }
}

TEST(SineWaves, TheArchesEndASegmentOnEveryCuspAndTheWaveOnTheFramesEnd)
{
    // A new absolute sine starts on a cusp, rising: ten whole arches of six segments, every cusp
    // on the low edge x = 20.
    auto arches = wave<CLVAbsSineWave>(0.2, 0.5);
    const BezierPath &path = arches->path();
    // Ten arches of six cubics and the start point make 61, which puts the cusps at the points
    // whose index is divisible by six.
    ASSERT_EQ(path.elementCount(), 61);
    const std::vector<Point> points = wavePoints(path);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % 6 == 0)
            EXPECT_NEAR(points[i].x, 20, 1e-9) << i;
        else
            EXPECT_LT(points[i].x, 19) << i;
    }
    Point controls[3];
    path.elementAt(1, controls);
    // The first control point gives the tangent at the cusp. An arch from the low edge reaches 40
    // high and a whole cycle is 100 * 0.2 = 20 long, so the slope there is 2 pi * 40 / 20, about
    // 12.57; a level tangent would round the cusp off.
    const double slope = (points[0].x - controls[0].x) / (controls[0].y - points[0].y);
    EXPECT_NEAR(slope, 2 * std::numbers::pi * 40 / (100 * 0.2), 1e-6);
    // The fifth power is flat at its cusps.
    auto cubed = wave<CLVAbsSineCubedWave>(0.2, 0.5);
    cubed->path().elementAt(1, controls);
    const Point start = wavePoints(cubed->path()).front();
    EXPECT_LT(std::abs(start.x - controls[0].x), 0.01 * std::abs(controls[0].y - start.y));

    // Frame ends inside an arch, in its last segment and just before a cusp: the wave ends on
    // +h/2 with no sliver of a segment.
    for (double period : {0.3, 0.2 - 1e-10, 0.2 + 1e-10, 0.19}) {
        for (const std::shared_ptr<CLVSineWave> &made :
             {std::shared_ptr<CLVSineWave>(wave<CLVAbsSineWave>(period, 0.5)),
              std::shared_ptr<CLVSineWave>(wave<CLVAbsSineCubedWave>(period, 0.5))}) {
            SCOPED_TRACE(period);
            const std::vector<Point> nodes = wavePoints(made->path());
            EXPECT_DOUBLE_EQ(nodes.back().y, 50);
            for (std::size_t i = 1; i < nodes.size(); ++i)
                EXPECT_GT(nodes[i].y - nodes[i - 1].y, 1e-6) << i;
        }
    }
}

TEST(StraightWaves, EachStartsByItsPhaseAndEndsOnTheFramesEnd)
{
    // The start lists the first corners and need not be complete. An elements value of 0 means
    // that the count is not checked for that row.
    struct Case {
        const char *name;
        std::shared_ptr<CLVCyclicMath> made;
        std::vector<Point> start;
        Index elements;
    };
    // High is x = -20, low x = 20; u0 is y = -50.
    const Case cases[] = {
        {"a new square: a drop, then ten runs, the first low", wave<CLVSquareWave>(0.2, 0.5),
         {{-20, -50}, {20, -50}, {20, -40}, {-20, -40}, {-20, -30}}, 22},
        {"a square at 0 starts as at a half", wave<CLVSquareWave>(0.2, 0), {{-20, -50}, {20, -50}, {20, -40}}, 22},
        {"a square at a quarter rises after a quarter cycle", wave<CLVSquareWave>(0.2, 0.25),
         {{20, -50}, {20, -45}, {-20, -45}, {-20, -35}}, 0},
        {"a square at 1 rises at once", wave<CLVSquareWave>(0.2, 1), {{20, -50}, {-20, -50}, {-20, -40}}, 0},
        {"a saw-tooth at a half reaches the top after half a cycle", wave<CLVSawToothWave>(0.2, 0.5),
         {{0, -50}, {-20, -40}, {20, -40}, {-20, -20}}, 0},
        {"a saw-tooth at 1 starts with a drop", wave<CLVSawToothWave>(0.2, 1), {{-20, -50}, {20, -50}, {-20, -30}}, 12},
        {"a triangle at a quarter on a rising flank", wave<CLVTriangleWave>(0.2, 0.25),
         {{0, -50}, {-20, -45}, {20, -35}}, 0},
        {"a triangle at three quarters on a falling flank", wave<CLVTriangleWave>(0.2, 0.75),
         {{0, -50}, {20, -45}, {-20, -35}}, 0},
        {"a new pulse wave: ten pulses a tenth of their repeat", wave<CLVPulseWave>(0.2),
         {{20, -50}, {-20, -50}, {-20, -49}, {20, -49}, {20, -40}, {-20, -40}}, 41},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point> points = wavePoints(c.made->path());
        // Has to stop the case if the wave is too short, because the loop below indexes as many
        // points as the row lists.
        ASSERT_GE(points.size(), c.start.size());
        for (std::size_t i = 0; i < c.start.size(); ++i)
            expectWaveNear(points[i], c.start[i]);
        if (c.elements) {
            EXPECT_EQ(Index(points.size()), c.elements);
        }
        EXPECT_NEAR(points.back().y, 50, 1e-9);
        for (const Point &p : points)
            EXPECT_LE(std::abs(p.x), 20 + 1e-9);
    }
    // A last ramp and a last flank are cut where the frame ends.
    expectWaveNear(wavePoints(wave<CLVSawToothWave>(0.3, 0)->path()).back(), {-20 + (2.0 / 3) * 40, 50}, 1e-9);
    expectWaveNear(wavePoints(wave<CLVTriangleWave>(0.3, 0)->path()).back(), {-20 + (1.0 / 3) * 40, 50}, 1e-9);
    // The length: eleven edges across and ten runs.
    EXPECT_NEAR(wave<CLVSquareWave>(0.2, 0.5)->metricForContent(0), 11 * 40 + 100, 1e-9);
    EXPECT_FALSE(wave<CLVSquareWave>()->hasContent(1));
    // Fillet rounds every inner corner of each straight wave: one arc per corner, the ends kept.
    for (const std::shared_ptr<CLVCyclicMath> &made :
         {std::shared_ptr<CLVCyclicMath>(wave<CLVSquareWave>(0.2, 0.5)), std::shared_ptr<CLVCyclicMath>(wave<CLVSawToothWave>(0.2, 0.5)),
          std::shared_ptr<CLVCyclicMath>(wave<CLVTriangleWave>(0.2, 0.25)), std::shared_ptr<CLVCyclicMath>(wave<CLVPulseWave>(0.2, 0.5))}) {
        SCOPED_TRACE(made->graphicClass().name);
        ASSERT_TRUE(made->acceptsFillet());
        // A radius of 2 takes 2 off both sides of a right-angled corner, so a run between two
        // corners must be at least 4 long. The pulse is therefore built with a share of a half, 5
        // wide; a new one, 1 wide, would have no room for it.
        const CLVGraphic::GraphicList rounded = made->filletWithRadius(2, 0, false);
        ASSERT_EQ(rounded.size(), 1u);
        const std::optional<BezierPath> path = rounded.front()->bezPath();
        ASSERT_TRUE(path);
        Index arcs = 0;
        for (Index i = 0; i < path->elementCount(); ++i)
            arcs += path->elementAt(i) == PathElement::CurveTo ? 1 : 0;
        const std::vector<Point> corners = wavePoints(made->path());
        // The first and the last corner are ends and are not rounded, which leaves two fewer arcs
        // than corners.
        EXPECT_GE(arcs, Index(corners.size()) - 2);
        expectWaveNear(wavePoints(*path).front(), corners.front());
        expectWaveNear(wavePoints(*path).back(), corners.back());
    }
    EXPECT_FALSE(wave<CLVSineWave>()->acceptsFillet());
}

TEST(StraightWaves, TheFilledShapeIsAPolylineWallsBandRoundTheStroke)
{
    registerModelKinds();
    // The width stands last with a default of 2, so that rows can leave it out; the hairline row
    // gives 0.
    struct Case {
        const char *name;
        std::shared_ptr<CLVCyclicMath> made;
        LineJoin join;
        LineCap cap;
        double width = 2;
    };
    // A line 2 wide: the band's corners lie 1 from the wave, 1 from both segments inside a bend
    // (where a stroker's outline would turn back through the corner itself). A hairline's band
    // is 1 wide.
    const Case cases[] = {
        {"square, bevelled", wave<CLVSquareWave>(0.2, 0.5), LineJoin::Bevel, LineCap::Butt},
        {"saw-tooth, bevelled", wave<CLVSawToothWave>(0.2, 0.5), LineJoin::Bevel, LineCap::Butt},
        {"triangle, bevelled", wave<CLVTriangleWave>(0.2, 0.25), LineJoin::Bevel, LineCap::Butt},
        {"pulse, bevelled", wave<CLVPulseWave>(0.2, 0.5), LineJoin::Bevel, LineCap::Butt},
        {"square, mitred, square caps", wave<CLVSquareWave>(0.2, 0.25), LineJoin::Miter, LineCap::Square},
        {"triangle, rounded", wave<CLVTriangleWave>(0.2, 0), LineJoin::Round, LineCap::Round},
        {"a hairline pulse", wave<CLVPulseWave>(0.2, 0.5), LineJoin::Bevel, LineCap::Butt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CLVMutableGraphicStyle style;
        style.setDrawsLine(true);
        style.setDrawsFill(false);
        style.setLineWidth(c.width);
        style.setLineJoinStyle(c.join);
        style.setLineCapStyle(c.cap);
        style.setMiterLimit(10);
        c.made->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        ASSERT_TRUE(c.made->acceptsConvertToFilledShape());
        CLVGraphic::GraphicList filled;
        c.made->convertToFilledShapes(filled);
        ASSERT_EQ(filled.size(), 1u);
        const std::optional<BezierPath> band = filled.front()->bezPath();
        ASSERT_TRUE(band && !band->isEmpty());
        const BezierPath &centre = c.made->path();
        const std::vector<Point> corners = wavePoints(centre);
        const double half = c.width > 0 ? c.width / 2 : 0.5;
        Index curves = 0;
        for (Index i = 0; i < band->elementCount(); ++i) {
            // A closing element has no point of its own to measure, so back() must not be asked of
            // it.
            if (band->elementAt(i) == PathElement::ClosePath)
                continue;
            curves += band->elementAt(i) == PathElement::CurveTo ? 1 : 0;
            const Point p = band->elementPoints(i).back();
            // The fill's end pieces pass through the wave's two ends, across the caps.
            if (pointDistance(p, corners.front()) < 1e-9 || pointDistance(p, corners.back()) < 1e-9)
                continue;
            // This depends on the distance being measured to whole segments: a corner of the band
            // can lie beside the middle of a long run, far from the wave's own corners.
            const double d = waveDistance(centre, p);
            switch (c.join) {
            case LineJoin::Bevel:
                EXPECT_NEAR(d, half, 1e-6) << i;
                break;
            case LineJoin::Miter:
                // A mitred right angle's tip, or a square cap's corner, lies sqrt(2) from the corner.
                EXPECT_TRUE(std::abs(d - half) < 1e-6 || std::abs(d - half * std::sqrt(2.0)) < 1e-6) << i << " " << d;
                break;
            case LineJoin::Round:
                // A rounded join is made of cubics that only come close to a circle, so it gets a
                // looser limit than the straight joins.
                EXPECT_NEAR(d, half, 1e-3) << i;
                break;
            }
        }
        // Arcs only where the line asks for them.
        EXPECT_EQ(curves > 0, c.join == LineJoin::Round);
        // The band covers every inner corner of the wave and nothing 1.5 beside a run.
        for (const Point &corner : std::span(corners).subspan(1, corners.size() - 2))
            EXPECT_TRUE(band->containsPointWithRule(corner, WindingRule::NonZero)) << corner.x << "," << corner.y;
        // The high edge is x = -20 and half the line reaches to x = -21, so a point at -21.5 must
        // stay outside.
        EXPECT_FALSE(band->containsPointWithRule({-21.5, -35}, WindingRule::NonZero));
        // Filled in the line's colour, with no line of its own.
        EXPECT_TRUE(filled.front()->graphicStyle()->drawsFill());
        EXPECT_FALSE(filled.front()->graphicStyle()->drawsLine());
    }
}

TEST(CyclicWaves, TheKnifeSplitsAWaveIntoTwoThatContinueEachOther)
{
    // Through the centre: two waves of 2.5 cycles, the end-side one first, their nodes on the
    // receiver's curve, the one's start the other's end.
    for (const std::shared_ptr<CLVCyclicMath> &made :
         {std::shared_ptr<CLVCyclicMath>(wave<CLVSineWave>(0.2, 0.5)), std::shared_ptr<CLVCyclicMath>(wave<CLVTriangleWave>(0.2, 0))}) {
        SCOPED_TRACE(made->graphicClass().name);
        CLVKnife knife;
        knife.setGraphicToCut(made.get());
        // The cut counts by its place along the abscissa, u = 0. For the triangle the point itself
        // is not on the curve, which is at its peak (-20, 0) there, and the pieces are still 50
        // long with centres at 25 and -25.
        knife.setCutPoint({0, 0});
        const CLVGraphic::GraphicList pieces = made->cutWithKnife(knife);
        ASSERT_EQ(pieces.size(), 2u);
        auto *a = graphicOfKind<CLVCyclicMath>(pieces[0].get());
        auto *b = graphicOfKind<CLVCyclicMath>(pieces[1].get());
        ASSERT_TRUE(a && b);
        EXPECT_EQ(&a->graphicClass(), &made->graphicClass());
        EXPECT_NEAR(a->mathVariable1(), 2.5, 1e-12);
        EXPECT_NEAR(b->mathVariable1(), 2.5, 1e-12);
        expectWaveNear(a->centerRotatedRect(), {0, 25});
        expectWaveNear(b->centerRotatedRect(), {0, -25});
        for (const CLVCyclicMath *piece : {a, b})
            for (const Point &p : wavePoints(piece->path()))
                EXPECT_LT(waveDistance(made->path(), p), 0.02);
        // The end-side piece comes first in the list, so its first node has to meet the last node
        // of the second piece.
        expectWaveNear(wavePoints(a->path()).front(), wavePoints(b->path()).back(), 1e-9);
        // The triangle's phase counts from the piece's start: the start piece keeps 0, and the
        // other begins 2.5 cycles later, at 0.5. The sine's phase counts from the centre, which
        // moves 1.25 cycles either way: 0.5 - 1.25 gives 0.25 and 0.5 + 1.25 gives 0.75, whole
        // cycles left out.
        if (made->graphicClass().isKindOf(CLVTriangleWave::staticGraphicClass())) {
            EXPECT_DOUBLE_EQ(b->phaseCyclicMath(), 0);
            EXPECT_DOUBLE_EQ(a->phaseCyclicMath(), 0.5);
        } else {
            EXPECT_DOUBLE_EQ(a->phaseCyclicMath(), 0.25);
            EXPECT_DOUBLE_EQ(b->phaseCyclicMath(), 0.75);
        }
    }
    // Five points from the start the start piece holds a quarter cycle: the path's own cut
    // gives that piece, the other stays a sine wave.
    auto sine = wave<CLVSineWave>(0.2, 0.5);
    CLVKnife near;
    near.setGraphicToCut(sine.get());
    // The segment, the parameter on it and the cut point have to name the same place, so the point
    // is worked out from the other two.
    near.setCutSegment(3);
    near.setUCut(0.5);
    near.setCutPoint(CLVBezSegment(sine->path(), 3).evalAtPercentAlong(0.5));
    const CLVGraphic::GraphicList pieces = sine->cutWithKnife(near);
    ASSERT_EQ(pieces.size(), 2u);
    // The end-side piece is the one that stays a sine wave. The short start piece must still be
    // there, though no longer as a sine wave.
    EXPECT_TRUE(graphicOfKind<CLVSineWave>(pieces[0].get()));
    EXPECT_FALSE(graphicOfKind<CLVSineWave>(pieces[1].get()));
}

TEST(CyclicWaves, TheTapeReadsTheHandlesTheAmplitudeAndThePath)
{
    struct Case {
        const char *name;
        std::shared_ptr<CLVCyclicMath> made;
        Point pointer;
        std::uint64_t flags;
        std::int64_t found;
        double value1;
    };
    // The sine's crest at u = 15 is x = -20; the period handle at y = 50 - 50 sqrt(0.198 / 7.998),
    // the phase handle at y = -50 + 0.5 * 42.5.
    const double periodY = 50 - 50 * std::sqrt(0.198 / 7.998);
    // The crest at u = 15 lies at x = -20, so the pointers at -18.5 and -21.5 are 1.5 to either
    // side of it: from inside the amplitude is read, from outside the curve. With a phase of 0 the
    // phase handle stands on knob 2, and the knob has to win.
    const Case cases[] = {
        {"the period handle", wave<CLVSineWave>(0.2, 0.5), {0.5, periodY}, 0, kTapeFoundCycles, 5},
        {"the phase handle", wave<CLVSquareWave>(0.2, 0.5), {0, -50 + 0.5 * 42.5}, 0, kTapeFoundPhase, 0.5},
        {"knob 2 before the handles", wave<CLVSineWave>(0.2, 0), {0, -49}, 0, kTapeFoundPoint, 77},
        {"inside a crest", wave<CLVSineWave>(0.2, 0.5), {-18.5, 15}, 0, kTapeFoundAmplitude, 20},
        {"inside a crest with Shift", wave<CLVSineWave>(0.2, 0.5), {-18.5, 15}, CLVGraphic::kShiftModifierFlag,
         kTapeFoundAmplitude, 20},
        {"outside a crest", wave<CLVSineWave>(0.2, 0.5), {-21.5, 15}, 0, kTapeFoundCurve, 0},
        {"on a square wave's run", wave<CLVSquareWave>(0.2, 0.5), {19, -25}, 0, kTapeFoundVerticalEdge, 10},
        {"nothing near", wave<CLVSineWave>(0.2, 0.5), {-5, 15}, 0, kTapeFoundNothing, 77},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TapeMarkInfo mark;
        // A marker value no reading here produces. A row expecting 77 therefore says that the
        // height was left untouched, as it is when a plain point is found.
        mark.height = 77;
        std::int64_t found = kTapeFoundNothing;
        const std::optional<Point> at = c.made->tapePlace(c.pointer, &mark, 3, &found, c.flags);
        EXPECT_EQ(found, c.found);
        // A miss gives no place at all, so the row ends here, before the place is dereferenced
        // below.
        if (c.found == kTapeFoundNothing) {
            EXPECT_FALSE(at);
            continue;
        }
        ASSERT_TRUE(at);
        if (c.found == kTapeFoundAmplitude) {
            // The crest's height over the middle line x = 0, its foot there.
            EXPECT_LT(waveDistance(c.made->path(), *at), 0.05);
            // The unturned frame's middle line is x = 0 and the crest points to negative x, so the
            // amplitude is -x of the place found. It is compared with that place, since the
            // nearest point may lie slightly beside the very top.
            EXPECT_NEAR(mark.height, -at->x, 1e-9);
            EXPECT_GT(mark.height, 18.5);
            expectWaveNear({mark.xPoint, mark.yPoint}, {0, at->y}, 1e-9);
            EXPECT_EQ(mark.yPercentBase, c.flags ? 0 : 20);
        } else if (c.found != kTapeFoundCurve) {
            EXPECT_NEAR(mark.height, c.value1, 0.01);
        }
    }
}

TEST(CyclicWaves, StoredValuesStayAsReadAndWhatTheyAskIsChargedAndBounded)
{
    auto square = wave<CLVSquareWave>(0.2, 0.25);
    PlistDictionary stored = square->propertyListWith(ArchiveWriting{});
    EXPECT_EQ(stored.value(QStringLiteral("PeriodCyclicMath")).toString(), QStringLiteral("0.2"));
    EXPECT_EQ(stored.value(QStringLiteral("PhaseCyclicMath")).toString(), QStringLiteral("0.25"));
    // A period of 20 is longer than the 8 that typing or dragging can reach. Loading keeps it as
    // stored, which gives 1 / 20 = 0.05 cycles, below the least count that can be typed.
    stored.insert(QStringLiteral("PeriodCyclicMath"), PlistValue::string(QStringLiteral("20")));
    auto loaded = std::make_shared<CLVSquareWave>();
    loaded->loadPropertyListRepresentation(stored);
    loaded->bezCreate();
    EXPECT_EQ(loaded->periodCyclicMath(), 20);
    EXPECT_NEAR(loaded->mathVariable1(), 0.05, 1e-12);
    EXPECT_NEAR(wavePoints(loaded->path()).back().y, 50, 1e-9);

    // A period asking for trillions of pieces is charged in full to the read's budget.
    PlistDictionary hostile = stored;
    // A period of 1e-12 stands for 10^12 cycles. With several elements to a cycle the charge
    // passes 2^40, about 1.1 * 10^12, so it must be counted in 64 bits and not cut down to what
    // would be drawn.
    hostile.insert(QStringLiteral("PeriodCyclicMath"), PlistValue::string(QStringLiteral("1e-12")));
    for (const CLVGraphicClass *kind : {&CLVSquareWave::staticGraphicClass(), &CLVPulseWave::staticGraphicClass(),
                                        &CLVSineWave::staticGraphicClass(), &CLVSineCubedWave::staticGraphicClass()}) {
        SCOPED_TRACE(kind->name);
        ASSERT_TRUE(kind->storedPathElements);
        EXPECT_GT(kind->storedPathElements(hostile), std::uint64_t{1} << 40);
        // The same dictionary with the period of 20 costs little, which shows that the charge
        // follows the stored values and is not merely large.
        EXPECT_LT(kind->storedPathElements(stored), 1000u);
    }
    PlistDictionary manySegments = stored;
    manySegments.insert(QStringLiteral("CubicSegments"), PlistValue::string(QStringLiteral("4000000000")));
    // The arches stop at their bound: what a tiny period asks of them is bounded, but not a
    // stored count of billions per arch.
    EXPECT_LT(CLVAbsSineCubedWave::staticGraphicClass().storedPathElements(hostile), 40000u);
    EXPECT_GT(CLVAbsSineWave::staticGraphicClass().storedPathElements(manySegments), std::uint64_t{1} << 32);

    // Values past what the budget refuses still draw at the bound, finite, keeping what they hold.
    struct Case {
        const char *name;
        std::shared_ptr<CLVCyclicMath> made;
    };
    auto manyCubics = wave<CLVSineWave>(0.2);
    manyCubics->setCubicSegments(1000000);
    const Case bounded[] = {
        {"a sine of a hundred thousand cycles", wave<CLVSineWave>(1e-5)},
        {"a sine of a million segments", manyCubics},
        {"an absolute sine cubed of ten thousand cycles", wave<CLVAbsSineCubedWave>(1e-4)},
        {"a pulse wave of a million cycles", wave<CLVPulseWave>(1e-6)},
        {"a square wave of a negative period", wave<CLVSquareWave>(-0.2)},
        {"a triangle wave of no height", wave<CLVTriangleWave>(0.2, 0.5, 40, 0)},
        {"a sine of no period", wave<CLVSineWave>(0)},
        {"a square wave a billion cycles out of phase", wave<CLVSquareWave>(0.2, -1e9)},
        {"a pulse wave of a huge share", wave<CLVPulseWave>(0.2, 1e9)},
    };
    for (const Case &c : bounded) {
        SCOPED_TRACE(c.name);
        // The two extra elements leave room for the start point and one closing piece beyond the
        // bound.
        EXPECT_LE(c.made->path().elementCount(), CLVCyclicMath::kMaxWaveSegments + 2);
        EXPECT_GE(c.made->path().elementCount(), 1);
        EXPECT_TRUE(allWavePointsFinite(c.made->path()));
        // The handle's place is a square root of the period less 0.002. For the periods of 0 and
        // -0.2 that difference is negative, and a bare root of it would be NaN.
        const Point handle = c.made->pointForKnob(11);
        EXPECT_TRUE(std::isfinite(handle.x) && std::isfinite(handle.y));
    }
    EXPECT_EQ(manyCubics->cubicSegments(), 1000000);
}

TEST(StraightWaves, EveryCornerIsAGuidePointAndEverySegmentASnappingLine)
{
    auto square = wave<CLVSquareWave>(0.2, 0.5);
    const std::vector<Point> corners = wavePoints(square->path());
    const Index n = Index(corners.size());
    // The wave's corners follow the first six guide points, so corner i has index 6 + i. With 22
    // corners there are 28 guide points and 21 snapping lines.
    ASSERT_EQ(square->guidelinePoints(), 6 + n);
    ASSERT_EQ(square->nSnappingLines(), n - 1);
    for (Index i = 0; i < n; ++i) {
        expectWaveNear(square->guideLinePointWithIndex(6 + i, nullptr), corners[std::size_t(i)]);
        // The two ends of the wave report a different snap code, 8, from the corners between them,
        // 3.
        EXPECT_EQ(square->snapFoundWithIndex(6 + i), i == 0 || i == n - 1 ? 8 : 3);
    }
    Point a;
    Point b;
    square->snappingLineAtIndex(2, &a, &b);
    expectWaveNear(a, corners[2]);
    expectWaveNear(b, corners[3]);
}

TEST(SineWaves, QuarterCycleGuidePointsLieOnTheZerosPeaksAndTroughs)
{
    // At a phase of 0.5 the zeros fall on the frame's ends; at 0.3 they do not, so the guide
    // points have to follow the phase and not the frame.
    for (double phase : {0.5, 0.3}) {
        SCOPED_TRACE(phase);
        auto sine = wave<CLVSineWave>(0.2, phase);
        const Index count = sine->guidelinePoints();
        // Five cycles have twenty quarters, so at least twenty such points fit in the frame,
        // starting at index 6: 6 + 20 = 26.
        EXPECT_GE(count, 7 + 19);
        for (Index i = 6; i < count; ++i) {
            const Point p = sine->guideLinePointWithIndex(i, nullptr);
            // Takes the nearer of the middle line, x = 0, and the two edges, x = -20 and 20. A
            // point on a flank, such as x = 10, would miss both by 10.
            EXPECT_LT(std::min(std::abs(p.x), std::abs(std::abs(p.x) - 20)), 0.05) << i;
            EXPECT_EQ(sine->snapFoundWithIndex(i), 1);
        }
    }
}

} // namespace
} // namespace velloran
