// The library palette's Copy, Paste and Paste Special items, for its pop-up and its presentations'
// context menus. Their titles are those of the Edit menu's items (Copy, Paste, Paste Special and
// its items, by tag) so that both menus read alike; Fill Color and Line Style are the library's
// own. Each item is enabled, as the menu shows, by what the clipboard holds: Paste by any kind of
// the library's drop list, each Paste Special item by its own kind.
#pragma once

#include "ui/library/LibraryPasteboard.h"

#include <functional>

class QMenu;

namespace velloran {

class MainMenuItems;

struct LibraryCopyPasteActions {
    std::function<void()> copy;
    // With the clipboard's data; the view appends.
    std::function<void(const QMimeData &data)> paste;
    std::function<void(LibraryPasteSpecial item, const QMimeData &data)> pasteSpecial;
};

// Appends Copy (tag 0), Paste (1) and the Paste Special submenu (items tagged 2 to 14). The main
// menu may be none: the items then take their own titles.
void addLibPaletteCopyPasteMenuItemsToMenu(QMenu &menu, const MainMenuItems *mainMenu, LibraryCopyPasteActions actions);
// Enables the menu's copy and paste items (found by their tags) by the data.
void validateLibPaletteCopyPasteMenuItems(QMenu &menu, const QMimeData *data);

} // namespace velloran
