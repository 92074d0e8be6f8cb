#include "model/math/CLVGaussianMath.h"

#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "model/document/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/math/MathCurveClasses.h"
#include "model/math/MathHandleTape.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {

namespace {

constexpr char kShiftKey[] = "ShiftGaussianMath";
constexpr char kSigmaKey[] = "SigmaMaxGaussianMath";
constexpr Index kBellThemeColor = 41;
constexpr double kLeastSigma = 0.1;
constexpr double kMostTypedSigma = 20;
// 2 sqrt(2 ln 2): the Gaussian's full width at half maximum in standard deviations.
constexpr double kGaussianFwhm = 2.3548200450309493;
// The sigma drag keeps the half-height points this far apart, as fractions of the height.
constexpr double kLeastFwhm = 0.025;
constexpr double kMostFwhm = 0.95;
constexpr double kDefaultSigma = 3;

// The count a bell's ask comes to: truncated, 9 below 10, at most the bound.
Index bellSegments(double ask)
{
    if (!(ask >= 10))
        return 9;
    if (ask >= double(CLVGaussianMath::kMostSegments))
        return CLVGaussianMath::kMostSegments;
    return static_cast<Index>(ask);
}

// What a stored bell asks for: the ask of its sigma, unbounded, and its start.
std::uint64_t storedBellElements(const PlistDictionary &propertyList, double (*ask)(double))
{
    const double sigma = std::max(finiteStoredNumber(propertyList, kSigmaKey).value_or(kDefaultSigma), kLeastSigma);
    const double count = ask(sigma);
    if (!(count < 1.8e19))
        return std::numeric_limits<std::uint64_t>::max();
    return (count >= 10 ? static_cast<std::uint64_t>(count) : 9) + 1;
}

double gaussianAsk(double sigma)
{
    return 3 * sigma;
}

double lorentzianAsk(double sigma)
{
    return (sigma + 1.5) * (sigma + 1.5) + 7;
}

CLVGraphicClass bellClass(CLVGraphicClass graphicClass, std::uint64_t (*elements)(const PlistDictionary &))
{
    graphicClass.storedPathElements = elements;
    return graphicClass;
}

} // namespace

CLVGaussianMath::CLVGaussianMath()
{
    setCubicSegments(20);
}

CLVGaussianMath::CLVGaussianMath(const CLVGraphic &source) : CLVMathRotRect(source)
{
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
    if (auto *curve = graphicOfKind<CLVGaussianMath>(copy.get())) {
        curve->sigma_ = sigma_;
        curve->shift_ = shift_;
    }
    return copy;
}

void CLVGaussianMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    if (const auto *curve = graphicOfKind<CLVGaussianMath>(&source)) {
        sigma_ = curve->sigma_;
        shift_ = curve->shift_;
    }
}

double CLVGaussianMath::drawnSigma() const
{
    return std::max(sigma_, kLeastSigma);
}

void CLVGaussianMath::setMathVariable1(double value)
{
    if (std::isfinite(value))
        sigma_ = std::clamp(value, kLeastSigma, kMostTypedSigma);
}

void CLVGaussianMath::setMathVariable2(double value)
{
    if (std::isfinite(value))
        shift_ = std::clamp(value, -1.0, 1.0);
}

std::optional<QString> CLVGaussianMath::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Sigma") + QLatin1Char(':');
}

std::optional<QString> CLVGaussianMath::titleVariable2() const
{
    return QCoreApplication::translate("MathShapes", "Shift") + QLatin1Char(':');
}

double CLVGaussianMath::bellValue(double u) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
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
    return fwhmCoef() * heightRotatedRect() / (4 * drawnSigma());
}

BezierPath &CLVGaussianMath::masterRotatedRectPath()
{
    setCubicSegments(bellSegments(segmentsForSigma(drawnSigma())));
    const auto value = [this](double u) { return bellValue(u); };
    return sampledCurvePath(value, centralDifferenceSlope(value), cubicSegments());
}

std::pair<Point, Point> CLVGaussianMath::fallbackLineEnds() const
{
    // Across the frame at the peak.
    const double w = widthRotatedRect();
    const double u = -shift_ * heightRotatedRect() / 2;
    return {{u, -w / 2}, {u, w / 2}};
}

void CLVGaussianMath::prepareMirroredTwin(CLVMathRotRect &twin) const
{
    if (auto *curve = graphicOfKind<CLVGaussianMath>(&twin))
        curve->shift_ = -shift_;
}

