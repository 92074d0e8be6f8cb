/*
 * Keeps the sigma and shift of a curve in a rotated frame and lets both be edited through three
 * handles, titled variables and the archive. A table of knob settings supplies the default sigma,
 * gap limits, handle colour and storage keys, so one body of code can serve several kinds. A drag
 * converts a distance on the canvas into a new value, rebuilds the path and then reports how far
 * the handle really went. Drawing, hit tests, guide points and the tape all use the same handle
 * points, which are worked out afresh from the stored values.
 */
#include "model/math/CLVSigmaShiftMath.h"

#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/math/MathHandleTape.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

// Only the address of the table is kept, so it must outlive every graphic built on it; a temporary
// would leave the pointer dangling.
CLVSigmaShiftMath::CLVSigmaShiftMath(const SigmaShiftKnobs &knobs) : sigma_(knobs.defaultSigma), knobs_(&knobs) {}

// Sigma starts from the table's default even when there is a source; takeSigmaShift is the step
// that copies the values.
CLVSigmaShiftMath::CLVSigmaShiftMath(const CLVGraphic &source, const SigmaShiftKnobs &knobs)
    : CLVMathRotRect(source), sigma_(knobs.defaultSigma), knobs_(&knobs)
{
}

// Copies the two values but not the table, so the receiver keeps its own limits, colour and
// storage keys.
void CLVSigmaShiftMath::takeSigmaShift(const CLVSigmaShiftMath &source)
{
    sigma_ = source.sigma_;
    shift_ = source.shift_;
}

void CLVSigmaShiftMath::setMathVariable2(double value)
{
    // The shift counts half heights, so 1 and -1 are the two ends of the frame. Non-finite input
    // is ignored, as a NaN would survive the clamp.
    if (std::isfinite(value))
        shift_ = std::clamp(value, -1.0, 1.0);
}

std::optional<QString> CLVSigmaShiftMath::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Sigma") + QLatin1Char(':');
}

std::optional<QString> CLVSigmaShiftMath::titleVariable2() const
{
    return QCoreApplication::translate("MathShapes", "Shift") + QLatin1Char(':');
}

std::pair<Point, Point> CLVSigmaShiftMath::fallbackLineEnds() const
{
    const double w = widthRotatedRect();
    // A positive shift moves towards negative u: with h = 40 and a shift of 0.5 the line stands at
    // u = -10.
    const double u = -shift_ * heightRotatedRect() / 2;
    return {{u, -w / 2}, {u, w / 2}};
}

std::shared_ptr<CLVGraphic> CLVSigmaShiftMath::flipWithFlipSpec(int flipSpec)
{
    const double a = angleRotatedRect();
    return twinFlipWithFlipSpec(flipSpec, std::numbers::pi - a, -a, true);
}

// --- the handles -----------------------------------------------------------------------------------

Point CLVSigmaShiftMath::rightSigmaHandlePoint() const
{
    // Both sigma handles lie halfway across the width and differ only in the sign passed for their
    // abscissa.
    return canvasPointOfOwn({0, sigmaKnobAbscissa(-1)});
}

Point CLVSigmaShiftMath::leftSigmaHandlePoint() const
{
    return canvasPointOfOwn({0, sigmaKnobAbscissa(1)});
}

Point CLVSigmaShiftMath::shiftHandlePoint() const
{
    return canvasPointOfOwn({-widthRotatedRect() / 2, -shift_ * heightRotatedRect() / 2});
}

// The place of the shift handle at a shift of -1, from which resizeWithShiftKnob measures.
Point CLVSigmaShiftMath::shiftRefPoint() const
{
    return canvasPointOfOwn({-widthRotatedRect() / 2, heightRotatedRect() / 2});
}

Point CLVSigmaShiftMath::pointForKnob(Index knob)
{
    switch (knob) {
    case kRightSigmaKnob: return rightSigmaHandlePoint();
    case kLeftSigmaKnob: return leftSigmaHandlePoint();
    case kShiftKnob: return shiftHandlePoint();
    default: return CLVMathRotRect::pointForKnob(knob);
    }
}

Index CLVSigmaShiftMath::knobUnderPoint(Point point)
{
    // The handles are tried before the frame's knobs, so they win where the two overlap.
    for (const Index knob : {kRightSigmaKnob, kLeftSigmaKnob, kShiftKnob}) {
        if (checkKnobUnderPoint(knob, point))
            return knob;
    }
    return CLVMathRotRect::knobUnderPoint(point);
}

