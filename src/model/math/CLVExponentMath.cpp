#include "model/math/CLVExponentMath.h"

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
#include <numbers>

namespace velloran {

namespace {

constexpr char kKneeKey[] = "yShiftExpMath";
constexpr Index kExpThemeColor = 15;
// A drag reaches at most this fraction of the half height from the centre.
constexpr double kKneeDragReach = 0.95;

} // namespace

CLVExponentMath::CLVExponentMath()
{
    setCubicSegments(8);
}

CLVExponentMath::CLVExponentMath(const CLVGraphic &source) : CLVMathRotRect(source)
{
    setCubicSegments(8);
}

const CLVGraphicClass &CLVExponentMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVExponentMath>("CLVExponentMath", CLVMathRotRect::staticGraphicClass(), "Exponential");
    return graphicClass;
}

const CLVGraphicClass &CLVExponentMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVExponentMath::mirrorClassMathRotRect() const
{
    return CLVMirrorExponentMath::staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVExponentMath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    if (auto *curve = graphicOfKind<CLVExponentMath>(copy.get()))
        curve->yShift_ = yShift_;
    return copy;
}

void CLVExponentMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    if (const auto *curve = graphicOfKind<CLVExponentMath>(&source))
        yShift_ = curve->yShift_;
}

void CLVExponentMath::setYShiftExpMath(double knee)
{
    if (std::isfinite(knee))
        yShift_ = std::clamp(knee, minYShift(), maxYShift());
}

std::optional<QString> CLVExponentMath::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Knee") + QLatin1Char(':');
}

ExpVars CLVExponentMath::loadExpVars(double width, double height) const
{
    ExpVars vars;
    vars.u0 = height / 2;
    vars.c = yShift_ * width;
    vars.a = -vars.c - width / 2;
    vars.k = -std::log((width / 2 - vars.c) / vars.a) / height;
    vars.mirror = mirrorExp();
    return vars;
}

BezierPath &CLVExponentMath::masterRotatedRectPath()
{
    const ExpVars vars = loadExpVars(widthRotatedRect(), heightRotatedRect());
    const double sign = vars.mirror ? -1 : 1;
    return sampledCurvePath([vars, sign](double u) { return sign * (vars.a * std::exp((u - vars.u0) * vars.k) + vars.c); },
                            [vars, sign](double u) { return sign * vars.a * vars.k * std::exp((u - vars.u0) * vars.k); },
                            cubicSegments());
}

std::pair<Point, Point> CLVExponentMath::fallbackLineEnds() const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    if (mirrorExp())
        return {{-h / 2, -w / 2}, {h / 2, w / 2}};
    return {{-h / 2, w / 2}, {h / 2, -w / 2}};
}

std::shared_ptr<CLVGraphic> CLVExponentMath::flipWithFlipSpec(int flipSpec)
{
    if (flipSpec == 3 || flipSpec == 4)
        return CLVMathRotRect::flipWithFlipSpec(flipSpec);
    if (flipSpec == 5) {
        std::shared_ptr<CLVGraphic> first = flipWithFlipSpec(1);
        return first ? first->flipWithFlipSpec(2) : first;
    }
    // The base's twin, moved back onto the drawn curve's centre.
    const double a = angleRotatedRect();
    if (flipSpec == 2)
        return twinFlip(2, std::numbers::pi - a, false, true);
    return twinFlip(1, -a, false, true);
}

// --- the knee handle ---------------------------------------------------------------------------------

Point CLVExponentMath::yShiftHandlePoint() const
{
    const double m = minYShift();
    const double span = maxYShift() - m;
    const double q = span > 0 ? std::clamp((yShift_ - m) / span, 0.0, 1.0) : 0;
    return canvasPointOfOwn({0, -(heightRotatedRect() / 2) * std::sqrt(q)});
}

Point CLVExponentMath::yShiftCurveIntersectPoint() const
{
    const ExpVars vars = loadExpVars(widthRotatedRect(), heightRotatedRect());
    const double v = (vars.mirror ? -1 : 1) * (vars.a * std::exp(-vars.u0 * vars.k) + vars.c);
    if (!std::isfinite(v))
        return centerRotatedRect();
    return canvasPointOfOwn(ownOfFunction(0, v));
}

Point CLVExponentMath::pointForKnob(Index knob)
{
    return knob == kKneeKnob ? yShiftHandlePoint() : CLVMathRotRect::pointForKnob(knob);
}

Index CLVExponentMath::knobUnderPoint(Point point)
{
    if (checkKnobUnderPoint(kKneeKnob, point))
        return kKneeKnob;
    return CLVMathRotRect::knobUnderPoint(point);
}

Index CLVExponentMath::resizeWithYShiftKnob(Point &vector)
{
    const Point before = yShiftHandlePoint();
    const Point p = before + vector;
    const double half = heightRotatedRect() / 2;
    const double d = half > 0 ? std::clamp(pointDistance(centerRotatedRect(), p) / half, 0.0, kKneeDragReach) : 0;
    willChange();
    setYShiftExpMath(minYShift() + d * d * (maxYShift() - minYShift()));
    bezCreate();
    didChange();
    vector = yShiftHandlePoint() - before;
    generateAllBounds();
    return kKneeKnob;
}

Index CLVExponentMath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kKneeKnob)
        return resizeWithYShiftKnob(vector);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVExponentMath::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kExpThemeColor, windowIsMain());
    drawControlLine(yShiftHandlePoint(), yShiftCurveIntersectPoint(), color);
    drawControlLine(centerRotatedRect(), canvasPointOfOwn({0, -heightRotatedRect() / 2}), color);
    drawHandleAtPoint(yShiftHandlePoint(), view, color);
}

// --- the tape ----------------------------------------------------------------------------------------

Point CLVExponentMath::tapeMarkBaseLineStart() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, -heightRotatedRect() / 2});
}

Point CLVExponentMath::tapeMarkBaseLineEnd() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2});
}

std::optional<Point> CLVExponentMath::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                     std::int64_t *found, std::uint64_t flags)
{
    return mathHandleTapeQuery(
        *this, point, markInfo, radius, found, flags,
        [this, point, radius](Point *at, TapeMarkInfo *mark, std::int64_t *code) {
            return mathTapeHandleAt(yShiftHandlePoint(), point, radius, kTapeFoundKnee, yShift_ / 2, 0, at, mark, code);
        },
        [this](Point at, TapeMarkInfo *mark, Point original, std::int64_t *code, std::uint64_t tapeFlags) {
            mathAmplitudeTapeMeasure(at, mark, original, code, tapeFlags, tapeMarkBaseLineStart(),
                                     tapeMarkBaseLineEnd(), angleRotatedRect(), widthRotatedRect());
        });
}

// --- stored form ---------------------------------------------------------------------------------------

PlistDictionary CLVExponentMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kKneeKey), PlistValue::string(compactNumberString(writing.digits, yShift_)));
    return propertyList;
}

void CLVExponentMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    // Read through the setter, which keeps the knee within its limits.
    if (const std::optional<double> knee = finiteStoredNumber(propertyList, kKneeKey))
        setYShiftExpMath(*knee);
}

// --- the mirror ----------------------------------------------------------------------------------------

const CLVGraphicClass &CLVMirrorExponentMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorExponentMath>(
        "CLVMirrorExponentMath", CLVExponentMath::staticGraphicClass(), "Mirror Exponential");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorExponentMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorExponentMath::mirrorClassMathRotRect() const
{
    return CLVExponentMath::staticGraphicClass();
}

} // namespace velloran
