// The steps both trail passes share, and the plain pass.
#include "geometry/CurveFittingTrail.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CurveFittingSweeps.h"
#include "geometry/CurveFittingTrail_p.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// Weight of the largest point error against the mean sample error in the score: a mean of 0.5 and
// a maximum of 1 give 1.9 before scaling.
constexpr double kPlainMaxWeight = 1.4;
// A plain segment may cover less than this many limits of trail.
constexpr double kPlainMaxCoverage = 16;
// Crossed controls are tolerated while the chord is at most this many limits long, so up to 3 for
// a limit of 2.
constexpr double kPlainShapeMinChord = 1.5;
// A control arm shorter or longer than these shares of the covered length is mended.
constexpr double kTrailArmMinShare = 0.18;
constexpr double kTrailArmMaxShare = 0.6;
// Both replacements lie inside the allowed band, so a mended arm does not trip the other test.
constexpr double kTrailArmShortReplacement = 0.2;
constexpr double kTrailArmLongReplacement = 0.5;
// A plain backtrack splits off the last five steps.
constexpr Index kPlainBacktrackSteps = 5;

using enum TrailSweepKind;
using enum TrailSweepTarget;

// Order matters, since each sweep starts from what the one before left. The start angle is first
// searched a quarter turn either way in 9 degree steps, then in steps of 1.5 degrees, and after
// the arm lengths have been adjusted in steps of 0.75.
constexpr std::array kPlainStretchSweeps{
    TrailSweepStep{Angle1, 20, kPi},        TrailSweepStep{Angle1, 30, kPi / 4},
    TrailSweepStep{Length1, 20, 0.65},       TrailSweepStep{Length2, 20, 0.65},
    TrailSweepStep{Angle2, 20, kPi / 2},    TrailSweepStep{Angle2, 30, kPi / 4},
    TrailSweepStep{Angle1, 20, kPi / 4},    TrailSweepStep{Length1, 20, 0.35},
    TrailSweepStep{Length2, 20, 0.35},       TrailSweepStep{Angle1, 30, kPi / 8},
    TrailSweepStep{Angle2, 30, kPi / 8},
};

// The two sides are shaped independently here: no step is a shared angle, so nothing ties the
// directions of the arms at the joint.
constexpr std::array kPlainBacktrackSweeps{
    TrailSweepStep{Angle1, 40, kPi / 4, New}, TrailSweepStep{Length2, 20, 0.65, Back},
    TrailSweepStep{Length1, 20, 0.65, Back},   TrailSweepStep{Length2, 40, 0.25, Back},
    TrailSweepStep{Length1, 30, 0.25, Back},   TrailSweepStep{Length1, 20, 0.55, New},
    TrailSweepStep{Length2, 20, 0.55, New},    TrailSweepStep{Angle2, 20, kPi / 4, New},
    TrailSweepStep{Length2, 20, 0.55, New},    TrailSweepStep{Angle1, 30, kPi / 4, Back},
    TrailSweepStep{Length1, 30, 0.25, Back},   TrailSweepStep{Length2, 30, 0.25, Back},
};

Point trailPolarPoint(Point origin, double length, double angle)
{
    return {origin.x + length * std::cos(angle), origin.y + length * std::sin(angle)};
}

// For a covered length of 100 the band is 18 to 60. An arm of 10 becomes 18 under Clamp and 20
// otherwise, an arm of 80 becomes 60 or 50, and an arm of 30 is kept by both.
double mendArmLength(double length, double covered, TrailControlRule rule)
{
    if (rule == TrailControlRule::Clamp)
        return std::clamp(length, kTrailArmMinShare * covered, kTrailArmMaxShare * covered);
    if (length < kTrailArmMinShare * covered)
        length = kTrailArmShortReplacement * covered;
    if (length > kTrailArmMaxShare * covered)
        length = kTrailArmLongReplacement * covered;
    return length;
}

