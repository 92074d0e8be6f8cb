// Menus made from the text subsystem's plain menu items (EditTextMenuItem): titles, separators,
// check marks, submenus, and dash pictures drawn in the menu's own text colour.
#pragma once

#include <vector>

class QMenu;

namespace velloran {

struct EditTextMenuItem;

// Appends the items; choosing one runs its action.
void appendEditTextMenuItems(QMenu &menu, const std::vector<EditTextMenuItem> &items);

} // namespace velloran
