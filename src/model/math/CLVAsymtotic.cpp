/*
 * Draws a function between two x limits as a curve in a rotated frame: x runs along the frame's
 * height, and the function's values are scaled to fill its width. The shared base keeps the two
 * limits, maps and samples the curve, and lets the limits be changed by typed values, by two extra
 * knobs or by the stored form. The limits may be stored beyond what a member can draw, so drawing
 * goes through drawnLeftLimit and drawnRightLimit, which clamp them. The member classes supply
 * starting limits, and where needed their own function, largest limit, sampling or flip. Most come
 * in pairs of a curve and its mirror class, each naming the other; a mirrored curve uses the same
 * function with the ends of the value scale exchanged.
 */
#include "model/math/CLVAsymtotic.h"

#include "attributes/CLVArrow.h"
#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "geometry/PathLength.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/math/MathCurveClasses.h"
#include "model/math/MathHandleTape.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// These spellings are part of the stored form; documents written with them would lose their limits
// if the keys changed.
constexpr char kLeftLimitKey[] = "LeftLimitAsymtotic";
constexpr char kRightLimitKey[] = "RightLimitAsymtotic";
// The theme colour of the limit handles and their control lines.
constexpr Index kAsymtoticThemeColor = 15;
// Below these the mapping answers 0 rather than dividing.
constexpr double kAsymtoticGuard = 1e-7;
// Both limits may not lie within this of zero.
constexpr double kZeroSpan = 0.1;
// At full travel a limit handle stands 0.45 of the height from its own end of the frame, which
// keeps a tenth of the height between the two handles.
constexpr double kRefDistanceFraction = 0.45;
// The x^3 pair's slope for a frame of almost no height.
constexpr double kFlatFrameSlope = 1000000;

} // namespace

// --- the shared base ------------------------------------------------------------------------------

CLVAsymtotic::CLVAsymtotic() = default;

const CLVGraphicClass &CLVAsymtotic::staticGraphicClass()
{
    // Never a tool's: the members name their functions.
    static const CLVGraphicClass graphicClass{
        .name = "CLVAsymtotic",
        .superclass = &CLVMathRotRect::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVAsymtotic>,
        .storedPathElements = CLVMathRotRect::storedCurveElements,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

// The base makes the copy and this adds the limits as stored, unclamped, so a limit too large to
// draw survives copying.
std::shared_ptr<CLVGraphic> CLVAsymtotic::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    if (auto *curve = graphicOfKind<CLVAsymtotic>(copy.get())) {
        curve->left_ = left_;
        curve->right_ = right_;
    }
    return copy;
}

// The limits pass over only from a source of this family. From any other math curve this one keeps
// the limits it already has.
void CLVAsymtotic::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    if (const auto *curve = graphicOfKind<CLVAsymtotic>(&source)) {
        left_ = curve->left_;
        right_ = curve->right_;
    }
}

// The first value lands at +w / 2 and the second at -w / 2 in asymtoticCurveValue, so the first
// need not be the larger. Exchanging them is all that turns a curve into its mirror: tangent
// limits with values -3 and 3 give (3, -3), mirrored (-3, 3).
std::pair<double, double> CLVAsymtotic::asymtoticValueEnds(double xMin, double xMax) const
{
    const double atMin = asymtoticFunction(xMin);
    const double atMax = asymtoticFunction(xMax);
    if (mirroredAsymtotic())
        return {atMin, atMax};
    return {atMax, atMin};
}

// Clamps for drawing only and leaves left_ alone. A tangent's stored limit of -5 is drawn at
// -atan(20), about -1.52.
double CLVAsymtotic::drawnLeftLimit() const
{
    const double max = maxAsymtoticLimit();
    return std::clamp(left_, -max, max);
}

double CLVAsymtotic::drawnRightLimit() const
{
    const double max = maxAsymtoticLimit();
    return std::clamp(right_, -max, max);
}