// The plain backtrack: the history's entry ending five points back keeps its segment, and a
// new segment covers the last five steps.
bool backtrackPlain(TrailFitState &state, const TrailFitInput &trail, Index k, const CLVFitError &stretched)
{
    // These tests come before the history walk because the walk removes entries.
    if (stretched.fitErrorRange().length < kTrailBacktrackMinPoints
        || state.allFitErrors.size() < kTrailBacktrackMinHistory)
        return false;
    // With k = 20 the joint is point 15, and the new segment's range is {15, 6}: five steps need
    // six points, the joint included.
    const Index joint = k - kPlainBacktrackSteps;
    const std::shared_ptr<CLVFitError> kept = walkTrailHistoryBack(state, joint);
    if (!kept)
        return false;
    // The sweeps below move controls, so they work on a new fit and leave the history's entry as
    // it was accepted.
    auto back = std::make_shared<CLVFitError>(kept->bezSeg(), trail.points, trail.runLengths, kept->fitErrorRange(),
                                              trail.errorLimit);
    const auto fresh = straightTrailFit(trail.points[std::size_t(joint)], trail.points[std::size_t(k)],
                                        {joint, kPlainBacktrackSteps + 1}, trail);
    runTrailSweeps(kPlainBacktrackSweeps, nullptr, back.get(), fresh.get());
    // The two sides are scored on different scales, 1 for the back and kTrailScoreScale for the
    // new segment, yet both are held to the same limit.
    const double backScore = trailFitScore(*back, kTrailBacktrackMaxWeight, 1);
    const double freshScore = trailFitScore(*fresh, kTrailBacktrackMaxWeight, kTrailScoreScale);
    const double limit = trail.errorLimit;
    // A score that is not a number fails the comparison and rejects the backtrack. Nothing in the
    // result chain has changed up to this point.
    if (!(backScore < limit && freshScore < limit && trailShapePasses(*back, backScore, limit)
          && trailShapePasses(*fresh, freshScore, limit)))
        return false;
    acceptTrailBacktrack(state, back, fresh);
    return true;
}

} // namespace

// The points a and b should be the first and last points of the range. The range may hold more
// points between them, as in a backtrack, where the straight line is only the starting shape for
// the sweeps.
std::shared_ptr<CLVFitError> straightTrailFit(Point a, Point b, TrailFitRange range, const TrailFitInput &trail)
{
    CLVBezSegment segment;
    segment.setStart(a);
    segment.setEnd(b);
    segment.setLinearControls();
    segment.setCurved(true);
    segment.setSegValid(true);
    segment.setSegmentLength(distanceBetweenPoints(a, b));
    return std::make_shared<CLVFitError>(segment, trail.points, trail.runLengths, range, trail.errorLimit);
}

// Builds a candidate from a copy of the open segment, so a rejected stretch leaves the state
// untouched. There must be at least one result segment, and k must index both points and run
// lengths.
std::shared_ptr<CLVFitError> stretchOpenSegment(const TrailFitState &state, const TrailFitInput &trail, Index k,
                                                TrailControlRule rule, double &coveredLength)
{
    const CLVFitError &open = *state.resultFitErrors.back();
    const Index location = open.fitErrorRange().location;
    // Both ends count: from location 10 to k = 14 is five points.
    const TrailFitRange range{location, k - location + 1};
    coveredLength = trail.runLengths[std::size_t(k)] - trail.runLengths[std::size_t(location)];

    CLVBezSegment segment(open.bezSeg());
    const Point end = trail.points[std::size_t(k)];
    // Control 2 moves along with the end, which keeps the end arm's length and direction.
    const Point shift = end - segment.end();
    segment.setEnd(end);
    segment.setControl2(segment.control2() + shift);

    double startDirection = angleBetweenPoints(segment.start(), end);
    // After the first segment, the start direction is the previous segment's end direction, so the
    // joint begins smooth; sweeps of Angle1 may turn it afterwards. The first segment has no
    // predecessor and aims at its new end.
    if (state.resultFitErrors.size() >= 2) {
        const CLVBezSegment &previous = state.resultFitErrors[state.resultFitErrors.size() - 2]->bezSeg();
        startDirection = angleBetweenPoints(previous.control2(), previous.end());
    }
    const double arm1 = mendArmLength(distanceBetweenPoints(segment.start(), segment.control1()), coveredLength, rule);
    segment.setControl1(trailPolarPoint(segment.start(), arm1, startDirection));

    // Unlike the start arm, which is always rebuilt because its direction is reset, this one is
    // touched only when out of band. For a covered length of 50 that means below 9 or above 30.
    const double arm2 = distanceBetweenPoints(end, segment.control2());
    if (arm2 < kTrailArmMinShare * coveredLength || arm2 > kTrailArmMaxShare * coveredLength)
        segment.setControl2(trailPolarPoint(end, mendArmLength(arm2, coveredLength, rule),
                                            angleBetweenPoints(end, segment.control2())));

    segment.clearSegment();
    segment.setCurved(true);
    segment.setSegValid(true);
    return std::make_shared<CLVFitError>(segment, trail.points, trail.runLengths, range, trail.errorLimit);
}

