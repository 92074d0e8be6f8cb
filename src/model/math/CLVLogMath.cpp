/*
 * Draws a piece of the natural logarithm that fills its frame at one scale for both axes. The
 * frame's height-to-width ratio and the knee fix where the piece ends; that search yields the
 * scale and offsets from which the path, its slope and the knob's control line are computed. A
 * rebuild may lower the stored knee to suit the frame. The mirror kind shares all of this and
 * differs in the direction the abscissa is read.
 */
#include "model/math/CLVLogMath.h"

#include "model/graphic/GraphicKind.h"
#include "model/math/MathCurveClasses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The knob is drawn under its control lines.
constexpr KneeKnob kLogKnee{"xShiftLogMath", 0.5, 15, true};
constexpr double kLeastTypedKnee = 0.01;
constexpr double kMostTypedKnee = 10;
constexpr double kKneeDragReach = 0.95;
constexpr double kRatioTolerance = 0.0005;
constexpr int kBracketGrowths = 15;
constexpr int kFalsePositionSteps = 25;

// The curve's own width-to-height ratio from c to x.
double logRatio(double c, double x)
{
    // The logarithmic mean of c and x: it lies between the two and grows with x, so it can only
    // meet a ratio above c. For c = 0.5 and x = 1.5 it is 1 / ln 3, about 0.91. At x = c it would
    // be 0/0.
    return (x - c) / (std::log(x) - std::log(c));
}

} // namespace

CLVLogMath::CLVLogMath() : CLVKneeMath(kLogKnee)
{
    setCubicSegments(5);
}

CLVLogMath::CLVLogMath(const CLVGraphic &source) : CLVKneeMath(source, kLogKnee)
{
    setCubicSegments(5);
}

const CLVGraphicClass &CLVLogMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVLogMath>("CLVLogMath", CLVMathRotRect::staticGraphicClass(), "Logarithmic");
    return graphicClass;
}

const CLVGraphicClass &CLVLogMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVLogMath::mirrorClassMathRotRect() const
{
    // The two kinds name each other, so mirroring twice leads back to the first.
    return CLVMirrorLogMath::staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVLogMath::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVMathRotRect::copyWithZone();
    if (auto *curve = graphicOfKind<CLVLogMath>(copy.get()))
        curve->takeKnee(*this);
    return copy;
}

void CLVLogMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    // A source of another kind has no knee to give, and this curve keeps its own.
    if (const auto *curve = graphicOfKind<CLVLogMath>(&source))
        takeKnee(*curve);
}

double CLVLogMath::maxXShift() const
{
    const double w = widthRotatedRect();
    return w > 0.1 ? heightRotatedRect() / w : 1;
}

double CLVLogMath::drawnKnee() const
{
    // The logarithm of the knee is taken later, so it must be above zero; the stored value stays
    // as it is.
    return std::max(knee_, kMinXShift);
}

void CLVLogMath::setMathVariable1(double value)
{
    // NaN and infinities are ignored. The limits do not look at the frame: a typed 50 becomes 10
    // here, and the next rebuild lowers it further if h/w asks for that.
    if (std::isfinite(value))
        knee_ = std::clamp(value, kLeastTypedKnee, kMostTypedKnee);
}

double CLVLogMath::xForWidth(double knee, double width, double height)
{
    const double c = knee;
    const double b = height / width;
    double e = c + 1;
    double f = logRatio(c, e);
    // For c = 0.5 in a square frame b is 1: e = 1.5 gives 0.91, too little, and e = 15 gives about
    // 4.26, which brackets the answer.
    for (int i = 0; i < kBracketGrowths && f < b; ++i) {
        e *= 10;
        f = logRatio(c, e);
    }
    if (!(f > b))
        return 1;
    double g = (c + e) / 2;
    double r = b - logRatio(c, g);
    if (std::abs(r) <= kRatioTolerance)
        return g;
    double lo = c;
    double hi = e;
    std::optional<double> rLo;
    std::optional<double> rHi;
    for (int i = 0; i < kFalsePositionSteps; ++i) {
        double next;
        // A residual at or below zero means g is too far right and becomes the upper end;
        // otherwise it becomes the lower. Until the opposite end has a residual of its own there
        // is nothing to interpolate, so the step goes a tenth of the way up from lo, or halfway to
        // hi.
        if (r <= 0) {
            next = rLo ? lo + (g - lo) * *rLo / (*rLo - r) : lo + (g - lo) * 0.1;
            hi = g;
            rHi = r;
        } else {
            next = rHi ? g + (hi - g) * r / (r - *rHi) : (hi + g) / 2;
            lo = g;
            rLo = r;
        }
        g = next;
        r = b - logRatio(c, g);
        if (std::abs(r) <= kRatioTolerance)
            break;
    }
    return g;
}