// Takes a place u along the height, from -h / 2 to h / 2, and answers the place across the width.
// With h = 100 and limits -2 and 2, u = 25 gives x = -2 + 4 * 75 / 100 = 1; the function's value
// there is then scaled so that low falls on -w / 2 and high on w / 2.
double CLVAsymtotic::asymtoticCurveValue(double u) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double xMin = drawnLeftLimit();
    const double xMax = drawnRightLimit();
    const double x = std::abs(h) <= kAsymtoticGuard ? 0 : xMin + (xMax - xMin) * (u + h / 2) / h;
    const auto [high, low] = asymtoticValueEnds(xMin, xMax);
    // Written as a negation so that a NaN span also ends here. Equal ends leave nothing to scale
    // by, and the curve runs along the middle.
    if (!(std::abs(high - low) > kAsymtoticGuard))
        return 0;
    return -w / 2 + w * (asymtoticFunction(x) - low) / (high - low);
}

// Never less than 0.1, so a knob drag still changes the limit when the largest and smallest limits
// meet.
double CLVAsymtotic::limitControlRangeAsymtoticMath() const
{
    return std::max(std::abs(maxAsymtoticLimit() - minAsymtoticLimit()), 0.1);
}

// Stores without clamping or the zero span rule that the setters apply, so the caller answers for
// the values.
void CLVAsymtotic::storeLimits(double left, double right)
{
    left_ = left;
    right_ = right;
}

// The smallest limit caps the left value from above and, in setMathVariable2, the right value from
// below. The other limit then decides whether the zero span rule bites: with right_ at 0.05, a
// left value of -0.02 becomes -0.1, while with right_ at 2 it stays. NaN and infinity change
// nothing. Only the field is set; the path is not rebuilt here.
void CLVAsymtotic::setMathVariable1(double value)
{
    if (!std::isfinite(value))
        return;
    double left = std::clamp(value, -maxAsymtoticLimit(), minAsymtoticLimit());
    if (left > -kZeroSpan && right_ < kZeroSpan)
        left = -kZeroSpan;
    left_ = left;
}

void CLVAsymtotic::setMathVariable2(double value)
{
    if (!std::isfinite(value))
        return;
    double right = std::clamp(value, minAsymtoticLimit(), maxAsymtoticLimit());
    // Only the limit being set gives way, never the one already stored: left_ at -0.05 and a new
    // right value of 0.03 store 0.1.
    if (right < kZeroSpan && left_ > -kZeroSpan)
        right = kZeroSpan;
    right_ = right;
}

std::optional<QString> CLVAsymtotic::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "X Min") + QLatin1Char(':');
}

std::optional<QString> CLVAsymtotic::titleVariable2() const
{
    return QCoreApplication::translate("MathShapes", "X Max") + QLatin1Char(':');
}

BezierPath &CLVAsymtotic::masterRotatedRectPath()
{
    const auto value = [this](double u) { return asymtoticCurveValue(u); };
    // The slope comes from the same mapping as the points, so tangents follow the clamped limits
    // and the mirroring without a derivative for each function.
    return sampledCurvePath(value, centralDifferenceSlope(value), cubicSegments());
}

// These pairs hold the place along the height first and the one across the width second, in the
// order of u and asymtoticCurveValue. They join the points where a curve that fills its frame
// starts and ends, which is why mirroring swaps the signs of the second.
std::pair<Point, Point> CLVAsymtotic::fallbackLineEnds() const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    if (mirroredAsymtotic())
        return {{-h / 2, w / 2}, {h / 2, -w / 2}};
    return {{-h / 2, -w / 2}, {h / 2, w / 2}};
}

// --- the handles -----------------------------------------------------------------------------------

Point CLVAsymtotic::leftLimitRefPoint() const
{
    return canvasPointOfOwn({0, -heightRotatedRect() / 2});
}

Point CLVAsymtotic::rightLimitRefPoint() const
{
    return canvasPointOfOwn({0, heightRotatedRect() / 2});
}

