/*
 * Builds curves of the form v = a (u - u0)^p + b, and a catenary, inside a rotated frame, with the
 * frame's size and one stored shift deciding the shape. The base class samples the path from
 * whatever loadParabolaVars and curvePower return, so a kind changes its curve by overriding
 * those; only the hyperbolic cosine replaces the path builder. The shift is written by
 * constructors, copies, flips, the archive, the first variable and the drag of the shift knob. Of
 * the code here only that drag also rebuilds the path and bounds; the plain setters leave this to
 * their callers.
 */
#include "model/math/CLVParabolaMath.h"

#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/math/MathCurveClasses.h"
#include "platform/ModifierFlags.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The same key serves writing and reading, so changing it would leave the shift in existing
// archives unread.
constexpr char kXShiftParabolaKey[] = "xShiftParabolaMath";
// Half the height either way keeps the vertex between the two right corners: at 0.5 it lies at u =
// h / 2, which is knob 8, and at -0.5 at knob 3.
constexpr double kParabolaShiftLimit = 0.5;
// The theme colour of the vertex knob.
constexpr Index kParabolaVertexThemeColor = 42;
// The catenary search: tolerance, halvings, and the first guesses by the ratio of height to width.
constexpr double kCatenaryTolerance = 0.0005;
constexpr int kCatenaryHalvings = 25;

// Any power other than 4 gives the square, so a kind with a new curvePower needs a branch here and
// in the slope of masterRotatedRectPath.
double parabolaPower(double x, int power)
{
    return power == 4 ? (x * x) * (x * x) : x * x;
}

// The own-frame points of the frame knobs.
Point parabolaKnobOwn(Index knob, double w, double h)
{
    // The own x axis runs against the curve's v and the own y axis along its u, so the vertex
    // value v = -w/2 lands at x = w/2. For w = 100 and h = 40 knob 3 is (50, -20) and knob 8 is
    // (50, 20). Knobs without a case give the frame's centre.
    switch (knob) {
    case 1: return {-w / 2, -h / 2};
    case 3: return {w / 2, -h / 2};
    case 5: return {w / 2, 0};
    case 6: return {-w / 2, h / 2};
    case 8: return {w / 2, h / 2};
    default: return {0, 0};
    }
}

// The rise condition (cosh(k c) - 1) / k = w multiplied through by k, so no division is needed.
// The result is zero at the wanted k, positive for a smaller positive k and negative for a larger
// one.
double catenaryExcess(double k, double width, double reach)
{
    return k * width - (std::cosh(k * reach) - 1);
}

} // namespace

// --- the plain parabola ------------------------------------------------------------------------------

CLVParabolaMath::CLVParabolaMath()
{
    setCubicSegments(2);
}

// The shift is not read from the source here; copyWithZone and initWithMathGraphic are what carry
// it over.
CLVParabolaMath::CLVParabolaMath(const CLVGraphic &source) : CLVMathRotRect(source)
{
    setCubicSegments(2);
}

const CLVGraphicClass &CLVParabolaMath::staticGraphicClass()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The parent's descriptor is fetched while building, which puts it in place first
    // whatever the order of calls.
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVParabolaMath>("CLVParabolaMath", CLVMathRotRect::staticGraphicClass(), "Parabolic");
    return graphicClass;
}

const CLVGraphicClass &CLVParabolaMath::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVParabolaMath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    // The shift belongs to this class, so it is added to the base's copy; the kind check also
    // covers a null copy.
    if (auto *parabola = graphicOfKind<CLVParabolaMath>(copy.get()))
        parabola->xShift_ = xShift_;
    return copy;
}

void CLVParabolaMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    // A source outside the parabola family has no shift to give, and this graphic then keeps its
    // own.
    if (const auto *parabola = graphicOfKind<CLVParabolaMath>(&source))
        xShift_ = parabola->xShift_;
}

// The coefficient is chosen so that the end farther from the vertex just reaches the left edge.
// With w = 100, h = 40, s = 0.25 and power 2, reach is 30, a is 100 / 900 and u0 is 10; at u = -20
// the curve gives 100 - 50 = 50, which is w/2, while the nearer end at u = 20 stops at about
// -38.9.
ParabolaVars CLVParabolaMath::loadParabolaVars(double width, double height) const
{
    const double reach = height * (0.5 + std::abs(xShift_));
    const double a = width / std::pow(reach, curvePower());
    return {a, xShift_ * height, -width / 2};
}

