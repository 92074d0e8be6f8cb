/*
 * Builds the path of four sine-shaped waves by fitting cubic segments to the curve functions.
 * masterRotatedRectPath chooses the layout: evenPath spaces the segments equally along the
 * abscissa, while archPath lays the absolute forms arch by arch so that a segment end falls on
 * each cusp. Both take their constants from loadSineVars and, before each fit, prepare a
 * SineSegmentSamples for that segment's two ends. The derived waves differ in their form and
 * segment count and share the tape, knife and snapping code. storedSineElements estimates the
 * element count from stored values alone, so its arithmetic has to follow the layout code.
 */
#include "model/math/waves/CLVSineWave.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/StoredNumber.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/CurveFitting.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/PathQueries.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/math/MathCurveClasses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The period the curve functions use at the least.
constexpr double kLeastSinePeriod = 0.0002;
// How far from a cusp or the frame's end the absolute sine takes a slope there, and the steps of
// the absolute sine cubed's differences.
constexpr double kCuspSlopeOffset = 0.001;
constexpr double kCubedCuspStep = 0.002;
// The most quarter-cycle guide points a wave offers: those of the least period the functions use.
constexpr Index kMostQuarterCyclePoints = 4 * 5000 + 1;

double sineAngle(double u, const SineVars &vars)
{
    // A vanishing height or period would divide by almost zero; the constant angle 1 gives a flat
    // curve instead.
    if (std::abs(vars.height) <= 0.0001 || std::abs(vars.period) <= 0.0001)
        return 1;
    // The abscissa u runs from -h/2 to h/2 with 0 at the frame's centre, so the phase is counted
    // from there. With height 100, period 0.2 and phase 0.5, u = -50 gives -3 whole turns, a zero
    // of the sine.
    return kTwoPi * (u / (vars.height * vars.period) - vars.phase);
}

// The slope factor of the sines: dθ/du times the amplitude's scale.
double sineSlopeScale(const SineVars &vars, double amplitude)
{
    const double hp = vars.height * vars.period;
    // With amplitude 25 and a cycle of 20 units the steepest slope is 25 * 2π / 20, about 7.85.
    return std::abs(hp) <= 0.00001 ? 1 : amplitude * kTwoPi / hp;
}

double absSineSlope(double u, const SineVars &vars)
{
    const double k = sineSlopeScale(vars, vars.width);
    // Folding the angle into one half turn makes its sine non-negative, so the plain cosine is the
    // slope of the absolute sine. At 5π/4 the cosine is negative though the arch is rising; folded
    // to π/4 it is positive. On a cusp the angle folds to 0 and gives the rising side.
    double theta = std::fmod(sineAngle(u, vars), std::numbers::pi);
    if (theta < 0)
        theta += std::numbers::pi;
    return k * std::cos(theta);
}

bool pathIsFinite(const BezierPath &path)
{
    // Control points are checked as well as ends, since a fit can overflow between two finite
    // ends.
    for (Index i = 0; i < path.elementCount(); ++i)
        for (const Point &q : path.elementPoints(i))
            if (!std::isfinite(q.x) || !std::isfinite(q.y))
                return false;
    return true;
}

// The value of a wave of the form from the sine of its angle.
double sineFormValue(CLVSineWave::SineForm form, double sine, const SineVars &vars)
{
    // The absolute forms are shifted down by half the width, so a sine of 0 lies on one edge of
    // the frame and a sine of 1 or -1 on the other.
    switch (form) {
    case CLVSineWave::SineForm::AbsSine: return vars.width * std::abs(sine) - vars.width / 2;
    case CLVSineWave::SineForm::SineCubed: return vars.width / 2 * sine * sine * sine;
    case CLVSineWave::SineForm::AbsSineCubed: {
        const double s = std::abs(sine);
        // The exponent is five: a sine of 0.5 gives 0.03125 of the width above the edge.
        // absSineCubedCurveValue uses the same expression and must keep doing so, because segment
        // ends come from there and the samples between them from here.
        return vars.width * (s * s) * (s * s) * s - vars.width / 2;
    }
    case CLVSineWave::SineForm::Sine: break;
    }
    return vars.width / 2 * sine;
}

