// Which intermediate colour the gradient palette inspects, remembered per fill object so that
// coming back to a fill shows the same colour again. The memory is application-wide and lasts
// the run: the newest pairs (fill, index) first, at most kInspectedIntermediateMemory of them,
// fills compared by identity and kept alive by the memory; a fill it holds no pair for answers
// the last index used. Edits make new fill objects, so an edit that must keep showing a given
// colour remembers it for the new fill.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>

namespace velloran {

class CLVGradientFill;

inline constexpr std::size_t kInspectedIntermediateMemory = 9;

// The fill's remembered index, else the last used one; the answer becomes the last used index.
[[nodiscard]] std::size_t inspectedIntermediateIndex(const std::shared_ptr<const CLVGradientFill> &fill);
// Replaces the fill's index, or puts a new pair first (dropping the oldest beyond the limit). The
// fill's own inspected index follows, for its inspectingTransitionValue.
void rememberInspectedIntermediateIndex(std::size_t index, const std::shared_ptr<const CLVGradientFill> &fill);

} // namespace velloran
