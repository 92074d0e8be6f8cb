/*
 * Fills the Open Recent submenu from the list of recent paths and opens the entry chosen. Each
 * entry carries its full path as data, and the shared action reads it back from the sender, so
 * neither title nor position matters when opening. Changes to the list show up when the menu is
 * next filled.
 */
#include "AppRecentDocumentsMenu.h"

#include "application/CLVAppDocController.h"
#include "application/RecentDocuments.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kFileMainMenuTag = 200000;
constexpr int kOpenRecentMenuItemTag = 9222000;
// Entries count up from here: index 0 gets 9222001 and index 98 gets 9222099, the last tag before
// that of Clear Menu.
constexpr int kFirstRecentEntryTag = 9222001;
constexpr int kClearRecentMenuItemTag = 9222100;

// The slash in the test keeps sibling folders apart: with home /home/ann, /home/ann/a becomes ~/a,
// while /home/anna/a stays whole.
QString pathWithTilde(const QString &path)
{
    const QString home = QDir::homePath();
    return path.startsWith(home + u'/') ? u'~' + path.mid(home.size()) : path;
}

} // namespace

AppRecentDocumentsMenu::AppRecentDocumentsMenu(RecentDocuments &recent, CLVAppDocController &documents,
                                               AlertPresenter alert)
    : recent_(recent), documents_(documents), alert_(std::move(alert))
{
}

// The menu may outlive this object and must not call a deleted delegate.
AppRecentDocumentsMenu::~AppRecentDocumentsMenu()
{
    if (menu_)
        setMenuDelegate(menu_, nullptr);
}

void AppRecentDocumentsMenu::install(MainMenu &mainMenu, ActionTable &appResponder)
{
    menu_ = submenuWithTag(mainMenu.topLevelMenuWithTag(kFileMainMenuTag), kOpenRecentMenuItemTag);
    if (menu_) {
        menu_->setToolTipsVisible(true);
        setMenuDelegate(menu_, this);
        // Filled once now, so the submenu has its items before it is first opened.
        menuNeedsUpdate(menu_);
    }
    appResponder.addAction(QStringLiteral("openRecentDocument:"), [this](QObject *sender) {
        if (auto *item = qobject_cast<QAction *>(sender))
            openRecentDocument(item->data().toString());
    });
}

QStringList AppRecentDocumentsMenu::entryTitles(const QStringList &paths)
{
    QStringList titles;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        // The count includes the path itself, so a name is shared from two on: /a/plan and /b/plan
        // give "plan — /a" and "plan — /b". Both arguments are filled in one call, so a "%2"
        // within a file name stays as it is.
        const bool shared = std::count_if(paths.begin(), paths.end(), [&name](const QString &other) {
                                return QFileInfo(other).fileName() == name;
                            }) > 1;
        titles.append(shared ? QStringLiteral("%1 — %2").arg(name, pathWithTilde(QFileInfo(path).absolutePath()))
                             : name);
    }
    return titles;
}

void AppRecentDocumentsMenu::menuNeedsUpdate(QMenu *menu)
{
    if (!menu)
        return;
    // The old entries are the menu's own: clearing deletes them.
    menu->clear();
    const QStringList &paths = recent_.paths();
    const QStringList titles = entryTitles(paths);
    for (qsizetype index = 0; index < paths.size(); ++index) {
        auto *item = new QAction(menu);
        setMenuItemTitle(item, titles.at(index));
        setMenuItemTag(item, kFirstRecentEntryTag + int(index));
        setMenuItemAction(item, QStringLiteral("openRecentDocument:"));
        item->setData(paths.at(index));
        item->setToolTip(pathWithTilde(paths.at(index)));
        menu->addAction(item);
    }
    // An empty list leaves just a disabled Clear Menu, with no separator above it.
    if (!paths.isEmpty())
        menu->addSeparator();
    // Clear Menu goes straight to the list: no responder decides whether it is enabled.
    auto *clear = new QAction(menu);
    setMenuItemTitle(clear, clvLocalizedString(QStringLiteral("Clear Menu")));
    setMenuItemTag(clear, kClearRecentMenuItemTag);
    clear->setEnabled(!paths.isEmpty());
    QObject::connect(clear, &QAction::triggered, menu, [this] { recent_.clear(); });
    menu->addAction(clear);
}

void AppRecentDocumentsMenu::openRecentDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    // A folder at that path counts as gone too. The entry is dropped even when there is no alert
    // to show.
    if (!QFileInfo(path).isFile()) {
        // The path is used again after this, so a caller should pass its own string, not a
        // reference into the list; the menu action passes a copy from the item's data.
        recent_.forgetDocument(path);
        if (alert_) {
            const QString message = clvLocalizedString(QStringLiteral("The drawing “%1” can no longer be found."));
            const QString informative = clvLocalizedString(
                QStringLiteral("It was moved, renamed or deleted since it was last opened (%1). "
                               "It is taken off the Open Recent menu."));
            alert_(message.arg(QFileInfo(path).fileName()), informative.arg(pathWithTilde(path)));
        }
        return;
    }
    CLVError error;
    // A failed opening is reported only if it left an error; the entry stays in the list here, as
    // its file still exists.
    if (!documents_.openDocumentWithContentsOfURL(path, true, &error) && alert_ && !error.isNull())
        alert_(error.description(), error.failureReason());
}

} // namespace velloran
