/*
 * Finds the angle at which two equal arcs fit a frame and builds the outline from them. The path
 * builder sorts the frame's sides into shorter and longer, gets the half angle from the search and
 * derives the radius from it; an angle of 0 means that no lens exists. Guide points and snap codes
 * share one index order, with 0 to 3 for the corners, 4 for the centre, 5 and 6 for the sides, so
 * they must change together.
 */
#include "model/math/CLVFootball.h"

#include "foundation/Angles.h"
#include "model/math/MathCurveClasses.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr int kFootballBracketHalvings = 99;
constexpr int kFootballBisections = 25;
constexpr double kFootballTolerance = 5e-4;

// Equal to the cotangent of alpha / 2: it falls steadily as alpha grows and reaches 1 at a right
// angle. The search relies on that steady fall.
double footballRatioAt(double alpha)
{
    return std::sin(alpha) / (1 - std::cos(alpha));
}

} // namespace

const CLVGraphicClass &CLVFootball::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVFootball>("CLVFootball", CLVMathRotRect::staticGraphicClass(), "Football");
    return graphicClass;
}

const CLVGraphicClass &CLVFootball::graphicClass() const
{
    return staticGraphicClass();
}

double CLVFootball::alphaForWidth(double shorter, double longer)
{
    const double q = longer / shorter;
    // A shorter side of zero makes q infinite or NaN, and both end here.
    if (!(q > 0) || !std::isfinite(q))
        return 0;
    double lower = std::numbers::pi / 4;
    if (q > footballRatioAt(lower)) {
        int halvings = 0;
        // Each halving about doubles the ratio, from 2.41 at pi / 4 to 5.03 at pi / 8, until the
        // bracket holds q.
        while (q > footballRatioAt(lower)) {
            if (++halvings > kFootballBracketHalvings)
                return 0;
            lower /= 2;
        }
    }
    double upper = std::numbers::pi / 2;
    double m = (lower + upper) / 2;
    for (int i = 0; i < kFootballBisections; ++i) {
        m = (lower + upper) / 2;
        const double e = q - footballRatioAt(m);
        if (std::abs(e) <= kFootballTolerance)
            break;
        // A ratio still too small needs a smaller angle, so the upper end comes down. Sides of 2
        // to 1 settle near 0.927, about 53.1 degrees.
        if (e >= 0)
            upper = m;
        else
            lower = m;
    }
    return m;
}

Point CLVFootball::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    switch (index) {
    case 4: return centerRotatedRect();
    case 5: return canvasPointOfOwn({widthRotatedRect() / 2, 0});
    case 6: return canvasPointOfOwn({-widthRotatedRect() / 2, 0});
    // An index above 6 falls back to corner 0.
    default: return CLVMathRotRect::guideLinePointWithIndex(index < 4 ? index : 0, snap);
    }
}

Index CLVFootball::snapFoundWithIndex(Index index)
{
    switch (index) {
    case 1: return 5;
    case 2: return 6;
    case 3: return 7;
    case 4: return 2;
    case 5:
    case 6: return 3;
    default: return 4;
    }
}

BezierPath &CLVFootball::masterRotatedRectPath()
{
    BezierPath &p = bezPath();
    // The path is refilled in place, so the old points must go first.
    p.removeAllPoints();
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const bool tall = h > w;
    const double alpha = tall ? alphaForWidth(w, h) : alphaForWidth(h, w);
    if (!(alpha > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        // No lens fits a frame without a side: the straight line between the two tips.
        if (tall) {
            p.moveTo(ownOfFunction(-h / 2, 0));
            p.lineTo(ownOfFunction(h / 2, 0));
        } else {
            p.moveTo(ownOfFunction(0, w / 2));
            p.lineTo(ownOfFunction(0, -w / 2));
        }
        return p;
    }
    const double a = degreesFromRadians(alpha);
    // Built in the function frame (u, v), then turned a quarter into the own frame.
    BezierPath lens;
    if (tall) {
        // For w = 100 and h = 200, r is 100 / 0.8 = 125. The arc's centre lies 75 beyond the axis,
        // so its crown is 125 - 75 = 50 from it, just w / 2.
        const double r = (h / 2) / std::sin(alpha);
        lens.moveTo({-h / 2, 0});
        lens.appendArc({0, w / 2 - r}, r, 90 + a, 90 - a, true);
        // Starts at the tip where the first arc ended and runs back to the starting tip, which
        // closes the outline.
        lens.appendArc({0, r - w / 2}, r, 270 + a, 270 - a, true);
    } else {
        const double r = (w / 2) / std::sin(alpha);
        lens.moveTo({0, w / 2});
        lens.appendArc({h / 2 - r, 0}, r, a, -a, true);
        lens.appendArc({r - h / 2, 0}, r, 180 + a, 180 - a, true);
    }
    p.appendPath(lens.transformed(AffineTransform::rotationDegrees(90)));
    return p;
}

} // namespace velloran