// Sets sigma from the gap between the two sigma handles, with the one not held as the fixed point
// of the measurement. A wider gap gives a smaller sigma.
Index CLVSigmaShiftMath::resizeWithSigmaKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const bool right = knob == kRightSigmaKnob;
    const Point before = right ? rightSigmaHandlePoint() : leftSigmaHandlePoint();
    const Point other = right ? leftSigmaHandlePoint() : rightSigmaHandlePoint();
    const double h = heightRotatedRect();
    // Without a height both gap limits would be zero and the division below would have no meaning,
    // so nothing changes and the reported movement is zero. The negated test catches NaN too.
    if (!(h > 0)) {
        vector = {};
        return knob;
    }
    // The limits are fractions of the height, so the allowed range of sigma does not depend on the
    // frame's size as long as the coefficient stays the same.
    const double g =
        std::clamp(pointDistance(other, before + vector), knobs_->leastKnobGap * h, knobs_->mostKnobGap * h);
    // A coefficient that follows sigma is the one of the sigma before this step.
    double sigma = sigmaKnobCoefficient() * (h / 2) / g;
    // Rounds down to halves. With a coefficient of 2, h = 40 and a gap of 32, sigma is 2 * 20 / 32
    // = 1.25 and becomes 1.
    if (modifierFlags & kShiftModifierFlag)
        sigma = std::floor(2 * sigma) / 2;
    // Sigma must be stored before bezCreate, and the handle read again after it, so that the
    // vector holds the movement left after clamping and stepping.
    willChange();
    sigma_ = sigma;
    bezCreate();
    didChange();
    vector = (right ? rightSigmaHandlePoint() : leftSigmaHandlePoint()) - before;
    generateAllBounds();
    return knob;
}

Index CLVSigmaShiftMath::resizeWithShiftKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point before = shiftHandlePoint();
    const double h = heightRotatedRect();
    if (!(h > 0)) {
        vector = {};
        return kShiftKnob;
    }
    const double g = pointDistance(shiftRefPoint(), before + vector);
    // Inverts shiftHandlePoint: the handle stands h/2 + s h/2 from the reference point. For h = 40
    // a distance of 30 gives s = 0.5; the cap at h keeps s at 1 or less, and a distance is never
    // negative, so s is at least -1.
    double s = 2 * std::min(h, g) / h - 1;
    // Steps of one third, rounded towards -1: 0.5 becomes 1/3 and -0.5 becomes -2/3.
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

Index CLVSigmaShiftMath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kRightSigmaKnob || knob == kLeftSigmaKnob)
        return resizeWithSigmaKnob(knob, vector, modifierFlags);
    if (knob == kShiftKnob)
        return resizeWithShiftKnob(vector, modifierFlags);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVSigmaShiftMath::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(knobs_->themeColor, windowIsMain());
    drawHandleAtPoint(rightSigmaHandlePoint(), view, color);
    drawControlLine(rightSigmaHandlePoint(), leftSigmaHandlePoint(), color);
    drawHandleAtPoint(leftSigmaHandlePoint(), view, color);
    drawHandleAtPoint(shiftHandlePoint(), view, color);
}

Rect CLVSigmaShiftMath::generateSelectedBounds()
{
    Rect bounds = CLVMathRotRect::generateSelectedBounds();
    bounds = rectUnion(bounds, handleRectAtPoint(rightSigmaHandlePoint()));
    bounds = rectUnion(bounds, handleRectAtPoint(leftSigmaHandlePoint()));
    // Applied once to the finished union, so that the frame and both sigma handles are adjusted
    // together.
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

bool CLVSigmaShiftMath::sigmaShiftTapeHandleAt(Point point, double radius, Point *at, TapeMarkInfo *markInfo,
                                               std::int64_t *found) const
{
    // The first handle that answers ends the search, in the order left sigma, right sigma, shift.
    // Both sigma handles report the same code, and each call passes both values on.
    return mathTapeHandleAt(leftSigmaHandlePoint(), point, radius, kTapeFoundSigma, sigma_, shift_, at, markInfo,
                            found)
        || mathTapeHandleAt(rightSigmaHandlePoint(), point, radius, kTapeFoundSigma, sigma_, shift_, at, markInfo,
                            found)
        || mathTapeHandleAt(shiftHandlePoint(), point, radius, kTapeFoundShift, sigma_, shift_, at, markInfo, found);
}

// --- snapping ----------------------------------------------------------------------------------------

Point CLVSigmaShiftMath::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    // Index 6 follows the shift handle; other indices go to the base, and snapFoundWithIndex
    // splits them the same way.
    return index == 6 ? shiftHandlePoint() : CLVMathRotRect::guideLinePointWithIndex(index, snap);
}

Index CLVSigmaShiftMath::snapFoundWithIndex(Index index)
{
    return index == 6 ? 1 : CLVMathRotRect::snapFoundWithIndex(index);
}

// --- stored form ---------------------------------------------------------------------------------------

PlistDictionary CLVSigmaShiftMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    // The keys come from the table, so kinds with different tables store the same two values under
    // different names; the loader below must use the same pair.
    propertyList.insert(QString::fromLatin1(knobs_->shiftKey),
                        PlistValue::string(compactNumberString(writing.digits, shift_)));
    propertyList.insert(QString::fromLatin1(knobs_->sigmaKey),
                        PlistValue::string(compactNumberString(writing.digits, sigma_)));
    return propertyList;
}

void CLVSigmaShiftMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    // Each value is read on its own: if one is absent or not finite, the graphic keeps what it had
    // and the other is still taken.
    if (const std::optional<double> shift = finiteStoredNumber(propertyList, knobs_->shiftKey))
        shift_ = *shift;
    if (const std::optional<double> sigma = finiteStoredNumber(propertyList, knobs_->sigmaKey))
        sigma_ = *sigma;
}

} // namespace velloran
