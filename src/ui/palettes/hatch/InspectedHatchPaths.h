// Which family (hatch path) the hatch palette inspects in each hatch: a process-wide list of
// (hatch, index) pairs, newest first, at most 9. Hatches are told apart by object identity, so the
// list keeps each listed hatch alive and an address is never reused while it is listed. The index
// is kept as number text, as the palette has always stored it. Beside it, the index of the last
// successful lookup, which a hatch never inspected before is shown at.
// Main thread only.
#pragma once

#include "platform/Types.h"

#include <memory>

namespace velloran {

class CLVHatch;

inline constexpr Index kInspectedHatchPathsKept = 9;

// The index recorded for the hatch object, which becomes the last looked-up index; for a hatch
// not listed (or none), the last looked-up index as it stands. It may exceed the hatch's paths.
[[nodiscard]] Index inspectedHatchPathIndex(const CLVHatch *hatch);
// Records the index for the hatch object: in place when listed, else in front (the oldest pair
// leaves past 9).
void rememberInspectedHatchPath(Index index, const std::shared_ptr<const CLVHatch> &hatch);
[[nodiscard]] Index lastInspectedHatchPath();
[[nodiscard]] Index inspectedHatchPathCount();
// Forgets every pair and sets the last looked-up index back to 0 (for tests).
void resetInspectedHatchPaths();

} // namespace velloran