// The handle rests on the reference point at the largest limit and moves inward as the limit
// shrinks. With a largest limit of 4, a smallest of 0, h = 100 and a left limit of -2 it stands at
// -50 + 45 * 2 / 4 = -27.5. The drag code inverts this relation, so the two must change together.
Point CLVAsymtotic::leftLimitHandlePoint() const
{
    const double h = heightRotatedRect();
    const double max = maxAsymtoticLimit();
    const double min = minAsymtoticLimit();
    return canvasPointOfOwn({0, -h / 2 + kRefDistanceFraction * h * (max + drawnLeftLimit()) / (max - min)});
}

Point CLVAsymtotic::rightLimitHandlePoint() const
{
    const double h = heightRotatedRect();
    const double max = maxAsymtoticLimit();
    const double min = minAsymtoticLimit();
    return canvasPointOfOwn({0, h / 2 - kRefDistanceFraction * h * (max - drawnRightLimit()) / (max - min)});
}

Point CLVAsymtotic::pointForKnob(Index knob)
{
    if (knob == kXMaxKnob)
        return rightLimitHandlePoint();
    if (knob == kXMinKnob)
        return leftLimitHandlePoint();
    return CLVMathRotRect::pointForKnob(knob);
}

// The limit handles lie inside the frame and are tested before the base's knobs, so they win where
// they overlap; of the two, X Min comes first.
Index CLVAsymtotic::knobUnderPoint(Point point)
{
    if (checkKnobUnderPoint(kXMinKnob, point))
        return kXMinKnob;
    if (checkKnobUnderPoint(kXMaxKnob, point))
        return kXMaxKnob;
    return CLVMathRotRect::knobUnderPoint(point);
}

// Turns the pointer's distance from the frame's end into a limit: at the end itself it is the
// largest, at the reference distance or beyond it is the largest less the whole range. With a
// largest limit of 4 and a range of 4, half the reference distance gives 2. Distance counts in
// every direction, so a sideways drag also lowers the limit.
Index CLVAsymtotic::resizeWithRightLimitKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point before = rightLimitHandlePoint();
    const Point p = before + vector;
    const double reference = refDistanceAsymtotic();
    // A frame without a usable reference distance gives 0, hence the largest limit, instead of a
    // division by zero.
    const double e = reference > 0 ? std::clamp(pointDistance(rightLimitRefPoint(), p) / reference, 0.0, 1.0) : 0;
    double right = maxAsymtoticLimit() - limitControlRangeAsymtoticMath() * e;
    // Shift snaps down to multiples of 1 / q: with q = 10, 1.27 becomes 1.2.
    if (modifierFlags & kShiftModifierFlag) {
        const double q = quantUnitAsymtotic();
        right = std::floor(right * q) / q;
    }
    // Comes after the snapping, which can itself bring the limit down into the zero span.
    if (right < kZeroSpan && left_ > -kZeroSpan)
        right = kZeroSpan;
    // The field and the path change together between the two notices, so whoever listens to
    // didChange finds the new curve.
    willChange();
    right_ = right;
    bezCreate();
    didChange();
    // Reports how far the handle really went, since clamping, snapping and the straight track all
    // keep it from following the pointer.
    vector = rightLimitHandlePoint() - before;
    generateAllBounds();
    return kXMaxKnob;
}

// Works like the right knob but on the limit's size, and puts the sign on last. Rounding the size
// down therefore snaps towards zero on both sides, and equal drags give limits of equal size.
Index CLVAsymtotic::resizeWithLeftLimitKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point before = leftLimitHandlePoint();
    const Point p = before + vector;
    const double reference = refDistanceAsymtotic();
    const double e = reference > 0 ? std::clamp(pointDistance(leftLimitRefPoint(), p) / reference, 0.0, 1.0) : 0;
    double size = maxAsymtoticLimit() - limitControlRangeAsymtoticMath() * e;
    if (modifierFlags & kShiftModifierFlag) {
        const double q = quantUnitAsymtotic();
        size = std::floor(size * q) / q;
    }
    const double left = size < kZeroSpan && right_ < kZeroSpan ? -kZeroSpan : -size;
    willChange();
    left_ = left;
    bezCreate();
    didChange();
    vector = leftLimitHandlePoint() - before;
    generateAllBounds();
    return kXMinKnob;
}

