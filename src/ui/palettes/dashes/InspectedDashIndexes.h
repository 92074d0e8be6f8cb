// Which dash pair of a pattern the dashes and hatch palettes inspect: a list of (pattern, pair
// index) pairs, newest first, at most 9, and the index last looked up, which a pattern never
// inspected (such as the new pattern an edit makes) is shown at. Patterns are told apart by object
// identity, so the list keeps each listed pattern alive and an address is never reused for another
// pattern while it is listed. The window program makes one that both palettes share
// (CLVPanelServices::inspectedDashes). Main thread only.
#pragma once

#include "platform/Types.h"

#include <memory>
#include <utility>
#include <vector>

namespace velloran {

class CLVDashPattern;

// At most this many (pattern, pair index) entries are remembered.
inline constexpr Index kInspectedDashPairsKept = 9;

class InspectedDashIndexes {
public:
    // Records the pair index inspected in the pattern object.
    void remember(Index index, const std::shared_ptr<const CLVDashPattern> &pattern);
    // The index recorded for the pattern object, which becomes the last looked-up index; for a
    // pattern not listed (or none), the last looked-up index as it stands. The answer may exceed
    // the pattern's pairs. A lookup only moves the last index, which is why it is a const question.
    [[nodiscard]] Index indexOf(const CLVDashPattern *pattern) const;

private:
    // Newest first.
    std::vector<std::pair<std::shared_ptr<const CLVDashPattern>, Index>> inspected_;
    mutable Index last_ = 0;
};

} // namespace velloran