BezierPath &CLVParabolaMath::masterRotatedRectPath()
{
    const ParabolaVars vars = loadParabolaVars(widthRotatedRect(), heightRotatedRect());
    const int power = curvePower();
    // Both functions capture the values by copy and do not refer back to this graphic. The second
    // is the exact derivative of the first, so the two must change together.
    return sampledCurvePath([vars, power](double u) { return vars.a * parabolaPower(u - vars.u0, power) + vars.b; },
                            [vars, power](double u) {
                                const double x = u - vars.u0;
                                return power == 4 ? 4 * vars.a * x * x * x : 2 * vars.a * x;
                            },
                            cubicSegments());
}

std::pair<Point, Point> CLVParabolaMath::fallbackLineEnds() const
{
    // Across the frame at the vertex's abscissa: from the right edge to the left.
    const double w = widthRotatedRect();
    const double u = xShift_ * heightRotatedRect();
    return {{u, -w / 2}, {u, w / 2}};
}

// The twin's shift is set from this graphic rather than negated in place, so the result is the
// same whether or not the twin had already taken the shift over.
void CLVParabolaMath::prepareMirroredTwin(CLVMathRotRect &twin) const
{
    if (auto *parabola = graphicOfKind<CLVParabolaMath>(&twin))
        parabola->xShift_ = -xShift_;
}

std::shared_ptr<CLVGraphic> CLVParabolaMath::abscissaFlip(int flipSpec)
{
    // Mirroring in one axis turns the angle a into -a, in the other into pi - a: 0.3 becomes -0.3
    // for spec 2 and about 2.84 otherwise. Every value but 2 is treated as spec 1.
    const double a = angleRotatedRect();
    if (flipSpec == 2)
        return twinFlip(2, -a, true, true);
    return twinFlip(1, std::numbers::pi - a, true, true);
}

std::shared_ptr<CLVGraphic> CLVParabolaMath::flipWithFlipSpec(int flipSpec)
{
    if (flipSpec == 3 || flipSpec == 4)
        return CLVMathRotRect::flipWithFlipSpec(flipSpec);
    // Spec 5 is spec 1 followed by spec 2. Both calls are virtual, so a subclass's own flip runs
    // for each half, and the second is made on the first result, not on this graphic. A null first
    // result is passed on.
    if (flipSpec == 5) {
        std::shared_ptr<CLVGraphic> first = flipWithFlipSpec(1);
        return first ? first->flipWithFlipSpec(2) : first;
    }
    return abscissaFlip(flipSpec);
}

Point CLVParabolaMath::ownKnob(Index knob) const
{
    return canvasPointOfOwn(parabolaKnobOwn(knob, widthRotatedRect(), heightRotatedRect()));
}

Point CLVParabolaMath::snappingPointAtIndex(Index index) const
{
    switch (index) {
    case 1: return ownKnob(1);
    case 2: return ownKnob(6);
    default: return ownKnob(5);
    }
}

Point CLVParabolaMath::tapeMarkCenterLineStart() const
{
    const Point k6 = ownKnob(6);
    const Point k1 = ownKnob(1);
    // The fraction runs from knob 6 towards knob 1, against the own y axis, hence the minus sign.
    // With s = 0.25 it is 0.25, giving y = h/2 - h/4 = 0.25 h, the abscissa s h.
    const double t = 0.5 - xShift_;
    return {k6.x + t * (k1.x - k6.x), k6.y + t * (k1.y - k6.y)};
}

Point CLVParabolaMath::tapeMarkCenterLineEnd() const
{
    const Point k8 = ownKnob(8);
    const Point k3 = ownKnob(3);
    const double t = 0.5 - xShift_;
    return {k8.x + t * (k3.x - k8.x), k8.y + t * (k3.y - k8.y)};
}

// The empty last argument means that this kind offers no handle of its own to the tape; the
// adjustable kinds pass a test there.
std::optional<Point> CLVParabolaMath::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                     std::int64_t *found, std::uint64_t flags)
{
    return curveTapeQuery(point, markInfo, radius, found, flags, {});
}

Point CLVParabolaMath::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    // Index 6 is the one added to the base's guide points, and vertexGuidePoint is virtual so that
    // the adjustable kinds answer with their moving vertex. Kinds that report six guide points end
    // at index 5.
    return index == 6 ? vertexGuidePoint() : CLVMathRotRect::guideLinePointWithIndex(index, snap);
}

Index CLVParabolaMath::snapFoundWithIndex(Index index)
{
    return index == 6 ? 1 : CLVMathRotRect::snapFoundWithIndex(index);
}

PlistDictionary CLVParabolaMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kXShiftParabolaKey),
                        PlistValue::string(compactNumberString(writing.digits, xShift_)));
    return propertyList;
}

void CLVParabolaMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    // Taken as stored, unclamped: the coefficient stays finite whatever it holds.
    if (const std::optional<double> shift = finiteStoredNumber(propertyList, kXShiftParabolaKey))
        xShift_ = *shift;
}

// --- the half parabolas -------------------------------------------------------------------------------

CLVPlusParabolaMath::CLVPlusParabolaMath()
{
    // With a shift of 0.5 the inherited formula puts u0 at h/2 and makes the reach the whole
    // height, so no separate formula is needed for the half curve.
    setXShiftParabola(0.5);
}

const CLVGraphicClass &CLVPlusParabolaMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVPlusParabolaMath>(
        "CLVPlusParabolaMath", CLVParabolaMath::staticGraphicClass(), "Plus Parabolic");
    return graphicClass;
}

const CLVGraphicClass &CLVPlusParabolaMath::graphicClass() const
{
    return staticGraphicClass();
}

// The two halves name each other, so flipping twice returns to the starting class.
const CLVGraphicClass &CLVPlusParabolaMath::mirrorClassMathRotRect() const
{
    return CLVMirrorPlusParabolaMath::staticGraphicClass();
}

Point CLVPlusParabolaMath::snappingPointAtIndex(Index index) const
{
    return ownKnob(index == 1 ? 1 : 8);
}

CLVMirrorPlusParabolaMath::CLVMirrorPlusParabolaMath()
{
    setXShiftParabola(-0.5);
}

const CLVGraphicClass &CLVMirrorPlusParabolaMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorPlusParabolaMath>(
        "CLVMirrorPlusParabolaMath", CLVParabolaMath::staticGraphicClass(), "Mirror Parabolic");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorPlusParabolaMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorPlusParabolaMath::mirrorClassMathRotRect() const
{
    return CLVPlusParabolaMath::staticGraphicClass();
}

Point CLVMirrorPlusParabolaMath::snappingPointAtIndex(Index index) const
{
    return ownKnob(index == 1 ? 6 : 3);
}

// --- the quartics ------------------------------------------------------------------------------------

const CLVGraphicClass &CLVQuarticMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVQuarticMath>("CLVQuarticMath", CLVParabolaMath::staticGraphicClass(), "Quartic");
    return graphicClass;
}

const CLVGraphicClass &CLVQuarticMath::graphicClass() const
{
    return staticGraphicClass();
}

ParabolaVars CLVQuarticMath::loadParabolaVars(double width, double height) const
{
    // This is w / (h/2)^4 written out. For w = 32 and h = 4 it gives 2, and at u = 2 the curve
    // reaches 2 * 16 - 16 = 16, which is w/2. The vertex is fixed at zero, so the stored shift has
    // no part in it.
    return {16 * width / std::pow(height, 4), 0, -width / 2};
}

const CLVGraphicClass &CLVPlusQuarticMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVPlusQuarticMath>(
        "CLVPlusQuarticMath", CLVQuarticMath::staticGraphicClass(), "Plus Quartic");
    return graphicClass;
}

const CLVGraphicClass &CLVPlusQuarticMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVPlusQuarticMath::mirrorClassMathRotRect() const
{
    return CLVMirrorQuarticMath::staticGraphicClass();
}

ParabolaVars CLVPlusQuarticMath::loadParabolaVars(double width, double height) const
{
    // The far end lies a whole height from the vertex, so the factor 16 of the centred quartic
    // drops out: at u = -h/2 the power term is exactly w.
    return {width / std::pow(height, 4), height / 2, -width / 2};
}

Point CLVPlusQuarticMath::snappingPointAtIndex(Index index) const
{
    return ownKnob(index == 1 ? 1 : 8);
}

const CLVGraphicClass &CLVMirrorQuarticMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorQuarticMath>(
        "CLVMirrorQuarticMath", CLVQuarticMath::staticGraphicClass(), "Mirror Quartic");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorQuarticMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorQuarticMath::mirrorClassMathRotRect() const
{
    return CLVPlusQuarticMath::staticGraphicClass();
}

ParabolaVars CLVMirrorQuarticMath::loadParabolaVars(double width, double height) const
{
    return {width / std::pow(height, 4), -height / 2, -width / 2};
}

Point CLVMirrorQuarticMath::snappingPointAtIndex(Index index) const
{
    return ownKnob(index == 1 ? 6 : 3);
}

// --- the adjustable shapes ----------------------------------------------------------------------------

