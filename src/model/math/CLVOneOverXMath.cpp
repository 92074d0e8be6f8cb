/*
 * Draws a branch of a reciprocal curve through two opposite corners of a turned frame, bent by one
 * stored knee. Typed values, drags and copies change that knee; each path build then derives the
 * segment count, the coefficients and the asymptote distance from it. The handle and the knee
 * point are computed from the same knee and frame, so they follow the curve. The mirror kind
 * reuses all of this and differs in the sign of the abscissa, and flips swap one kind for the
 * other.
 */
#include "model/math/CLVOneOverXMath.h"

#include "model/graphic/GraphicKind.h"
#include "model/math/MathCurveClasses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr KneeKnob kOneOverXKnee{"X_naught", 4, 15, false};
// The most of the track a drag reaches.
constexpr double kKneeDragReach = 0.98;

} // namespace

CLVOneOverXMath::CLVOneOverXMath() : CLVKneeMath(kOneOverXKnee)
{
    // A starting count only: masterRotatedRectPath replaces it from the knee at each build.
    setCubicSegments(2);
}

CLVOneOverXMath::CLVOneOverXMath(const CLVGraphic &source) : CLVKneeMath(source, kOneOverXKnee)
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
        curve->takeKnee(*this);
    return copy;
}

void CLVOneOverXMath::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVMathRotRect::initWithMathGraphic(source);
    // A source of another kind has no knee to give, so this curve then keeps its own.
    if (const auto *curve = graphicOfKind<CLVOneOverXMath>(&source))
        takeKnee(*curve);
}

double CLVOneOverXMath::drawnKnee() const
{
    return std::max(knee_, kMinKnee);
}

OneOverXVars CLVOneOverXMath::loadOneOverXVars(double width, double height) const
{
    const double knee = drawnKnee();
    // A and B solve v = w/2 at D = knee and v = -w/2 at D = h + knee. With w = h = 100 and knee 1,
    // A = 101 and B = -1, so A / D + B runs from 100 at D = 1 to 0 at D = 101.
    return {(width / height) * knee * (height + knee), -(width / height) * knee};
}

Index CLVOneOverXMath::segmentsForKnee(double knee)
{
    // A smaller knee packs the bend into a shorter stretch, which takes more cubics to follow.
    // Each limit belongs to the coarser side: a knee of exactly 0.1 gives 12.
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
    // A value that is not finite leaves the knee as it was; others are clamped. The path is not
    // rebuilt here.
    if (std::isfinite(value))
        knee_ = std::clamp(value, kMinKnee, kMaxKnee);
}

BezierPath &CLVOneOverXMath::masterRotatedRectPath()
{
    // Must come before cubicSegments() is read below, or the curve would be sampled with the
    // previous knee's count.
    setCubicSegments(segmentsForKnee(knee_));
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double knee = drawnKnee();
    const OneOverXVars vars = loadOneOverXVars(w, h);
    // The plain kind answers true here, so its D shrinks as u grows and is smallest, the knee
    // itself, at the lower edge.
    const double sign = mirrorOneOverX() ? -1 : 1;
    const auto distance = [h, knee, sign](double u) { return h / 2 + knee + sign * u; };
    return sampledCurvePath([vars, w, distance](double u) { return vars.a / distance(u) + vars.b - w / 2; },
                            [vars, distance, sign](double u) {
                                const double d = distance(u);
                                // The exact derivative of A / D(u), where the sign is D's own
                                // slope; it must change together with distance.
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
    // The twin reads the curve backwards: the same knee, the arrow ends exchanged, kept in place.
    const double a = angleRotatedRect();
    return twinFlipWithFlipSpec(flipSpec, std::numbers::pi - a, -a, true);
}

// --- the knee handle ---------------------------------------------------------------------------------

Point CLVOneOverXMath::x0HandlePointWithX0(double knee) const
{
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double m = kTrackMargin;
    // The clamp keeps the square root real for a stored knee below the least, and stops the handle
    // at the track's end for one above the most.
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
    // D = sqrt(A) solved for u, with D's sign for each kind. There A / D is also sqrt(A) and the
    // slope is 1 or -1.
    const double u = mirrorOneOverX() ? h / 2 + knee - root : root - h / 2 - knee;
    const Point own = ownOfFunction(u, root + vars.b - w / 2);
    if (!std::isfinite(own.x) || !std::isfinite(own.y))
        return centerRotatedRect();
    return canvasPointOfOwn(own);
}

std::pair<Point, Point> CLVOneOverXMath::kneeTrack() const
{
    return {x0HandlePointWithX0(kMinKnee), x0HandlePointWithX0(kMaxKnee)};
}

double CLVOneOverXMath::kneeForDragTo(Point point) const
{
    const auto [p0, p1] = kneeTrack();
    const double track = pointDistance(p0, p1);
    // Squaring g undoes the square root in x0HandlePointWithX0: halfway along the track gives 0.01
    // + 0.25 * 89.99, about 22.5. The reach limits a drag to about 86.4, though a typed knee can
    // be 90. A track of no length gives the least knee instead of dividing by zero.
    const double g = track > 0 ? std::clamp(pointDistance(p0, point) / track, 0.0, kKneeDragReach) : 0;
    return kMinKnee + g * g * (kMaxKnee - kMinKnee);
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
    // Points back to the plain kind, so a second mirroring flip restores the first class.
    return CLVOneOverXMath::staticGraphicClass();
}

} // namespace velloran
