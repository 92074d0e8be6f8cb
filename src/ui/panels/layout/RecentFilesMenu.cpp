/*
 * Fills a menu from a recent-files list and a spec that supplies the tags, the folder and the
 * callbacks. A build clears the menu, adds the entries and the four commands, then sets the states
 * of the freeze and clear items; that last step can also run alone on a menu built earlier.
 * Entries pass their index to the callback, not their path, so the menu has to be rebuilt when the
 * shown paths change.
 */
#include "ui/panels/layout/RecentFilesMenu.h"

#include "application/RecentFileList.h"
#include "application/WindowFrontOrder.h"
#include "foundation/LocalizedStrings.h"
#include "ui/context/MenuItemTags.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include "ui/context/MenuItemFields.h"

namespace velloran {

namespace {

QAction *addRecentMenuCommand(QMenu &menu, const QString &title, int tag, const std::function<void()> &command)
{
    QAction *item = menu.addAction(clvLocalizedString(title));
    setMenuItemTag(item, tag);
    if (command)
        QObject::connect(item, &QAction::triggered, &menu, [command] { command(); });
    return item;
}

} // namespace

QMenu *recentFilesSubmenu(const QWidget *mainMenu, int mainTag, int itemTag)
{
    return submenuWithTag(submenuWithTag(mainMenu, mainTag), itemTag);
}

QString recentFileTitle(const QString &path, const QString &folder)
{
    const QFileInfo file(path);
    QString title;
    // Both sides are cleaned, so a folder given as "/a/b/" still matches a file in "/a/b".
    if (!folder.isEmpty() && QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(folder)) {
        title = file.fileName();
    } else {
        title = QDir::cleanPath(path);
        const QString home = QDir::homePath();
        // The slash keeps the match to whole folder names: with the home "/home/me", "/home/me/x"
        // becomes "~/x" but "/home/medium/x" stays as it is.
        if (title.startsWith(home + QLatin1Char('/')))
            title = QLatin1Char('~') + title.mid(home.size());
    }
    const QString suffix = QFileInfo(title).suffix();
    // "v1.2.json" is shown as "v1.2", while ".json" has no base name and is shown whole.
    if (!suffix.isEmpty() && !QFileInfo(title).completeBaseName().isEmpty())
        title.chop(suffix.size() + 1);
    return title;
}

void buildRecentFilesMenu(QMenu &menu, const RecentFileList &list, const RecentFilesMenuSpec &spec)
{
    menu.clear();
    const QStringList shown = list.shownPaths();
    for (int index = 0; index < shown.size(); ++index) {
        QAction *item = menu.addAction(menuTitleText(recentFileTitle(shown.at(index), spec.folder)));
        setMenuItemTag(item, spec.firstEntryTag + index);
        const QString key = RecentFileList::commandKeyForIndex(index);
        if (!key.isEmpty())
            item->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+") + key));
        if (spec.open)
            QObject::connect(item, &QAction::triggered, &menu, [open = spec.open, index] { open(index); });
    }
    menu.addSeparator();
    addRecentMenuCommand(menu, QStringLiteral("Clear Menu"), spec.clearTag, spec.clear);
    QAction *freeze = addRecentMenuCommand(menu, QStringLiteral("Freeze Menu"), spec.freezeTag, spec.freeze);
    freeze->setCheckable(true);
    freeze->setEnabled(list.canFreeze());
    addRecentMenuCommand(menu, QStringLiteral("Remember More"), spec.moreTag, spec.more);
    addRecentMenuCommand(menu, QStringLiteral("Remember Fewer"), spec.fewerTag, spec.fewer)->setEnabled(list.canRememberFewer());
    // Comes last because it looks for items already in the menu and checks the freeze item, which
    // has to be checkable by then.
    updateFreezeMenuItemState(menu, list);
}

void updateFreezeMenuItemState(QMenu &menu, const RecentFileList &list)
{
    for (QAction *item : menu.actions()) {
        // Items are found by title, so no spec is needed here. setChecked() does not emit
        // triggered, so showing the state does not run the freeze command.
        if (item->text() == freezeMenuTitle())
            item->setChecked(list.isFrozen());
        else if (item->text() == clearMenuTitle())
            item->setEnabled(list.canClear());
    }
}

} // namespace velloran
