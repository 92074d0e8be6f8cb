// Which pieces of a wall's offset outline lie inside the wall's interior boundary. Building a
// wall outline cuts its offset segments where they cross the boundary; the pieces that fall
// inside are dropped, so the outline keeps only what shows.
#pragma once

#include "geometry/CLVIntersectionSpec.h"
#include "platform/BezierPath.h"

namespace velloran {

class CLVBezSegment;

// Where the interior tests sample a segment, as curve parameters.
inline constexpr double kWallInteriorSampleNearStart = 0.14;
inline constexpr double kWallInteriorSampleNearEnd = 0.86;
// The side points of the centre-normal test lie this far from the segment's midpoint.
inline constexpr double kWallInteriorNormalOffset = 1.0;
// An uncut interior segment is still kept when no recorded crossing lies closer than this.
inline constexpr double kWallInteriorCrossingReach = 2.0;
// The distance search to a recorded crossing resolves to this half-width.
inline constexpr double kWallInteriorDistanceHalfWidth = 0.05;

class CLVWallInteriorSpec {
public:
    CLVWallInteriorSpec(BezierPath interiorBoundaryPath, CLVIntersectionSpec intersectionSpec);

    [[nodiscard]] const BezierPath &interiorBoundaryPath() const { return interiorBoundaryPath_; }
    [[nodiscard]] const CLVIntersectionSpec &intersectionSpec() const { return intersectionSpec_; }
    [[nodiscard]] bool pathExterior() const { return pathExterior_; }
    [[nodiscard]] bool toggleArmed() const { return toggleArmed_; }

    // The boundary holds the segment's point at 0.14 or the one at 0.86.
    [[nodiscard]] bool interiorSegment(const CLVBezSegment &segment) const;
    // The boundary holds both points 1 away from the segment's midpoint along its normal there.
    [[nodiscard]] bool interiorSegmentTestingCenterNormals(const CLVBezSegment &segment) const;
    // Marks that a piece boundary was passed; the segment itself is not looked at.
    void toggleAtEnd(const CLVBezSegment &segment);

private:
    BezierPath interiorBoundaryPath_;
    CLVIntersectionSpec intersectionSpec_;
    bool pathExterior_ = true;
    bool toggleArmed_ = false;
};

// Appends the pieces of the segment that lie outside the wall's interior to the path; for each
// dropped piece the path moves to the piece's end instead. A segment with split fractions is
// judged piece by piece; an uncut segment that the interior test calls interior is still appended unless
// one of the recorded crossings lies within kWallInteriorCrossingReach of it.
void appendToPath(CLVBezSegment &segment, BezierPath &path, CLVWallInteriorSpec &interiorTest);

} // namespace velloran
