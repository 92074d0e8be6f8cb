// The limit, reciprocal, exponential, bell, sinc and logarithm curves: each family's worked
// cases, the variables' clamps, the knob drags with and without Shift, the flips, the tape's
// read-outs on their handles, the stored form, and stored values that would drive a path to
// infinity.
#include "model/math/CLVAsymtotic.h"
#include "model/math/CLVExponentMath.h"
#include "model/math/CLVGaussianMath.h"
#include "model/math/CLVLogMath.h"
#include "model/math/CLVOneOverXMath.h"
#include "model/math/CLVSinXOverXMath.h"

#include "attributes/CLVArrow.h"
#include "foundation/Angles.h"
#include "model/graphic/GraphicKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace velloran {
namespace {

constexpr double kCurvePi = std::numbers::pi;
// The drags and the tape take this flag as an argument, so these tests need no view and no key
// event to stand for a held Shift.
constexpr std::uint64_t kShift = CLVGraphic::kShiftModifierFlag;

// Makes a curve with its family's default parameters in a frame about the centre, the angle in
// radians. bezCreate comes last because the path is built from the frame. A caller that changes a
// limit, knee, sigma or shift afterwards must call bezCreate again before it reads the path.
template <class Kind>
std::shared_ptr<Kind> curveIn(double w, double h, double angle = 0, Point centre = {0, 0})
{
    auto curve = std::make_shared<Kind>();
    curve->setCenterRotatedRect(centre);
    curve->setWidthRotatedRect(w);
    curve->setHeightRotatedRect(h);
    curve->setAngleRotatedRect(angle);
    curve->bezCreate();
    return curve;
}

// Element 0 is the move that starts the path, so its last point is its only one. The path must
// have at least one element.
Point firstOf(const BezierPath &path)
{
    return path.elementPoints(0).back();
}

// A curve element lists its control points before its end point, so back() gives the place where
// the path ends. The path must have at least one element.
Point lastOf(const BezierPath &path)
{
    return path.elementPoints(path.elementCount() - 1).back();
}

// Each coordinate is checked by its own non-fatal expectation, so a failure names the axis that is
// off and the rest of the test still runs.
void expectPointNear(Point a, Point b, double tolerance = 1e-6)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Control points are tested as well as end points, since one infinite control point spoils a curve
// whose ends are fine. A path with no elements passes.
bool finitePath(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i)
        for (const Point &p : path.elementPoints(i))
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
    return true;
}

// Measures only to the vertices of the flattened path, not to the lines between them, so the
// answer can be larger than the true distance but not smaller than the distance to the flattened
// line. That is why callers allow 0.25 where the point need not coincide with a vertex. An empty
// path answers 1e300.
double distanceToCurve(const BezierPath &path, Point point)
{
    const BezierPath flat = path.flattened(0.001);
    double best = 1e300;
    for (Index i = 0; i < flat.elementCount(); ++i)
        for (const Point &p : flat.elementPoints(i))
            best = std::min(best, pointDistance(p, point));
    return best;
}

// Drags a knob so that it would land on the target; answers the knob the drag reports.
Index dragKnobTo(CLVMathRotRect &curve, Index knob, Point target, std::uint64_t flags = 0)
{
    // The drag takes a displacement, not a position. The knob's present place is read at each
    // call, so several drags of one curve can follow each other, each starting where the last one
    // left the knob.
    Point vector = target - curve.pointForKnob(knob);
    return curve.resizeByMovingKnob(knob, vector, flags);
}

// An arrow at one end only makes a reversed path visible: after an exchange it is found at the
// back, while equal ends would look the same either way.
std::shared_ptr<const CLVArrow> arrowAtFrontOnly()
{
    PlistDictionary ends;
    ends.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    ends.insert(QString::fromLatin1(kArrowBackEndKey), PlistValue::string(QStringLiteral("NO")));
    return std::make_shared<const CLVArrow>(ends);
}

