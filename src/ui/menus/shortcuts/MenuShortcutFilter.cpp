/*
 * Answers each ShortcutOverride before Qt fires a shortcut: eventFilter hands the press to
 * holdBackShortcut, which finds the menu item with itemForKeyPress and then asks the submenu's
 * delegate or validates the item. True comes back as an accepted event that goes no further. False
 * lets the event pass on, so Qt's own shortcut handling decides with the item freshly validated.
 */
#include "ui/menus/shortcuts/MenuShortcutFilter.h"

#include "ui/menus/MainMenu.h"
#include "ui/menus/MenuDelegate.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace velloran {

namespace {

MenuShortcutFilter::KeyItem shortcutItemIn(QMenu *menu, const QKeySequence &pressed, const QKeySequence &unpadded,
                                           int depth)
{
    if (!menu || depth > MainMenu::kMaximumDepth)
        return {};
    for (QAction *item : menu->actions()) {
        // An item that opens a submenu is searched into and never matched itself, even if it has a
        // shortcut.
        if (QMenu *submenu = item->menu()) {
            if (const MenuShortcutFilter::KeyItem found = shortcutItemIn(submenu, pressed, unpadded, depth + 1);
                found.item)
                return found;
            continue;
        }
        const QKeySequence shortcut = item->shortcut();
        if (!shortcut.isEmpty() && (shortcut == pressed || shortcut == unpadded))
            return {item, menu};
    }
    return {};
}

} // namespace

MenuShortcutFilter::MenuShortcutFilter(MainMenu &mainMenu, QObject *parent)
    : QObject(parent)
    , mainMenu_(mainMenu)
{
}

MenuShortcutFilter::KeyItem MenuShortcutFilter::itemForKeyPress(const QKeyEvent &event) const
{
    const QKeyCombination combination = event.keyCombination();
    if (combination.key() == Qt::Key_unknown || combination.key() == 0)
        return {};
    const QKeySequence pressed(combination);
    // A key on the numeric pad also presses the item of the same key without the pad, as Qt's
    // own shortcut matching does.
    const QKeySequence unpadded(QKeyCombination(combination.keyboardModifiers() & ~Qt::KeypadModifier,
                                                combination.key()));
    for (QMenu *menu : mainMenu_.topLevelMenus()) {
        if (const KeyItem found = shortcutItemIn(menu, pressed, unpadded, 0); found.item)
            return found;
    }
    return {};
}

bool MenuShortcutFilter::holdBackShortcut(const QKeyEvent &event)
{
    const KeyItem found = itemForKeyPress(event);
    if (!found.item)
        return false;
    if (MenuDelegate *delegate = menuDelegate(found.menu)) {
        QAction *chosen = nullptr;
        // No answer, or a yes for the found item itself, falls through to the plain validation
        // below; a no, or a yes without an item, holds the press.
        if (const std::optional<bool> answer = delegate->menuHasKeyEquivalent(found.menu, event, &chosen)) {
            if (!*answer || !chosen)
                return true;
            if (chosen != found.item) {
                // The press is held even when the chosen item fails validation, so the found item
                // cannot fire in its place.
                if (mainMenu_.validateItem(chosen))
                    chosen->trigger();
                return true;
            }
        }
    }
    // The result can be dropped because Qt does not fire the shortcut of a disabled item.
    mainMenu_.validateItem(found.item);
    return false;
}

bool MenuShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && holdBackShortcut(*static_cast<QKeyEvent *>(event))) {
        // Accepting the override keeps Qt's shortcut from firing.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velloran