// The wave's value where the segment fitter asks for it. The fitter samples each segment at
// kFitFunctionIntervals even steps from its start: those sines are found by turning the angle
// step by step from the segment's start, a few products each instead of a sine, which keeps a
// knob drag on a wave of thousands of segments quick. Any other abscissa is computed.
class SineSegmentSamples {
public:
    SineSegmentSamples(CLVSineWave::SineForm form, const SineVars &vars) : form_(form), vars_(vars) {}

    // Has to be called with the ends of the segment about to be fitted; otherwise the stored
    // values belong to another stretch and every request is computed singly.
    void prepare(double x0, double x1)
    {
        x0_ = x0;
        step_ = (x1 - x0) / kFitFunctionIntervals;
        // The samples are numbered from 1, as the start value is not among them; slot 0 of the
        // array stays unused.
        next_ = 1;
        // The limits are those of sineAngle. Where it answers a constant, turning the angle would
        // be wrong, so the samples are left invalid and each value is computed directly.
        valid_ = step_ != 0 && (std::abs(vars_.height) > 0.0001 && std::abs(vars_.period) > 0.0001);
        if (!valid_)
            return;
        const double theta0 = sineAngle(x0, vars_);
        const double delta = kTwoPi * step_ / (vars_.height * vars_.period);
        const double cosDelta = std::cos(delta);
        const double sinDelta = std::sin(delta);
        double s = std::sin(theta0);
        double c = std::cos(theta0);
        for (int i = 1; i <= kFitFunctionIntervals; ++i) {
            // The addition theorem turns the angle by one step. The new sine is held apart because
            // the cosine on the next line still needs the old one.
            const double next = s * cosDelta + c * sinDelta;
            c = c * cosDelta - s * sinDelta;
            s = next;
            values_[i] = sineFormValue(form_, s, vars_);
        }
    }

    double operator()(double x)
    {
        // The fitter asks for the samples in order.
        if (valid_ && next_ <= kFitFunctionIntervals && x == x0_ + next_ * step_)
            return values_[next_++];
        return sineFormValue(form_, std::sin(sineAngle(x, vars_)), vars_);
    }

private:
    CLVSineWave::SineForm form_;
    SineVars vars_;
    double x0_ = 0;
    double step_ = 0;
    bool valid_ = false;
    int next_ = 1;
    std::array<double, kFitFunctionIntervals + 1> values_{};
};

// Adds the element estimate to an ordinary curve class record. The estimate is a plain function
// pointer, so the lambdas passed in cannot capture, and each writes its segment default and arch
// flag out itself.
template <class Kind>
CLVGraphicClass sineClass(const char *name, const CLVGraphicClass &superclass, const char *menuNameKey,
                          std::uint64_t (*elements)(const PlistDictionary &))
{
    CLVGraphicClass graphicClass = mathCurveGraphicClass<Kind>(name, superclass, menuNameKey);
    graphicClass.storedPathElements = elements;
    return graphicClass;
}

} // namespace

double sineCurveValue(double u, const SineVars *vars)
{
    // Null variables give 0, the middle line, here and in the three functions below.
    return vars ? vars->width / 2 * std::sin(sineAngle(u, *vars)) : 0;
}

double absSineCurveValue(double u, const SineVars *vars)
{
    // Two arches to a cycle, touching -width/2 at each zero of the sine and peaking at width/2.
    return vars ? vars->width * std::abs(std::sin(sineAngle(u, *vars))) - vars->width / 2 : 0;
}

double sineCubedCurveValue(double u, const SineVars *vars)
{
    if (!vars)
        return 0;
    const double s = std::sin(sineAngle(u, *vars));
    // The odd power keeps the sign, so this form has smooth crossings and needs no cusps.
    return vars->width / 2 * s * s * s;
}

double absSineCubedCurveValue(double u, const SineVars *vars)
{
    if (!vars)
        return 0;
    const double s = std::abs(std::sin(sineAngle(u, *vars)));
    return vars->width * (s * s) * (s * s) * s - vars->width / 2;
}

// --- the sine wave -----------------------------------------------------------------------------------

CLVSineWave::CLVSineWave()
{
    // The base constructor has just set 0. The count is per cycle: at the default period 0.2 the
    // frame holds 5 cycles and takes 80 segments.
    setCubicSegments(16);
}

CLVSineWave::CLVSineWave(const CLVGraphic &source) : CLVCyclicMath(source)
{
    // Set here again, so the count does not depend on the source graphic.
    setCubicSegments(16);
}

