// The three key sets of one main menu and the operations on them as a whole: restoring and
// storing the user set, the launch capture, reapplying, a user's change and the recorded retitle.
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

MenuKeySets::MenuKeySets(MainMenu *menu, UserDefaults *defaults)
    : menu_(menu), defaults_(defaults)
{
}

void MenuKeySets::replaceUser(MenuKeysPtr keys)
{
    if (keys && keys->isEmpty())
        keys.reset();
    user_ = std::move(keys);
}

void MenuKeySets::restoreUser()
{
    if (!defaults_)
        return;
    const PlistValue &stored = defaults_->value(QString::fromLatin1(kMenuKeysDefaultsKey));
    if (!stored.isDictionary()) {
        replaceUser(nullptr);
        return;
    }
    auto user = std::make_shared<CLVMenuKeys>();
    user->loadPropertyListRepresentation(stored.toDictionary());
    replaceUser(user);
}

void MenuKeySets::storeUser()
{
    if (!defaults_)
        return;
    UserDefaults &defaults = *defaults_;
    if (user_ && !user_->isEmpty())
        defaults.setValue(QLatin1String(kMenuKeysDefaultsKey), user_->propertyListRepresentation());
    else
        defaults.removeValue(QLatin1String(kMenuKeysDefaultsKey));
    QString error;
    if (!defaults.synchronize(&error))
        qWarning().noquote() << "The menu keys could not be stored:" << error;
}

void MenuKeySets::loadFactory()
{
    // Once the user's keys are applied the menu bar no longer shows the factory keys: a second
    // capture would take the user's keys for the factory's.
    if (!master_)
        master_ = CLVMenuKeys::currentMenuKeys(menu_);
    merged_ = master_->overloadWithMenuKeys(user_.get());
    applyMerged();
}

void MenuKeySets::applyMerged()
{
    if (merged_ && menu_)
        merged_->applyMenuKeys(*menu_);
}

void MenuKeySets::reloadMergedRecords()
{
    if (!merged_ || !master_)
        return;
    const MenuRecordList *user = user_ ? &user_->menuRecords() : nullptr;
    for (const MenuRecordPtr &record : merged_->menuRecords())
        record->reloadWithMaster(master_->menuRecords(), user);
}

void MenuKeySets::reapply()
{
    if (!master_)
        return;
    merged_ = master_->overloadWithMenuKeys(user_.get());
    reloadMergedRecords();
    CLVMenuKeysPanel::rebuildPanelsShowing(*this);
    applyMerged();
}

void MenuKeySets::applyMenuChangesWithMenuRecord(const CLVMenuRecord &edited)
{
    const MenuRecordPtr target = merged_ ? merged_->menuRecordMatchingMenuRecord(edited) : nullptr;
    if (target)
        target->applyChangesFromRecord(edited);
    MenuRecordPtr changed = target;
    if (!changed) {
        changed = edited.flatCopy();
        changed->applyChangesFromRecord(edited);
    }
    const MenuRecordPtr factory = master_ ? master_->menuRecordMatchingMenuRecord(edited) : nullptr;
    const bool differs = !factory || changed->anyDifferenceWithRecord(*factory);

    MenuKeysPtr user = user_;
    const MenuRecordPtr userRecord =
        user ? CLVMenuRecord::matchingMenuRecordWithMenuRecords(edited, user->menuRecords()) : nullptr;
    if (differs) {
        if (userRecord) {
            userRecord->applyChangesFromRecord(edited);
        } else {
            if (!user)
                user = std::make_shared<CLVMenuKeys>();
            MenuRecordPtr added = edited.flatCopy();
            added->applyChangesFromRecord(edited);
            user->menuRecords().push_back(std::move(added));
        }
    } else if (userRecord) {
        user->removeMenuRecord(userRecord);
    }
    replaceUser(user);
    applyMerged();
}

void MenuKeySets::setRecordedMenuItemTitle(QAction *item, const QString &newTitle, const QAction *parentItem)
{
    if (!item || menuItemTitle(item) == newTitle)
        return;
    QStringList oldPath;
    if (master_)
        master_->setAndRecordMenuItem(item, newTitle, parentItem, &oldPath);
    if (oldPath.isEmpty())
        oldPath = menuKeysCurrentPath(item);
    if (user_ && !user_->setAndRecordMenuItem(item, newTitle, parentItem))
        menuKeysRetitleUserRecords(*user_, oldPath, newTitle);
    if (merged_)
        merged_->setAndRecordMenuItem(item, newTitle, parentItem);
    setMenuItemTitleIfDifferent(item, newTitle);
}

void MenuKeySets::setRecordedMenuItemTitle(QAction *item, const QString &newTitle)
{
    setRecordedMenuItemTitle(item, newTitle, menuKeysParentItem(item));
}

} // namespace velloran