// In an unturned frame knobs 1, 2 and 3 are the top left, top middle and top right, 4 is the
// middle of the left side, and 6, 7 and 8 are the bottom left, middle and right. Knobs from 10 up
// are the handles a family adds for its own parameters. Ends of curves are stated as knobs, so the
// checks hold for whatever size the frame has.
TEST(FunctionCurveFamilies, WorkedCasesOfEachFamily)
{
    // x^5 over [-2, 2] runs from knob 3 (-32 on the right edge) to knob 6; its twin from 1 to 8.
    auto fifth = curveIn<CLVXToFifthAsymtotic>(40, 100);
    expectPointNear(firstOf(fifth->path()), fifth->pointForKnob(3));
    expectPointNear(lastOf(fifth->path()), fifth->pointForKnob(6));
    auto mirrorFifth = curveIn<CLVMirrorXToFifthAsymtotic>(40, 100);
    expectPointNear(firstOf(mirrorFifth->path()), mirrorFifth->pointForKnob(1));
    expectPointNear(lastOf(mirrorFifth->path()), mirrorFifth->pointForKnob(8));
    // Half way along the argument (x = 1 of [-2, 2]) the value is 33/64 of the way across.
    EXPECT_NEAR(fifth->asymtoticCurveValue(25), -20 + 40 * 33.0 / 64, 1e-9);
    // The move to the start counts as an element, so six elements are five curve segments;
    // likewise the exponential's nine elements below are eight segments.
    EXPECT_EQ(curveIn<CLVXCubedsymtotic>(40, 100)->path().elementCount(), 6u);
    // 1/(1 - x^2) with X Min -0.5 and X Max 0.8: lowest on the right edge at x = 0, the left
    // edge reached only at the lower end.
    auto bowl = curveIn<CLVOneOverOneMinusXSquaredAsymtotic>(40, 130);
    bowl->storeLimits(-0.5, 0.8);
    bowl->bezCreate();
    // The limits span 1.3 over a height of 130, so one point is 0.01 of the argument: at u = -15,
    // 50 points below the top, it is -0.5 + 0.5 = 0. Curve values grow toward the left edge, so
    // -20 means x = 20, the right edge.
    EXPECT_NEAR(bowl->asymtoticCurveValue(-15), -20, 1e-9);
    expectPointNear(lastOf(bowl->path()), bowl->pointForKnob(6));
    // At the upper limit the function is 1/0.36, about 2.78, and at the lower one 1/0.75, about
    // 1.33. From the least value 1 that is only 0.1875 of the way across, so the curve starts at
    // about x = 12.5, well short of the left edge.
    EXPECT_GT(firstOf(bowl->path()).x, -20 + 1);

    // One Over X in a 100 by 100 frame, knee 4: A = 416, B = -4, six segments, knob 3 to knob 6,
    // the knee point at u = 54 - sqrt(416).
    auto reciprocal = curveIn<CLVOneOverXMath>(100, 100);
    const OneOverXVars vars = reciprocal->loadOneOverXVars(100, 100);
    // The hyperbola A/x + B runs over x from 4 to 104 and must fall from 100 to 0: 416/4 - 4 = 100
    // and 416/104 - 4 = 0.
    EXPECT_NEAR(vars.a, 416, 1e-9);
    EXPECT_NEAR(vars.b, -4, 1e-12);
    EXPECT_EQ(reciprocal->cubicSegments(), 6u);
    expectPointNear(firstOf(reciprocal->path()), reciprocal->pointForKnob(3));
    expectPointNear(lastOf(reciprocal->path()), reciprocal->pointForKnob(6));
    const Point knee = reciprocal->controlRefCurveIntersectPoint();
    // The knee is where the argument equals the square root of A, about 20.4. The argument is 54 -
    // u, being 4 at the bottom edge (u = 50) and 104 at the top, so the knee lies at u of about
    // 33.6.
    EXPECT_NEAR(knee.y, 54 - std::sqrt(416.0), 1e-9);
    EXPECT_LT(distanceToCurve(reciprocal->path(), knee), 0.25);
    // The smaller the knee, the sharper the bend, and the more segments the curve is given: 24 at
    // 0.05, 6 at the default 4, 3 at 10.
    for (const auto &[x0, segments] : {std::pair{0.05, 24u}, std::pair{0.5, 12u}, std::pair{10.0, 3u}}) {
        reciprocal->setX0OneOverX(x0);
        reciprocal->bezCreate();
        EXPECT_EQ(reciprocal->cubicSegments(), segments) << x0;
    }
    auto mirrorReciprocal = curveIn<CLVMirrorOneOverXMath>(100, 100);
    expectPointNear(firstOf(mirrorReciprocal->path()), mirrorReciprocal->pointForKnob(1));
    expectPointNear(lastOf(mirrorReciprocal->path()), mirrorReciprocal->pointForKnob(8));

    // The exponential: 8 segments, knee 0.55, from the left edge at the top to the right at the bottom.
    auto exponential = curveIn<CLVExponentMath>(40, 100);
    EXPECT_EQ(exponential->path().elementCount(), 9u);
    expectPointNear(firstOf(exponential->path()), exponential->pointForKnob(1));
    expectPointNear(lastOf(exponential->path()), exponential->pointForKnob(8));
    EXPECT_EQ(exponential->propertyListWith(ArchiveWriting{}).value(QStringLiteral("yShiftExpMath")).toString(),
              QStringLiteral("0.55"));

    // The Gaussian: 9 segments, the half-height handles at +-0.196 h, the peak on the left edge.
    auto gaussian = curveIn<CLVGaussianMath>(40, 100);
    EXPECT_EQ(gaussian->cubicSegments(), 9u);
    // The distance of one handle from the centre, so half of the full width. With the default
    // sigma of 3 the frame spans six standard deviations, one being 100/6 points; half of 2.3548
    // of them is about 19.6 points.
    const double fwhm = 2.3548200450309493 * 100 / 12;
    expectPointNear(gaussian->pointForKnob(10), {0, -fwhm});
    expectPointNear(gaussian->pointForKnob(11), {0, fwhm});
    expectPointNear(gaussian->pointForKnob(12), gaussian->pointForKnob(4));
    EXPECT_LT(distanceToCurve(gaussian->path(), gaussian->pointForKnob(10)), 0.25);
    struct Count {
        double sigma;
        bool lorentzian;
        Index segments;
    };
    // The Gaussian takes three segments for each unit of sigma: 3 x 3.4 = 10.2 comes to 10, and 20
    // gives 60. The Lorentzian needs 27 at sigma 3 where the Gaussian needs 9, and a sigma as
    // small as 0.1 still gets 9.
    for (const Count &c : {Count{3.4, false, 10}, Count{20, false, 60}, Count{3, true, 27}, Count{0.1, true, 9}}) {
        std::shared_ptr<CLVGaussianMath> bell = c.lorentzian ? std::make_shared<CLVLorentzianMath>()
                                                             : std::make_shared<CLVGaussianMath>();
        // The kind is chosen at run time, so curveIn cannot make it; the frame and sigma are set
        // through the common base, and the path is built once both are known.
        bell->setHeightRotatedRect(100);
        bell->setWidthRotatedRect(40);
        bell->setSigmaMaxGaussianMath(c.sigma);
        bell->bezCreate();
        EXPECT_EQ(bell->cubicSegments(), c.segments) << c.sigma;
    }

    // sin(x)/x: 30 segments, the peak on the middle line, the sigma knobs h/5 either side.
    auto sinc = curveIn<CLVSinXOverXMath>(40, 100);
    EXPECT_EQ(sinc->cubicSegments(), 30u);
    // The sigma knobs lie 2h/sigma from the middle. The default sigma is 10, so 200/10 = 20.
    expectPointNear(sinc->pointForKnob(10), {0, -20});
    expectPointNear(sinc->pointForKnob(11), {0, 20});
    EXPECT_LT(distanceToCurve(sinc->path(), sinc->pointForKnob(4)), 1e-6);
    // Positive curve values point to the left, so 20 is the left edge of the 40 wide frame, where
    // the peak at argument 0 touches it.
    EXPECT_DOUBLE_EQ(sinc->sincCurveValue(0), 20);
    // Three segments for each unit of sigma would give 6 here, but the count does not go below 9.
    EXPECT_EQ(CLVSinXOverXMath::segmentsForSigma(2), 9u);
    // 3 x 4.5 = 13.5 is cut to 13, not rounded up.
    EXPECT_EQ(CLVSinXOverXMath::segmentsForSigma(4.5), 13u);
    EXPECT_EQ(sinc->variable2Formatter().format, QStringLiteral("###0.0"));

    // The logarithm: a frame of ratio 3 with knee 0.5 runs the argument to about 9.25.
    EXPECT_NEAR(CLVLogMath::xForWidth(0.5, 100, 300), 9.25, 0.01);
    // The height over the width decides how far the argument runs. Here 75/140 is about 0.54, just
    // above the knee of 0.5, so the run is short, against 9.25 for a ratio of 3.
    EXPECT_NEAR(CLVLogMath::xForWidth(0.5, 140, 75), 0.573, 0.002);
    auto logarithm = curveIn<CLVLogMath>(100, 300);
    expectPointNear(lastOf(logarithm->path()), logarithm->pointForKnob(8), 1e-6);
    expectPointNear(firstOf(logarithm->path()), logarithm->pointForKnob(1), 0.5);
    auto mirrorLog = curveIn<CLVMirrorLogMath>(100, 300);
    expectPointNear(firstOf(mirrorLog->path()), mirrorLog->pointForKnob(3), 1e-6);
    // Too thin either way: the frame's diagonal.
    for (const auto &[w, h] : {std::pair{2.0, 75.0}, std::pair{140.0, 2.5}}) {
        // A width of 2 or a height of 2.5 is enough to leave the logarithm out. The straight line
        // that replaces it joins knobs 3 and 6, not knobs 1 and 8 where the curve has its ends.
        auto thin = curveIn<CLVLogMath>(w, h);
        ASSERT_EQ(thin->path().elementCount(), 2u);
        expectPointNear(firstOf(thin->path()), thin->pointForKnob(3));
        expectPointNear(lastOf(thin->path()), thin->pointForKnob(6));
    }
    // With no segments only the opening move is left, so the path has one element and is not
    // empty.
    logarithm->setCubicSegments(0);
    logarithm->bezCreate();
    EXPECT_EQ(logarithm->path().elementCount(), 1u);
}

