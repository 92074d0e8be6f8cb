// The interface theme's colours that drawing windows paint with (each in a main-window and a
// background-window form).
#pragma once

#include <cstdint>

namespace velloran {

inline constexpr std::int64_t kThemeSideBarColor = 3;
// The drawer scroll views' background and the zoom strip's fill.
inline constexpr std::int64_t kThemeSideBarContentColor = 4;
inline constexpr std::int64_t kThemeSideBarSeparatorColor = 60;

} // namespace velloran