const CLVGraphicClass &CLVSineWave::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = sineClass<CLVSineWave>(
        "CLVSineWave", CLVCyclicMath::staticGraphicClass(), "Sine Wave",
        [](const PlistDictionary &propertyList) { return storedSineElements(propertyList, 16, false); });
    return graphicClass;
}

const CLVGraphicClass &CLVSineWave::graphicClass() const
{
    return staticGraphicClass();
}

SineVars CLVSineWave::loadSineVars(double width, double height) const
{
    double period = periodCyclicMath();
    // The magnitude is tested, so a small negative period also becomes the positive minimum, while
    // a larger negative one keeps its sign.
    if (std::abs(period) < kLeastSinePeriod)
        period = kLeastSinePeriod;
    // Filled by position as phase, period, width, height; the order has to match the members of
    // SineVars.
    return {phaseCyclicMath(), period, width, height};
}

double CLVSineWave::curveValue(double u, const SineVars &vars) const
{
    // sineForm decides for the object at hand, so evenPath serves the four waves without knowing
    // their classes.
    switch (sineForm()) {
    case SineForm::AbsSine: return absSineCurveValue(u, &vars);
    case SineForm::SineCubed: return sineCubedCurveValue(u, &vars);
    case SineForm::AbsSineCubed: return absSineCubedCurveValue(u, &vars);
    case SineForm::Sine: break;
    }
    return sineCurveValue(u, &vars);
}

double CLVSineWave::flipPhase() const
{
    // The sine counts its phase from the centre, which a mirror leaves in place, so the cycle
    // count of the inherited rule drops out: 0.3 becomes 0.2.
    const double flipped = 0.5 - phaseCyclicMath();
    // One added cycle is enough for a phase between 0 and 1: 0.7 gives -0.2 and then 0.8.
    return flipped < 0 ? flipped + 1 : flipped;
}

std::uint64_t CLVSineWave::storedSineElements(const PlistDictionary &propertyList, Index defaultSegments, bool arches)
{
    const std::optional<double> stored = finiteStoredNumber(propertyList, "CubicSegments");
    const double least = arches ? 6 : 8;
    // A missing or negative count takes the default, and the result is raised to the least, so a
    // stored 3 counts as 8, or as 6 for arches.
    const double perCycle = std::max(stored && *stored >= 0 ? std::floor(*stored) : double(defaultSegments), least);
    const double period = std::abs(storedPeriod(propertyList));
    // 16 segments at period 0.2 give 80, and budgetCount makes that 81. A period of 0 is counted
    // as no segments instead of dividing by it.
    if (!arches)
        return budgetCount(period > 0 ? perCycle / period : 0);
    // The arches laid: those the frame holds, at most the bound after the first.
    const double held = 2 / std::max(period, kLeastSinePeriod) + 1;
    // At period 0.2 the frame holds up to 11 arches, the last one allowing for a partial arch at
    // an edge: 6 * 11 = 66 segments.
    return budgetCount(perCycle * std::min(held, double(kMaxArches + 1)));
}

BezierPath &CLVSineWave::masterRotatedRectPath()
{
    // The raised count is stored in the shape, so later readers of cubicSegments see the number
    // drawn.
    if (cubicSegments() < leastCubicSegments())
        setCubicSegments(leastCubicSegments());
    const Index perStep = cubicSegments();
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const SineVars vars = loadSineVars(w, h);
    // The period as stored, not the one raised by loadSineVars: its sign and a true zero decide
    // the layout below.
    const double p = periodCyclicMath();
    // archPath walks from cusp to cusp in steps of the arch length, which must be positive for it
    // to reach the frame's end.
    if (isArchForm() && h > 0.0001 && p > 0) {
        // Every arch takes the count, unless the frame holds more arches than the bound lets draw.
        const double arches = std::min(2 / vars.period + 1, double(kMaxArches + 1));
        // With 11 arches the bound would allow 909 segments each, so the wanted 6 stand. At very
        // short periods the share shrinks, down to one segment per arch.
        const Index perArch = std::clamp(Index(double(kMaxWaveSegments) / arches), Index(1), perStep);
        return archPath(perArch);
    }
    // Evenly along the abscissa: the count per cycle over the frame's cycles (per arch, two per
    // cycle, for an absolute form the arches cannot lay), at most the bound.
    const double cycles = p != 0 ? 1 / std::abs(p) : 0;
    // The small addition keeps a product that rounding left just under a whole number from losing
    // a segment when it is cut to an integer.
    const double wanted = double(perStep) * cycles * (isArchForm() ? 2 : 1) + 1e-9;
    // Checked and limited before the cast, because converting an infinite or too large double to
    // an integer is undefined.
    const Index n = std::isfinite(wanted) ? Index(std::min(wanted, double(kMaxWaveSegments))) : kMaxWaveSegments;
    return evenPath(n);
}

