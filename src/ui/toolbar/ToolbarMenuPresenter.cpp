/*
 * Shows pop-down menus through QMenu::exec, which runs a nested event loop until the menu closes,
 * and selects the presenter for a host.
 */
#include "ui/toolbar/ToolbarMenuPresenter.h"

#include "ui/WindowServices.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QMenu>

namespace velloran {

QAction *ModalToolbarMenuPresenter::presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition)
{
    Q_UNUSED(button);
    return menu.exec(globalPosition);
}

ToolbarMenuPresenter &toolbarMenuPresenterFor(const ToolbarChoiceHost *host)
{
    // Static, so the returned reference stays valid after the call.
    static ModalToolbarMenuPresenter modal;
    const WindowServices *services = host ? host->windowServices() : nullptr;
    return services && services->toolbarMenus ? *services->toolbarMenus : modal;
}

} // namespace velloran
