// Greedy nearest-end chaining. Comparisons are strict, starting from kPathChainFarDistance, so
// that among equal distances the earlier path wins; that keeps a closed ring of pieces in the
// order it was given.
#include "geometry/PathChain.h"

#include "geometry/PathQueries.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velloran {

namespace {

double chainDistance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The defaults double as the fallback: if no path lies within the far distance, slot 0 is taken
// and counts as entered by its end, so the chain goes on from its start.
struct ChainCandidate {
    // Position in the remaining list; 0 when no path came nearer than the far distance.
    std::size_t slot = 0;
    double distance = kPathChainFarDistance;
    // Entered by its start: its end becomes the chain's free end.
    bool enteredByStart = false;
};

ChainCandidate nearestChainCandidate(Point freeEnd, const std::vector<Index> &remaining,
                                     std::span<const BezierPath> paths)
{
    ChainCandidate best;
    for (std::size_t slot = 0; slot < remaining.size(); ++slot) {
        const BezierPath &path = paths[std::size_t(remaining[slot])];
        const double toStart = chainDistance(freeEnd, pathChainStart(path));
        const double toEnd = chainDistance(freeEnd, pathChainEnd(path));
        const double distance = std::min(toStart, toEnd);
        // A path whose two ends are equally near counts as entered by its end, since toStart <
        // toEnd is then false.
        if (distance < best.distance)
            best = {slot, distance, toStart < toEnd};
    }
    return best;
}

} // namespace

Point pathChainStart(const BezierPath &path)
{
    return pointAtBezierIndex(path, 0);
}

Point pathChainEnd(const BezierPath &path)
{
    return pointAtBezierIndex(path, path.elementCount() - 1);
}

Index looseEndPathIndex(std::span<const BezierPath> paths)
{
    const std::size_t count = paths.size();
    if (count < 3)
        return 0;
    // Starting at 0 with a strict test below means that when every end touches another path, no
    // score beats it and index 0 stands.
    double bestScore = 0;
    Index chosen = 0;
    // The cap limits only the paths being scored; each is still measured against the whole list.
    const std::size_t candidates = std::min<std::size_t>(count, std::size_t(kPathChainLooseEndCandidates));
    for (std::size_t i = 0; i < candidates; ++i) {
        if (paths[i].elementCount() < 2)
            continue;
        const Point start = pathChainStart(paths[i]);
        const Point end = pathChainEnd(paths[i]);
        // These stay at the far distance when no other path has two elements, so a lone drawable
        // path gets the highest possible score.
        double startMin = kPathChainFarDistance;
        double endMin = kPathChainFarDistance;
        for (std::size_t j = 0; j < count; ++j) {
            if (j == i || paths[j].elementCount() < 2)
                continue;
            const Point otherStart = pathChainStart(paths[j]);
            const Point otherEnd = pathChainEnd(paths[j]);
            startMin = std::min({startMin, chainDistance(start, otherStart), chainDistance(start, otherEnd)});
            endMin = std::min({endMin, chainDistance(end, otherStart), chainDistance(end, otherEnd)});
            // This path can no longer beat the best one.
            if (startMin < bestScore && endMin < bestScore)
                break;
        }
        const double score = std::max(startMin, endMin);
        if (score > bestScore) {
            bestScore = score;
            chosen = Index(i);
        }
    }
    return chosen;
}

std::vector<Index> pathChainOrder(std::span<const BezierPath> paths, bool looseEnd)
{
    std::vector<Index> remaining(paths.size());
    std::iota(remaining.begin(), remaining.end(), Index(0));
    if (paths.size() < 3)
        return remaining;
    if (looseEnd) {
        const Index loose = looseEndPathIndex(paths);
        if (loose > 0) {
            // The list still holds 0, 1, 2 and so on, so the path's index is also its position.
            remaining.erase(remaining.begin() + loose);
            remaining.insert(remaining.begin(), loose);
        }
    }

    std::vector<Index> order;
    order.reserve(paths.size());
    const BezierPath &anchor = paths[std::size_t(remaining.front())];
    order.push_back(remaining.front());
    remaining.erase(remaining.begin());

    const ChainCandidate atStart = nearestChainCandidate(pathChainStart(anchor), remaining, paths);
    const ChainCandidate atEnd = nearestChainCandidate(pathChainEnd(anchor), remaining, paths);
    // Both searches saw the same list, so either slot is valid for it. On a tie the chain
    // continues from the anchor's start.
    ChainCandidate next = atEnd.distance < atStart.distance ? atEnd : atStart;
    while (remaining.size() >= 2) {
        const Index chosen = remaining[next.slot];
        order.push_back(chosen);
        // This shifts the later slots, so next is stale until the search below renews it.
        remaining.erase(remaining.begin() + std::ptrdiff_t(next.slot));
        if (remaining.size() < 2)
            break;
        const BezierPath &path = paths[std::size_t(chosen)];
        // The chain leaves a path by the end opposite the one it entered.
        const Point freeEnd = next.enteredByStart ? pathChainEnd(path) : pathChainStart(path);
        next = nearestChainCandidate(freeEnd, remaining, paths);
    }
    // The last path is appended without a search, however far away it is.
    order.insert(order.end(), remaining.begin(), remaining.end());
    return order;
}

} // namespace velloran