BezierPath &CLVSineWave::evenPath(Index n)
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const SineVars vars = loadSineVars(w, h);
    SineSegmentSamples samples(sineForm(), vars);
    const auto value = [this, &vars](double u) { return curveValue(u, vars); };
    // The sine's exact slope; central differences of h/500 for the others.
    const double scale = sineSlopeScale(vars, w / 2);
    const double d = h / 500;
    const auto slope = [&](double u) {
        switch (sineForm()) {
        case SineForm::Sine: return scale * std::cos(sineAngle(u, vars));
        case SineForm::AbsSine: return absSineSlope(u, vars);
        // The cubed forms have no exact slope here; the values on either side of the point stand
        // in for it, and a frame without height gets 0.
        default: return d == 0 ? 0.0 : (value(u + d) - value(u - d)) / (2 * d);
        }
    };
    BezierPath &p = bezPath();
    p.removeAllPoints();
    // One move with one point, then n curves with three points each.
    p.reserveElements(n + 1, 3 * n + 1);
    double ua = -h / 2;
    double va = value(ua);
    double sa = slope(ua);
    p.moveTo(ownOfFunction(ua, va));
    CLVBezSegment segment;
    const std::function<double(double)> sampled = [&samples](double u) { return samples(u); };
    for (Index i = 0; i < n; ++i) {
        // Each end is computed from the start instead of added up, so rounding does not
        // accumulate, and the last one is set to exactly h/2 to close on the frame's edge.
        const double ub = i + 1 == n ? h / 2 : -h / 2 + double(i + 1) * (h / double(n));
        const double vb = value(ub);
        const double sb = slope(ub);
        // Must come before the fit and use the same two ends, since the fitter then reads these
        // samples through the wrapper above.
        samples.prepare(ua, ub);
        loadWithFunction(segment, sampled, {ua, va}, {ub, vb}, sa, sb);
        const Point c1 = segment.control1();
        const Point c2 = segment.control2();
        p.curveTo(ownOfFunction(ub, vb), ownOfFunction(c1.x, c1.y), ownOfFunction(c2.x, c2.y));
        ua = ub;
        va = vb;
        // The next segment starts with this one's end slope, which keeps the joint smooth.
        sa = sb;
    }
    // Extreme stored values can overflow the arithmetic. One bad coordinate discards the whole
    // curve for a straight line along the frame's middle.
    if (!pathIsFinite(p)) {
        const auto [start, end] = fallbackLineEnds();
        p.removeAllPoints();
        p.moveTo(ownOfFunction(start.x, start.y));
        p.lineTo(ownOfFunction(end.x, end.y));
    }
    return p;
}

