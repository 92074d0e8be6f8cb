// Which family (hatch path) the hatch palette inspects in each hatch: a list of (hatch, index)
// pairs, newest first, at most 9, kept by the palette (one per process). Hatches are told apart by
// object identity, so the list keeps each listed hatch alive and an address is never reused while
// it is listed. The index is kept as number text, as the palette has always stored it. Beside it,
// the index of the last successful lookup, which a hatch never inspected before is shown at.
// Main thread only.
#pragma once

#include "platform/Types.h"

#include <QString>

#include <deque>
#include <memory>

namespace velloran {

class CLVHatch;

inline constexpr Index kInspectedHatchPathsKept = 9;

class InspectedHatchPaths {
public:
    // The index recorded for the hatch object, which becomes the last looked-up index; for a
    // hatch not listed (or none), the last looked-up index as it stands. It may exceed the
    // hatch's paths. A lookup only moves the last index, which is why it is a const question.
    [[nodiscard]] Index indexOf(const CLVHatch *hatch) const;
    // Records the index for the hatch object: in place when listed, else in front (the oldest
    // pair leaves past 9).
    void remember(Index index, const std::shared_ptr<const CLVHatch> &hatch);
    [[nodiscard]] Index last() const { return last_; }
    [[nodiscard]] Index count() const { return Index(pairs_.size()); }

private:
    struct Pair {
        std::shared_ptr<const CLVHatch> hatch;
        QString index;
    };
    std::deque<Pair> pairs_;
    mutable Index last_ = 0;
};

} // namespace velloran
