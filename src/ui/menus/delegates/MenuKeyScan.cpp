/*
 * Finds an item by character alone and compares modifiers by mask alone; the functions share no
 * state, so the lookup's result says nothing yet about modifiers.
 */
#include "ui/menus/delegates/MenuKeyScan.h"

#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuKeyEquivalents.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace velloran {

QAction *menuItemDecidingKey(const QMenu &menu, const QKeyEvent &event)
{
    const QString characters = menuKeyCharactersOfEvent(event);
    if (characters.isEmpty())
        return nullptr;
    for (QAction *item : menu.actions()) {
        if (item->menu() || item->isSeparator())
            continue;
        const MenuKeyEquivalent equivalent = menuItemKeyEquivalent(item);
        if (!equivalent.isEmpty() && equivalent.key == characters)
            return item;
    }
    return nullptr;
}

bool menuKeyCommandFlagsEqual(std::uint32_t itemMask, std::uint32_t eventMask)
{
    // Command against Command+Shift counts as equal here, since Shift is masked out on both sides.
    constexpr std::uint32_t compared = kMenuKeyControlMask | kMenuKeyOptionMask | kMenuKeyCommandMask;
    return (itemMask & compared) == (eventMask & compared);
}

bool menuKeyFlagsHeld(std::uint32_t itemMask, std::uint32_t eventMask)
{
    // An item without modifiers needs 0, so it agrees with whatever the event holds.
    const std::uint32_t needed = itemMask & kMenuKeyModifierMasks;
    return (eventMask & needed) == needed;
}

} // namespace velloran
