/*
 * Puts a freshly built context menu on screen at the click, and separately turns a text editing
 * menu into plain item records for the text editor. The two uses own their menus differently: the
 * popup's belongs to the presenter until the next request, the other is shared by the records made
 * from it.
 */
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"

#include "canvas/context/CanvasContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "ui/context/MenuItemFields.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"
#include "ui/window/canvasmenus/CanvasTextContextMenu.h"

#include <QAction>

#include <QMenu>
#include <QPoint>

#include <cmath>
#include <utility>

namespace velloran {

PopupCanvasMenuPresenter::PopupCanvasMenuPresenter(CLVDocumentView &view, CanvasCommands &commands)
    : view_(view), commands_(commands)
{
}

PopupCanvasMenuPresenter::~PopupCanvasMenuPresenter() = default;

void PopupCanvasMenuPresenter::popUpContextMenu(const CanvasEvent &mouseDown)
{
    // The menu before goes once the event loop is back: one of its items may be running now.
    if (shown_)
        shown_.release()->deleteLater();
    // Kept in a member because popup returns at once; a local menu would be destroyed while still
    // showing.
    shown_ = CanvasContextMenuBuilder(view_, commands_).menuForEvent(mouseDown);
    const Point screen = canvasContextOf(view_).graphicViewHost().asBezierCreationHost()->convertWindowPointToScreen(mouseDown.locationInWindow);
    // A bare cast would cut toward zero: 100.6 would become 100 and -0.6 become 0, where lround
    // gives 101 and -1.
    shown_->popup(QPoint(int(std::lround(screen.x)), int(std::lround(screen.y))));
}

namespace {

// The menu's items as the text editor lists them; choosing one triggers the menu's own item.
std::vector<EditTextMenuItem> presenterEditTextItemsOfMenu(const std::shared_ptr<QMenu> &owner, const QMenu &menu)
{
    // Title, enabled and checked states are copied as they are now. Recursion passes the same
    // owner down, so an entry deep in a submenu still keeps the whole menu, and with it the
    // captured action, alive.
    std::vector<EditTextMenuItem> items;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator()) {
            items.push_back(EditTextMenuItem::makeSeparator());
            continue;
        }
        EditTextMenuItem item;
        item.title = menuItemTitle(action);
        item.enabled = action->isEnabled();
        item.checked = action->isCheckable() && action->isChecked();
        if (const QMenu *submenu = action->menu())
            item.submenu = presenterEditTextItemsOfMenu(owner, *submenu);
        else
            item.action = [owner, action] { action->trigger(); };
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

std::vector<EditTextMenuItem> PopupCanvasMenuPresenter::editTextMenuItems(CLVTextArea &area)
{
    // Shared rather than unique so that the records can hold it after this returns; if none of
    // them captures it, the menu is freed here.
    const std::shared_ptr<QMenu> menu = CanvasTextMenuBuilder(view_, commands_).editTextMenu(area);
    return presenterEditTextItemsOfMenu(menu, *menu);
}

} // namespace velloran
