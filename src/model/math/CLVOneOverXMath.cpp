#include "model/math/CLVOneOverXMath.h"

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

constexpr char kKneeKey[] = "X_naught";
constexpr Index kOneOverXThemeColor = 15;
// The most of the track a drag reaches.
constexpr double kKneeDragReach = 0.98;

} // namespace

CLVOneOverXMath::CLVOneOverXMath()
{
    setCubicSegments(2);
}

CLVOneOverXMath::CLVOneOverXMath(const CLVGraphic &source) : CLVMathRotRect(source)
{
    setCubicSegments(2);
}

const CLVGraphicClass &CLVOneOverXMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVOneOverXMath>("CLVOneOverXMath", CLVMathRotRect::staticGraphicClass(), "One Over X");
    return graphicClass;
}

const CLVGraphicClass &CLVOneOverXMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVOneOverXMath::mirrorClassMathRotRect() const
{
    return CLVMirrorOneOverXMath::staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVOneOverXMath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    if (auto *curve = graphicOfKind<CLVOneOverXMath>(copy.get()))
        curve->x0_ = x0_;
    return copy;
}

void CLVOneOverXMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    if (const auto *curve = graphicOfKind<CLVOneOverXMath>(&source))
        x0_ = curve->x0_;
}

double CLVOneOverXMath::drawnKnee() const
{
    return std::max(x0_, kMinKnee);
}

OneOverXVars CLVOneOverXMath::loadOneOverXVars(double width, double height) const
{
    const double knee = drawnKnee();
    return {(width / height) * knee * (height + knee), -(width / height) * knee};
}

Index CLVOneOverXMath::segmentsForKnee(double knee)
{
    if (knee < 0.1)
        return 24;
    if (knee < 1)
        return 12;
    if (knee < 10)
        return 6;
    return 3;
}

void CLVOneOverXMath::setMathVariable1(double value)
{
    if (std::isfinite(value))
        x0_ = std::clamp(value, kMinKnee, kMaxKnee);
}

std::optional<QString> CLVOneOverXMath::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Knee") + QLatin1Char(':');
}

BezierPath &CLVOneOverXMath::masterRotatedRectPath()
{
    setCubicSegments(segmentsForKnee(x0_));
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double knee = drawnKnee();
    const OneOverXVars vars = loadOneOverXVars(w, h);
    const double sign = mirrorOneOverX() ? -1 : 1;
    const auto distance = [h, knee, sign](double u) { return h / 2 + knee + sign * u; };
    return sampledCurvePath([vars, w, distance](double u) { return vars.a / distance(u) + vars.b - w / 2; },
                            [vars, distance, sign](double u) {
                                const double d = distance(u);
                                return -sign * vars.a / (d * d);
                            },
                            cubicSegments());
}

std::pair<Point, Point> CLVOneOverXMath::fallbackLineEnds() const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    if (mirrorOneOverX())
        return {{-h / 2, -w / 2}, {h / 2, w / 2}};
    return {{-h / 2, w / 2}, {h / 2, -w / 2}};
}

std::shared_ptr<CLVGraphic> CLVOneOverXMath::flipWithFlipSpec(int flipSpec)
{
    if (flipSpec == 3 || flipSpec == 4)
        return CLVMathRotRect::flipWithFlipSpec(flipSpec);
    if (flipSpec == 5) {
        std::shared_ptr<CLVGraphic> first = flipWithFlipSpec(1);
        return first ? first->flipWithFlipSpec(2) : first;
    }
    // The twin reads the curve backwards: the same knee, the arrow ends exchanged, kept in place.
    const double a = angleRotatedRect();
    if (flipSpec == 2)
        return twinFlip(2, -a, true, true);
    return twinFlip(1, std::numbers::pi - a, true, true);
}

// --- the knee handle ---------------------------------------------------------------------------------

Point CLVOneOverXMath::x0HandlePointWithX0(double knee) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double m = kTrackMargin;
    const double q = std::clamp((knee - kMinKnee) / (kMaxKnee - kMinKnee), 0.0, 1.0);
    const double y = h / 2 - m * h;
    return canvasPointOfOwn({-w / 2 + 1.5 * m * w + (1 - 2 * m) * w * std::sqrt(q), mirrorOneOverX() ? -y : y});
}