BezierPath &CLVSineWave::archPath(Index perArch)
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const SineVars vars = loadSineVars(w, h);
    const bool cubed = sineForm() == SineForm::AbsSineCubed;
    const auto value = [&vars, cubed](double u) {
        return cubed ? absSineCubedCurveValue(u, &vars) : absSineCurveValue(u, &vars);
    };
    const auto central = [&](double u) { return (value(u + 0.001) - value(u - 0.001)) / 0.002; };
    // The slopes at a segment's end that is a cusp or the frame's end, and at a start on a cusp.
    const auto before = [&](double u) {
        // A cusp has no slope of its own, since the curve falls on one side and rises on the
        // other, so this looks just before the point.
        return cubed ? (value(u) - value(u - kCubedCuspStep)) / kCubedCuspStep
                     : absSineSlope(u - kCuspSlopeOffset, vars);
    };
    const auto after = [&](double u) {
        // The counterpart for a segment that starts on a cusp, taken from the rising side.
        return cubed ? (value(u + kCubedCuspStep) - value(u)) / kCubedCuspStep
                     : absSineSlope(u + kCuspSlopeOffset, vars);
    };
    const auto ordinary = [&](double u) { return cubed ? central(u) : absSineSlope(u, vars); };

    // The length of one arch, half a cycle: height 100 and period 0.2 give 10, and with 6 segments
    // each step is about 1.67.
    const double half = h * vars.period / 2;
    const double step = half / double(perArch);
    const double u0 = -h / 2;
    const double end = h / 2;
    // θ(u0) / π: a whole number puts u0 on a cusp, and the first arch starts there.
    const double m = 2 * (u0 / (h * vars.period) - vars.phase);
    double fraction = m - std::floor(m);
    // Both sides are tested, because rounding can put a whole number just below itself, with a
    // fraction near 1.
    bool onCusp = fraction < 1e-9 || fraction > 1 - 1e-9;
    if (onCusp)
        fraction = 0;
    // Ends closer than this to a cusp or the frame's end are taken as on it.
    const double snap = step * 1e-6;
    // The first cusp after the start: a fraction of 0.4 leaves 0.6 of an arch, so it lies at -50 +
    // 6 = -44. From a start on a cusp it is a full arch away, at -40.
    double cusp = u0 + (1 - fraction) * half;
    // A cusp within the tolerance of the start would make a sliver of a segment; the start is
    // taken to be on it and the next cusp is aimed for.
    if (!onCusp && cusp - u0 <= snap) {
        onCusp = true;
        cusp += half;
    }

    SineSegmentSamples samples(sineForm(), vars);
    const std::function<double(double)> sampled = [&samples](double u) { return samples(u); };
    BezierPath &p = bezPath();
    p.removeAllPoints();
    CLVBezSegment segment;
    double a = u0;
    double va = value(a);
    // On a cusp the first arch leaves the edge rising.
    double sa = ordinary(a);
    if (onCusp)
        sa = cubed ? after(a) : sineSlopeScale(vars, w);
    p.moveTo(ownOfFunction(a, va));
    Index arches = 0;
    Index laid = 0;
    // Bounds the work whatever the period is; the usual way out is the break at the frame's end.
    while (laid < kMaxWaveSegments) {
        double b = a + step;
        bool atCusp = false;
        // A step that reaches or nearly reaches the cusp is set exactly on it, so no segment spans
        // the corner and rounding leaves no tiny rest.
        if (b >= cusp - snap) {
            b = cusp;
            atCusp = true;
        }
        // Tested after the cusp, so the frame's end wins if both are reached, and the last segment
        // may be shorter than a step.
        const bool atEnd = b >= end - snap;
        if (atEnd)
            b = end;
        const double vb = value(b);
        // At a cusp the slope comes from the falling side, so the segment does not flatten towards
        // the corner.
        const double sb = atCusp || atEnd ? before(b) : ordinary(b);
        samples.prepare(a, b);
        loadWithFunction(segment, sampled, {a, va}, {b, vb}, sa, sb);
        const Point c1 = segment.control1();
        const Point c2 = segment.control2();
        p.curveTo(ownOfFunction(b, vb), ownOfFunction(c1.x, c1.y), ownOfFunction(c2.x, c2.y));
        ++laid;
        if (atEnd)
            break;
        // The count is raised before the comparison, so kMaxArches + 1 arches can be laid, the
        // same number masterRotatedRectPath and storedSineElements reckon with.
        if (atCusp) {
            // An arch ends here; the next starts rising.
            if (++arches > kMaxArches)
                break;
            cusp += half;
            // Taken anew from the far side; carrying the falling slope over would bend the start
            // of the next arch the wrong way.
            sa = after(b);
        } else {
            sa = sb;
        }
        a = b;
        va = vb;
    }
    return p;
}

// --- the knife ---------------------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVSineWave::cutWithKnife(CLVGraphic &knife)
{
    // False because sineAngle measures the phase from the frame's centre, so each piece needs its
    // phase about its own centre.
    return waveKnifeCut(knife, false);
}

// --- the tape --------------------------------------------------------------------------------------------------

void CLVSineWave::bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                   std::uint64_t flags)
{
    // The nearest point of the curve, not the first segment's.
    CLVRotatedOval::bezPathTapePoint(point, markInfo, radius, found, flags);
}

