// Modifier keys as the flags that events carry, apart from any event type, so that code which
// only asks whether Shift or Option was held needs nothing of event delivery.
#pragma once

#include <cstdint>

namespace velloran {

inline constexpr std::uint64_t kShiftKeyModifierFlag = 0x20000;
inline constexpr std::uint64_t kControlKeyModifierFlag = 0x40000;
inline constexpr std::uint64_t kOptionKeyModifierFlag = 0x80000;
inline constexpr std::uint64_t kCommandKeyModifierFlag = 0x100000;

} // namespace velloran
