// Private to the trail fit's two passes (CurveFittingTrail.cpp, CurveFittingTrailSmooth.cpp):
// the steps both share.
#pragma once

#include "geometry/CurveFittingTrail.h"

#include <span>

namespace velloran {

enum class TrailSweepKind : std::uint8_t { Angle1, Angle2, Length1, Length2, SharedAngle };
// Which candidate a backtrack's sweep shapes: the stretched segment, the back segment kept
// from the history, or the new segment after it.
enum class TrailSweepTarget : std::uint8_t { Stretched, Back, New };

struct TrailSweepStep {
    TrailSweepKind kind;
    int steps;
    double range;
    TrailSweepTarget target = TrailSweepTarget::Stretched;
};

// How a pass mends a control length outside [0.18 D, 0.6 D] of the covered length D: the
// plain pass replaces it (0.2 D when short, 0.5 D when long), the smooth pass clamps it.
enum class TrailControlRule : std::uint8_t { Replace, Clamp };

inline constexpr double kTrailScoreStart = 0.05;
inline constexpr double kTrailScoreEnd = 0.95;
inline constexpr double kTrailScoreScale = 0.7;
inline constexpr double kTrailBacktrackMaxWeight = 1.4;
// A backtrack needs a stretch of this many points and a history this long.
inline constexpr Index kTrailBacktrackMinPoints = 12;
inline constexpr std::size_t kTrailBacktrackMinHistory = 5;
// Below this many points, or over a chord this short (in limits), a shape is not judged.
inline constexpr Index kTrailShapeMinPoints = 4;

// A straight cubic from a to b (controls at the thirds), curved and valid, for the range.
[[nodiscard]] std::shared_ptr<CLVFitError> straightTrailFit(Point a, Point b, TrailFitRange range,
                                                            const TrailFitInput &trail);
// Steps 1 to 6 of both passes: the open segment stretched to point k, its start direction
// along `startDirection` unless the open segment is the first, its controls mended by the rule.
// coveredLength receives the polyline length of the stretched range.
[[nodiscard]] std::shared_ptr<CLVFitError> stretchOpenSegment(const TrailFitState &state, const TrailFitInput &trail,
                                                              Index k, TrailControlRule rule, double &coveredLength);
void runTrailSweeps(std::span<const TrailSweepStep> steps, CLVFitError *stretched, CLVFitError *back,
                    CLVFitError *fresh);
// (mean over 0.05 to 0.95 + maxWeight × newMaxError) × scale.
[[nodiscard]] double trailFitScore(CLVFitError &fit, double maxWeight, double scale);
// A shape passes when its score is not below the limit or its controls do not cross.
[[nodiscard]] bool trailShapePasses(const CLVFitError &fit, double score, double limit);
// The stretch replaces the open segment and joins the history.
void acceptTrailStretch(TrailFitState &state, const std::shared_ptr<CLVFitError> &fit);
// Drops the history's last entries while they start before point `joint` and end beyond it
// (dropped entries stay dropped); answers the last entry when it then ends at `joint`, else
// null.
[[nodiscard]] std::shared_ptr<CLVFitError> walkTrailHistoryBack(TrailFitState &state, Index joint);
// The back segment and the new one replace the open segment; the new one joins the history.
void acceptTrailBacktrack(TrailFitState &state, const std::shared_ptr<CLVFitError> &back,
                          const std::shared_ptr<CLVFitError> &fresh);
// A straight segment from point k - 1 to k starts after the stretch failed.
void startTrailSegment(TrailFitState &state, const TrailFitInput &trail, Index k);

// What tells the two passes apart.
struct TrailPassRules {
    TrailControlRule controlRule;
    // Sweeps run only while the stretched segment is the first, then those of every stretch.
    std::span<const TrailSweepStep> firstSegmentSweeps;
    std::span<const TrailSweepStep> stretchSweeps;
    double maxWeight;
    double firstScoreFactor;
    // In limits: a chord this short is not judged for its shape; the trail length a stretch may
    // cover, below (or, when inclusive, up to) the limit, for the first segment and later ones.
    double shapeMinChord;
    double firstMaxCoverage;
    double maxCoverage;
    bool coverageInclusive;
    // Answers whether the backtrack for point k was accepted.
    bool (*backtrack)(TrailFitState &state, const TrailFitInput &trail, Index k, const CLVFitError &stretched);
};

// Every point from the fit end to the last: stretch, else backtrack, else a new segment.
void runTrailPass(TrailFitState &state, const TrailFitInput &trail, const TrailPassRules &rules);

} // namespace velloran