std::optional<Point> CLVSineWave::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                 std::int64_t *found, std::uint64_t flags)
{
    std::optional<Point> at = cyclicTapeQuery(point, markInfo, radius, found, flags);
    // Knobs, handles and misses go back as found; a hit on the curve itself goes on to be
    // measured. Reading the code is possible here because cyclicTapeQuery answers nothing when
    // found is null.
    if (!at || *found != kTapeFoundCurve)
        return at;
    const Point b0 = tapeMarkBaseLineStart();
    const Point b1 = tapeMarkBaseLineEnd();
    const double fromBase = distanceFromPointToLine(*at, b0, b1);
    // An amplitude is reported when the found point lies farther from the base line than the
    // pointer does; otherwise it remains a plain curve hit.
    if (!(fromBase > distanceFromPointToLine(point, b0, b1)))
        return at;
    // The amplitude: the found point's height above the base line, with its foot there.
    const double a = angleRotatedRect();
    // A step as long as the height, along the direction of the frame's width.
    const Point along{fromBase * std::cos(a), fromBase * std::sin(a)};
    const Point forward = *at + along;
    const Point backward = *at - along;
    // Which way leads to the base line depends on the side the point is on, so both are tried: for
    // a height of 20 one candidate lands on the line and the other 40 away.
    const Point foot = distanceFromPointToLine(forward, b0, b1) < distanceFromPointToLine(backward, b0, b1) ? forward
                                                                                                           : backward;
    if (markInfo) {
        markInfo->height = fromBase;
        markInfo->xPoint = foot.x;
        markInfo->yPoint = foot.y;
        // Half the width is the wave's amplitude, the measure the height is set against; with
        // Shift held it is 0.
        markInfo->yPercentBase = flags & kShiftModifierFlag ? 0 : widthRotatedRect() / 2;
    }
    *found = kTapeFoundAmplitude;
    return at;
}

// --- snapping -------------------------------------------------------------------------------------------------

Point CLVSineWave::snappingPointAtIndex(Index index) const
{
    // Indices 0 and 1 stay with the base, as does any index past 4; the others are the centre and
    // the two ends of the base line.
    switch (index) {
    case 0: return CLVMathRotRect::snappingPointAtIndex(0);
    case 2: return centerRotatedRect();
    case 3: return ownKnobPoint(baseLineStartKnob());
    case 4: return ownKnobPoint(baseLineEndKnob());
    default: return CLVMathRotRect::snappingPointAtIndex(1);
    }
}

void CLVSineWave::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    // The frame's: the two middle lines and the four edges.
    CLVRotatedRect::snappingLineAtIndex(index > 5 ? 0 : index, a, b);
}

std::pair<double, double> CLVSineWave::quarterCycleStart() const
{
    // Measured as a share of the frame's height: period 0.2 gives quarters of 0.05. The minimum
    // keeps the divisor above zero, and the magnitude lets a negative period work too.
    const double quarter = std::max(std::abs(periodCyclicMath()), kLeastSinePeriod) / 4;
    // The place where the angle is zero, counted from the frame's start; the 0.5 moves the origin
    // there from the centre.
    const double g = periodCyclicMath() * phaseCyclicMath() + 0.5;
    // Stepping back by whole quarters finds the first one inside the frame: with phase 0.3 the
    // zero is at 0.56, and 11 quarters less leave 0.01.
    const double first = g - std::floor(g / quarter) * quarter;
    return {quarter, std::isfinite(first) ? first : 0};
}

Index CLVSineWave::guidelinePoints() const
{
    const auto [quarter, first] = quarterCycleStart();
    const double count = std::floor((1 - first) / quarter);
    // Seven covers the four corners, the path's two ends and the first quarter point. With a start
    // of 0.01 and quarters of 0.05, 19 more fit, 26 in all.
    return 7 + Index(std::clamp(count, 0.0, double(kMostQuarterCyclePoints)));
}