Index CLVAsymtotic::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kXMaxKnob)
        return resizeWithRightLimitKnob(vector, modifierFlags);
    if (knob == kXMinKnob)
        return resizeWithLeftLimitKnob(vector, modifierFlags);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

// Inside a matched group the limit handles are left out. Each control line is drawn before its
// handle, so that the handle covers the line's end.
void CLVAsymtotic::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kAsymtoticThemeColor, windowIsMain());
    drawControlLine(leftLimitRefPoint(), leftLimitHandlePoint(), color);
    drawHandleAtPoint(leftLimitHandlePoint(), view, color);
    drawControlLine(rightLimitRefPoint(), rightLimitHandlePoint(), color);
    drawHandleAtPoint(rightLimitHandlePoint(), view, color);
}

// Metric 0 is the length of the curve itself; the others answer 0.
double CLVAsymtotic::metricForContent(std::int32_t metric)
{
    return metric == 0 ? lengthBezier(path()) : 0;
}

// --- the tape ----------------------------------------------------------------------------------------

Point CLVAsymtotic::tapeMarkBaseLineStart() const
{
    // The base line runs along the side at +w / 2 over the full height; curveTapePlace measures
    // amplitudes from it.
    return canvasPointOfOwn({widthRotatedRect() / 2, -heightRotatedRect() / 2});
}

Point CLVAsymtotic::tapeMarkBaseLineEnd() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2});
}

std::optional<Point> CLVAsymtotic::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                  std::int64_t *found, std::uint64_t flags)
{
    // The first function looks for a limit handle near the point, the second measures the
    // amplitude. The left handle is asked first, and a hit there stops the search, so the right
    // one cannot overwrite its code. Both pass the limits as stored, not as drawn.
    return mathHandleTapeQuery(
        *this, point, markInfo, radius, found, flags,
        [this, point, radius](Point *at, TapeMarkInfo *mark, std::int64_t *code) {
            return mathTapeHandleAt(leftLimitHandlePoint(), point, radius, kTapeFoundXMin, left_, right_, at, mark, code)
                || mathTapeHandleAt(rightLimitHandlePoint(), point, radius, kTapeFoundXMax, left_, right_, at, mark,
                                    code);
        },
        [this](Point at, TapeMarkInfo *mark, Point original, std::int64_t *code, std::uint64_t tapeFlags) {
            mathAmplitudeTapeMeasure(at, mark, original, code, tapeFlags, tapeMarkBaseLineStart(),
                                     tapeMarkBaseLineEnd(), angleRotatedRect(), widthRotatedRect());
        });
}

// --- stored form ---------------------------------------------------------------------------------------

PlistDictionary CLVAsymtotic::propertyListWith(const ArchiveWriting &writing)
{
    // Writes the stored limits, not the drawn ones, as number text with the writing's digits.
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kLeftLimitKey), PlistValue::string(compactNumberString(writing.digits, left_)));
    propertyList.insert(QString::fromLatin1(kRightLimitKey),
                        PlistValue::string(compactNumberString(writing.digits, right_)));
    return propertyList;
}

void CLVAsymtotic::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The base part loads first. A key that yields no finite number leaves its limit as the
    // constructor set it.
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    // Taken as stored: the drawing brings a limit beyond the member's largest back to it.
    if (const std::optional<double> left = finiteStoredNumber(propertyList, kLeftLimitKey))
        left_ = *left;
    if (const std::optional<double> right = finiteStoredNumber(propertyList, kRightLimitKey))
        right_ = *right;
}