// setMathVariable1 and setMathVariable2 take typed values and clamp them. The setters named after
// a parameter, such as setX0OneOverX, keep what they are given, which the test of unbounded stored
// values relies on.
TEST(FunctionCurveFamilies, VariablesClampWhereTheyHaveLimits)
{
    auto cubed = curveIn<CLVXCubedsymtotic>(40, 100);
    cubed->setMathVariable1(-7);
    EXPECT_EQ(cubed->leftLimitAsmytotic(), -6);
    cubed->setMathVariable1(-0.05);
    // X Min is already -0.05, so an X Max of 0.05 would leave almost no span between the limits.
    // The limit being set gives way and becomes 0.1; the one set before stays.
    cubed->setMathVariable2(0.05);
    EXPECT_EQ(cubed->leftLimitAsmytotic(), -0.05);
    EXPECT_EQ(cubed->rightLimitAsmytotic(), 0.1) << "both limits within 0.1 of zero";
    EXPECT_EQ(cubed->titleVariable2().value_or(QString()), QStringLiteral("X Max:"));

    CLVOneOverXMath reciprocal;
    reciprocal.setMathVariable1(200);
    EXPECT_EQ(reciprocal.x0OneOverX(), 90);
    reciprocal.setMathVariable1(0);
    EXPECT_EQ(reciprocal.x0OneOverX(), 0.01);

    CLVExponentMath exponential;
    exponential.setMathVariable1(0.5);
    EXPECT_EQ(exponential.yShiftExpMath(), 0.5001);
    exponential.setMathVariable1(2);
    EXPECT_EQ(exponential.yShiftExpMath(), 1.1);

    CLVGaussianMath gaussian;
    gaussian.setMathVariable1(0.05);
    gaussian.setMathVariable2(1.5);
    EXPECT_EQ(gaussian.sigmaMaxGaussianMath(), 0.1);
    EXPECT_EQ(gaussian.shiftGaussianMath(), 1);

    auto sinc = curveIn<CLVSinXOverXMath>(40, 100);
    // Sigma 25 passes unchanged while the shift of 2 is cut to 1. The rebuild then takes 3 x 25 =
    // 75 segments.
    sinc->setMathVariable1(25);
    sinc->setMathVariable2(2);
    sinc->bezCreate();
    EXPECT_EQ(sinc->sigmaMaxSinXOverXMath(), 25);
    EXPECT_EQ(sinc->shiftSinXOverXMath(), 1);
    EXPECT_EQ(sinc->cubicSegments(), 75u);

    // A typed knee of 20 stores 10; at or past h/w the next rebuild brings it just below.
    auto logarithm = curveIn<CLVLogMath>(100, 300);
    logarithm->setMathVariable1(20);
    EXPECT_EQ(logarithm->xShiftLogMath(), 10);
    logarithm->bezCreate();
    // The knee has to stay below h/w, here 300/100 = 3, and the rebuild writes the reduced value
    // back into the curve.
    EXPECT_NEAR(logarithm->xShiftLogMath(), 3 - 0.001, 1e-12);
    // With h/w below 0.001 the knee stays at least its least.
    auto flat = curveIn<CLVLogMath>(100000, 50);
    // h/w is 50/100000 = 0.0005, so h/w less 0.001 is negative. The lower bound must win over the
    // upper one, or the knee would leave the logarithm's domain.
    flat->setXShiftLogMath(0.5);
    flat->bezCreate();
    EXPECT_GE(flat->xShiftLogMath(), CLVLogMath::kMinXShift);
    EXPECT_TRUE(finitePath(flat->path()));
}