const CLVGraphicClass &CLVAdjustParabolic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVAdjustParabolic>(
        "CLVAdjustParabolic", CLVParabolaMath::staticGraphicClass(), "Adjustable Parabola");
    return graphicClass;
}

const CLVGraphicClass &CLVAdjustParabolic::graphicClass() const
{
    return staticGraphicClass();
}

void CLVAdjustParabolic::setMathVariable1(double value)
{
    // A NaN would pass through the clamp unchanged, so non-finite values are dropped and the old
    // shift stays.
    if (std::isfinite(value))
        setXShiftParabola(std::clamp(value, -kParabolaShiftLimit, kParabolaShiftLimit));
}

std::optional<QString> CLVAdjustParabolic::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Shift") + QLatin1Char(':');
}

Point CLVAdjustParabolic::xShiftHandlePoint() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, xShiftParabola() * heightRotatedRect()});
}

Point CLVAdjustParabolic::pointForKnob(Index knob)
{
    return knob == kShiftKnob ? xShiftHandlePoint() : CLVParabolaMath::pointForKnob(knob);
}

Index CLVAdjustParabolic::knobUnderPoint(Point point)
{
    // Tested before the frame knobs because the handles can coincide: at shift 0 it lies on knob 5
    // and at 0.5 on knob 8, where the frame knob would otherwise take the click.
    if (checkKnobUnderPoint(kShiftKnob, point))
        return kShiftKnob;
    return CLVParabolaMath::knobUnderPoint(point);
}

// Turns the dragged position into a shift and replaces the vector with the distance the handle
// really moved, which differs once the shift is clamped or stepped.
Index CLVAdjustParabolic::resizeWithXShiftKnob(Point &vector, std::uint64_t modifierFlags)
{
    const Point before = xShiftHandlePoint();
    const Point p = before + vector;
    const double h = heightRotatedRect();
    // The size of the shift is the distance from the middle of the right edge in units of the
    // height; a frame without height gives 0 instead of dividing by it.
    double m = h > 0 ? pointDistance(ownKnob(5), p) / h : 0;
    // Steps of one eighth, rounded down before the sign is applied: 0.3 becomes 0.25, and on the
    // other side -0.25.
    if (modifierFlags & kShiftModifierFlag)
        m = std::floor(8 * m) / 8;
    // A distance has no sign, so the nearer right corner supplies it: knob 3 is the negative side,
    // and a tie counts as positive.
    const double s = pointDistance(p, ownKnob(3)) < pointDistance(p, ownKnob(8)) ? -m : m;
    // The new shift goes in between willChange and bezCreate, since the path is built from it, and
    // the handle is read again only afterwards.
    willChange();
    setXShiftParabola(std::clamp(s, -kParabolaShiftLimit, kParabolaShiftLimit));
    bezCreate();
    didChange();
    vector = xShiftHandlePoint() - before;
    generateAllBounds();
    return kShiftKnob;
}

Index CLVAdjustParabolic::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kShiftKnob)
        return resizeWithXShiftKnob(vector, modifierFlags);
    return CLVParabolaMath::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVAdjustParabolic::drawHandlesInView(GraphicViewHost *view)
{
    CLVParabolaMath::drawHandlesInView(view);
    if (!matchedGroupNested())
        drawHandleAtPoint(xShiftHandlePoint(), view, documentServices().theme.color(kParabolaVertexThemeColor, windowIsMain()));
}

Rect CLVAdjustParabolic::generateSelectedBounds()
{
    Rect bounds = CLVParabolaMath::generateSelectedBounds();
    bounds = rectUnion(bounds, adjustBoundsRect(handleRectAtPoint(xShiftHandlePoint())));
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

std::optional<Point> CLVAdjustParabolic::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                        std::int64_t *found, std::uint64_t flags)
{
    // The vertex handle is offered to the shared query as an extra target. A NaN distance fails
    // the negated test and counts as a miss.
    return curveTapeQuery(point, markInfo, radius, found, flags, [this, point, radius](Point *at, TapeMarkInfo *mark, std::int64_t *code) {
        const Point vertex = xShiftHandlePoint();
        if (!(pointDistance(point, vertex) < radius))
            return false;
        if (mark) {
            *mark = {};
            mark->height = xShiftParabola();
            mark->xPoint = vertex.x;
            mark->yPoint = vertex.y;
        }
        *code = kTapeFoundShift;
        *at = vertex;
        return true;
    });
}

Point CLVAdjustParabolic::snappingPointAtIndex(Index index) const
{
    if (index == 2)
        return xShiftHandlePoint();
    // Calls the grandparent on purpose: the parent's fixed corner knobs would be wrong here, as
    // the end nearer the vertex leaves the left edge once the shift is not zero.
    return CLVMathRotRect::snappingPointAtIndex(index == 1 ? 1 : 0);
}