// --- x^5 -----------------------------------------------------------------------------------------------

CLVXToFifthAsymtotic::CLVXToFifthAsymtotic()
{
    storeLimits(-2, 2);
}

const CLVGraphicClass &CLVXToFifthAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVXToFifthAsymtotic>(
        "CLVXToFifthAsymtotic", CLVAsymtotic::staticGraphicClass(), "X To Fifth");
    return graphicClass;
}

const CLVGraphicClass &CLVXToFifthAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

// The pair name each other, so mirroring a mirrored curve leads back to the first class.
const CLVGraphicClass &CLVXToFifthAsymtotic::mirrorClassMathRotRect() const
{
    return CLVMirrorXToFifthAsymtotic::staticGraphicClass();
}

// The mirror class has the plain curve's class as its superclass, not the shared base.
const CLVGraphicClass &CLVMirrorXToFifthAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorXToFifthAsymtotic>(
        "CLVMirrorXToFifthAsymtotic", CLVXToFifthAsymtotic::staticGraphicClass(), "Mirror X To Fifth");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorXToFifthAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorXToFifthAsymtotic::mirrorClassMathRotRect() const
{
    return CLVXToFifthAsymtotic::staticGraphicClass();
}

// --- x^3 -----------------------------------------------------------------------------------------------

CLVXCubedsymtotic::CLVXCubedsymtotic()
{
    storeLimits(-2, 2);
    setCubicSegments(5);
}

const CLVGraphicClass &CLVXCubedsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVXCubedsymtotic>(
        "CLVXCubedsymtotic", CLVAsymtotic::staticGraphicClass(), "X Cubed");
    return graphicClass;
}

const CLVGraphicClass &CLVXCubedsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVXCubedsymtotic::mirrorClassMathRotRect() const
{
    return CLVMirrorXCubedsymtotic::staticGraphicClass();
}

// Replaces the base's sampling with a slope step of its own, 1/500 of the height: for h = 100 it
// compares the values 0.2 to either side and divides by 0.4. At the ends of the frame the step
// reaches slightly past the limits, by 0.008 for limits of -2 and 2.
BezierPath &CLVXCubedsymtotic::masterRotatedRectPath()
{
    const double d = heightRotatedRect() / 500;
    const auto value = [this](double u) { return asymtoticCurveValue(u); };
    const auto slope = [value, d](double u) {
        // A height of 0.00025 or less would divide by almost nothing; a negative height or NaN
        // ends here too.
        if (!(2 * d > 1e-6))
            return kFlatFrameSlope;
        return (value(u + d) - value(u - d)) / (2 * d);
    };
    return sampledCurvePath(value, slope, cubicSegments());
}

const CLVGraphicClass &CLVMirrorXCubedsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorXCubedsymtotic>(
        "CLVMirrorXCubedsymtotic", CLVXCubedsymtotic::staticGraphicClass(), "Mirror X Cubed");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorXCubedsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorXCubedsymtotic::mirrorClassMathRotRect() const
{
    return CLVXCubedsymtotic::staticGraphicClass();
}

// --- the tangent ------------------------------------------------------------------------------------------

CLVTangentAsymtotic::CLVTangentAsymtotic()
{
    // Chosen through the function's value: the curve starts out running from -3 to 3, with x about
    // 1.25 either way.
    storeLimits(-std::atan(3.0), std::atan(3.0));
}

// In this pair the text and the class name run opposite ways: this class passes Mirror Tangent and
// its mirror class passes Tangent.
const CLVGraphicClass &CLVTangentAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVTangentAsymtotic>(
        "CLVTangentAsymtotic", CLVAsymtotic::staticGraphicClass(), "Mirror Tangent");
    return graphicClass;
}

const CLVGraphicClass &CLVTangentAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVTangentAsymtotic::mirrorClassMathRotRect() const
{
    return CLVMirrorTangentAsymtotic::staticGraphicClass();
}

