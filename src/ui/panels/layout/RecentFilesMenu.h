// The submenu of a recent-files list (palette layouts, toolbar configurations): one item per
// shown path, the first five with Ctrl+Alt+3 to 7, then below a separator "Clear Menu",
// "Freeze Menu", "Remember More" and "Remember Fewer". Menus are found by their items' decimal
// tags; a menu that lacks the tagged item is simply absent and the callers skip it.
#pragma once

#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace velloran {

class RecentFileList;

// The submenu of the item tagged itemTag inside the submenu of the item tagged mainTag of a menu
// bar or menu; none when either is missing.
[[nodiscard]] QMenu *recentFilesSubmenu(const QWidget *mainMenu, int mainTag, int itemTag);

struct RecentFilesMenuSpec {
    int firstEntryTag = 0; // entry i carries firstEntryTag + i
    int clearTag = 0;
    int freezeTag = 0;
    int moreTag = 0;
    int fewerTag = 0;
    // The remembered folder: its files are listed by name alone.
    QString folder;
    std::function<void(int index)> open;
    std::function<void()> clear;
    std::function<void()> freeze;
    std::function<void()> more;
    std::function<void()> fewer;
};

// The entry's title: the file name when the file lies in the folder, else the path with the home
// folder as "~"; without its extension in both cases.
[[nodiscard]] QString recentFileTitle(const QString &path, const QString &folder);
// Empties the menu and fills it again from the list.
void buildRecentFilesMenu(QMenu &menu, const RecentFileList &list, const RecentFilesMenuSpec &spec);
// "Freeze Menu" checked while frozen; "Clear Menu" enabled only unfrozen with entries.
void updateFreezeMenuItemState(QMenu &menu, const RecentFileList &list);

} // namespace velloran
