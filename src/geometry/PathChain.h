// Chain ordering of separate paths: which order lets each path continue the one before it at the
// nearest pair of ends. Welds keep their pieces in this order, and the fillet command orders the
// paths it rounds the same way. Only the order is worked out; no path is reversed.
//
// A path's start is the point of its first element and its end the point of its last element
// (for a close-path, the point it closes to, which is the start of its last subpath).
#pragma once

#include "platform/BezierPath.h"
#include "platform/Types.h"

#include <span>
#include <vector>

namespace velloran {

// Distances at or beyond this count as "no candidate": the first remaining path is then taken.
inline constexpr double kPathChainFarDistance = 1000000.0;
// How many leading paths are tried as the one with the loosest end.
inline constexpr Index kPathChainLooseEndCandidates = 50;

[[nodiscard]] Point pathChainStart(const BezierPath &path);
[[nodiscard]] Point pathChainEnd(const BezierPath &path);

// The index of the path with an end lying farthest from every end of the other paths, among the
// first kPathChainLooseEndCandidates paths of two elements or more (the earliest among equals);
// 0 when fewer than three paths are given or no path stands out.
[[nodiscard]] Index looseEndPathIndex(std::span<const BezierPath> paths);

// The chain order as indexes into `paths`: the first path (or, with `looseEnd`, the loose-end
// path) anchors the chain, and each next path is the remaining one with an end nearest the free
// end of the path before it. The first step may continue from either end of the anchor. Fewer
// than three paths keep their order.
[[nodiscard]] std::vector<Index> pathChainOrder(std::span<const BezierPath> paths, bool looseEnd);

} // namespace velloran