const CLVGraphicClass &CLVAdjustQuartic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVAdjustQuartic>(
        "CLVAdjustQuartic", CLVAdjustParabolic::staticGraphicClass(), "Adjustable Quartic");
    return graphicClass;
}

const CLVGraphicClass &CLVAdjustQuartic::graphicClass() const
{
    return staticGraphicClass();
}

ParabolaVars CLVAdjustQuartic::loadParabolaVars(double width, double height) const
{
    // Reaches the plain parabola's formula, which calls the virtual curvePower and so divides by
    // the fourth power of the reach. Unlike CLVQuarticMath, this kind therefore follows the shift.
    return CLVAdjustParabolic::loadParabolaVars(width, height);
}

// --- the hyperbolic cosine ------------------------------------------------------------------------------

const CLVGraphicClass &CLVCosHyperbolic::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVCosHyperbolic>(
        "CLVCosHyperbolic", CLVAdjustParabolic::staticGraphicClass(), "Hyperbolic Cosine");
    return graphicClass;
}

const CLVGraphicClass &CLVCosHyperbolic::graphicClass() const
{
    return staticGraphicClass();
}

double CLVCosHyperbolic::catenaryFirstGuess(double width, double height, double shift)
{
    // The guess is k c, with c the distance from the vertex to the far end. Its ratio limits match
    // those in catenaryParameter, and 0.5, 10 and 1 each lie inside the bracket used there; keep
    // the two in step.
    const double c = (0.5 + std::abs(shift)) * height;
    const double ratio = height / width;
    if (ratio > 6)
        return 0.5 / c;
    if (ratio < 0.1)
        return 10 / c;
    return 1 / c;
}

double CLVCosHyperbolic::catenaryParameter(double width, double height, double shift)
{
    const double c = (0.5 + std::abs(shift)) * height;
    const double ratio = height / width;
    double k = catenaryFirstGuess(width, height, shift);
    double lo = 0.4 / c;
    double hi = 12 / c;
    if (ratio > 6)
        lo = 0.2 / c, hi = 1.2 / c;
    else if (ratio < 0.1)
        lo = 5 / c, hi = 20 / c;
    // With w = h = 100 and no shift, c is 50 and k starts at 0.02. The excess is about 1.46, so lo
    // rises to 0.02 and the next k is (0.02 + 0.24) / 2 = 0.13; there it is far below zero, so hi
    // drops to 0.13 and k becomes 0.075.
    double g = catenaryExcess(k, width, c);
    // The negated comparison keeps going on a NaN excess, and the count then ends the loop.
    for (int i = 0; i < kCatenaryHalvings && !(std::abs(g) <= kCatenaryTolerance); ++i) {
        if (g > 0)
            lo = k;
        else
            hi = k;
        k = (lo + hi) / 2;
        g = catenaryExcess(k, width, c);
    }
    return k;
}

BezierPath &CLVCosHyperbolic::masterRotatedRectPath()
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double k = catenaryParameter(w, h, xShiftParabola());
    const double u0 = xShiftParabola() * h;
    // At the vertex cosh is 1, so the first term is 1/k; taking it off again leaves exactly -w/2,
    // the right edge.
    const double b = -(w / 2 + 1 / k);
    const auto value = [k, u0, b](double u) { return std::cosh(k * (u - u0)) / k + b; };
    return sampledCurvePath(value, centralDifferenceSlope(value), cubicSegments());
}

std::shared_ptr<CLVGraphic> CLVCosHyperbolic::flipWithFlipSpec(int flipSpec)
{
    std::shared_ptr<CLVGraphic> flipped = CLVAdjustParabolic::flipWithFlipSpec(flipSpec);
    // Spec 5 has already come through this method twice, once for each half, and each pass centred
    // its result.
    if (flipSpec == 3 || flipSpec == 4 || flipSpec == 5)
        return flipped;
    // The catenary centres once more on the drawn curve.
    if (auto *twin = graphicOfKind<CLVCosHyperbolic>(flipped.get()); twin && twin != this) {
        // Bounds are made valid before the centres are compared and invalidated after the move,
        // since they were worked out at the old place.
        twin->makeBoundsValid();
        const Point shift = drawnCurveCenter() - twin->drawnCurveCenter();
        twin->moveBy(shift.x, shift.y);
        twin->didMoveWithVector(shift.x, shift.y);
        twin->invalidateBounds();
    }
    return flipped;
}

} // namespace velloran
