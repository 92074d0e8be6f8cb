#include "model/math/CLVSinXOverXMath.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "foundation/NumericEntry.h"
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

constexpr char kShiftKey[] = "ShiftSinXOverXMath";
constexpr char kSigmaKey[] = "SigmaMaxSinXOverXMath";
constexpr Index kSincThemeColor = 41;
constexpr double kSincFwhm = 8;
// The sigma drag keeps the knobs this far apart, as fractions of the height.
constexpr double kLeastKnobGap = 0.01;
constexpr double kMostKnobGap = 0.95;
constexpr double kDefaultSigma = 10;

// 2/(3 pi): the magnitude of sinc at 3 pi / 2, drawn on the right edge.
double sincTroughLevel()
{
    static const double level = 2 / (3 * std::numbers::pi);
    return level;
}

CLVGraphicClass sincClass()
{
    CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVSinXOverXMath>(
        "CLVSinXOverXMath", CLVMathRotRect::staticGraphicClass(), "Sine X Over X");
    graphicClass.storedPathElements = CLVSinXOverXMath::storedSincElements;
    return graphicClass;
}

} // namespace

CLVSinXOverXMath::CLVSinXOverXMath()
{
    setCubicSegments(segmentsForSigma(sigma_));
}

CLVSinXOverXMath::CLVSinXOverXMath(const CLVGraphic &source) : CLVMathRotRect(source)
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
    if (auto *curve = graphicOfKind<CLVSinXOverXMath>(copy.get())) {
        curve->sigma_ = sigma_;
        curve->shift_ = shift_;
    }
    return copy;
}

void CLVSinXOverXMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    if (const auto *curve = graphicOfKind<CLVSinXOverXMath>(&source)) {
        sigma_ = curve->sigma_;
        shift_ = curve->shift_;
    }
}

void CLVSinXOverXMath::setMathVariable1(double value)
{
    if (std::isfinite(value))
        sigma_ = value;
}

void CLVSinXOverXMath::setMathVariable2(double value)
{
    if (std::isfinite(value))
        shift_ = std::clamp(value, -1.0, 1.0);
}

std::optional<QString> CLVSinXOverXMath::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Sigma") + QLatin1Char(':');
}

std::optional<QString> CLVSinXOverXMath::titleVariable2() const
{
    return QCoreApplication::translate("MathShapes", "Shift") + QLatin1Char(':');
}

NumberFormatter CLVSinXOverXMath::variable1Formatter() const
{
    static const NumberFormatter formatter{QStringLiteral("###0.0"), true, localeDecimalSeparator()};
    return formatter;
}

double CLVSinXOverXMath::sinc(double x)
{
    if (std::abs(x) > 0.0001)
        return std::sin(x) / x;
    const double x2 = x * x;
    return 1 - x2 / 6 + x2 * x2 / 120;
}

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
    if (!(ask >= 9))
        return 9;
    if (ask >= double(kMostSegments))
        return kMostSegments;
    return static_cast<Index>(ask);
}

double CLVSinXOverXMath::fullWidthHalfMax() const
{
    return kSincFwhm * (heightRotatedRect() / 4) / sigma_;
}

BezierPath &CLVSinXOverXMath::masterRotatedRectPath()
{
    setCubicSegments(segmentsForSigma(sigma_));
    const auto value = [this](double u) { return sincCurveValue(u); };
    return sampledCurvePath(value, centralDifferenceSlope(value), cubicSegments());
}

std::pair<Point, Point> CLVSinXOverXMath::fallbackLineEnds() const
{
    const double w = widthRotatedRect();
    const double u = -shift_ * heightRotatedRect() / 2;
    return {{u, -w / 2}, {u, w / 2}};
}

void CLVSinXOverXMath::prepareMirroredTwin(CLVMathRotRect &twin) const
{
    if (auto *curve = graphicOfKind<CLVSinXOverXMath>(&twin))
        curve->shift_ = -shift_;
}

std::shared_ptr<CLVGraphic> CLVSinXOverXMath::flipWithFlipSpec(int flipSpec)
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

double CLVSinXOverXMath::sigmaKnobAbscissa(double side) const
{
    const double h = heightRotatedRect();
    const double f = fullWidthHalfMax();
    // S = 0 (or near it) sets no width: the knobs go to the frame's ends.
    if (!std::isfinite(f) || std::abs(f) > 100 * std::abs(h))
        return side * h / 2;
    return -shift_ * h / 2 + side * f;
}

Point CLVSinXOverXMath::rightSigmaHandlePoint() const
{
    return canvasPointOfOwn({0, sigmaKnobAbscissa(-1)});
}

Point CLVSinXOverXMath::leftSigmaHandlePoint() const
{
    return canvasPointOfOwn({0, sigmaKnobAbscissa(1)});
}

Point CLVSinXOverXMath::shiftHandlePoint() const
{
    return canvasPointOfOwn({-widthRotatedRect() / 2, -shift_ * heightRotatedRect() / 2});
}

Point CLVSinXOverXMath::shiftRefPoint() const
{
    return canvasPointOfOwn({-widthRotatedRect() / 2, heightRotatedRect() / 2});
}

Point CLVSinXOverXMath::pointForKnob(Index knob)
{
    switch (knob) {
    case kRightSigmaKnob: return rightSigmaHandlePoint();
    case kLeftSigmaKnob: return leftSigmaHandlePoint();
    case kShiftKnob: return shiftHandlePoint();
    default: return CLVMathRotRect::pointForKnob(knob);
    }
}

