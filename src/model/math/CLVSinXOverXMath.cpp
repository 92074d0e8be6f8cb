/*
 * Draws a sinc curve in a turned rectangle and answers tape and snapping queries on it. One
 * formula, sincCurveValue, maps an abscissa to a height from the sigma and shift inherited from
 * the base. The path samples it, and the tape and snapping methods find its zero level through
 * kZeroLevel, so the constants and the formula must agree. The segment count follows from sigma
 * and is worked out again at each path build, because the setters store values without rebuilding.
 * The sigma knobs use a pair of inverse formulas, one placing them and one turning their gap back
 * into a sigma.
 */
#include "model/math/CLVSinXOverXMath.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/NumericEntry.h"
#include "foundation/StoredNumber.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/math/MathCurveClasses.h"
#include "model/math/MathHandleTape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {

namespace {

constexpr char kSigmaKey[] = "SigmaMaxSinXOverXMath";
// Twice the argument of sinc at a sigma knob: the knobs sit where x is 4 or -4. Both the knob
// placing and the drag's coefficient use it, so the two stay inverse.
constexpr double kSincFwhm = 8;
constexpr double kDefaultSigma = 10;
// The sigma drag keeps the knobs apart by at least 0.01 and at most 0.95 of the height.
constexpr SigmaShiftKnobs kSincKnobs{"ShiftSinXOverXMath", kSigmaKey, kDefaultSigma, 0.01, 0.95, 41};

// 2/(3 pi): the magnitude of sinc at 3 pi / 2, drawn on the right edge.
double sincTroughLevel()
{
    // About 0.2122. The zero level b/(1 + b) is then 0.17505 and the rest 0.82495, the two
    // constants in the header; a change here must change them too.
    static const double level = 2 / (3 * std::numbers::pi);
    return level;
}

CLVGraphicClass sincClass()
{
    CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVSinXOverXMath>(
        "CLVSinXOverXMath", CLVMathRotRect::staticGraphicClass(), "Sine X Over X");
    // Replaces the shared curve count, since here the number of segments comes from the stored
    // sigma.
    graphicClass.storedPathElements = CLVSinXOverXMath::storedSincElements;
    return graphicClass;
}

} // namespace

CLVSinXOverXMath::CLVSinXOverXMath() : CLVSigmaShiftMath(kSincKnobs)
{
    setCubicSegments(segmentsForSigma(sigma_));
}

CLVSinXOverXMath::CLVSinXOverXMath(const CLVGraphic &source) : CLVSigmaShiftMath(source, kSincKnobs)
{
    setCubicSegments(segmentsForSigma(sigma_));
}

const CLVGraphicClass &CLVSinXOverXMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = sincClass();
    return graphicClass;
}

const CLVGraphicClass &CLVSinXOverXMath::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVSinXOverXMath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    if (auto *curve = graphicOfKind<CLVSinXOverXMath>(copy.get()))
        curve->takeSigmaShift(*this);
    return copy;
}

void CLVSinXOverXMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    // A source of another kind leaves this curve's own sigma and shift as they are.
    if (const auto *curve = graphicOfKind<CLVSinXOverXMath>(&source))
        takeSigmaShift(*curve);
}

void CLVSinXOverXMath::setMathVariable1(double value)
{
    // An infinite or NaN entry is ignored and the old sigma stays; zero and negative values are
    // stored.
    if (std::isfinite(value))
        sigma_ = value;
}

NumberFormatter CLVSinXOverXMath::variable1Formatter() const
{
    static const NumberFormatter formatter{QStringLiteral("###0.0"), true, localeDecimalSeparator()};
    return formatter;
}

double CLVSinXOverXMath::sinc(double x)
{
    // Avoids 0/0 at the peak, where the series gives 1. The first term left out, x^6/5040, is far
    // below double precision at this bound.
    if (std::abs(x) > 0.0001)
        return std::sin(x) / x;
    const double x2 = x * x;
    return 1 - x2 / 6 + x2 * x2 / 120;
}

// Scales sinc so that 1 lands on w/2 and -b on -w/2. The argument is 0 at u = -s h/2 and,
// unshifted, reaches sigma at u = h/2. With w = 200, h = 100, sigma 10 and no shift, u = 0 gives
// 100. The deepest trough, near x = 4.49, is about -0.2172 and so passes -w/2 by some 0.4 percent
// of the width.
double CLVSinXOverXMath::sincCurveValue(double u) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double b = sincTroughLevel();
    const double x = sigma_ * (u + shift_ * h / 2) / (h / 2);
    return w * (sinc(x) + b) / (1 + b) - w / 2;
}

Index CLVSinXOverXMath::segmentsForSigma(double sigma)
{
    const double ask = 3 * sigma;
    // Written as a negation so that NaN also gets 9 segments, as does any sigma up to 3. Sigma 10
    // gives 30.
    if (!(ask >= 9))
        return 9;
    // The cap comes before the cast, as a double too large for Index has no defined conversion.
    if (ask >= double(kMostSegments))
        return kMostSegments;
    return static_cast<Index>(ask);
}

double CLVSinXOverXMath::fullWidthHalfMax() const
{
    // With h = 100 and sigma 10 this is 20. A zero sigma gives infinity, or NaN if the height is
    // zero too; sigmaKnobAbscissa catches both.
    return kSincFwhm * (heightRotatedRect() / 4) / sigma_;
}

