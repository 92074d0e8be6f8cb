// The smooth pass of the trail fit: every joint stays tangent-continuous.
#include "geometry/CurveFittingTrail.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CurveFittingTrail_p.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr double kSmoothMaxWeight = 0.9;
// The first segment is judged more strictly: nothing before it fixes its start direction.
constexpr double kSmoothFirstScoreFactor = 1.6;
// Coverage is counted in error limits: with a limit of 2, the first segment may cover up to 16
// units of trail and later ones up to 64, both ends included because the pass sets
// coverageInclusive.
constexpr double kSmoothFirstMaxCoverage = 8;
constexpr double kSmoothMaxCoverage = 32;
constexpr double kSmoothShapeMinChord = 15;
// A smooth backtrack gives the new segment the last third of the stretch.
constexpr Index kSmoothBacktrackShare = 3;

using enum TrailSweepKind;
using enum TrailSweepTarget;

// Only the first segment's start direction is free.
constexpr std::array kSmoothFirstStartSweeps{
    TrailSweepStep{Angle1, 20, kPi},
    TrailSweepStep{Angle1, 30, kPi / 4},
};
// Angle1 is absent because turning the start would break the tangent with the segment before. Wide
// steps come first and narrower ones refine their result: Angle2 goes from a range of kPi to kPi /
// 4, Length2 from 0.65 to 0.35.
constexpr std::array kSmoothStretchSweeps{
    TrailSweepStep{Length1, 20, 0.65}, TrailSweepStep{Length2, 20, 0.65}, TrailSweepStep{Angle2, 20, kPi},
    TrailSweepStep{Angle2, 30, kPi / 4}, TrailSweepStep{Length2, 30, 0.35}, TrailSweepStep{Length1, 30, 0.35},
    TrailSweepStep{Length2, 30, 0.35},
};
// The direction at the joint belongs to both segments, so only SharedAngle may turn it. An Angle2
// step for Back or an Angle1 step for New would put a corner there.
constexpr std::array kSmoothBacktrackSweeps{
    TrailSweepStep{SharedAngle, 25, kPi / 4}, TrailSweepStep{Length2, 20, 0.65, Back},
    TrailSweepStep{Length1, 20, 0.65, Back},  TrailSweepStep{Length2, 40, 0.25, Back},
    TrailSweepStep{Length1, 30, 0.25, Back},  TrailSweepStep{Length1, 20, 0.55, New},
    TrailSweepStep{Length2, 20, 0.55, New},   TrailSweepStep{Angle2, 20, kPi / 4, New},
    TrailSweepStep{Length2, 20, 0.55, New},
};
constexpr std::array kSmoothBacktrackFirstSweeps{
    TrailSweepStep{Angle1, 30, kPi / 4, Back},
    TrailSweepStep{Length1, 30, 0.25, Back},
    TrailSweepStep{Length2, 30, 0.25, Back},
};
constexpr std::array kSmoothBacktrackFinishSweeps{
    TrailSweepStep{SharedAngle, 25, kPi / 16}, TrailSweepStep{Length2, 20, 0.25, Back},
    TrailSweepStep{Length1, 20, 0.25, Back},   TrailSweepStep{Angle2, 20, kPi / 8, New},
    TrailSweepStep{Length1, 20, 0.25, New},    TrailSweepStep{Length2, 20, 0.25, New},
};

