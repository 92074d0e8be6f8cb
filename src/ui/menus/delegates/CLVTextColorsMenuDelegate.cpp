#include "ui/menus/delegates/CLVTextColorsMenuDelegate.h"

#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/delegates/MenuFrontDrawing.h"
#include "ui/menus/validation/MenuCanvas.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

// Gives the item its new colour submenu, parented to the menu it stands in; the one it replaces
// goes once control returns to the event loop, in case it is still being shown.
void replaceColorSubmenu(QMenu &menu, QAction &item, QMenu *submenu)
{
    QMenu *old = item.menu();
    submenu->setParent(&menu, submenu->windowFlags());
    submenu->setTitle(item.text());
    // The colours send their command themselves, through the canvas that built them.
    MainMenu::keepOwnActions(submenu);
    item.setMenu(submenu);
    if (old && old != submenu)
        old->deleteLater();
}

} // namespace

void CLVTextColorsMenuDelegate::menuNeedsUpdate(QMenu *menu)
{
    if (!menu)
        return;
    MenuCanvas *canvas = menuFrontCanvas(validation_);
    if (canvas)
        canvas->prepareValidateText();
    for (QAction *item : menu->actions()) {
        const int tag = menuItemTag(item);
        if (item->isSeparator() || tag < kFirstColorItemTag || tag > kLastColorItemTag)
            continue;
        std::unique_ptr<QMenu> colors;
        bool enabled = false;
        if (canvas) {
            enabled = canvas->textValidateMenuItem(item);
            colors = canvas->buildTextColorMenuWithAction(menuItemAction(item));
        }
        if (!colors)
            colors = std::make_unique<QMenu>();
        replaceColorSubmenu(*menu, *item, colors.release());
        item->setEnabled(enabled);
    }
}

} // namespace velloran