// Runs the steps in table order on up to three fits. A null fit makes its steps drop out, so one
// routine serves both a lone stretch and a backtrack pair.
void runTrailSweeps(std::span<const TrailSweepStep> steps, CLVFitError *stretched, CLVFitError *back,
                    CLVFitError *fresh)
{
    for (const TrailSweepStep &step : steps) {
        CLVFitError *fit = step.target == Back ? back : step.target == New ? fresh : stretched;
        if (step.kind == SharedAngle) {
            if (back && fresh)
                sweepSharedAngle(step.range, step.steps, *back, *fresh);
            continue;
        }
        if (!fit)
            continue;
        switch (step.kind) {
        case Angle1: sweepAngleControl1(step.range, step.steps, *fit); break;
        case Angle2: sweepAngleControl2(step.range, step.steps, *fit); break;
        case Length1: sweepLengthControl1(step.range, step.steps, *fit); break;
        case Length2: sweepLengthControl2(step.range, step.steps, *fit); break;
        case SharedAngle: break;
        }
    }
}

// Takes fresh samples on every call, replacing those the last sweep left, so the score covers its
// own window. A result that is not a number fails every later test against the limit.
double trailFitScore(CLVFitError &fit, double maxWeight, double scale)
{
    return (fit.fitErrorStartRange(kTrailScoreStart, kTrailScoreEnd) + maxWeight * fit.newMaxError()) * scale;
}

// Also true when the score misses the limit, so callers must test the score as well.
bool trailShapePasses(const CLVFitError &fit, double score, double limit)
{
    return !(score < limit) || !fit.bezSeg().crossedControls();
}

// The result chain and the history share the same object, so changing the open segment in place
// would also alter what a later backtrack finds.
void acceptTrailStretch(TrailFitState &state, const std::shared_ptr<CLVFitError> &fit)
{
    fit->releaseSamples();
    state.resultFitErrors.back() = fit;
    state.allFitErrors.push_back(fit);
}

std::shared_ptr<CLVFitError> walkTrailHistoryBack(TrailFitState &state, Index joint)
{
    // Drops the entries that have the joint strictly inside. With joint 15, ranges {8, 12} and {8,
    // 9} end at points 19 and 16 and go, while {8, 8} ends at 15 and is returned. The removals
    // stand even if the caller then gives up the backtrack.
    while (!state.allFitErrors.empty()) {
        const TrailFitRange range = state.allFitErrors.back()->fitErrorRange();
        if (!(range.location < joint && range.end() - 1 > joint))
            break;
        state.allFitErrors.pop_back();
    }
    if (state.allFitErrors.empty() || state.allFitErrors.back()->fitErrorRange().end() - 1 != joint)
        return nullptr;
    return state.allFitErrors.back();
}

// The back fit replaces the open segment and the fresh one becomes open. Only the fresh fit joins
// the history, which already ends with the entry the back fit was made from.
void acceptTrailBacktrack(TrailFitState &state, const std::shared_ptr<CLVFitError> &back,
                          const std::shared_ptr<CLVFitError> &fresh)
{
    back->releaseSamples();
    fresh->releaseSamples();
    state.resultFitErrors.back() = back;
    state.resultFitErrors.push_back(fresh);
    state.allFitErrors.push_back(fresh);
}