// Moves the last joint back to a point where an earlier fit ended, then refits both sides of it.
// The result segments change only on acceptance, but history entries dropped during the search are
// not restored when a later test fails.
bool backtrackSmooth(TrailFitState &state, const TrailFitInput &trail, Index k, const CLVFitError &stretched)
{
    const Index stretchLength = stretched.fitErrorRange().length;
    if (stretchLength < kTrailBacktrackMinPoints || state.allFitErrors.size() < kTrailBacktrackMinHistory)
        return false;
    // The division rounds down. A stretch of 12 points ending at k = 20 gives 4 fresh points and
    // joint 17, so the range is 17 to 20. The 12-point minimum thus leaves the new segment at
    // least kTrailShapeMinPoints points.
    const Index freshLength = stretchLength / kSmoothBacktrackShare;
    const Index joint = k - freshLength + 1;
    const std::shared_ptr<CLVFitError> kept = walkTrailHistoryBack(state, joint);
    if (!kept)
        return false;
    // With a single result segment, the back segment will replace the first one, and nothing
    // before it fixes its start direction.
    const bool backIsFirst = state.resultFitErrors.size() == 1;
    // The sweeps shape a separate fit object, so a rejected attempt does not alter the history
    // entry.
    auto back = std::make_shared<CLVFitError>(kept->bezSeg(), trail.points, trail.runLengths, kept->fitErrorRange(),
                                              trail.errorLimit);
    // The new segment leaves the joint along the back segment's end direction and passes a
    // third of the way along the chord at two thirds.
    const CLVBezSegment &backSegment = back->bezSeg();
    const double direction = angleBetweenPoints(backSegment.control2(), backSegment.end());
    const Point from = trail.points[std::size_t(joint)];
    const Point to = trail.points[std::size_t(k)];
    const double third = distanceBetweenPoints(from, to) / 3;
    // From (0, 0) to (9, 0) with direction pi / 2, the four points are (0, 0), (0, 3), (6, 0) and
    // (9, 0).
    const Point through[4] = {from,
                              {from.x + third * std::cos(direction), from.y + third * std::sin(direction)},
                              to - (to - from) * (1.0 / 3.0),
                              to};
    CLVBezSegment freshSegment;
    freshSegment.loadBezSegmentForPoints(std::span<const Point, 4>(through));
    freshSegment.setCurved(true);
    freshSegment.setSegValid(true);
    // Point `joint` is in both ranges: it ends the back segment and starts this one.
    auto fresh = std::make_shared<CLVFitError>(freshSegment, trail.points, trail.runLengths,
                                               TrailFitRange{joint, freshLength}, trail.errorLimit);

    runTrailSweeps(kSmoothBacktrackSweeps, nullptr, back.get(), fresh.get());
    // Turning the start of a later back segment would break its tangent with the segment before
    // it, so these steps depend on backIsFirst. They run before the finish, whose narrower ranges
    // then settle both segments again.
    if (backIsFirst)
        runTrailSweeps(kSmoothBacktrackFirstSweeps, nullptr, back.get(), fresh.get());
    runTrailSweeps(kSmoothBacktrackFinishSweeps, nullptr, back.get(), fresh.get());

    const double limit = trail.errorLimit;
    const double backScore = trailFitScore(*back, kTrailBacktrackMaxWeight, kTrailScoreScale);
    const double freshScore = trailFitScore(*fresh, kTrailBacktrackMaxWeight, kTrailScoreScale);
    // The scores need their own test, since trailShapePasses also accepts a fit whose score is not
    // below the limit. With mean 1 and maximum 2 the score is (1 + 1.4 × 2) × 0.7 = 2.66, which
    // passes a limit of 3. The negated form also rejects a NaN score.
    if (!(backScore < limit && freshScore < limit && trailShapePasses(*back, backScore, limit)
          && trailShapePasses(*fresh, freshScore, limit)))
        return false;
    acceptTrailBacktrack(state, back, fresh);
    return true;
}

} // namespace

// Clamp moves a control length only as far as the nearest bound: for a covered length of 100, 10
// becomes 18 and 70 becomes 60, where Replace would give 20 and 50.
void fitTrailSmooth(TrailFitState &state, const TrailFitInput &trail)
{
    // Later segments keep the start direction they are given, tangent to the segment before.
    runTrailPass(state, trail,
                 {.controlRule = TrailControlRule::Clamp,
                  .firstSegmentSweeps = kSmoothFirstStartSweeps,
                  .stretchSweeps = kSmoothStretchSweeps,
                  .maxWeight = kSmoothMaxWeight,
                  .firstScoreFactor = kSmoothFirstScoreFactor,
                  .shapeMinChord = kSmoothShapeMinChord,
                  .firstMaxCoverage = kSmoothFirstMaxCoverage,
                  .maxCoverage = kSmoothMaxCoverage,
                  .coverageInclusive = true,
                  .backtrack = backtrackSmooth});
}

} // namespace velloran
