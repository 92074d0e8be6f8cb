// The pop-up of pattern lists that the pattern browser and the pattern-list sheets share: every
// pattern list, grouped as the built-in lists are (Textures, Geometric, Hatches, Wallpaper,
// Heritage, Toolbar) with the others under "Other". A list stored both under its full name
// ("Brick.vlodoc") and as a file-named list ("Brick") shows once, as the later of the two.
// Group headers are disabled items; a list's item carries the list's name as its data and the
// list itself as its represented object (ui/panels/ColorListMenuItems.h).
#pragma once

#include <QString>

class QComboBox;

namespace velloran {

// Refills the pop-up; the items after the lists are the caller's to add.
void fillGroupedPatternListPopup(QComboBox &popup);
// The list name an item carries; empty for a header, a separator or a command.
[[nodiscard]] QString patternListNameOfItem(const QComboBox &popup, int index);
// The first item that carries a list (firstColorListMenuItem), or -1.
[[nodiscard]] int firstPatternListItem(const QComboBox &popup);
// The item of the list of the name, or of the same name without ".vlodoc"; -1 for none.
[[nodiscard]] int patternListItemNamed(const QComboBox &popup, const QString &name);

} // namespace velloran
