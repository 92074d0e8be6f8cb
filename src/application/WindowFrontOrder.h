// Orders windows by the application's front-to-back window order list: palette and drawing
// window lists are sorted with it. A window whose number is not in the list has position -1, so
// it sorts before every listed window, and two unlisted windows compare equal.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace velloran {

// -1 when a comes first, 1 when b does, 0 when both have the same position.
[[nodiscard]] int compareWindowsByFrontOrder(std::int64_t windowA, std::int64_t windowB,
                                             std::span<const std::int64_t> frontToBackOrder);

// The localised titles of the recent-items menus' commands.
[[nodiscard]] QString freezeMenuTitle();
[[nodiscard]] QString clearMenuTitle();

} // namespace velloran