Index CLVSinXOverXMath::knobUnderPoint(Point point)
{
    for (const Index knob : {kRightSigmaKnob, kLeftSigmaKnob, kShiftKnob}) {
        if (checkKnobUnderPoint(knob, point))
            return knob;
    }
    return CLVMathRotRect::knobUnderPoint(point);
}

Index CLVSinXOverXMath::resizeWithSigmaKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const bool right = knob == kRightSigmaKnob;
    const Point before = right ? rightSigmaHandlePoint() : leftSigmaHandlePoint();
    const Point other = right ? leftSigmaHandlePoint() : rightSigmaHandlePoint();
    const double h = heightRotatedRect();
    if (!(h > 0)) {
        vector = {};
        return knob;
    }
    const double d = std::clamp(pointDistance(other, before + vector), kLeastKnobGap * h, kMostKnobGap * h);
    double sigma = kSincFwhm * (h / 2) / d;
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

Index CLVSinXOverXMath::resizeWithShiftKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point before = shiftHandlePoint();
    const double h = heightRotatedRect();
    if (!(h > 0)) {
        vector = {};
        return kShiftKnob;
    }
    const double g = pointDistance(shiftRefPoint(), before + vector);
    double s = std::min(h, g) * 2 / h - 1;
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

Index CLVSinXOverXMath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kRightSigmaKnob || knob == kLeftSigmaKnob)
        return resizeWithSigmaKnob(knob, vector, modifierFlags);
    if (knob == kShiftKnob)
        return resizeWithShiftKnob(vector, modifierFlags);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVSinXOverXMath::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kSincThemeColor, windowIsMain());
    drawHandleAtPoint(rightSigmaHandlePoint(), view, color);
    drawControlLine(rightSigmaHandlePoint(), leftSigmaHandlePoint(), color);
    drawHandleAtPoint(leftSigmaHandlePoint(), view, color);
    drawHandleAtPoint(shiftHandlePoint(), view, color);
}

Rect CLVSinXOverXMath::generateSelectedBounds()
{
    Rect bounds = CLVMathRotRect::generateSelectedBounds();
    bounds = rectUnion(bounds, handleRectAtPoint(rightSigmaHandlePoint()));
    bounds = rectUnion(bounds, handleRectAtPoint(leftSigmaHandlePoint()));
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// --- the tape ----------------------------------------------------------------------------------------

void CLVSinXOverXMath::tapeMarkBaselineReference(Point *start, Point *end) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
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
    if (*found != kTapeFoundCurve) {
        // The frame's knobs, the sigma knobs and the peak, then the angle knob and the centre.
        bool hit = false;
        for (Index knob : {Index(2), Index(4), Index(5), Index(7), Index(1), Index(3), Index(6), Index(8)}) {
            const Point knobPoint = pointForKnob(knob);
            if (pointDistance(point, knobPoint) < radius) {
                *found = kTapeFoundPoint;
                at = knobPoint;
                hit = true;
                break;
            }
        }
        hit = hit
            || mathTapeHandleAt(leftSigmaHandlePoint(), point, radius, kTapeFoundSigma, sigma_, shift_, &at, markInfo,
                                found)
            || mathTapeHandleAt(rightSigmaHandlePoint(), point, radius, kTapeFoundSigma, sigma_, shift_, &at, markInfo,
                                found)
            || mathTapeHandleAt(shiftHandlePoint(), point, radius, kTapeFoundShift, sigma_, shift_, &at, markInfo,
                                found);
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
        mathAmplitudeTapeMeasure(at, markInfo, original, found, flags, start, end, angleRotatedRect(),
                                 kPeakAboveZero * widthRotatedRect());
    }
    if (*found == kTapeFoundNothing)
        return std::nullopt;
    return at;
}

// --- snapping ----------------------------------------------------------------------------------------

Point CLVSinXOverXMath::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    return index == 6 ? shiftHandlePoint() : CLVMathRotRect::guideLinePointWithIndex(index, snap);
}

Index CLVSinXOverXMath::snapFoundWithIndex(Index index)
{
    return index == 6 ? 1 : CLVMathRotRect::snapFoundWithIndex(index);
}

Point CLVSinXOverXMath::snappingPointAtIndex(Index index) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double level = w / 2 - kZeroLevel * w;
    switch (index) {
    case 1: return canvasPointOfOwn({level, -shift_ * h / 2});
    case 2: return canvasPointOfOwn({level, -h / 2});
    case 3: return canvasPointOfOwn({level, h / 2});
    default: return shiftHandlePoint();
    }
}

// --- stored form ---------------------------------------------------------------------------------------

PlistDictionary CLVSinXOverXMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kShiftKey), PlistValue::string(compactNumberString(writing.digits, shift_)));
    propertyList.insert(QString::fromLatin1(kSigmaKey), PlistValue::string(compactNumberString(writing.digits, sigma_)));
    return propertyList;
}

void CLVSinXOverXMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> shift = finiteStoredNumber(propertyList, kShiftKey))
        shift_ = *shift;
    if (const std::optional<double> sigma = finiteStoredNumber(propertyList, kSigmaKey))
        sigma_ = *sigma;
}

std::uint64_t CLVSinXOverXMath::storedSincElements(const PlistDictionary &propertyList)
{
    // What the stored sigma asks for, unbounded: a file asking billions is refused.
    const double ask = 3 * finiteStoredNumber(propertyList, kSigmaKey).value_or(kDefaultSigma);
    if (!(ask < 1.8e19))
        return std::numeric_limits<std::uint64_t>::max();
    return (ask >= 9 ? static_cast<std::uint64_t>(ask) : 9) + 1;
}

} // namespace velloran
