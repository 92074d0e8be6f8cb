/*
 * Works out the copies that make up a soft shadow edge: their number from distance and element
 * count, their stroke width and colour, and their points, pulled toward a spot. Nothing is kept
 * between calls; convergeFromBezier reads one path and writes another, so repeated passes from the
 * same source do not add up.
 */
#include "attributes/ShadowConvergence.h"

#include "attributes/CLVShadow.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace velloran {

int numberOfEdgeLinesForRadiusDelta(double distance, Index elementCount)
{
    // Truncated toward zero; a distance that is not finite or beyond any drawable size counts
    // as the largest.
    const double scaled = distance * 1.5;
    // Clamped before the cast, because converting a double beyond the range of long long is
    // undefined.
    const long long b = std::isnan(scaled) ? 0 : static_cast<long long>(std::clamp(scaled, -1e9, 1e9));
    long long lines = 0;
    if (elementCount < 100) {
        // Distance 100 gives b = 150 and 150 lines; distance 120 gives b = 180, halved to 90.
        lines = b < 16 ? 16 : (b >= 151 ? b / 2 : b);
    } else if (elementCount < 1000) {
        if (b < 4)
            lines = 4;
        else if (b <= 49)
            lines = b / 2;
        else if (b <= 99)
            lines = b / 4;
        else
            lines = 30;
    } else {
        if (b <= 9)
            lines = b / 2;
        else if (b <= 19)
            lines = b / 4;
        else
            lines = 6;
    }
    // With 1000 elements and distance 1, b / 2 is 0 and is raised to 1, so the count can serve as
    // a divisor.
    return static_cast<int>(std::clamp<long long>(lines, 1, kMostShadowEdgeLines));
}

double edgeLineWidthForDistance(const CLVShadow &shadow, double distance, int steps)
{
    return shadow.shadowLinewidthOverlap() * std::max(std::fabs(distance / steps), kMinShadowStepAllowed);
}

GraphicsColor shadowColorForFraction(const CLVShadow &shadow, double fraction)
{
    const GraphicsColor color = graphicsColorFromColor(shadow.shadowColor().value_or(CLVShadow::defaultShadowColor()));
    return color.withAlpha(std::clamp(color.alpha * fraction, 0.0, 1.0));
}

Point convergePoint(Point p, Point spot, double t)
{
    return spot + (p - spot) * t;
}

void convergeFromBezier(const BezierPath &source, BezierPath &destination, Point spot, double fraction)
{
    // Written as a negation so that a NaN fraction is refused too.
    if (!(fraction > 0) || source.isEmpty())
        return;
    const Index count = std::min(source.elementCount(), destination.elementCount());
    Point points[3];
    for (Index i = 0; i < count; ++i) {
        const PathElement kind = source.elementAt(i, points);
        const int pointCount = kind == PathElement::CurveTo ? 3 : kind == PathElement::QuadraticCurveTo ? 2
                               : kind == PathElement::ClosePath                                     ? 0
                                                                                                    : 1;
        if (pointCount == 0)
            continue;
        for (int j = 0; j < pointCount; ++j)
            points[j] = convergePoint(points[j], spot, fraction);
        // Only points are replaced, so element i must be of the same kind in both paths.
        destination.setElementPoints(i, std::span<const Point>(points, static_cast<std::size_t>(pointCount)));
    }
}

} // namespace velloran
