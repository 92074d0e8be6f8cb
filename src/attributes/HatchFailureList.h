// The hatch failure list: which (hatch, family) pairs had too many lines to draw at their last
// drawing, newest last, at most 15 pairs. Hatch drawing writes it; the hatch palette reads it to
// mark the failing families, and follows kHatchFailuresChangedNotification, which drawing posts
// once per drawing in which the list changed. The hatches are compared by identity and kept alive while listed.
#pragma once

#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVHatch;

inline constexpr std::size_t kHatchFailureListCapacity = 15;

struct HatchFailure {
    std::shared_ptr<const CLVHatch> hatch;
    Index family = 0;
};

// failed: adds the pair unless listed (the oldest pair leaves past 15); otherwise removes it.
// Answers whether the list changed.
bool noteHatchPathFailure(Index family, const std::shared_ptr<const CLVHatch> &hatch, bool failed);
[[nodiscard]] std::vector<HatchFailure> hatchFailureList();
[[nodiscard]] bool hatchPathFailureListed(const CLVHatch &hatch, Index family);

// Posted on the default centre, with no sender, when a drawing changed the list.
inline constexpr char kHatchFailuresChangedNotification[] = "CLVHatchFailuresChangedNotification";
// Posts kHatchFailuresChangedNotification.
void notifyHatchFailuresChanged();

} // namespace velloran