double CLVTangentAsymtotic::asymtoticFunction(double x) const
{
    return std::tan(x);
}

// Stays below a quarter turn, where the tangent has no finite value; the steepest curve drawn runs
// from -20 to 20.
double CLVTangentAsymtotic::maxAsymtoticLimit() const
{
    return std::atan(20.0);
}

// Shift therefore steps the limits by 1 / (4 * pi), about 0.08: a limit of 1 snaps to 12 / (4 *
// pi), about 0.955.
double CLVTangentAsymtotic::quantUnitAsymtotic() const
{
    return 4 * std::numbers::pi;
}

const CLVGraphicClass &CLVMirrorTangentAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorTangentAsymtotic>(
        "CLVMirrorTangentAsymtotic", CLVTangentAsymtotic::staticGraphicClass(), "Tangent");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorTangentAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorTangentAsymtotic::mirrorClassMathRotRect() const
{
    return CLVTangentAsymtotic::staticGraphicClass();
}

// --- the hyperbolic sine and tangent ------------------------------------------------------------------------

CLVSinHyperbolicAsymtotic::CLVSinHyperbolicAsymtotic()
{
    storeLimits(-2, 2);
}

const CLVGraphicClass &CLVSinHyperbolicAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVSinHyperbolicAsymtotic>(
        "CLVSinHyperbolicAsymtotic", CLVAsymtotic::staticGraphicClass(), "Hyperbolic Sine");
    return graphicClass;
}

const CLVGraphicClass &CLVSinHyperbolicAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVSinHyperbolicAsymtotic::mirrorClassMathRotRect() const
{
    return CLVMirrorSinHyperbolicAsymtotic::staticGraphicClass();
}

double CLVSinHyperbolicAsymtotic::asymtoticFunction(double x) const
{
    return std::sinh(x);
}

const CLVGraphicClass &CLVMirrorSinHyperbolicAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorSinHyperbolicAsymtotic>(
        "CLVMirrorSinHyperbolicAsymtotic", CLVSinHyperbolicAsymtotic::staticGraphicClass(), "Mirror Hyperbolic Sine");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorSinHyperbolicAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorSinHyperbolicAsymtotic::mirrorClassMathRotRect() const
{
    return CLVSinHyperbolicAsymtotic::staticGraphicClass();
}

CLVTanHyperbolicAsymtotic::CLVTanHyperbolicAsymtotic()
{
    storeLimits(-2, 2);
}

const CLVGraphicClass &CLVTanHyperbolicAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVTanHyperbolicAsymtotic>(
        "CLVTanHyperbolicAsymtotic", CLVAsymtotic::staticGraphicClass(), "Hyperbolic Tangent");
    return graphicClass;
}

const CLVGraphicClass &CLVTanHyperbolicAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVTanHyperbolicAsymtotic::mirrorClassMathRotRect() const
{
    return CLVMirrorTanHyperbolicAsymtotic::staticGraphicClass();
}

// The values level off towards -1 and 1, so widening the limits flattens the ends rather than
// raising the curve: for limits of -2 and 2, x = 1 already lies at 0.9 of the width.
double CLVTanHyperbolicAsymtotic::asymtoticFunction(double x) const
{
    return std::tanh(x);
}

// Lets the base flip first and then corrects the place of the result. Flip specs 3, 4 and 5 keep
// the base's placing, and so does a flip that hands back this same graphic, which has nothing to
// be lined up with.
std::shared_ptr<CLVGraphic> CLVTanHyperbolicAsymtotic::flipWithFlipSpec(int flipSpec)
{
    std::shared_ptr<CLVGraphic> flipped = CLVAsymtotic::flipWithFlipSpec(flipSpec);
    if (flipSpec == 3 || flipSpec == 4 || flipSpec == 5)
        return flipped;
    // The twin's curve is this one turned over within the frame: moved back onto the drawn one.
    if (auto *twin = graphicOfKind<CLVMathRotRect>(flipped.get()); twin && twin != this) {
        // Uses the centres of the drawn curves rather than of the frames, since the frames can
        // agree while the curves do not.
        const Point shift = drawnCurveCenter() - twin->drawnCurveCenter();
        twin->moveBy(shift.x, shift.y);
        twin->didMoveWithVector(shift.x, shift.y);
        twin->invalidateBounds();
    }
    return flipped;
}