LogVars CLVLogMath::loadLogVars(double width, double height) const
{
    const double c = drawnKnee();
    const double x = xForWidth(c, width, height);
    LogVars vars;
    // With this scale u = -h/2 maps to c and u = h/2 to x when read forwards. Since (x - c) / (ln
    // x - ln c) equals h/w, the drawn values then span the width exactly, and off puts ln c at
    // -w/2.
    vars.s = (x - c) / height;
    vars.m = (x + c) / 2;
    vars.off = -width / 2 - std::log(c) / vars.s;
    vars.mirror = mirrorLog();
    vars.h = height;
    return vars;
}

double CLVLogMath::minSideAllowed(double other)
{
    if (other > 10)
        return 3;
    if (other > 1)
        return 0.3;
    if (other > 0.1)
        return 0.03;
    return 0.001;
}

double CLVLogMath::logValue(const LogVars &vars, double u) const
{
    const double sigma = vars.mirror ? -1 : 1;
    return std::log(vars.s * sigma * u + vars.m) / vars.s + vars.off;
}

BezierPath &CLVLogMath::masterRotatedRectPath()
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    if (!(w > minSideAllowed(h) && h > minSideAllowed(w))) {
        // Too thin to hold a logarithm: the frame's diagonal.
        BezierPath &p = bezPath();
        p.removeAllPoints();
        p.moveTo(ownOfFunction(-h / 2, -w / 2));
        p.lineTo(ownOfFunction(h / 2, w / 2));
        return p;
    }
    // A knee at or past the most the frame allows is brought below it, though never below the least.
    if (knee_ >= maxXShift())
        knee_ = std::max(maxXShift() - 0.001, kMinXShift);
    // Must follow the lowering of the knee, since no x solves the ratio for a knee at or above
    // h/w. A frame 100 wide and 50 high has a limit of 0.5, so a knee of 0.5 is drawn, and kept,
    // as 0.499.
    const LogVars vars = loadLogVars(w, h);
    const double sigma = vars.mirror ? -1 : 1;
    return sampledCurvePath([this, vars](double u) { return logValue(vars, u); },
                            [vars, sigma](double u) { return sigma / (vars.s * sigma * u + vars.m); }, cubicSegments());
}

std::pair<Point, Point> CLVLogMath::fallbackLineEnds() const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    return {{-h / 2, -w / 2}, {h / 2, w / 2}};
}

std::shared_ptr<CLVGraphic> CLVLogMath::flipWithFlipSpec(int flipSpec)
{
    const double a = angleRotatedRect();
    return twinFlipWithFlipSpec(flipSpec, std::numbers::pi - a, -a, true);
}

// --- the knee handle ---------------------------------------------------------------------------------

Point CLVLogMath::xShiftHandlePoint() const
{
    // The square root undoes the square in kneeForDragTo, so the knob stays under the pointer. In
    // a 100 by 100 frame a knee of 0.5 puts it about 35.3 from the centre, and dragging to that
    // point gives 0.5 again.
    const double span = maxXShift() - kMinXShift;
    const double q = span > 0 ? std::clamp((knee_ - kMinXShift) / span, 0.0, 1.0) : 0;
    const double sigma = mirrorLog() ? -1 : 1;
    return canvasPointOfOwn({0, sigma * (heightRotatedRect() / 2) * std::sqrt(q)});
}

Point CLVLogMath::xShiftCurveIntersectPoint() const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    if (!(w > minSideAllowed(h) && h > minSideAllowed(w)))
        return centerRotatedRect();
    const double v = logValue(loadLogVars(w, h), 0);
    if (!std::isfinite(v))
        return centerRotatedRect();
    return canvasPointOfOwn(ownOfFunction(0, v));
}

Point CLVLogMath::controlLineEndPoint() const
{
    const double h = heightRotatedRect();
    return canvasPointOfOwn({0, mirrorLog() ? -h / 2 : h / 2});
}

std::pair<Point, Point> CLVLogMath::kneeTrack() const
{
    return {centerRotatedRect(), controlLineEndPoint()};
}

double CLVLogMath::kneeForDragTo(Point point) const
{
    // The reach of 0.95 keeps d * d at 0.9025 or less, so a drag stops short of the limit h/w.
    const double d = radialKneeDrag(point, kKneeDragReach);
    return d * d * (maxXShift() - kMinXShift) + kMinXShift;
}

// --- the mirror ----------------------------------------------------------------------------------------

const CLVGraphicClass &CLVMirrorLogMath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = mathCurveGraphicClass<CLVMirrorLogMath>(
        "CLVMirrorLogMath", CLVLogMath::staticGraphicClass(), "Mirror Logarithmic");
    return graphicClass;
}

const CLVGraphicClass &CLVMirrorLogMath::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVMirrorLogMath::mirrorClassMathRotRect() const
{
    return CLVLogMath::staticGraphicClass();
}

} // namespace velloran
