#include "ui/attributebar/AttributeBarCommands.h"

#include "canvas/context/CanvasBeep.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/CLVWindowView.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QAction>
#include <QMenu>

namespace velloran {

CanvasCommands *canvasCommandsOf(const CLVWindowView &view)
{
    CLVDocumentController *controller = view.graphicController();
    CLVDocumentWindow *window = controller ? documentWindowOf(*controller) : nullptr;
    return window ? window->canvasCommands() : nullptr;
}

void sendCanvasAction(const CLVWindowView &view, const QString &action, QObject *sender)
{
    CanvasCommands *commands = canvasCommandsOf(view);
    if (!commands)
        return;
    if (commands->respondsToAction(action)) {
        commands->performAction(action, sender);
        return;
    }
    if (!ResponderChain::shared().sendAction(action, sender))
        canvasBeep();
}

bool canvasActionEnabled(const CLVWindowView &view, const QString &action, int tag)
{
    CanvasCommands *commands = canvasCommandsOf(view);
    if (!commands || action.isEmpty())
        return false;
    if (!commands->respondsToAction(action) && !ResponderChain::shared().targetForAction(action))
        return false;
    return commands->validateItem(action, tag);
}

QAction *mainMenuItem(int tag)
{
    const MainMenu *menu = MainMenu::shared();
    return menu ? menu->itemWithTag(tag) : nullptr;
}

QMenu *mainMenuSubmenu(int tag)
{
    QAction *item = mainMenuItem(tag);
    return item ? item->menu() : nullptr;
}

QAction *addItemCopy(QMenu &menu, const QAction &source)
{
    if (source.isSeparator())
        return menu.addSeparator();
    QAction *copy = menu.addAction(menuItemTitle(&source));
    setMenuItemTag(copy, menuItemTag(&source));
    setMenuItemAction(copy, menuItemAction(&source));
    return copy;
}

QAction *addMainMenuItemCopy(CLVPopupButton &popUp, int tag)
{
    const QAction *source = mainMenuItem(tag);
    if (!source)
        return nullptr;
    QAction *copy = popUp.addItemWithTitle(menuItemTitle(source));
    setMenuItemTag(copy, tag);
    setMenuItemAction(copy, menuItemAction(source));
    return copy;
}

bool performMainMenuItem(const CLVWindowView &view, int tag)
{
    QAction *item = mainMenuItem(tag);
    const QString action = item ? menuItemAction(item) : QString();
    if (action.isEmpty() || !canvasActionEnabled(view, action, tag))
        return false;
    sendCanvasAction(view, action, item);
    return true;
}

void enableCopiesByCanvas(const CLVWindowView &view, QMenu &menu)
{
    for (QAction *item : menu.actions()) {
        if (item->isSeparator())
            continue;
        if (QMenu *submenu = item->menu()) {
            enableCopiesByCanvas(view, *submenu);
            continue;
        }
        const QString action = menuItemAction(item);
        if (!action.isEmpty())
            item->setEnabled(canvasActionEnabled(view, action, menuItemTag(item)));
    }
}

} // namespace velloran