const CLVGraphicClass &CLVMirrorTanHyperbolicAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorTanHyperbolicAsymtotic>(
        "CLVMirrorTanHyperbolicAsymtotic", CLVTanHyperbolicAsymtotic::staticGraphicClass(),
        "Mirror Hyperbolic Tangent");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorTanHyperbolicAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorTanHyperbolicAsymtotic::mirrorClassMathRotRect() const
{
    return CLVTanHyperbolicAsymtotic::staticGraphicClass();
}

// --- 1/(1 - x^2) ----------------------------------------------------------------------------------------------

CLVOneOverOneMinusXSquaredAsymtotic::CLVOneOverOneMinusXSquaredAsymtotic()
{
    // Both stay short of -1 and 1, where 1 - x^2 is zero. At 0.8 the value is 1 / 0.36, about
    // 2.78.
    storeLimits(-0.8, 0.8);
}

const CLVGraphicClass &CLVOneOverOneMinusXSquaredAsymtotic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVOneOverOneMinusXSquaredAsymtotic>(
        "CLVOneOverOneMinusXSquaredAsymtotic", CLVAsymtotic::staticGraphicClass(), "One Over One Minus X Squared");
    return graphicClass;
}

const CLVGraphicClass &CLVOneOverOneMinusXSquaredAsymtotic::graphicClass() const
{
    return staticGraphicClass();
}

// The lowest value lies between the limits, not at one of them, so the base's choice of f(xMin)
// and f(xMax) would not span the curve. For limits -0.5 and 0.8 the scale runs from 1 to 2.78; the
// shorter arm, ending at 1.33, covers only 0.19 of the width.
std::pair<double, double> CLVOneOverOneMinusXSquaredAsymtotic::asymtoticValueEnds(double xMin, double xMax) const
{
    // The limit of larger size reaches the left edge; the lowest value, 1 at x = 0, the right.
    const double b = xMax < -xMin ? xMin : xMax;
    return {asymtoticFunction(b), 1};
}

// The function is the same for x and -x, so exchanging the limits and their signs mirrors the
// curve: -0.5 and 0.8 become -0.8 and 0.5.
void CLVOneOverOneMinusXSquaredAsymtotic::prepareMirroredTwin(CLVMathRotRect &twin) const
{
    if (auto *curve = graphicOfKind<CLVAsymtotic>(&twin))
        curve->storeLimits(-rightLimitAsmytotic(), -leftLimitAsmytotic());
}

// Hands over two turned angles in radians instead of using the base's flip: an angle of 0.5 gives
// about 2.64 and -0.5.
std::shared_ptr<CLVGraphic> CLVOneOverOneMinusXSquaredAsymtotic::flipWithFlipSpec(int flipSpec)
{
    const double a = angleRotatedRect();
    return twinFlipWithFlipSpec(flipSpec, std::numbers::pi - a, -a, true);
}

// Indices 1 and 2 are the frame corners where the arms end when both limits have the same size.
// Any other index gives the middle of the opposite side, where the lowest point then lies.
Point CLVOneOverOneMinusXSquaredAsymtotic::snappingPointAtIndex(Index index) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    switch (index) {
    case 1: return canvasPointOfOwn({-w / 2, -h / 2});
    case 2: return canvasPointOfOwn({-w / 2, h / 2});
    default: return canvasPointOfOwn({w / 2, 0});
    }
}

} // namespace velloran
