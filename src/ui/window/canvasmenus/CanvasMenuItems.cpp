/*
 * Connects menu items to the code that carries out their actions, which is either the canvas's
 * command table or the responder chain. Sending, validating and the check for an implementer ask
 * the two in the same order, so the one that enables an item is the one that would run it. The
 * last two functions reach from a canvas to its window's main menu.
 */
#include "ui/window/canvasmenus/CanvasMenuItems.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "ui/context/MenuItemFields.h"
#include "ui/menus/MainMenu.h"
#include "ui/responder/ResponderChain.h"
#include "ui/WindowServices.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QAction>
#include <QMenu>

namespace velloran {

void sendCanvasMenuAction(CanvasCommands &commands, const QString &action, QAction *item)
{
    // The table wins when both know the action. The chain's result is dropped, so an action nobody
    // takes does nothing, silently.
    if (commands.respondsToAction(action))
        commands.performAction(action, item);
    else
        (void)ResponderChain::shared().sendAction(action, item);
}

bool canvasActionImplemented(CanvasCommands &commands, const QString &action)
{
    return commands.respondsToAction(action) || ResponderChain::shared().targetForAction(action);
}

bool validateCanvasMenuItem(CanvasCommands &commands, QAction *item)
{
    const QString action = menuItemAction(item);
    if (commands.respondsToAction(action))
        return commands.validateMenuItem(item);
    return ResponderChain::shared().validateMenuItem(item);
}

QAction *addCanvasMenuItem(QMenu &menu, CanvasCommands &commands, const QString &titleKey, const QString &action)
{
    QAction *item = menu.addAction(menuTitleText(clvLocalizedString(titleKey)));
    // The action name has to be on the item before validation, which reads it from there.
    // Validation happens once, at build time, so the state does not follow later changes.
    setMenuItemAction(item, action);
    item->setEnabled(validateCanvasMenuItem(commands, item));
    // The builder is gone by the time an item is chosen; the command table is not.
    QObject::connect(item, &QAction::triggered, item,
                     [&commands, action, item] { sendCanvasMenuAction(commands, action, item); });
    return item;
}

QAction *addCanvasManualItem(QMenu &menu, CanvasCommands &commands, const QString &titleKey, const QString &action, bool enabled)
{
    QAction *item = addCanvasMenuItem(menu, commands, titleKey, action);
    // Replaces the validated state just set: with enabled true the item is on if there is an
    // implementer, even when validation had refused it.
    item->setEnabled(enabled && canvasActionImplemented(commands, action));
    return item;
}

MainMenuItems *mainMenuOfCanvas(const CLVDocumentView &view)
{
    CLVDocumentController *controller = canvasContextOf(view).controller();
    const CLVDocumentWindow *window = controller ? documentWindowOf(*controller) : nullptr;
    // Each link may be absent: controller, window, the callable itself, or the menu it returns.
    // Callers must expect null.
    return window && window->services().mainMenu ? window->services().mainMenu() : nullptr;
}

QString mainMenuTitleWithTag(const CLVDocumentView &view, int tag, const QString &fallbackKey)
{
    const MainMenuItems *mainMenu = mainMenuOfCanvas(view);
    // Taking the title from the main menu's own item keeps the wording the same in both places;
    // the key is localised only when no such item is found.
    const QAction *item = mainMenu ? mainMenu->itemWithTag(tag) : nullptr;
    return item ? menuItemTitle(item) : clvLocalizedString(fallbackKey);
}

} // namespace velloran
