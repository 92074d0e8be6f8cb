// Boolean combination of two closed outlines: union, difference and intersection. Both outlines
// are cut into segments where they cross; each piece is kept or dropped by the side of the other
// shape it lies on; edges the two shapes share are judged by probing both sides of them; and the
// kept pieces are chained end to end into one new path. Curve kinds survive: a piece of a cubic
// is a cubic, a piece of a line a line.
//
// The canvas's Combine commands are built on these; the graphics, their bounds and the result's
// class are theirs.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"

#include <optional>

namespace velloran {

// Points closer than this are one point; bounds and segments thinner than this have no extent.
inline constexpr double kCombineEqualPointTolerance = 1e-4;
// The flatness to which the crossing search halves curves.
inline constexpr double kCombineIntersectionPrecision = 0.4;
// A difference needs the two bounds to overlap by more than this in both directions.
inline constexpr double kCombineDifferenceMinOverlap = 0.8;
// How far beside an edge its two sides are probed.
inline constexpr double kCombineSideProbeDistance = 0.1;

// Which pieces of each outline a combination keeps: those inside the other shape or outside it.
struct CombineKeep {
    bool insideA = false;
    bool insideB = false;
};
inline constexpr CombineKeep kCombineUnion{false, false};
inline constexpr CombineKeep kCombineDifference{false, true};
inline constexpr CombineKeep kCombineIntersection{true, true};

struct CombineResult {
    // None when nothing of either outline is kept.
    std::optional<BezierPath> path;
    // Every chained piece was straight.
    bool straight = false;
    // The chain came back to its start and was closed.
    bool closed = false;
};

// Whether two bounds overlap, touching within the equal-point tolerance included.
[[nodiscard]] bool combineBoundsOverlap(const Rect &a, const Rect &b);
// The overlap of two bounds grown by the tolerance on every side: where crossings are looked for.
[[nodiscard]] Rect combineWatchBox(const Rect &a, const Rect &b);
// Whether some segment of one list crosses some segment of the other inside the box; the search
// stops at the first crossing.
[[nodiscard]] bool combineOutlinesCross(const CLVBezSegmentList &a, const CLVBezSegmentList &b, const Rect &box);
// Whether a difference of the two shapes (with these bounds) can make anything: their bounds
// overlap by more than 0.8 both ways, and the outlines cross or one holds the other's start.
[[nodiscard]] bool combineCanDifference(const BezierPath &a, const Rect &boundsA, const BezierPath &b,
                                        const Rect &boundsB);

// The combination of outline A (the lower shape) with outline B. The watch box is where
// crossings count (combineWatchBox of the two shapes' bounds); gapLimit is the distance within
// which the chain's pieces continue each other. With fewer than two crossings the result is both
// outlines as one path.
[[nodiscard]] CombineResult combineOutlines(const BezierPath &a, const BezierPath &b, CombineKeep keep,
                                            const Rect &watchBox, double gapLimit);

} // namespace velloran
