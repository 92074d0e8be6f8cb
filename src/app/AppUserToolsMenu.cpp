/*
 * Fills the View > User Tools submenu from the names the palette sets report and answers its open
 * and remove actions. Every rebuild throws all items away and makes new ones, so enabled and
 * checked states are never patched in place. install() must run first: it finds the submenu, makes
 * this object its delegate and gives the sets a callback for rebuilding.
 */
#include "AppUserToolsMenu.h"

#include "foundation/LocalizedStrings.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/palettes/usertools/UserToolPaletteSets.h"
#include "ui/usertools/UserToolsEditorHost.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

constexpr int kViewMainMenuTag = 700000;
constexpr int kUserToolsMenuItemTag = 9729000;
constexpr int kNewUserToolsTag = 9729010;
constexpr int kRemoveUserToolsTag = 9729020;
constexpr int kEditUserToolsTag = 9729030;
constexpr char kUserToolAction[] = "userToolAction:";
constexpr char kRemoveUserToolAction[] = "removeUserToolAction:";

// The set's name an item stands for (kept apart from its title, which may gain a mnemonic).
QString itemSetName(QObject *sender)
{
    const auto *item = qobject_cast<QAction *>(sender);
    return item ? item->data().toString() : QString();
}

QAction *addItem(QMenu *menu, const QString &title, int tag, const char *action, bool enabled)
{
    auto *item = new QAction(menu);
    setMenuItemTitle(item, title);
    setMenuItemTag(item, tag);
    // For a set's item the title is the set's name, and this copy is what the open, remove and
    // edit handlers read back.
    item->setData(title);
    if (enabled)
        setMenuItemAction(item, QString::fromLatin1(action));
    item->setEnabled(enabled);
    menu->addAction(item);
    return item;
}

void addNamesSubmenu(QMenu *menu, const QString &title, int tag, const QStringList &names, const char *action, bool enabled)
{
    // The parent matters: menuNeedsUpdate deletes a submenu only when its parent is the menu being
    // rebuilt.
    auto *submenu = new QMenu(menu);
    for (const QString &name : names)
        addItem(submenu, name, 0, action, true);
    // This item just opens the submenu, hence the empty action name. The names inside are always
    // enabled, as a disabled parent item keeps them out of reach.
    QAction *item = addItem(menu, title, tag, "", enabled);
    item->setMenu(submenu);
    item->setEnabled(enabled);
}

} // namespace

AppUserToolsMenu::~AppUserToolsMenu()
{
    // The callback and the delegate both point at this object and must be withdrawn before it
    // goes. menu_ is a plain pointer, so a menu found by install() must still exist here.
    sets_.setMenuRebuild({});
    if (menu_)
        setMenuDelegate(menu_, nullptr);
}

void AppUserToolsMenu::install(MainMenu &mainMenu, ActionTable &appResponder)
{
    mainMenu_ = &mainMenu;
    // When the submenu is not found, menu_ stays null and later rebuilds do nothing, but the two
    // actions are still registered.
    menu_ = submenuWithTag(mainMenu.topLevelMenuWithTag(kViewMainMenuTag), kUserToolsMenuItemTag);
    if (menu_) {
        setMenuDelegate(menu_, this);
        menuNeedsUpdate(menu_);
        sets_.setMenuRebuild([this] { prepareUserToolsMenu(); });
    }
    appResponder.addAction(QString::fromLatin1(kUserToolAction),
                           [this](QObject *sender) { sets_.openUserToolsPanelWithName(itemSetName(sender)); });
    appResponder.addAction(QString::fromLatin1(kRemoveUserToolAction),
                           [this](QObject *sender) { sets_.removeUserTools(itemSetName(sender)); });
}

void AppUserToolsMenu::menuNeedsUpdate(QMenu *menu)
{
    if (!menu)
        return;
    // The old items go with their submenus; a menu on screen keeps the ones it shows until then.
    for (QAction *item : menu->actions()) {
        // actions() returned a copy of the list, so removing while looping is fine. Deletion is
        // deferred because a rebuild can be set off by one of these very items, as with Remove,
        // whose signal is still being delivered.
        menu->removeAction(item);
        if (QMenu *submenu = item->menu(); submenu && submenu->parent() == menu)
            submenu->deleteLater();
        item->deleteLater();
    }
    const QStringList names = sets_.setNames();
    const bool commands = sets_.menuCommandsEnabled();
    // With sets A and B the menu reads A, B, separator, New..., Remove, Edit; with no sets it
    // holds New... alone.
    for (const QString &name : names) {
        QAction *item = addItem(menu, name, 0, kUserToolAction, sets_.menuItemEnabled(name));
        item->setCheckable(true);
        item->setChecked(sets_.isOpen(name));
    }
    if (!names.isEmpty())
        menu->addSeparator();
    addItem(menu, clvLocalizedString(QStringLiteral("New...")), kNewUserToolsTag, kNewUserToolsAction, commands);
    if (!names.isEmpty()) {
        addNamesSubmenu(menu, clvLocalizedString(QStringLiteral("Remove")), kRemoveUserToolsTag, names, kRemoveUserToolAction,
                        commands);
        addNamesSubmenu(menu, clvLocalizedString(QStringLiteral("Edit")), kEditUserToolsTag, names, kEditUserToolAction, commands);
    }
    // The items are new after each rebuild, so the main menu is given the menu again every time.
    if (mainMenu_)
        mainMenu_->adoptMenu(menu);
}

} // namespace velloran
