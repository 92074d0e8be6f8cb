/*
 * Draws bell curves whose peak lies on the left edge and whose feet approach the right edge, set
 * by a sigma and a shift. The Lorentzian replaces only the bell's formula, its half-height factor
 * and its segment count; path building, handles, tape and snapping reach these through virtual
 * calls and serve both. The segment count follows from sigma at each build. The same count
 * formulas also tell, from a stored property list alone, how many path elements a bell asks for,
 * so drawing and estimate must go on sharing them.
 */
#include "model/math/CLVGaussianMath.h"

#include "foundation/StoredNumber.h"
#include "model/graphic/GraphicKind.h"
#include "model/math/MathCurveClasses.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

constexpr char kSigmaKey[] = "SigmaMaxGaussianMath";
constexpr double kLeastSigma = 0.1;
// Limits typed values only; drawnSigma applies the lower limit and no upper one.
constexpr double kMostTypedSigma = 20;
// 2 sqrt(2 ln 2): the Gaussian's full width at half maximum in standard deviations.
constexpr double kGaussianFwhm = 2.3548200450309493;
constexpr double kDefaultSigma = 3;
// The sigma drag keeps the half-height points apart by at least 0.025 and at most 0.95 of the height.
constexpr SigmaShiftKnobs kBellKnobs{"ShiftGaussianMath", kSigmaKey, kDefaultSigma, 0.025, 0.95, 41};

// The count a bell's ask comes to: truncated, 9 below 10, at most the bound.
Index bellSegments(double ask)
{
    // Written as a negated test so that a NaN also gives 9.
    if (!(ask >= 10))
        return 9;
    if (ask >= double(CLVGaussianMath::kMostSegments))
        return CLVGaussianMath::kMostSegments;
    return static_cast<Index>(ask);
}

// What a stored bell asks for: the ask of its sigma, unbounded, and its start.
std::uint64_t storedBellElements(const PlistDictionary &propertyList, double (*ask)(double))
{
    // A missing or non-finite sigma counts as the default, and a small one is raised just as
    // drawnSigma does.
    const double sigma = std::max(finiteStoredNumber(propertyList, kSigmaKey).value_or(kDefaultSigma), kLeastSigma);
    const double count = ask(sigma);
    // The limit lies just below 2^64, so the cast that follows stays in range; a larger or
    // overflowed count is reported as the greatest value.
    if (!(count < 1.8e19))
        return std::numeric_limits<std::uint64_t>::max();
    return (count >= 10 ? static_cast<std::uint64_t>(count) : 9) + 1;
}

// Three segments for each unit of sigma: a sigma of 5 asks for 15, while the default of 3 asks for
// 9.
double gaussianAsk(double sigma)
{
    return 3 * sigma;
}

// Grows with the square of sigma, as this bell's peak narrows faster: a sigma of 3 asks for 27.25,
// drawn as 27.
double lorentzianAsk(double sigma)
{
    return (sigma + 1.5) * (sigma + 1.5) + 7;
}

// Works on its own copy of the record and hands it back with the element counter set.
CLVGraphicClass bellClass(CLVGraphicClass graphicClass, std::uint64_t (*elements)(const PlistDictionary &))
{
    graphicClass.storedPathElements = elements;
    return graphicClass;
}

} // namespace

CLVGaussianMath::CLVGaussianMath() : CLVSigmaShiftMath(kBellKnobs)
{
    setCubicSegments(20);
}

CLVGaussianMath::CLVGaussianMath(const CLVGraphic &source) : CLVSigmaShiftMath(source, kBellKnobs)
{
    // Holds only until the first build, which sets the count from sigma.
    setCubicSegments(20);
}

const CLVGraphicClass &CLVGaussianMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = bellClass(
        mathCurveGraphicClass<CLVGaussianMath>("CLVGaussianMath", CLVMathRotRect::staticGraphicClass(), "Gaussian"),
        storedGaussianElements);
    return graphicClass;
}

const CLVGraphicClass &CLVGaussianMath::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVGaussianMath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    // Sigma and shift are added to what the base copies; a copy of another kind is left as it is.
    if (auto *curve = graphicOfKind<CLVGaussianMath>(copy.get()))
        curve->takeSigmaShift(*this);
    return copy;
}

void CLVGaussianMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    if (const auto *curve = graphicOfKind<CLVGaussianMath>(&source))
        takeSigmaShift(*curve);
}

double CLVGaussianMath::drawnSigma() const
{
    // Read sigma through here when drawing: fullWidthHalfMax divides by it, so it must not reach
    // zero.
    return std::max(sigma_, kLeastSigma);
}

void CLVGaussianMath::setMathVariable1(double value)
{
    // A non-finite value is ignored and the old sigma stays.
    if (std::isfinite(value))
        sigma_ = std::clamp(value, kLeastSigma, kMostTypedSigma);
}

double CLVGaussianMath::bellValue(double u) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    // z is the distance from the peak in standard deviations, with sigma of them in half the
    // height. A positive shift moves the peak to u = -shift * h / 2, towards the upper edge. With
    // a sigma of 3 and no shift, z is 3 at the frame's end and v is about -0.489 w, just short of
    // the right edge.
    const double z = drawnSigma() * (u + shift_ * h / 2) / (h / 2);
    return w * std::exp(-z * z / 2) - w / 2;
}

double CLVGaussianMath::fwhmCoef() const
{
    return kGaussianFwhm;
}

double CLVGaussianMath::segmentsForSigma(double sigma) const
{
    return gaussianAsk(sigma);
}

