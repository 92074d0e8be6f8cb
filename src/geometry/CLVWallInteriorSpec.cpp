#include "geometry/CLVWallInteriorSpec.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"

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

// A recorded crossing lies within reach of the segment.
bool wallInteriorCrossingNear(const CLVBezSegment &segment, const CLVIntersectionSpec &crossings)
{
    for (Index i = 0; i < crossings.intersectionCount(); ++i) {
        double closestT = 0;
        if (segment.distanceToPoint2(crossings.intersectionWithIndex(i), closestT, kWallInteriorDistanceHalfWidth)
            < kWallInteriorCrossingReach)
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
