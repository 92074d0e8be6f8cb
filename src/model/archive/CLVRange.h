// A range of text: a location and a length in UTF-16 code units (QString indexes), the way every
// text range of the program is counted.
#pragma once

#include "platform/Types.h"

#include <algorithm>

namespace velloran {

struct CLVRange {
    Index location = 0;
    Index length = 0;

    [[nodiscard]] constexpr Index end() const { return location + length; }
    [[nodiscard]] constexpr bool containsIndex(Index index) const { return index >= location && index < end(); }

    friend constexpr bool operator==(const CLVRange &, const CLVRange &) = default;
};

inline constexpr CLVRange kNotFoundRange{kNotFound, 0};

// The common part of two ranges; an empty range at the later start when they do not meet.
[[nodiscard]] constexpr CLVRange rangeIntersection(CLVRange a, CLVRange b)
{
    const Index start = std::max(a.location, b.location);
    const Index end = std::min(a.end(), b.end());
    return {start, std::max<Index>(0, end - start)};
}

// The range cut to [0, limit); negative lengths count as 0.
[[nodiscard]] constexpr CLVRange rangeClippedTo(CLVRange range, Index limit)
{
    const Index start = std::clamp<Index>(range.location, 0, std::max<Index>(0, limit));
    const Index length = std::max<Index>(0, range.length);
    const Index end = length > limit - start ? limit : start + length;
    return {start, end - start};
}

} // namespace velloran
