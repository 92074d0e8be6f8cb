// The canvas's context menu as the end-to-end tests read it: the recording presenter of
// support/FakeWindowServices.h, and the look-up of an item by its title.
#pragma once

#include "ui/context/MenuItemFields.h"
#include "support/FakeWindowServices.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace velloran::test {

inline QAction *canvasMenuItemTitled(const QMenu &menu, const QString &title)
{
    for (QAction *item : menu.actions())
        if (menuItemTitle(item) == title)
            return item;
    return nullptr;
}

} // namespace velloran::test
