// The key query shared by the menu delegates: which item of a submenu decides a key press, and
// the two ways its modifiers may have to agree with the event's.
#pragma once

#include <cstdint>

class QAction;
class QKeyEvent;
class QMenu;

namespace velloran {

// The first item of the menu, in order, whose key equivalent equals the event's characters
// ignoring modifiers; items with a submenu or without a key equivalent are passed over. Only
// that item decides: none when no item has the key.
[[nodiscard]] QAction *menuItemDecidingKey(const QMenu &menu, const QKeyEvent &event);

// The item's and the event's Control, Option and Command flags are the same (Shift and the
// other flags are not compared).
[[nodiscard]] bool menuKeyCommandFlagsEqual(std::uint32_t itemMask, std::uint32_t eventMask);
// Every modifier flag of the item is held in the event; more are allowed.
[[nodiscard]] bool menuKeyFlagsHeld(std::uint32_t itemMask, std::uint32_t eventMask);

} // namespace velloran
