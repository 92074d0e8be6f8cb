// The measuring tape's search among the graphics it inspects (the selected ones): the place the
// pointer snaps to, with the kind of place and its numbers for the read-out. Each graphic is
// asked through TapePlaceRole when it answers it, else tapePointOf (TapeRole.h); of the first two that find something the nearer to the
// pointer wins (the second only when strictly nearer), a later graphic's find replacing the first
// one only when nearer still, and two paths found on their outlines near their crossing give the
// crossing itself as a plain point.
#pragma once

#include "model/graphic/CLVGraphic.h"

#include <cstdint>
#include <memory>
#include <span>

namespace velloran {

// What the tape found: the point (the pointer's own when nothing), the state and its numbers.
struct TapeSearchResult {
    Point point;
    std::int64_t state = kTapeCursorStateNone;
    TapeMarkInfo markInfo;
};

// The states of a point lying on a graphic's outline; only two such finds are intersected.
[[nodiscard]] bool onPathTapeCursorState(std::int64_t state);

// The search at the pointer (document points) within the radius, with the modifier flags.
[[nodiscard]] TapeSearchResult searchTapePoints(std::span<const std::shared_ptr<CLVGraphic>> graphics, Point pointer,
                                                double radius, std::uint64_t flags);

// Of the selected graphics, the ones the search asks: all of them up to this many, else only
// the selected ones among those on screen.
inline constexpr std::size_t kTapeInspectedSelectionLimit = 29;

} // namespace velloran