Point CLVOneOverXMath::controlRefCurveIntersectPoint() const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double knee = drawnKnee();
    const OneOverXVars vars = loadOneOverXVars(w, h);
    const double root = std::sqrt(std::max(vars.a, 0.0));
    const double u = mirrorOneOverX() ? h / 2 + knee - root : root - h / 2 - knee;
    const Point own = ownOfFunction(u, root + vars.b - w / 2);
    if (!std::isfinite(own.x) || !std::isfinite(own.y))
        return centerRotatedRect();
    return canvasPointOfOwn(own);
}

Point CLVOneOverXMath::pointForKnob(Index knob)
{
    return knob == kKneeKnob ? x0HandlePointWithX0(x0_) : CLVMathRotRect::pointForKnob(knob);
}

Index CLVOneOverXMath::knobUnderPoint(Point point)
{
    if (checkKnobUnderPoint(kKneeKnob, point))
        return kKneeKnob;
    return CLVMathRotRect::knobUnderPoint(point);
}

Index CLVOneOverXMath::resizeWithX0Knob(Point &vector)
{
    const Point before = x0HandlePointWithX0(x0_);
    const Point p = before + vector;
    const Point p0 = x0HandlePointWithX0(kMinKnee);
    const Point p1 = x0HandlePointWithX0(kMaxKnee);
    const double track = pointDistance(p0, p1);
    const double g = track > 0 ? std::clamp(pointDistance(p0, p) / track, 0.0, kKneeDragReach) : 0;
    willChange();
    x0_ = kMinKnee + g * g * (kMaxKnee - kMinKnee);
    bezCreate();
    didChange();
    vector = x0HandlePointWithX0(x0_) - before;
    generateAllBounds();
    return kKneeKnob;
}

Index CLVOneOverXMath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kKneeKnob)
        return resizeWithX0Knob(vector);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVOneOverXMath::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(kOneOverXThemeColor, windowIsMain());
    const Point handle = x0HandlePointWithX0(x0_);
    drawControlLine(handle, controlRefCurveIntersectPoint(), color);
    drawControlLine(x0HandlePointWithX0(kMinKnee), x0HandlePointWithX0(kMaxKnee), color);
    drawHandleAtPoint(handle, view, color);
}

// --- the tape ----------------------------------------------------------------------------------------

Point CLVOneOverXMath::tapeMarkBaseLineStart() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, -heightRotatedRect() / 2});
}

Point CLVOneOverXMath::tapeMarkBaseLineEnd() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2});
}

std::optional<Point> CLVOneOverXMath::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                     std::int64_t *found, std::uint64_t flags)
{
    return mathHandleTapeQuery(
        *this, point, markInfo, radius, found, flags,
        [this, point, radius](Point *at, TapeMarkInfo *mark, std::int64_t *code) {
            return mathTapeHandleAt(x0HandlePointWithX0(x0_), point, radius, kTapeFoundKnee, x0_ / 2, 0, at, mark,
                                    code);
        },
        [this](Point at, TapeMarkInfo *mark, Point original, std::int64_t *code, std::uint64_t tapeFlags) {
            mathAmplitudeTapeMeasure(at, mark, original, code, tapeFlags, tapeMarkBaseLineStart(),
                                     tapeMarkBaseLineEnd(), angleRotatedRect(), widthRotatedRect());
        });
}

// --- stored form ---------------------------------------------------------------------------------------

PlistDictionary CLVOneOverXMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kKneeKey), PlistValue::string(compactNumberString(writing.digits, x0_)));
    return propertyList;
}

void CLVOneOverXMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> knee = finiteStoredNumber(propertyList, kKneeKey))
        x0_ = *knee;
}

// --- the mirror ----------------------------------------------------------------------------------------

const CLVGraphicClass &CLVMirrorOneOverXMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorOneOverXMath>(
        "CLVMirrorOneOverXMath", CLVOneOverXMath::staticGraphicClass(), "Mirror One Over X");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorOneOverXMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorOneOverXMath::mirrorClassMathRotRect() const
{
    return CLVOneOverXMath::staticGraphicClass();
}

} // namespace velloran
