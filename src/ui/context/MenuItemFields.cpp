/*
 * Keeps a menu item's extra fields as dynamic properties on its QAction, so they live and die with
 * the item and need no separate table. Setters ignore a null item, and getters answer an empty or
 * default value for one. Titles go another way: they are held in the action's own text, escaped
 * going in and unescaped coming out.
 */
#include "ui/context/MenuItemFields.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

constexpr char kMenuItemActionProperty[] = "velloranMenuAction";
constexpr char kMenuItemKeyProperty[] = "velloranMenuKey";
constexpr char kMenuItemKeyMaskProperty[] = "velloranMenuKeyMask";
constexpr char kMenuItemMixedProperty[] = "velloranMenuMixed";
constexpr char kMenuItemImageNameProperty[] = "velloranMenuImageName";

} // namespace

void setMenuItemAction(QAction *item, const QString &action)
{
    if (item)
        item->setProperty(kMenuItemActionProperty, action);
}

QString menuItemAction(const QAction *item)
{
    return item ? item->property(kMenuItemActionProperty).toString() : QString();
}

void setMenuItemKeyEquivalent(QAction *item, const MenuKeyEquivalent &equivalent)
{
    if (!item)
        return;
    // The designed form is kept beside the shortcut because menuItemKeyEquivalent reads it back
    // from these properties, not from the key sequence.
    item->setProperty(kMenuItemKeyProperty, equivalent.key);
    item->setProperty(kMenuItemKeyMaskProperty, equivalent.mask);
    item->setShortcut(keySequenceForKeyEquivalent(equivalent));
    item->setShortcutContext(Qt::ApplicationShortcut);
}

MenuKeyEquivalent menuItemKeyEquivalent(const QAction *item)
{
    if (!item)
        return {};
    return {item->property(kMenuItemKeyProperty).toString(), item->property(kMenuItemKeyMaskProperty).toUInt()};
}

void setMenuItemState(QAction *item, MenuItemState state)
{
    if (!item)
        return;
    const bool checked = state != MenuItemState::Off;
    // An item must be checkable before it can show a check; Off never makes a plain item
    // checkable.
    if (checked && !item->isCheckable())
        item->setCheckable(true);
    if (item->isCheckable() && item->isChecked() != checked)
        item->setChecked(checked);
    // QAction knows only checked or unchecked, so going from On to Mixed changes nothing but this
    // property.
    item->setProperty(kMenuItemMixedProperty, state == MenuItemState::Mixed);
}

MenuItemState menuItemState(const QAction *item)
{
    // The check is consulted first, so a mixed mark left on an item that was unchecked elsewhere
    // is ignored.
    if (!item || !item->isChecked())
        return MenuItemState::Off;
    return item->property(kMenuItemMixedProperty).toBool() ? MenuItemState::Mixed : MenuItemState::On;
}

void setMenuItemImageName(QAction *item, const QString &name)
{
    if (item)
        item->setProperty(kMenuItemImageNameProperty, name);
}

QString menuItemImageName(const QAction *item)
{
    return item ? item->property(kMenuItemImageNameProperty).toString() : QString();
}

void setMenuItemTitleIfDifferent(QAction *item, const QString &title)
{
    if (item && menuItemTitle(item) != title)
        setMenuItemTitle(item, title);
}

QString menuTitleText(const QString &title)
{
    return QString(title).replace(u'&', QLatin1String("&&"));
}

QString menuItemTitle(const QAction *item)
{
    // Undoes menuTitleText: the title "R&D" is stored as "R&&D" and reads back as "R&D".
    return item ? QString(item->text()).replace(QLatin1String("&&"), QLatin1String("&")) : QString();
}

void setMenuItemTitle(QAction *item, const QString &title)
{
    if (item)
        item->setText(menuTitleText(title));
}

int menuItemIndexWithText(const QMenu &menu, const QString &text)
{
    const QList<QAction *> items = menu.actions();
    for (int i = 0; i < items.size(); ++i) {
        // This compares the raw text, so a title containing "&" matches only if the caller passes
        // it in its doubled form.
        if (!items.at(i)->isSeparator() && items.at(i)->text() == text)
            return i;
    }
    return -1;
}

int checkOnlyMenuItemAtIndex(QMenu &menu, int index)
{
    const QList<QAction *> items = menu.actions();
    // An unusable index becomes -1, which equals no i, so the loop then unchecks every plain item.
    // The index of a submenu is still answered, though the submenu itself gets no check.
    const int chosen = index >= 0 && index < items.size() && !items.at(index)->isSeparator() ? index : -1;
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = items.at(i);
        if (item->isSeparator() || item->menu())
            continue;
        item->setCheckable(true);
        item->setChecked(i == chosen);
    }
    return chosen;
}

} // namespace velloran
