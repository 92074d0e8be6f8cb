/*
 * Draws an exponential through two opposite corners of its frame, with one number, the knee,
 * deciding how sharply it bends. loadExpVars turns the knee and the frame into coefficients that
 * both the path builder and the crossing point use, so the marked point stays on the drawn curve.
 * Typed and loaded knees pass through one clamping setter. The handle's place and the drag are
 * inverse mappings and have to change together. The mirror reuses all of this and only turns the
 * sign of v.
 */
#include "model/math/CLVExponentMath.h"

#include "model/graphic/GraphicKind.h"
#include "model/math/MathCurveClasses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr KneeKnob kExpKnee{"yShiftExpMath", 0.55, 15, false};
// A drag reaches at most this fraction of the half height from the centre.
constexpr double kKneeDragReach = 0.95;

} // namespace

CLVExponentMath::CLVExponentMath() : CLVKneeMath(kExpKnee)
{
    setCubicSegments(8);
}

CLVExponentMath::CLVExponentMath(const CLVGraphic &source) : CLVKneeMath(source, kExpKnee)
{
    // Set here too, so that a curve made from another graphic starts with eight segments whatever
    // the source had.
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
    // The knee is handed over on top of what the base copies; a copy that is not of this kind is
    // returned as the base made it.
    if (auto *curve = graphicOfKind<CLVExponentMath>(copy.get()))
        curve->takeKnee(*this);
    return copy;
}

void CLVExponentMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    if (const auto *curve = graphicOfKind<CLVExponentMath>(&source))
        takeKnee(*curve);
}

void CLVExponentMath::setYShiftExpMath(double knee)
{
    // A NaN or an infinity leaves the old knee in place; clamping alone would not stop a NaN.
    if (std::isfinite(knee))
        knee_ = std::clamp(knee, minYShift(), maxYShift());
}

ExpVars CLVExponentMath::loadExpVars(double width, double height) const
{
    ExpVars vars;
    vars.u0 = height / 2;
    vars.c = knee_ * width;
    vars.a = -vars.c - width / 2;
    // a makes v = -w/2 at u = h/2, and k is solved so that v = w/2 at u = -h/2. The knee must stay
    // above 0.5: then w/2 - c and a are both negative and the logarithm gets a positive ratio. For
    // w = 100 and a knee of 0.55, c = 55, a = -105, the ratio is 1/21 and k is about 3.04 / h.
    vars.k = -std::log((width / 2 - vars.c) / vars.a) / height;
    vars.mirror = mirrorExp();
    return vars;
}

BezierPath &CLVExponentMath::masterRotatedRectPath()
{
    const ExpVars vars = loadExpVars(widthRotatedRect(), heightRotatedRect());
    // The mirror negates v, so the slope has to carry the same sign.
    const double sign = vars.mirror ? -1 : 1;
    return sampledCurvePath([vars, sign](double u) { return sign * (vars.a * std::exp((u - vars.u0) * vars.k) + vars.c); },
                            [vars, sign](double u) { return sign * vars.a * vars.k * std::exp((u - vars.u0) * vars.k); },
                            cubicSegments());
}

std::pair<Point, Point> CLVExponentMath::fallbackLineEnds() const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    // The same corners the formula reaches, given without the logarithm, so they hold for a frame
    // with no width or height too.
    if (mirrorExp())
        return {{-h / 2, -w / 2}, {h / 2, w / 2}};
    return {{-h / 2, w / 2}, {h / 2, -w / 2}};
}

std::shared_ptr<CLVGraphic> CLVExponentMath::flipWithFlipSpec(int flipSpec)
{
    // The base's twin, moved back onto the drawn curve's centre.
    const double a = angleRotatedRect();
    return twinFlipWithFlipSpec(flipSpec, -a, std::numbers::pi - a, false);
}

// --- the knee handle ---------------------------------------------------------------------------------

Point CLVExponentMath::yShiftHandlePoint() const
{
    const double m = minYShift();
    const double span = maxYShift() - m;
    // The square root undoes the square in kneeForDragTo. A knee of 0.55 is 0.083 of the way
    // through the range, so the handle sits at 0.288 of the half height above the centre.
    const double q = span > 0 ? std::clamp((knee_ - m) / span, 0.0, 1.0) : 0;
    return canvasPointOfOwn({0, -(heightRotatedRect() / 2) * std::sqrt(q)});
}

Point CLVExponentMath::yShiftCurveIntersectPoint() const
{
    const ExpVars vars = loadExpVars(widthRotatedRect(), heightRotatedRect());
    // The curve's value at u = 0. With w = 100 and a knee of 0.55 it is 55 - 105 * 0.218, about
    // 32.1.
    const double v = (vars.mirror ? -1 : 1) * (vars.a * std::exp(-vars.u0 * vars.k) + vars.c);
    // A frame without width or height makes the formula NaN; the centre stands in.
    if (!std::isfinite(v))
        return centerRotatedRect();
    return canvasPointOfOwn(ownOfFunction(0, v));
}

std::pair<Point, Point> CLVExponentMath::kneeTrack() const
{
    return {centerRotatedRect(), canvasPointOfOwn({0, -heightRotatedRect() / 2})};
}

double CLVExponentMath::kneeForDragTo(Point point) const
{
    const double d = radialKneeDrag(point, kKneeDragReach);
    // Squaring gives finer control near the centre. A d of 0.95 gives 0.5001 + 0.9025 * 0.5999,
    // about 1.04, so the top of the range is left to typed or loaded knees.
    return std::clamp(minYShift() + d * d * (maxYShift() - minYShift()), minYShift(), maxYShift());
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
