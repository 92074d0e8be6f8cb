/*
 * Looks up a view's window context through its graphic controller on each call and uses it to
 * send, check, copy and perform canvas commands and main-menu items. Any link from view to context
 * to commands or menu may be null, so each hop is tested and a view without a window yields null,
 * false or no action. Item copies carry the source's tag and action name; the pair is read back
 * later when copies are enabled by the canvas's rules.
 */
#include "ui/attributebar/AttributeBarCommands.h"

#include "canvas/context/CanvasBeep.h"
#include "foundation/LocalizedStrings.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/frame/CLVWindowView.h"

#include <QAction>
#include <QMenu>

namespace velloran {

WindowContext *windowContextOf(const CLVWindowView &view)
{
    return WindowContext::of(view.graphicController());
}

WindowCommands *canvasCommandsOf(const CLVWindowView &view)
{
    WindowContext *window = windowContextOf(view);
    return window ? window->commands() : nullptr;
}

void sendCanvasAction(const CLVWindowView &view, const QString &action, QObject *sender)
{
    WindowContext *window = windowContextOf(view);
    WindowCommands *commands = window ? window->commands() : nullptr;
    if (!commands)
        return;
    // The canvas's own responder is asked first, and the chain gets the action only when it
    // declines, so a command is not performed twice.
    if (commands->responder().respondsToAction(action)) {
        commands->responder().performAction(action, sender);
        return;
    }
    if (!window->sendUpTheChain(action, sender))
        canvasBeep();
}

bool canvasActionEnabled(const CLVWindowView &view, const QString &action, int tag)
{
    WindowContext *window = windowContextOf(view);
    WindowCommands *commands = window ? window->commands() : nullptr;
    if (!commands || action.isEmpty())
        return false;
    // Somebody must take the action before the rules are asked: the canvas responder or, failing
    // that, the chain, in the same order that sendCanvasAction tries them.
    if (!commands->responder().respondsToAction(action) && !window->chainTakes(action))
        return false;
    // The tag goes along with the action name, so the check can tell apart items that share one
    // action.
    return commands->validateItem(action, tag);
}

QAction *mainMenuItem(const CLVWindowView &view, int tag)
{
    const WindowContext *window = windowContextOf(view);
    const MainMenuItems *menu = window ? window->mainMenu() : nullptr;
    return menu ? menu->itemWithTag(tag) : nullptr;
}

QMenu *mainMenuSubmenu(const CLVWindowView &view, int tag)
{
    QAction *item = mainMenuItem(view, tag);
    return item ? item->menu() : nullptr;
}

QString mainMenuTitleWithTag(const CLVWindowView &view, int tag, const QString &fallbackKey)
{
    const QAction *item = mainMenuItem(view, tag);
    return item ? menuItemTitle(item) : clvLocalizedString(fallbackKey);
}

QAction *addItemCopy(QMenu &menu, const QAction &source)
{
    // A separator gets no title, tag or action, so it leaves before those are copied.
    if (source.isSeparator())
        return menu.addSeparator();
    QAction *copy = menu.addAction(menuItemTitle(&source));
    setMenuItemTag(copy, menuItemTag(&source));
    setMenuItemAction(copy, menuItemAction(&source));
    return copy;
}

QAction *addMainMenuItemCopy(const CLVWindowView &view, CLVPopupButton &popUp, int tag)
{
    const QAction *source = mainMenuItem(view, tag);
    if (!source)
        return nullptr;
    QAction *copy = popUp.addItemWithTitle(menuItemTitle(source));
    setMenuItemTag(copy, tag);
    setMenuItemAction(copy, menuItemAction(source));
    return copy;
}

bool performMainMenuItem(const CLVWindowView &view, int tag)
{
    QAction *item = mainMenuItem(view, tag);
    // A missing item gives an empty action too, so the one test below covers both that case and an
    // item that has no action.
    const QString action = item ? menuItemAction(item) : QString();
    if (action.isEmpty() || !canvasActionEnabled(view, action, tag))
        return false;
    // Sending does no enabled check of its own, which is why the check above has to come first.
    // The main-menu item itself is the sender, not the pop-up's copy.
    sendCanvasAction(view, action, item);
    return true;
}

void enableCopiesByCanvas(const CLVWindowView &view, QMenu &menu)
{
    for (QAction *item : menu.actions()) {
        if (item->isSeparator())
            continue;
        // An item that holds a submenu is only descended into; its own enabled flag stays as it
        // was.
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
