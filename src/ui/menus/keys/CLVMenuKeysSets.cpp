// The three process-wide key sets and the operations on them as a whole: restoring and storing
// the user set, the launch capture, reapplying, and the recorded retitle.
#include "ui/menus/keys/CLVMenuKeys.h"

#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/keys/CLVMenuKeysPanel.h"

#include <QAction>
#include <QDebug>
#include <QMenu>

namespace velloran {

namespace {

// How far up the menus a retitled item's path is followed; the menus are far shallower.
constexpr int kMenuKeysPathDepthLimit = 32;

MenuKeysPtr gMasterMenuKeys;
MenuKeysPtr gUserMenuKeys;
MenuKeysPtr gMergedMenuKeys;

// The item whose submenu holds item; none for a top-level item (held by menu bars only).
const QAction *menuKeysParentItem(const QAction *item)
{
    if (!item)
        return nullptr;
    for (QObject *holder : item->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(holder); menu && menu->menuAction() != item)
            return menu->menuAction();
    }
    return nullptr;
}

// The path a capture would give the item now, from the titles of the menus that hold it.
QStringList menuKeysCurrentPath(const QAction *item)
{
    QStringList path;
    const QAction *current = item;
    for (int depth = 0; current && depth < kMenuKeysPathDepthLimit; ++depth) {
        const QAction *parent = menuKeysParentItem(current);
        QString title = menuItemTitle(current);
        if (title.isEmpty() && !parent)
            title = QLatin1String(kMenuRecordApplicationName);
        path.prepend(title);
        current = parent;
    }
    return path;
}

// The user's records are flat, so the per-record retitle never reaches one below the top: they
// are moved by the path the item had.
void menuKeysRetitleUserRecords(CLVMenuKeys &user, const QStringList &oldPath, const QString &newTitle)
{
    if (oldPath.isEmpty())
        return;
    for (const MenuRecordPtr &record : user.menuRecords()) {
        if (record->menuNames() != oldPath)
            continue;
        QStringList path = record->menuNames();
        path.last() = newTitle;
        record->setMenuNames(path);
        if (record->menuName())
            record->setMenuName(newTitle);
    }
}

} // namespace

MenuKeysPtr masterMenuKeys()
{
    return gMasterMenuKeys;
}

MenuKeysPtr userMenuKeys()
{
    return gUserMenuKeys;
}

MenuKeysPtr mergedMenuKeys()
{
    return gMergedMenuKeys;
}

void setMasterMenuKeys(MenuKeysPtr keys)
{
    gMasterMenuKeys = std::move(keys);
}

void setUserMenuKeys(MenuKeysPtr keys)
{
    if (keys && keys->isEmpty())
        keys.reset();
    gUserMenuKeys = std::move(keys);
}

void setMergedMenuKeys(MenuKeysPtr keys)
{
    gMergedMenuKeys = std::move(keys);
}

void restoreUserMenuKeys()
{
    const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kMenuKeysDefaultsKey));
    if (!stored.isDictionary()) {
        setUserMenuKeys(nullptr);
        return;
    }
    auto user = std::make_shared<CLVMenuKeys>();
    user->loadPropertyListRepresentation(stored.toDictionary());
    setUserMenuKeys(user);
}

void storeUserMenuKeys()
{
    UserDefaults &defaults = UserDefaults::standard();
    if (gUserMenuKeys && !gUserMenuKeys->isEmpty())
        defaults.setValue(QLatin1String(kMenuKeysDefaultsKey), gUserMenuKeys->propertyListRepresentation());
    else
        defaults.removeValue(QLatin1String(kMenuKeysDefaultsKey));
    QString error;
    if (!defaults.synchronize(&error))
        qWarning().noquote() << "The menu keys could not be stored:" << error;
}

void loadFactoryMenuKeys()
{
    // Once the user's keys are applied the menu bar no longer shows the factory keys: a second
    // capture would take the user's keys for the factory's.
    if (!gMasterMenuKeys)
        setMasterMenuKeys(CLVMenuKeys::currentMenuKeys(MainMenu::shared()));
    setMergedMenuKeys(gMasterMenuKeys->overloadWithMenuKeys(gUserMenuKeys.get()));
    applyMergedMenuKeys();
}

void applyMergedMenuKeys()
{
    if (gMergedMenuKeys && MainMenu::shared())
        gMergedMenuKeys->applyMenuKeys(*MainMenu::shared());
}

void reloadMergedMenuRecords()
{
    if (!gMergedMenuKeys || !gMasterMenuKeys)
        return;
    const MenuRecordList *user = gUserMenuKeys ? &gUserMenuKeys->menuRecords() : nullptr;
    for (const MenuRecordPtr &record : gMergedMenuKeys->menuRecords())
        record->reloadWithMaster(gMasterMenuKeys->menuRecords(), user);
}

void reapplyMenuKeys()
{
    if (!gMasterMenuKeys)
        return;
    setMergedMenuKeys(gMasterMenuKeys->overloadWithMenuKeys(gUserMenuKeys.get()));
    reloadMergedMenuRecords();
    CLVMenuKeysPanel::rebuildLoadedPanels();
    applyMergedMenuKeys();
}

void setRecordedMenuItemTitle(QAction *item, const QString &newTitle, const QAction *parentItem)
{
    if (!item || menuItemTitle(item) == newTitle)
        return;
    QStringList oldPath;
    if (gMasterMenuKeys)
        gMasterMenuKeys->setAndRecordMenuItem(item, newTitle, parentItem, &oldPath);
    if (oldPath.isEmpty())
        oldPath = menuKeysCurrentPath(item);
    if (gUserMenuKeys && !gUserMenuKeys->setAndRecordMenuItem(item, newTitle, parentItem))
        menuKeysRetitleUserRecords(*gUserMenuKeys, oldPath, newTitle);
    if (gMergedMenuKeys)
        gMergedMenuKeys->setAndRecordMenuItem(item, newTitle, parentItem);
    setMenuItemTitleIfDifferent(item, newTitle);
}

void setRecordedMenuItemTitle(QAction *item, const QString &newTitle)
{
    setRecordedMenuItemTitle(item, newTitle, menuKeysParentItem(item));
}

} // namespace velloran