// Handles map their place on a track to a parameter, so each case drags to a place whose value can
// be worked out by hand and then reads the parameter back. The tracks stop short of or at fixed
// ends, which the far targets check.
TEST(FunctionCurveFamilies, KnobDragsWithAndWithoutShift)
{
    // 40 by 100 about the origin, unturned: the abscissa runs down the own y axis.
    struct LimitCase {
        const char *name;
        std::shared_ptr<CLVAsymtotic> curve;
        Index knob;
        // 0 is the reference point, where the limit has its greatest size; 1 is the inner end of
        // the track, where the limit is 0.
        double distanceFromReference; // as a fraction of 0.45 h
        std::uint64_t flags;
        // Both limits are expected in every row, so a drag that disturbs the limit it does not
        // hold fails too.
        double left, right;
    };
    // The greatest limit a drag can give the tangent: tan reaches 20 there, at about 1.52, short
    // of its pole at pi/2.
    const double reachTangent = std::atan(20.0);
    // For x^5 the track runs up to 4. A drag (4 - 1.37)/4 of the way in leaves 1.37, which Shift
    // takes down to the quarter 1.25. The tangent's Shift steps are 1/(4 pi) wide: 1.37 x 4 pi is
    // about 17.2, so 17 steps remain, about 1.353. A quarter in from -4 gives -3.
    const LimitCase limits[] = {
        {"X Max onto its reference", curveIn<CLVXToFifthAsymtotic>(40, 100), 11, 0, 0, -2, 4},
        {"X Max to 1.37 with Shift", curveIn<CLVXToFifthAsymtotic>(40, 100), 11, (4 - 1.37) / 4, kShift, -2, 1.25},
        {"tangent X Max to 1.37 with Shift", curveIn<CLVTangentAsymtotic>(40, 100), 11,
         (reachTangent - 1.37) / reachTangent, kShift, -std::atan(3.0),
         std::floor(1.37 * 4 * kCurvePi) / (4 * kCurvePi)},
        {"X Min a quarter in", curveIn<CLVXToFifthAsymtotic>(40, 100), 10, 0.25, 0, -3, 2},
    };
    for (const LimitCase &c : limits) {
        SCOPED_TRACE(c.name);
        const Point reference = c.knob == 11 ? c.curve->rightLimitRefPoint() : c.curve->leftLimitRefPoint();
        // Both drags go inward from the reference: X Max lies in the lower half and moves up, X
        // Min in the upper half and moves down. The track is 0.45 h = 45 points long.
        const double along = (c.knob == 11 ? -1 : 1) * c.distanceFromReference * 45;
        EXPECT_EQ(dragKnobTo(*c.curve, c.knob, reference + Point{0, along}, c.flags), c.knob);
        EXPECT_NEAR(c.curve->leftLimitAsmytotic(), c.left, 1e-9);
        EXPECT_NEAR(c.curve->rightLimitAsmytotic(), c.right, 1e-9);
    }
    // X Max dragged to the centre gives 0, which the guard makes 0.1 while X Min is above -0.1.
    auto guarded = curveIn<CLVXToFifthAsymtotic>(40, 100);
    guarded->storeLimits(-0.05, 2);
    dragKnobTo(*guarded, 11, {0, 0});
    EXPECT_EQ(guarded->rightLimitAsmytotic(), 0.1);
    // A limit of -max puts its handle on the edge; one of 0, 0.05 h from the centre.
    guarded->storeLimits(-4, 2);
    // From here the map is read the other way, from value to place. The track of X Min runs from
    // -50 for -4 to -5 for 0, so the handles of two zero limits would not fall on one another.
    expectPointNear(guarded->pointForKnob(10), {0, -50});
    guarded->storeLimits(0, 2);
    expectPointNear(guarded->pointForKnob(10), {0, -5});

    // The 1/x knee beyond the track's far end stores 0.01 + 0.98^2 89.99.
    auto reciprocal = curveIn<CLVOneOverXMath>(100, 100);
    // A displacement far longer than the frame, so the result depends only on where the track is
    // cut off.
    Point vector{500, 0};
    EXPECT_EQ(reciprocal->resizeByMovingKnob(10, vector, 0), 10u);
    // The share of the track is capped at 0.98 and squared before it is spread over the 89.99
    // between the least knee 0.01 and the greatest 90. Squaring gives small knees more of the
    // track.
    EXPECT_NEAR(reciprocal->x0OneOverX(), 0.01 + 0.98 * 0.98 * 89.99, 1e-9);
    expectPointNear(reciprocal->pointForKnob(10), reciprocal->x0HandlePointWithX0(86.4388), 0.01);

    // The exponential knee beyond knob 2 stops at 0.95 of the half height; at its ends the handle
    // sits on the centre and on knob 2.
    auto exponential = curveIn<CLVExponentMath>(40, 100);
    dragKnobTo(*exponential, 10, {0, -200});
    // 0.9025 is 0.95 squared, spread over the knee's range from 0.5001 to 1.1, giving about
    // 1.0415.
    EXPECT_NEAR(exponential->yShiftExpMath(), 0.5001 + 0.9025 * (1.1 - 0.5001), 1e-12);
    exponential->setYShiftExpMath(0.5001);
    expectPointNear(exponential->pointForKnob(10), {0, 0});
    exponential->setYShiftExpMath(1.1);
    expectPointNear(exponential->pointForKnob(10), exponential->pointForKnob(2));

    // The Gaussian: the half-height handles dragged 0.5 h apart give 2.3548 (2 with Shift); the
    // peak onto knob 6 gives -1, a height or more away 1; thirds with Shift.
    for (const auto &[flags, sigma] : {std::pair{std::uint64_t{0}, 2.3548200450309493}, std::pair{kShift, 2.0}}) {
        auto gaussian = curveIn<CLVGaussianMath>(40, 100);
        // Sigma is 2.3548 h / (2 d) for handles d apart, so d = 50 in a height of 100 gives 2.3548
        // itself. Shift leaves the whole number 2.
        dragKnobTo(*gaussian, 10, gaussian->pointForKnob(11) - Point{0, 50}, flags);
        EXPECT_NEAR(gaussian->sigmaMaxGaussianMath(), sigma, 1e-12);
    }
    auto peak = curveIn<CLVGaussianMath>(40, 100);
    // These drags follow one another on the same curve: down to the lower left corner for -1, then
    // past the top for 1, then back toward the middle.
    dragKnobTo(*peak, 12, peak->pointForKnob(6));
    EXPECT_EQ(peak->shiftGaussianMath(), -1);
    expectPointNear(peak->pointForKnob(12), peak->pointForKnob(6));
    dragKnobTo(*peak, 12, {-20, -300});
    EXPECT_EQ(peak->shiftGaussianMath(), 1);
    // The target is 20 points above the middle, a shift of 20/50 = 0.4, which Shift brings to the
    // third below it.
    dragKnobTo(*peak, 12, {-20, 50 - 70}, kShift);
    EXPECT_NEAR(peak->shiftGaussianMath(), 1.0 / 3, 1e-12);
    // sin(x)/x: a sigma knob onto the other gives 400, a height away 4.21 (4 with Shift).
    auto sinc = curveIn<CLVSinXOverXMath>(40, 100);
    // Sigma is 4h/d for knobs d apart, as 400/40 = 10 shows for the default. Knobs that meet would
    // divide by zero, so d is held at 0.01 h, or 1 point, which gives 400 and 3 x 400 = 1200
    // segments.
    dragKnobTo(*sinc, 10, sinc->pointForKnob(11));
    EXPECT_NEAR(sinc->sigmaMaxSinXOverXMath(), 400, 1e-9);
    EXPECT_EQ(sinc->cubicSegments(), 1200u);
    for (const auto &[flags, sigma] : {std::pair{std::uint64_t{0}, 4 / 0.95}, std::pair{kShift, 4.0}}) {
        auto wide = curveIn<CLVSinXOverXMath>(40, 100);
        // The target would put the knobs 200 points apart, but d stops at 0.95 h, so sigma cannot
        // fall below 4/0.95 by a drag.
        dragKnobTo(*wide, 11, wide->pointForKnob(10) + Point{0, 200}, flags);
        EXPECT_NEAR(wide->sigmaMaxSinXOverXMath(), sigma, 1e-12);
    }
    dragKnobTo(*sinc, 12, sinc->pointForKnob(6));
    EXPECT_EQ(sinc->shiftSinXOverXMath(), -1);

    // The logarithm's knee beyond 0.95 of the half height.
    auto logarithm = curveIn<CLVLogMath>(100, 300);
    dragKnobTo(*logarithm, 10, {0, -1000});
    // Again the share 0.95 is squared; it is spread above the least knee 0.001, with the upper end
    // set by h/w = 3.
    EXPECT_NEAR(logarithm->xShiftLogMath(), 0.9025 * (3 - 0.001) + 0.001, 1e-12);
    logarithm->setXShiftLogMath(3 - 0.001);
    // The greatest knee puts the handle at the end of its track, half of the 300 point height from
    // the centre.
    EXPECT_NEAR(pointDistance(logarithm->pointForKnob(10), {0, 0}), 150, 0.05);
}