BezierPath &CLVSinXOverXMath::masterRotatedRectPath()
{
    // Any count set from outside is overwritten here, so the sampling always fits the current
    // sigma.
    setCubicSegments(segmentsForSigma(sigma_));
    const auto value = [this](double u) { return sincCurveValue(u); };
    return sampledCurvePath(value, centralDifferenceSlope(value), cubicSegments());
}

void CLVSinXOverXMath::prepareMirroredTwin(CLVMathRotRect &twin) const
{
    if (auto *curve = graphicOfKind<CLVSinXOverXMath>(&twin))
        mirrorShiftInto(*curve);
}

// --- the handles -----------------------------------------------------------------------------------

double CLVSinXOverXMath::sigmaKnobAbscissa(double side) const
{
    const double h = heightRotatedRect();
    // The bound of 100 heights is passed once sigma is below 0.02 in size. A negative sigma makes
    // f negative and swaps the knobs' sides.
    const double f = fullWidthHalfMax();
    // S = 0 (or near it) sets no width: the knobs go to the frame's ends.
    if (!std::isfinite(f) || std::abs(f) > 100 * std::abs(h))
        return side * h / 2;
    return -shift_ * h / 2 + side * f;
}

double CLVSinXOverXMath::sigmaKnobCoefficient() const
{
    // The knobs are 4h/S apart, so 8 h/2g gives S back: with h = 100 and a gap of 40, 800/80 is
    // 10.
    return kSincFwhm;
}

// --- the tape ----------------------------------------------------------------------------------------

void CLVSinXOverXMath::tapeMarkBaselineReference(Point *start, Point *end) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    // The own coordinate runs against sincCurveValue: zero sinc is at -0.32495 w there and at
    // 0.32495 w here.
    const double level = w / 2 - kZeroLevel * w;
    if (start)
        *start = canvasPointOfOwn({level, -h / 2});
    if (end)
        *end = canvasPointOfOwn({level, h / 2});
}

std::optional<Point> CLVSinXOverXMath::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                      std::int64_t *found, std::uint64_t flags)
{
    if (!found || !rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), point))
        return std::nullopt;
    const Point original = point;
    Point at = point;
    if (flags & kTapeCommandFlag)
        bezPathTapePoint(&at, markInfo, radius, found, flags);
    // Without Command the code is still the caller's, so it must not arrive as kTapeFoundCurve, or
    // the handles are skipped.
    if (*found != kTapeFoundCurve) {
        // The frame's knobs, the sigma knobs and the peak, then the angle knob and the centre.
        bool hit = false;
        // The first knob within the radius wins, so 2, 4, 5 and 7 go before the others in a small
        // frame.
        for (Index knob : {Index(2), Index(4), Index(5), Index(7), Index(1), Index(3), Index(6), Index(8)}) {
            const Point knobPoint = pointForKnob(knob);
            if (pointDistance(point, knobPoint) < radius) {
                *found = kTapeFoundPoint;
                at = knobPoint;
                hit = true;
                break;
            }
        }
        hit = hit || sigmaShiftTapeHandleAt(point, radius, &at, markInfo, found);
        if (!hit && pointDistance(point, angleHandlePoint()) < radius) {
            if (markInfo) {
                *markInfo = {};
                markInfo->width = widthRotatedRect();
                markInfo->height = heightRotatedRect();
                markInfo->angleDegrees = degreesFromRadians(angleRotatedRect());
            }
            *found = kTapeFoundSizeAndAngle;
            at = angleHandlePoint();
            hit = true;
        }
        if (!hit && pointDistance(point, centerRotatedRect()) < radius) {
            *found = kTapeFoundPoint;
            at = centerRotatedRect();
            hit = true;
        }
        if (!hit)
            bezPathTapePoint(&at, markInfo, radius, found, flags);
    }
    if (*found == kTapeFoundCurve) {
        Point start;
        Point end;
        tapeMarkBaselineReference(&start, &end);
        // Needs both the place on the curve and the pointer as given, since it compares their
        // distances from the zero level. For w = 200 the reference is 164.99.
        mathAmplitudeTapeMeasure(at, markInfo, original, found, flags, start, end, angleRotatedRect(),
                                 kPeakAboveZero * widthRotatedRect());
    }
    if (*found == kTapeFoundNothing)
        return std::nullopt;
    return at;
}

// --- snapping ----------------------------------------------------------------------------------------

Point CLVSinXOverXMath::snappingPointAtIndex(Index index) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double level = w / 2 - kZeroLevel * w;
    switch (index) {
    case 1: return canvasPointOfOwn({level, -shift_ * h / 2});
    case 2: return canvasPointOfOwn({level, -h / 2});
    case 3: return canvasPointOfOwn({level, h / 2});
    // Index 0 and any index outside 1 to 3 give the peak.
    default: return shiftHandlePoint();
    }
}

// --- stored form ---------------------------------------------------------------------------------------

std::uint64_t CLVSinXOverXMath::storedSincElements(const PlistDictionary &propertyList)
{
    // What the stored sigma asks for, unbounded: a file asking billions is refused.
    const double ask = 3 * finiteStoredNumber(propertyList, kSigmaKey).value_or(kDefaultSigma);
    // The bound lies just under 2^64, so the cast below is defined; NaN fails the test too and
    // gets the largest count.
    if (!(ask < 1.8e19))
        return std::numeric_limits<std::uint64_t>::max();
    // One more than the segments: the default sigma of 10 counts 31.
    return (ask >= 9 ? static_cast<std::uint64_t>(ask) : 9) + 1;
}

} // namespace velloran