double CLVGaussianMath::fullWidthHalfMax() const
{
    // The distance from the peak to one half-height point, which is half the full width. For h =
    // 120 and a sigma of 3 it is 2.355 * 120 / 12, about 23.5.
    return fwhmCoef() * heightRotatedRect() / (4 * drawnSigma());
}

BezierPath &CLVGaussianMath::masterRotatedRectPath()
{
    // Replaces any count set before, so it must come before cubicSegments() is read below.
    setCubicSegments(bellSegments(segmentsForSigma(drawnSigma())));
    const auto value = [this](double u) { return bellValue(u); };
    // The slope is taken numerically from the value, so a derived bell need only override
    // bellValue.
    return sampledCurvePath(value, centralDifferenceSlope(value), cubicSegments());
}

void CLVGaussianMath::prepareMirroredTwin(CLVMathRotRect &twin) const
{
    // A mirrored bell has its peak on the other side of the centre, so the twin needs the mirrored
    // shift.
    if (auto *curve = graphicOfKind<CLVGaussianMath>(&twin))
        mirrorShiftInto(*curve);
}

// --- the handles -----------------------------------------------------------------------------------

Point CLVGaussianMath::ownKnob(Index knob) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    switch (knob) {
    case 1: return {-w / 2, -h / 2};
    case 3: return {w / 2, -h / 2};
    case 6: return {-w / 2, h / 2};
    default: return {w / 2, h / 2};
    }
}

double CLVGaussianMath::sigmaKnobAbscissa(double side) const
{
    // Measured from the shifted peak; a side of -1 or 1 gives the two places where the bell is at
    // half its height.
    return -shift_ * heightRotatedRect() / 2 + side * fullWidthHalfMax();
}

// --- the tape ----------------------------------------------------------------------------------------

Point CLVGaussianMath::tapeMarkBaseLineStart() const
{
    return canvasPointOfOwn(ownKnob(3));
}

Point CLVGaussianMath::tapeMarkBaseLineEnd() const
{
    return canvasPointOfOwn(ownKnob(8));
}

Point CLVGaussianMath::tapeMarkCenterLineStart() const
{
    // The centre line follows the shift and so runs through the peak: with a shift of 0.5 and h =
    // 100 it lies at -25.
    return canvasPointOfOwn({-widthRotatedRect() / 2, -shift_ * heightRotatedRect() / 2});
}

Point CLVGaussianMath::tapeMarkCenterLineEnd() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, -shift_ * heightRotatedRect() / 2});
}

double CLVGaussianMath::referenceBaseWidth() const
{
    return pointDistance(rightSigmaHandlePoint(), leftSigmaHandlePoint()) / 2;
}

std::optional<Point> CLVGaussianMath::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                     std::int64_t *found, std::uint64_t flags)
{
    return curveTapeQuery(point, markInfo, radius, found, flags,
                          [this, point, radius](Point *at, TapeMarkInfo *mark, std::int64_t *code) {
                              return sigmaShiftTapeHandleAt(point, radius, at, mark, code);
                          });
}

// --- snapping ----------------------------------------------------------------------------------------

Point CLVGaussianMath::snappingPointAtIndex(Index index) const
{
    switch (index) {
    case 1: return CLVMathRotRect::snappingPointAtIndex(1);
    case 2: return shiftHandlePoint();
    case 3: return leftSigmaHandlePoint();
    case 4: return rightSigmaHandlePoint();
    // Index 0 and any index outside 1 to 4 give the base's first point.
    default: return CLVMathRotRect::snappingPointAtIndex(0);
    }
}

// --- stored form ---------------------------------------------------------------------------------------

std::uint64_t CLVGaussianMath::storedGaussianElements(const PlistDictionary &propertyList)
{
    return storedBellElements(propertyList, gaussianAsk);
}

std::uint64_t CLVGaussianMath::storedLorentzianElements(const PlistDictionary &propertyList)
{
    return storedBellElements(propertyList, lorentzianAsk);
}

// --- the Lorentzian --------------------------------------------------------------------------------------

const CLVGraphicClass &CLVLorentzianMath::staticGraphicClass()
{
    // Needs its own element counter: the Gaussian's would ask for far fewer segments at a large
    // sigma.
    static const CLVGraphicClass graphicClass =
        bellClass(mathCurveGraphicClass<CLVLorentzianMath>("CLVLorentzianMath", CLVGaussianMath::staticGraphicClass(),
                                                           "Lorentzian"),
                  storedLorentzianElements);
    return graphicClass;
}

const CLVGraphicClass &CLVLorentzianMath::graphicClass() const
{
    return staticGraphicClass();
}

double CLVLorentzianMath::bellValue(double u) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double sigma = drawnSigma();
    const double z = sigma * (u + shiftGaussianMath() * h / 2) / (h / 2);
    // Sigma enters cubed, once here and twice through z. The peak is at w / 2, as in the Gaussian,
    // but the feet fall off more slowly.
    return w / (1 + sigma * z * z) - w / 2;
}

double CLVLorentzianMath::fwhmCoef() const
{
    // The bell is at half height where sigma * z * z = 1, so z = 1 / sqrt(sigma) on either side. A
    // sigma of 4 gives a full width of 1 in units of z.
    return 2 / std::sqrt(drawnSigma());
}

double CLVLorentzianMath::segmentsForSigma(double sigma) const
{
    return lorentzianAsk(sigma);
}

} // namespace velloran
