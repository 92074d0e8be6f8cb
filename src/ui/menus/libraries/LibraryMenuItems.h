// How the user's menu keys tell a library menu's element item: it carries the property below,
// whether the library menus show element names at the moment (LibraryMenus.h builds them).
#pragma once

class QAction;

namespace velloran {

// On every element item: whether names are shown (a bool).
inline constexpr char kLibraryElementItemNamesProperty[] = "velloranLibraryElementNamesShown";

// Whether the user's menu keys may give the item their title: not a library element item while
// names are hidden, whose title stays empty.
[[nodiscard]] bool menuItemTakesRecordedTitle(const QAction *item);

} // namespace velloran