// Shares point k - 1 with the segment before, which ends there, so the chain has no gap. It is not
// added to the history; only its later stretches are. Needs k of at least 1.
void startTrailSegment(TrailFitState &state, const TrailFitInput &trail, Index k)
{
    state.resultFitErrors.push_back(
        straightTrailFit(trail.points[std::size_t(k - 1)], trail.points[std::size_t(k)], {k - 1, 2}, trail));
}

void bootTrailFit(TrailFitState &state, const TrailFitInput &trail)
{
    if (trail.points.size() < 2 || trail.runLengths.size() < trail.points.size())
        return;
    state.fitEndIndex += 2;
    state.resultFitErrors = {straightTrailFit(trail.points[0], trail.points[1], {0, 2}, trail)};
}

void runTrailPass(TrailFitState &state, const TrailFitInput &trail, const TrailPassRules &rules)
{
    if (state.resultFitErrors.empty() || trail.runLengths.size() < trail.points.size())
        return;
    const double limit = trail.errorLimit;
    const Index count = static_cast<Index>(trail.points.size());
    // The fit end advances with k whichever branch is taken, so a later pass resumes there: after
    // 10 points it is 10, and a trail grown to 13 continues with points 10 to 12.
    for (Index k = state.fitEndIndex; k < count; ++k, ++state.fitEndIndex) {
        const bool first = state.resultFitErrors.size() == 1;
        double covered = 0;
        const std::shared_ptr<CLVFitError> stretched = stretchOpenSegment(state, trail, k, rules.controlRule, covered);
        if (first)
            runTrailSweeps(rules.firstSegmentSweeps, stretched.get(), nullptr, nullptr);
        runTrailSweeps(rules.stretchSweeps, stretched.get(), nullptr, nullptr);
        const double score =
            trailFitScore(*stretched, rules.maxWeight, kTrailScoreScale) * (first ? rules.firstScoreFactor : 1.0);
        const CLVBezSegment &segment = stretched->bezSeg();
        // The crossing test counts only for a score within the limit, with enough points and a
        // long enough chord; otherwise the shape passes.
        const bool shapePasses = !(score < limit) || stretched->fitErrorRange().length < kTrailShapeMinPoints
            || distanceBetweenPoints(segment.start(), segment.end()) <= rules.shapeMinChord * limit
            || !segment.crossedControls();
        // At 16 limits and a limit of 2 a segment may cover 32; a length of exactly 32 is accepted
        // only when the coverage is inclusive.
        const double coverage = (first ? rules.firstMaxCoverage : rules.maxCoverage) * limit;
        const bool shortEnough = rules.coverageInclusive ? covered <= coverage : covered < coverage;
        if (score < limit && shapePasses && shortEnough) {
            acceptTrailStretch(state, stretched);
            continue;
        }
        // Point k must end up covered: either the backtrack puts it in its new segment and returns
        // true, or the straight segment below takes it.
        if (rules.backtrack(state, trail, k, *stretched))
            continue;
        startTrailSegment(state, trail, k);
    }
}

void fitTrailPlain(TrailFitState &state, const TrailFitInput &trail)
{
    runTrailPass(state, trail,
                 {.controlRule = TrailControlRule::Replace,
                  .firstSegmentSweeps = {},
                  .stretchSweeps = kPlainStretchSweeps,
                  .maxWeight = kPlainMaxWeight,
                  .firstScoreFactor = 1,
                  .shapeMinChord = kPlainShapeMinChord,
                  .firstMaxCoverage = kPlainMaxCoverage,
                  .maxCoverage = kPlainMaxCoverage,
                  .coverageInclusive = false,
                  .backtrack = backtrackPlain});
}

void loadTrailResultPath(const TrailFitState &state, BezierPath &path)
{
    if (state.resultFitErrors.empty())
        return;
    path = BezierPath();
    // Neighbouring segments meet at the same trail point, as the sweeps move controls but never
    // ends.
    for (const std::shared_ptr<CLVFitError> &fit : state.resultFitErrors)
        fit->bezSeg().appendToPath(path);
}

} // namespace velloran