Point CLVSineWave::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    const Rect r = hiddenBounds();
    const std::optional<BezierPath> snapping = bezPathForSnapping();
    switch (index) {
    case 0: return r.origin;
    case 1: return {r.maxX(), r.minY()};
    case 2: return {r.maxX(), r.maxY()};
    case 3: return {r.minX(), r.maxY()};
    case 4:
    case 5:
        // Without a path the ends have no position, and the bounds' origin stands in.
        if (!snapping || snapping->isEmpty())
            return r.origin;
        return pointAtBezierIndex(*snapping, index == 4 ? 0 : snapping->elementCount() - 1);
    default: break;
    }
    (void)snap;
    if (!snapping || snapping->elementCount() < 2)
        return r.origin;
    const auto [quarter, first] = quarterCycleStart();
    // Index 6 is the first quarter point, index 11 lies at 5 * 0.05 + 0.01 = 0.26; the cap keeps
    // rounding from passing the frame's end.
    const double f = std::min(1.0, double(index - 6) * quarter + first);
    const Index k = snapping->elementCount();
    // Treats the segments as equally long along the abscissa, as evenPath lays them: with 80
    // segments 0.26 gives 20.8, so segment 20 at 0.8 of its way.
    const double t = double(k - 1) * f;
    // The last segment is k - 2, so a share of exactly 1 becomes its end instead of the start of a
    // segment that does not exist.
    const Index whole = std::clamp(Index(std::floor(t)), Index(0), k - 2);
    CLVBezSegment segment;
    segment.loadFromPath(*snapping, whole);
    return segment.evalAtPercentAlong(std::clamp(t - double(whole), 0.0, 1.0));
}

Index CLVSineWave::snapFoundWithIndex(Index index)
{
    // Follows the numbering of guideLinePointWithIndex: 4 to 7 for the corners in the same order,
    // 8 for the path's ends and 1 for the quarter-cycle points.
    switch (index) {
    case 0: return 4;
    case 1: return 5;
    case 2: return 6;
    case 3: return 7;
    case 4:
    case 5: return 8;
    default: return 1;
    }
}

// --- the other three ---------------------------------------------------------------------------------------

CLVAbsSineWave::CLVAbsSineWave()
{
    // Replaces the 16 set by the sine's constructor. Here the count is per arch, two of them to a
    // cycle, so a cycle gets 12 segments.
    setCubicSegments(6);
}

CLVAbsSineWave::CLVAbsSineWave(const CLVGraphic &source) : CLVSineWave(source)
{
    setCubicSegments(6);
}

const CLVGraphicClass &CLVAbsSineWave::staticGraphicClass()
{
    // The 6 repeats the constructor's count and true selects the reckoning by arches; if one of
    // them changes, the estimate no longer matches the path drawn.
    static const CLVGraphicClass graphicClass = sineClass<CLVAbsSineWave>(
        "CLVAbsSineWave", CLVSineWave::staticGraphicClass(), "Absolute Sine Wave",
        [](const PlistDictionary &propertyList) { return storedSineElements(propertyList, 6, true); });
    return graphicClass;
}

const CLVGraphicClass &CLVAbsSineWave::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVSineCubedWave::staticGraphicClass()
{
    // Counted like the plain sine, 16 to a cycle without arches, since the cubed curve has no
    // cusps.
    static const CLVGraphicClass graphicClass = sineClass<CLVSineCubedWave>(
        "CLVSineCubedWave", CLVSineWave::staticGraphicClass(), "Cubed Sine Wave",
        [](const PlistDictionary &propertyList) { return storedSineElements(propertyList, 16, false); });
    return graphicClass;
}

const CLVGraphicClass &CLVSineCubedWave::graphicClass() const
{
    return staticGraphicClass();
}

CLVAbsSineCubedWave::CLVAbsSineCubedWave()
{
    // Per arch, as for the absolute sine.
    setCubicSegments(6);
}

CLVAbsSineCubedWave::CLVAbsSineCubedWave(const CLVGraphic &source) : CLVSineWave(source)
{
    setCubicSegments(6);
}

const CLVGraphicClass &CLVAbsSineCubedWave::staticGraphicClass()
{
    // The same default and arch flag as the absolute sine, because archPath lays both forms.
    static const CLVGraphicClass graphicClass = sineClass<CLVAbsSineCubedWave>(
        "CLVAbsSineCubedWave", CLVSineWave::staticGraphicClass(), "Absolute Sine Cubed",
        [](const PlistDictionary &propertyList) { return storedSineElements(propertyList, 6, true); });
    return graphicClass;
}

const CLVGraphicClass &CLVAbsSineCubedWave::graphicClass() const
{
    return staticGraphicClass();
}

} // namespace velloran
