// The menu of a font's characters from which a character is chosen for insertion into the text
// being edited (Edit > Special Characters... while editing in place): a submenu each for the
// letters and digits, the other visible characters and the controls, by the titles of the
// character menus ("0x0041: A", "0x000a: Return"), split into blocks of 256 codes where a
// submenu would be too long to use. The lists are built once per family and kept.
#pragma once

#include <QString>

#include <functional>

class QMenu;

namespace velloran {

// Fills the menu for the family; choosing a character calls `choose` with its code. The first
// item of each list, None, chooses nothing. Nothing is added when the family has no font.
void fillEditorCharacterMenu(QMenu &menu, const QString &family, const std::function<void(char16_t)> &choose);

} // namespace velloran
