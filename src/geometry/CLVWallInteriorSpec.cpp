#include "geometry/CLVWallInteriorSpec.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "geometry/SegmentCurve.h"

#include <algorithm>
#include <cmath>

namespace velloran {

CLVWallInteriorSpec::CLVWallInteriorSpec(BezierPath interiorBoundaryPath, CLVIntersectionSpec intersectionSpec)
    : interiorBoundaryPath_(std::move(interiorBoundaryPath)), intersectionSpec_(std::move(intersectionSpec))
{
}

bool CLVWallInteriorSpec::interiorSegment(const CLVBezSegment &segment) const
{
    return clvPathContainsPoint(interiorBoundaryPath_, segment.evalAtPercentAlong(kWallInteriorSampleNearStart))
        || clvPathContainsPoint(interiorBoundaryPath_, segment.evalAtPercentAlong(kWallInteriorSampleNearEnd));
}

bool CLVWallInteriorSpec::interiorSegmentTestingCenterNormals(const CLVBezSegment &segment) const
{
    const Point middle = segment.evalAtPercentAlong(0.5);
    const double direction = segment.tangentAtFractionAlong(0.5, nullptr);
    const double normal = normalizeAngle(direction + kPi / 2);
    const Point side{kWallInteriorNormalOffset * std::cos(normal), kWallInteriorNormalOffset * std::sin(normal)};
    return clvPathContainsPoint(interiorBoundaryPath_, middle + side)
        && clvPathContainsPoint(interiorBoundaryPath_, middle - side);
}

void CLVWallInteriorSpec::toggleAtEnd(const CLVBezSegment &) { toggleArmed_ = true; }

namespace {

// A cubic's four points.
struct CubicPoints {
    Point p0, p1, p2, p3;
};

CubicPoints cubicPointsOf(const SegmentCurve &curve)
{
    switch (curve.kind) {
    case SegmentKind::Cubic: return {curve.start, curve.control1, curve.control2, curve.end};
    case SegmentKind::Quadratic: {
        // The same curve raised to a cubic.
        const Point c = curve.control1;
        return {curve.start, curve.start + (c - curve.start) * (2.0 / 3), curve.end + (c - curve.end) * (2.0 / 3), curve.end};
    }
    default: break;
    }
    const Point step = (curve.end - curve.start) * (1.0 / 3);
    return {curve.start, curve.start + step, curve.end - step, curve.end};
}

// How far the point lies outside the box of the four points (0 inside it). The curve lies in
// that box, so it passes no nearer than this.
double distanceOutsideBox(const CubicPoints &c, Point p)
{
    const double minX = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double maxX = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double minY = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    const double maxY = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
    const double dy = std::max({minY - p.y, 0.0, p.y - maxY});
    return std::hypot(dx, dy);
}

// Pieces of the curve smaller than this are judged by their end points alone.
constexpr double kCrossingReachResolution = 0.005;
// And the halving stops this deep whatever the size (a curve far out of any drawing).
constexpr int kCrossingReachDepth = 48;

// Whether the curve passes within reach of the point: halves whose box lies out of reach are
// left at once, so that the answer costs a few halvings a level near the point, whatever the
// curve's length (a wall far thicker than it is long has faces of that thickness).
bool curvePassesWithin(const CubicPoints &c, Point p, double reach, int depth)
{
    if (!(distanceOutsideBox(c, p) < reach))
        return false;
    if (segmentPointDistance(c.p0, p) < reach || segmentPointDistance(c.p3, p) < reach)
        return true;
    const double size = std::max({segmentPointDistance(c.p0, c.p1), segmentPointDistance(c.p1, c.p2),
                                  segmentPointDistance(c.p2, c.p3)});
    // A piece that is no finite size (points beyond the largest number) halves into no smaller
    // one: it is left, as the distance searches leave it.
    if (!(size > kCrossingReachResolution) || !std::isfinite(size) || depth >= kCrossingReachDepth)
        return false;
    const Point a = (c.p0 + c.p1) * 0.5;
    const Point b = (c.p1 + c.p2) * 0.5;
    const Point d = (c.p2 + c.p3) * 0.5;
    const Point ab = (a + b) * 0.5;
    const Point bd = (b + d) * 0.5;
    const Point middle = (ab + bd) * 0.5;
    return curvePassesWithin({c.p0, a, ab, middle}, p, reach, depth + 1)
        || curvePassesWithin({middle, bd, d, c.p3}, p, reach, depth + 1);
}

// A recorded crossing lies within reach of the segment.
bool wallInteriorCrossingNear(const CLVBezSegment &segment, const CLVIntersectionSpec &crossings)
{
    const CubicPoints points = cubicPointsOf(segment.curve());
    for (Index i = 0; i < crossings.intersectionCount(); ++i) {
        if (curvePassesWithin(points, crossings.intersectionWithIndex(i), kWallInteriorCrossingReach, 0))
            return true;
    }
    return false;
}

} // namespace

void appendToPath(CLVBezSegment &segment, BezierPath &path, CLVWallInteriorSpec &spec)
{
    if (!segment.splitFractionsAlong().empty()) {
        const CLVBezSegmentList pieces = segment.splitAtFractions();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const CLVBezSegment &piece = *pieces[i];
            if (i + 1 < pieces.size())
                spec.toggleAtEnd(piece);
            if (spec.interiorSegment(piece))
                piece.skipPath(path);
            else
                piece.appendToPath(path);
        }
        return;
    }
    if (spec.interiorSegment(segment) && wallInteriorCrossingNear(segment, spec.intersectionSpec()))
        segment.skipPath(path);
    else
        segment.appendToPath(path);
}

} // namespace velloran