// A mirrored curve is made in one of two ways. Either the class changes to its mirror twin or the
// same class is kept with its abscissa turned round; some families need both a twin and a half
// turn. When the path then runs the other way, its arrows must change ends to stay where they were
// on the page.
TEST(FunctionCurveFamilies, FlipsMakeTheTwinOrReadTheCurveBackwards)
{
    const double a = 0.4;
    const Point at{200, 300};
    struct Case {
        const char *name;
        std::shared_ptr<CLVMathRotRect> curve;
        // 1 mirrors horizontally, 2 vertically and 5 both ways; 3 is a quarter turn.
        int spec;
        // Held by reference and compared by address, since one static object stands for each
        // class.
        const CLVGraphicClass &resultClass;
        double angle;
        // Whether the drawn curve's centre must stay in place; where this is false the centre is
        // not compared at all.
        bool keepsCentre;
        bool exchangesArrows;
    };
    // A function and not a curve, because each call must give a fresh graphic: the loop below puts
    // an arrow on its curves, and the later checks flip untouched ones.
    auto shiftedGaussian = [&] {
        auto curve = curveIn<CLVGaussianMath>(40, 100, a, at);
        curve->setShiftGaussianMath(0.5);
        curve->bezCreate();
        return curve;
    };
    auto sinc = [&] {
        auto curve = curveIn<CLVSinXOverXMath>(40, 100, a, at);
        curve->setShiftSinXOverXMath(0.3);
        curve->bezCreate();
        return curve;
    };
    auto bowl = [&] {
        auto curve = curveIn<CLVOneOverOneMinusXSquaredAsymtotic>(40, 100, a, at);
        curve->storeLimits(-0.5, 0.8);
        curve->bezCreate();
        return curve;
    };
    // Rows with an angle of -a or pi - a state how the frame itself turns under the mirror. The
    // frame is turned by 0.4 and set off the origin, so a flip that forgets the angle or mirrors
    // about the origin shows.
    const Case cases[] = {
        {"x^5 into its twin", curveIn<CLVXToFifthAsymtotic>(40, 100, a, at), 1,
         CLVMirrorXToFifthAsymtotic::staticGraphicClass(), normalizeAngle(-a), false, false},
        {"tanh, re-centred", curveIn<CLVTanHyperbolicAsymtotic>(40, 100, a, at), 1,
         CLVMirrorTanHyperbolicAsymtotic::staticGraphicClass(), normalizeAngle(-a), true, false},
        {"1/(1 - x^2) in its own class", bowl(), 1, CLVOneOverOneMinusXSquaredAsymtotic::staticGraphicClass(),
         kCurvePi - a, true, true},
        {"One Over X", curveIn<CLVOneOverXMath>(40, 100, a, at), 1, CLVMirrorOneOverXMath::staticGraphicClass(),
         kCurvePi - a, true, true},
        {"exponential", curveIn<CLVExponentMath>(40, 100, a, at), 1, CLVMirrorExponentMath::staticGraphicClass(),
         normalizeAngle(-a), true, false},
        {"Gaussian", shiftedGaussian(), 1, CLVGaussianMath::staticGraphicClass(), kCurvePi - a, true, true},
        {"Lorentzian, vertical", curveIn<CLVLorentzianMath>(40, 100, a, at), 2,
         CLVLorentzianMath::staticGraphicClass(), normalizeAngle(-a), true, true},
        {"sinc", sinc(), 1, CLVSinXOverXMath::staticGraphicClass(), kCurvePi - a, true, true},
        {"logarithm", curveIn<CLVLogMath>(100, 300, a, at), 1, CLVMirrorLogMath::staticGraphicClass(), kCurvePi - a,
         true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.curve->setArrow(arrowAtFrontOnly());
        // Taken before the flip and from the drawn curve, not from the frame, as the two centres
        // may differ.
        const Point centre = c.curve->drawnCurveCenter();
        ASSERT_TRUE(c.curve->flipRequiesSwap(c.spec));
        const std::shared_ptr<CLVGraphic> flipped = c.curve->flipWithFlipSpec(c.spec);
        auto *twin = graphicOfKind<CLVMathRotRect>(flipped.get());
        ASSERT_NE(twin, nullptr);
        // A flip that needs a swap hands back a new graphic and leaves the old one to the caller.
        EXPECT_NE(twin, c.curve.get());
        EXPECT_EQ(&twin->graphicClass(), &c.resultClass);
        // Both sides are normalized, since the same direction can be written as angles a full turn
        // apart.
        EXPECT_NEAR(normalizeAngle(twin->angleRotatedRect()), normalizeAngle(c.angle), 1e-12);
        if (c.keepsCentre)
            expectPointNear(twin->drawnCurveCenter(), centre, 1e-6);
        EXPECT_TRUE(finitePath(twin->path()));
        ASSERT_TRUE(twin->arrow());
        EXPECT_EQ(twin->arrow()->arrowAtBackEnd(), c.exchangesArrows);
        // The twin's twin is the starting class.
        EXPECT_EQ(&twin->flipWithFlipSpec(c.spec)->graphicClass(), &c.curve->graphicClass());
    }
    // The parameters the abscissa flips turn.
    const std::shared_ptr<CLVGraphic> bowlTwin = bowl()->flipWithFlipSpec(1);
    // The shared pointer above is kept in a variable because the cast gives only a raw pointer;
    // flipping and casting in one expression would leave it dangling.
    auto *flippedBowl = graphicOfKind<CLVAsymtotic>(bowlTwin.get());
    ASSERT_NE(flippedBowl, nullptr);
    // Turning the abscissa round negates the limits and exchanges them: -0.5 and 0.8 become -0.8
    // and 0.5, so X Min stays the smaller.
    EXPECT_EQ(flippedBowl->leftLimitAsmytotic(), -0.8);
    EXPECT_EQ(flippedBowl->rightLimitAsmytotic(), 0.5);
    const std::shared_ptr<CLVGraphic> bellTwin = shiftedGaussian()->flipWithFlipSpec(1);
    EXPECT_EQ(graphicOfKind<CLVGaussianMath>(bellTwin.get())->shiftGaussianMath(), -0.5);
    const std::shared_ptr<CLVGraphic> sincTwin = sinc()->flipWithFlipSpec(1);
    auto *flippedSinc = graphicOfKind<CLVSinXOverXMath>(sincTwin.get());
    // Only the shift has a side and changes sign; sigma is a width and stays 10.
    EXPECT_EQ(flippedSinc->shiftSinXOverXMath(), -0.3);
    EXPECT_EQ(flippedSinc->sigmaMaxSinXOverXMath(), 10);
    auto logarithm = curveIn<CLVLogMath>(100, 300, a, at);
    logarithm->setXShiftLogMath(0.7);
    // The logarithm's knee is no place along the abscissa but a shape parameter, so it passes to
    // the twin unchanged.
    const std::shared_ptr<CLVGraphic> logTwin = logarithm->flipWithFlipSpec(2);
    EXPECT_EQ(graphicOfKind<CLVLogMath>(logTwin.get())->xShiftLogMath(), 0.7);

    // Both mirrors at once equal a horizontal flip and then a vertical one.
    for (const auto &make : {std::function<std::shared_ptr<CLVMathRotRect>()>(shiftedGaussian),
                             std::function<std::shared_ptr<CLVMathRotRect>()>(
                                 [&] { return curveIn<CLVExponentMath>(40, 100, a, at); })}) {
        // The two ways are compared in class, angle and centre, for a family that keeps its class
        // and for one that changes to a twin.
        const std::shared_ptr<CLVGraphic> bothMade = make()->flipWithFlipSpec(5);
        const std::shared_ptr<CLVGraphic> stepwiseMade = make()->flipWithFlipSpec(1)->flipWithFlipSpec(2);
        auto *both = graphicOfKind<CLVMathRotRect>(bothMade.get());
        auto *stepwise = graphicOfKind<CLVMathRotRect>(stepwiseMade.get());
        ASSERT_TRUE(both && stepwise);
        EXPECT_EQ(&both->graphicClass(), &stepwise->graphicClass());
        EXPECT_NEAR(both->angleRotatedRect(), stepwise->angleRotatedRect(), 1e-12);
        expectPointNear(both->centerRotatedRect(), stepwise->centerRotatedRect(), 1e-9);
    }
    // Quarter turns keep the graphic.
    auto turned = curveIn<CLVGaussianMath>(40, 100, a, at);
    // No new graphic is needed for a quarter turn, so the same object comes back, unlike the
    // mirrors above.
    EXPECT_EQ(turned->flipWithFlipSpec(3).get(), turned.get());
}

// tapePlace answers a place to snap to, writes the kind of hit through found and puts the read-out
// into the mark. The expected kind matters as much as the place, since it tells how the mark's
// numbers are to be read.
TEST(FunctionCurveFamilies, TapeReadsTheHandlesAndAmplitudes)
{
    struct Case {
        const char *name;
        std::shared_ptr<CLVMathRotRect> curve;
        Index handle;
        std::int64_t found;
        // Expected in the mark's width and height. A limit handle reports both limits and a peak
        // handle sigma and shift. A knee handle reports half the stored knee: 2 for 4, 0.275 for
        // 0.55, 0.25 for 0.5.
        double value0, value1;
    };
    auto limits = curveIn<CLVXToFifthAsymtotic>(40, 100);
    // The peaks sit off knob 4, which the frame's knobs would answer first.
    auto shiftedBell = curveIn<CLVGaussianMath>(40, 100);
    shiftedBell->setShiftGaussianMath(0.5);
    shiftedBell->bezCreate();
    auto shiftedSinc = curveIn<CLVSinXOverXMath>(40, 100);
    shiftedSinc->setShiftSinXOverXMath(0.5);
    shiftedSinc->bezCreate();
    const Case cases[] = {
        {"X Min", limits, 10, 99337, -2, 2},
        {"X Max", limits, 11, 99338, -2, 2},
        {"1/x knee", curveIn<CLVOneOverXMath>(100, 100), 10, 99339, 2, 0},
        {"exponential knee", curveIn<CLVExponentMath>(40, 100), 10, 99339, 0.275, 0},
        {"Gaussian sigma", curveIn<CLVGaussianMath>(40, 100), 11, 99335, 3, 0},
        {"Gaussian peak", shiftedBell, 12, 99336, 3, 0.5},
        {"sinc sigma", curveIn<CLVSinXOverXMath>(40, 100), 10, 99335, 10, 0},
        {"sinc peak", shiftedSinc, 12, 99336, 10, 0.5},
        {"logarithm knee", curveIn<CLVLogMath>(100, 300), 10, 99339, 0.25, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Point handle = c.curve->pointForKnob(c.handle);
        TapeMarkInfo mark;
        // Set again before every call, so that a kind left from the call before cannot pass for an
        // answer.
        std::int64_t found = 99321;
        // The probe is about 0.7 points off the handle, inside the reach of 3, so the answer must
        // be the handle itself and not the probe.
        const std::optional<Point> place = c.curve->tapePlace(handle + Point{0.5, 0.5}, &mark, 3, &found, 0);
        EXPECT_EQ(found, c.found);
        ASSERT_TRUE(place);
        expectPointNear(*place, handle, 1e-9);
        EXPECT_NEAR(mark.width, c.value0, 1e-12);
        EXPECT_NEAR(mark.height, c.value1, 1e-12);
    }

    // A point of x^5 read from the right edge's side: its distance from the right edge, as a
    // share of the width, the foot on that edge.
    auto fifth = curveIn<CLVXToFifthAsymtotic>(40, 100);
    const double u = 10;
    // Curve values grow to the left while x grows to the right, hence the minus sign.
    const Point onCurve{-fifth->asymtoticCurveValue(u), u};
    TapeMarkInfo mark;
    std::int64_t found = 99321;
    (void)fifth->tapePlace(onCurve + Point{1, 0}, &mark, 3, &found, 0);
    EXPECT_EQ(found, 99334);
    // The height holds the distance to the right edge and yPercentBase the whole it is a share of,
    // here the width of 40. At u = 10 the argument is 0.4 and its fifth power about 0.01, so the
    // curve is almost at the middle and the distance is about 20.
    EXPECT_NEAR(mark.height, 20 - onCurve.x, 0.2);
    EXPECT_NEAR(mark.xPoint, 20, 1e-9);
    EXPECT_EQ(mark.yPercentBase, 40);
    found = 99321;
    (void)fifth->tapePlace(onCurve + Point{1, 0}, &mark, 3, &found, kShift);
    // With Shift the base is 0, so the mark carries no whole to take a share of.
    EXPECT_EQ(mark.yPercentBase, 0);
    // From the far side it stays a plain curve point.
    found = 99321;
    (void)fifth->tapePlace(onCurve - Point{1, 0}, &mark, 3, &found, 0);
    EXPECT_EQ(found, 99329);

    // sin(x)/x measures from its zero level; just inside the apex reads about the whole reference.
    auto sinc = curveIn<CLVSinXOverXMath>(40, 100);
    found = 99321;
    (void)sinc->tapePlace({-19.3, 1.5}, &mark, 1, &found, 0);
    EXPECT_EQ(found, 99334);
    // The curve dips below zero, so its zero level is not the right edge but 0.17505 of the width
    // in from it, at x of about 13. The remaining 0.82495 of the width, about 33 points, is the
    // height of the peak above zero and serves as the base.
    EXPECT_NEAR(mark.xPoint, 20 - 0.17505 * 40, 0.05);
    EXPECT_NEAR(mark.yPercentBase, 0.82495 * 40, 1e-9);
    EXPECT_NEAR(mark.height / mark.yPercentBase, 1, 0.02);
}

// Each curve is written, read back through the general reader and compared with the one that was
// stored.
TEST(FunctionCurveFamilies, StoredFormKeepsValuesAndChargesWhatTheyAsk)
{
    struct Case {
        const char *className;
        std::shared_ptr<CLVMathRotRect> curve;
        // Values are compared as text, so a number must be written in its short form, such as
        // 0.75, and not with trailing digits.
        std::vector<std::pair<QString, QString>> keys;
    };
    auto tangent = curveIn<CLVTangentAsymtotic>(40, 100);
    tangent->storeLimits(-1, 1.5);
    auto reciprocal = curveIn<CLVOneOverXMath>(40, 100);
    reciprocal->setX0OneOverX(2.5);
    auto lorentzian = curveIn<CLVLorentzianMath>(40, 100);
    lorentzian->setShiftGaussianMath(0.25);
    auto sinc = curveIn<CLVSinXOverXMath>(40, 100);
    sinc->setSigmaMaxSinXOverXMath(6.5);
    auto logarithm = curveIn<CLVMirrorLogMath>(100, 300);
    logarithm->setXShiftLogMath(0.75);
    const Case cases[] = {
        {"CLVTangentAsymtotic", tangent, {{"LeftLimitAsymtotic", "-1"}, {"RightLimitAsymtotic", "1.5"}}},
        {"CLVOneOverXMath", reciprocal, {{"X_naught", "2.5"}}},
        {"CLVLorentzianMath", lorentzian, {{"ShiftGaussianMath", "0.25"}, {"SigmaMaxGaussianMath", "3"}}},
        {"CLVSinXOverXMath", sinc, {{"ShiftSinXOverXMath", "0"}, {"SigmaMaxSinXOverXMath", "6.5"}}},
        {"CLVMirrorLogMath", logarithm, {{"xShiftLogMath", "0.75"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        // The parameters above were set after curveIn had built the path, so it is rebuilt here
        // before it is written and compared.
        c.curve->bezCreate();
        PlistDictionary stored = c.curve->propertyListWith(ArchiveWriting{});
        for (const auto &[key, value] : c.keys)
            EXPECT_EQ(stored.value(key).toString(), value) << key.toStdString();
        // The Class entry names the type the reader is to make; the address comparison below
        // checks that this very class came back.
        stored.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(c.className)));
        const std::shared_ptr<CLVGraphic> read =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr);
        auto *curve = graphicOfKind<CLVMathRotRect>(read.get());
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(&curve->graphicClass(), &c.curve->graphicClass());
        // An equal element count and an equal end point show that the reader rebuilt the path from
        // the restored frame and parameters.
        EXPECT_EQ(curve->path().elementCount(), c.curve->path().elementCount());
        expectPointNear(lastOf(curve->path()), lastOf(c.curve->path()), 1e-9);
    }

    // The bells and sinc charge the read the segments their sigma asks, unbounded.
    PlistDictionary asked;
    asked.insert(QStringLiteral("SigmaMaxGaussianMath"), PlistValue::string(QStringLiteral("1e12")));
    asked.insert(QStringLiteral("SigmaMaxSinXOverXMath"), PlistValue::string(QStringLiteral("1e12")));
    // 3 x 1e12 segments and the opening move. The count comes from the stored dictionary alone,
    // with no curve built, so a reader can weigh the cost beforehand.
    EXPECT_EQ(CLVGaussianMath::staticGraphicClass().storedPathElements(asked), 3000000000001u);
    // The Lorentzian's count grows faster than in proportion to sigma and passes the range of 64
    // bits here, so it stops at the greatest value and does not wrap round to a small one.
    EXPECT_EQ(CLVLorentzianMath::staticGraphicClass().storedPathElements(asked), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(CLVSinXOverXMath::staticGraphicClass().storedPathElements(asked), 3000000000001u);
    // Missing keys stand for the defaults: sigma 3 asks 9 segments and sinc's sigma 10 asks 30,
    // each with one move.
    EXPECT_EQ(CLVGaussianMath::staticGraphicClass().storedPathElements({}), 10u);
    EXPECT_EQ(CLVSinXOverXMath::staticGraphicClass().storedPathElements({}), 31u);
}

// Direct setters put in values that typing or dragging would not give, as a stored document may
// hold them: limits on a pole, a negative knee, a zero sigma, and frames with no width or no
// height.
TEST(FunctionCurveFamilies, StoredValuesThatWouldBeUnboundedDrawFinite)
{
    auto tangent = curveIn<CLVMirrorTangentAsymtotic>(40, 100);
    tangent->storeLimits(-kCurvePi / 2, kCurvePi / 2);
    auto bowl = curveIn<CLVOneOverOneMinusXSquaredAsymtotic>(40, 100);
    // 1/(1 - x^2) has its poles at exactly -1 and 1, so both ends of this curve would divide by
    // zero.
    bowl->storeLimits(-1, 1);
    auto reciprocal = curveIn<CLVOneOverXMath>(40, 100);
    reciprocal->setX0OneOverX(-3);
    auto gaussian = curveIn<CLVGaussianMath>(40, 100);
    gaussian->setSigmaMaxGaussianMath(0);
    auto sinc = curveIn<CLVSinXOverXMath>(40, 100);
    sinc->setSigmaMaxSinXOverXMath(0);
    auto logarithm = curveIn<CLVLogMath>(100, 300);
    logarithm->setXShiftLogMath(-1);
    auto hugeBell = curveIn<CLVLorentzianMath>(40, 100);
    hugeBell->setSigmaMaxGaussianMath(1e6);
    const std::vector<std::shared_ptr<CLVMathRotRect>> curves{
        tangent, bowl, reciprocal, gaussian, sinc, logarithm, hugeBell,
        curveIn<CLVXCubedsymtotic>(40, 0), curveIn<CLVOneOverXMath>(40, 0), curveIn<CLVExponentMath>(40, 0),
        curveIn<CLVExponentMath>(0, 100), curveIn<CLVLorentzianMath>(40, 0), curveIn<CLVSinXOverXMath>(40, 0),
        curveIn<CLVLogMath>(40, 0), curveIn<CLVTanHyperbolicAsymtotic>(40, 0)};
    for (const auto &curve : curves) {
        SCOPED_TRACE(curve->graphicClass().name);
        curve->bezCreate();
        EXPECT_TRUE(finitePath(curve->path()));
        // However large sigma is, the drawn path has at most 10000 segments, unlike the count
        // charged for a stored one.
        EXPECT_LE(curve->cubicSegments(), 10000u);
        // Knobs are numbered from 1 and snapping points from 0. Both are worked out apart from the
        // path, so a finite path does not vouch for them.
        for (Index knob = 1; knob <= curve->maxKnobIndex(); ++knob) {
            const Point p = curve->pointForKnob(knob);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << knob;
        }
        for (Index i = 0; i < curve->nSnappingPoints(); ++i) {
            const Point p = curve->snappingPointAtIndex(i);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
        }
        // The stored path text is checked as well, because a number that is not finite would be
        // written out as a word and break the reading of the path.
        const QString svg = curve->propertyListWith(ArchiveWriting{}).value(QStringLiteral("SVGPath")).toString();
        EXPECT_FALSE(svg.contains(QStringLiteral("nan"), Qt::CaseInsensitive) || svg.contains(QStringLiteral("inf")));
    }
    // The values stay as stored.
    EXPECT_EQ(tangent->rightLimitAsmytotic(), kCurvePi / 2);
    // The bounds are applied while drawing and not written back, so opening and saving a document
    // does not alter such a value.
    EXPECT_EQ(reciprocal->x0OneOverX(), -3);
    EXPECT_EQ(gaussian->sigmaMaxGaussianMath(), 0);
    EXPECT_EQ(hugeBell->sigmaMaxGaussianMath(), 1e6);
    // A sigma of 1e6 asks far more segments than the limit, so the count stands exactly at 10000.
    EXPECT_EQ(hugeBell->cubicSegments(), 10000u);
    // sinc with no sigma puts its knobs on the frame's ends.
    expectPointNear(sinc->pointForKnob(10), sinc->pointForKnob(2));
    // 2h/sigma has no value at sigma 0, so the knobs take the top and bottom middle of the frame,
    // where they can still be grasped.
    expectPointNear(sinc->pointForKnob(11), sinc->pointForKnob(7));
}

} // namespace
} // namespace velloran
