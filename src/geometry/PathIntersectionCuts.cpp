// Where two outlines are cut for their overlap. The combine search halves curves only to a
// flatness of 0.4, so along outlines that meet at a shallow angle a crossing it reports may lie
// several points from the true one, or on the wrong side of a vertex. Pieces judged by their
// midpoints are only right when they end where the outlines really cross, so every crossing is
// refined by Newton's method afterwards.
#include "geometry/PathIntersection_p.h"

#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathIntersection.h"
#include "geometry/SegmentCurve.h"

#include <cmath>

namespace velloran {

namespace {

constexpr int kCutNewtonSteps = 24;
// Converged when the two points lie this close (in points).
constexpr double kCutNewtonResidual = 1e-9;
// A refined parameter may lie this far from where the search (or the step onto a neighbour) put
// it; further away it is another crossing.
constexpr double kCutNewtonMaxMove = 0.25;
// Outlines whose directions differ by less than this sine are tangent: nothing to refine.
constexpr double kCutNewtonMinSine = 1e-9;
// Steps from segment to neighbouring segment while following one crossing.
constexpr int kCutMaxHops = 4;
constexpr std::size_t kCutNoSegment = static_cast<std::size_t>(-1);

struct CutCrossing {
    std::size_t a = 0; // segment indexes in the two lists
    std::size_t b = 0;
    double s = 0;      // parameters on them
    double t = 0;
};

// Newton's method on A(s) = B(t). The answer may lie beyond either segment's ends, where the
// outline continues on a neighbour; false when it does not converge near its start.
bool cutNewton(const SegmentCurve &a, const SegmentCurve &b, double &s, double &t)
{
    double s1 = s, t1 = t;
    for (int step = 0; step < kCutNewtonSteps; ++step) {
        const Point f = segmentCurvePoint(a, s1) - segmentCurvePoint(b, t1);
        if (std::fabs(f.x) + std::fabs(f.y) < kCutNewtonResidual) {
            s = s1;
            t = t1;
            return true;
        }
        // Solve [A'(s)  -B'(t)] (ds, dt) = -f by Cramer's rule.
        const Point da = segmentCurveDerivative(a, s1), db = segmentCurveDerivative(b, t1);
        const double det = db.x * da.y - da.x * db.y;
        if (!(std::fabs(det) > kCutNewtonMinSine * std::hypot(da.x, da.y) * std::hypot(db.x, db.y)))
            return false;
        s1 += (f.x * db.y - db.x * f.y) / det;
        t1 += (f.x * da.y - da.x * f.y) / det;
        if (!(std::fabs(s1 - s) <= kCutNewtonMaxMove && std::fabs(t1 - t) <= kCutNewtonMaxMove))
            return false;
    }
    return false;
}

// The segment that continues the outline after (forward) or before segment i: the one whose
// start (end) is this one's end (start), of some length; the neighbouring entry first, since a
// subpath's closing line is listed after its last segment.
std::size_t cutNeighbour(const CLVBezSegmentList &list, std::size_t i, bool forward)
{
    const Point joint = forward ? list[i]->end() : list[i]->start();
    const auto continues = [&](std::size_t j) {
        const CLVBezSegment &other = *list[j];
        return j != i && (forward ? other.start() : other.end()) == joint && other.start() != other.end();
    };
    const std::size_t adjacent = forward ? i + 1 : i - 1; // wraps to a huge index below 0
    if (adjacent < list.size() && continues(adjacent))
        return adjacent;
    for (std::size_t j = 0; j < list.size(); ++j) {
        if (continues(j))
            return j;
    }
    return kCutNoSegment;
}

// Moves the crossing to where the outlines cross, following them onto neighbouring segments.
// False leaves the search's answer.
bool cutRefine(const CLVBezSegmentList &listA, const CLVBezSegmentList &listB, CutCrossing &crossing)
{
    CutCrossing trial = crossing;
    for (int hop = 0; hop <= kCutMaxHops; ++hop) {
        if (!cutNewton(listA[trial.a]->curve(), listB[trial.b]->curve(), trial.s, trial.t))
            return false;
        bool moved = false;
        for (auto [list, index, parameter] : {std::tuple{&listA, &trial.a, &trial.s}, {&listB, &trial.b, &trial.t}}) {
            if (*parameter >= 0 && *parameter <= 1)
                continue;
            const bool forward = *parameter > 1;
            const std::size_t next = cutNeighbour(*list, *index, forward);
            if (next == kCutNoSegment)
                return false; // beyond an open end: the outlines only come close
            *index = next;
            *parameter += forward ? -1.0 : 1.0;
            moved = true;
        }
        if (!moved) {
            crossing = trial;
            return true;
        }
    }
    return false;
}

void cutSetSplit(CLVBezSegment &segment, std::size_t index, double t)
{
    std::vector<double> fractions = segment.splitFractionsAlong();
    fractions[index] = t;
    segment.setSplitFractionsAlong(std::move(fractions));
}

} // namespace

void overlapCutOutlines(const CLVBezSegmentList &segments, const CLVBezSegmentList &otherSegments, const Rect &box,
                        CLVIntersectionSpec &crossings)
{
    struct Found {
        CutCrossing crossing;
        std::size_t splitA, splitB;
        Index point;
    };
    std::vector<Found> found;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        CLVBezSegment &a = *segments[i];
        for (std::size_t j = 0; j < otherSegments.size(); ++j) {
            CLVBezSegment &b = *otherSegments[j];
            const std::size_t splitsA = a.splitFractionsAlong().size(), splitsB = b.splitFractionsAlong().size();
            const Index firstPoint = crossings.intersectionCount();
            a.findCombineIntersections(b, kPathOverlapMatchLimit, box, crossings, false, true);
            // The search records each crossing on both segments and in the list, pair by pair.
            const std::size_t added = a.splitFractionsAlong().size() - splitsA;
            if (b.splitFractionsAlong().size() - splitsB != added
                || crossings.intersectionCount() - firstPoint != static_cast<Index>(added))
                continue;
            for (std::size_t k = 0; k < added; ++k) {
                found.push_back({{i, j, a.splitFractionsAlong()[splitsA + k], b.splitFractionsAlong()[splitsB + k]},
                                 splitsA + k, splitsB + k, firstPoint + static_cast<Index>(k)});
            }
        }
    }
    // Refined after the whole search, so that a crossing moved onto a neighbour is not found
    // there a second time.
    for (const Found &f : found) {
        CutCrossing refined = f.crossing;
        if (!cutRefine(segments, otherSegments, refined))
            continue;
        const auto place = [](CLVBezSegment &original, std::size_t split, CLVBezSegment &target, double t) {
            if (&original == &target) {
                cutSetSplit(original, split, t);
            } else {
                cutSetSplit(original, split, 0.0); // a cut at the start makes no piece
                target.addSplit(t);
            }
        };
        place(*segments[f.crossing.a], f.splitA, *segments[refined.a], refined.s);
        place(*otherSegments[f.crossing.b], f.splitB, *otherSegments[refined.b], refined.t);
        crossings.setIntersection(segments[refined.a]->evalAtPercentAlong(refined.s), f.point);
    }
}

} // namespace velloran