std::shared_ptr<CLVGraphic> CLVGaussianMath::flipWithFlipSpec(int flipSpec)
{
    if (flipSpec == 3 || flipSpec == 4)
        return CLVMathRotRect::flipWithFlipSpec(flipSpec);
    if (flipSpec == 5) {
        std::shared_ptr<CLVGraphic> first = flipWithFlipSpec(1);
        return first ? first->flipWithFlipSpec(2) : first;
    }
    const double a = angleRotatedRect();
    if (flipSpec == 2)
        return twinFlip(2, -a, true, true);
    return twinFlip(1, std::numbers::pi - a, true, true);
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

Point CLVGaussianMath::rightSigmaHandlePoint() const
{
    return canvasPointOfOwn({0, -shift_ * heightRotatedRect() / 2 - fullWidthHalfMax()});
}

Point CLVGaussianMath::leftSigmaHandlePoint() const
{
    return canvasPointOfOwn({0, -shift_ * heightRotatedRect() / 2 + fullWidthHalfMax()});
}

Point CLVGaussianMath::shiftHandlePoint() const
{
    return canvasPointOfOwn({-widthRotatedRect() / 2, -shift_ * heightRotatedRect() / 2});
}

Point CLVGaussianMath::shiftRefPoint() const
{
    return canvasPointOfOwn(ownKnob(6));
}

Point CLVGaussianMath::pointForKnob(Index knob)
{
    switch (knob) {
    case kRightSigmaKnob: return rightSigmaHandlePoint();
    case kLeftSigmaKnob: return leftSigmaHandlePoint();
    case kShiftKnob: return shiftHandlePoint();
    default: return CLVMathRotRect::pointForKnob(knob);
    }
}

Index CLVGaussianMath::knobUnderPoint(Point point)
{
    for (const Index knob : {kRightSigmaKnob, kLeftSigmaKnob, kShiftKnob}) {
        if (checkKnobUnderPoint(knob, point))
            return knob;
    }
    return CLVMathRotRect::knobUnderPoint(point);
}

Index CLVGaussianMath::resizeWithSigmaKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const bool right = knob == kRightSigmaKnob;
    const Point before = right ? rightSigmaHandlePoint() : leftSigmaHandlePoint();
    const Point other = right ? leftSigmaHandlePoint() : rightSigmaHandlePoint();
    const double h = heightRotatedRect();
    if (!(h > 0)) {
        vector = {};
        return knob;
    }
    const double g = std::clamp(pointDistance(other, before + vector), kLeastFwhm * h, kMostFwhm * h);
    // The Lorentzian's coefficient is the one of the sigma before this step.
    double sigma = fwhmCoef() * (h / 2) / g;
    if (modifierFlags & kShiftModifierFlag)
        sigma = std::floor(2 * sigma) / 2;
    willChange();
    sigma_ = sigma;
    bezCreate();
    didChange();
    vector = (right ? rightSigmaHandlePoint() : leftSigmaHandlePoint()) - before;
    generateAllBounds();
    return knob;
}

Index CLVGaussianMath::resizeWithShiftKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point before = shiftHandlePoint();
    const double h = heightRotatedRect();
    if (!(h > 0)) {
        vector = {};
        return kShiftKnob;
    }
    const double g = pointDistance(shiftRefPoint(), before + vector);
    double s = 2 * std::min(h, g) / h - 1;
    if (modifierFlags & kShiftModifierFlag)
        s = std::floor(3 * s) / 3;
    willChange();
    shift_ = s;
    bezCreate();
    didChange();
    vector = shiftHandlePoint() - before;
    generateAllBounds();
    return kShiftKnob;
}

Index CLVGaussianMath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kRightSigmaKnob || knob == kLeftSigmaKnob)
        return resizeWithSigmaKnob(knob, vector, modifierFlags);
    if (knob == kShiftKnob)
        return resizeWithShiftKnob(vector, modifierFlags);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVGaussianMath::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kBellThemeColor, windowIsMain());
    drawHandleAtPoint(rightSigmaHandlePoint(), view, color);
    drawControlLine(rightSigmaHandlePoint(), leftSigmaHandlePoint(), color);
    drawHandleAtPoint(leftSigmaHandlePoint(), view, color);
    drawHandleAtPoint(shiftHandlePoint(), view, color);
}

Rect CLVGaussianMath::generateSelectedBounds()
{
    // A narrow bell puts its half-height handles far outside the frame.
    Rect bounds = CLVMathRotRect::generateSelectedBounds();
    bounds = rectUnion(bounds, handleRectAtPoint(rightSigmaHandlePoint()));
    bounds = rectUnion(bounds, handleRectAtPoint(leftSigmaHandlePoint()));
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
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
                              return mathTapeHandleAt(leftSigmaHandlePoint(), point, radius, kTapeFoundSigma, sigma_,
                                                      shift_, at, mark, code)
                                  || mathTapeHandleAt(rightSigmaHandlePoint(), point, radius, kTapeFoundSigma, sigma_,
                                                      shift_, at, mark, code)
                                  || mathTapeHandleAt(shiftHandlePoint(), point, radius, kTapeFoundShift, sigma_,
                                                      shift_, at, mark, code);
                          });
}

// --- snapping ----------------------------------------------------------------------------------------

Point CLVGaussianMath::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    return index == 6 ? shiftHandlePoint() : CLVMathRotRect::guideLinePointWithIndex(index, snap);
}

Index CLVGaussianMath::snapFoundWithIndex(Index index)
{
    return index == 6 ? 1 : CLVMathRotRect::snapFoundWithIndex(index);
}

Point CLVGaussianMath::snappingPointAtIndex(Index index) const
{
    switch (index) {
    case 1: return CLVMathRotRect::snappingPointAtIndex(1);
    case 2: return shiftHandlePoint();
    case 3: return leftSigmaHandlePoint();
    case 4: return rightSigmaHandlePoint();
    default: return CLVMathRotRect::snappingPointAtIndex(0);
    }
}

// --- stored form ---------------------------------------------------------------------------------------

PlistDictionary CLVGaussianMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kShiftKey), PlistValue::string(compactNumberString(writing.digits, shift_)));
    propertyList.insert(QString::fromLatin1(kSigmaKey), PlistValue::string(compactNumberString(writing.digits, sigma_)));
    return propertyList;
}

void CLVGaussianMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> shift = finiteStoredNumber(propertyList, kShiftKey))
        shift_ = *shift;
    if (const std::optional<double> sigma = finiteStoredNumber(propertyList, kSigmaKey))
        sigma_ = *sigma;
}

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
    return w / (1 + sigma * z * z) - w / 2;
}

double CLVLorentzianMath::fwhmCoef() const
{
    return 2 / std::sqrt(drawnSigma());
}

double CLVLorentzianMath::segmentsForSigma(double sigma) const
{
    return lorentzianAsk(sigma);
}

} // namespace velloran
