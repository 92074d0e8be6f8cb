#include "ui/toolbar/ToolbarMenuPresenter.h"

#include <QMenu>

namespace velloran {

QAction *ModalToolbarMenuPresenter::presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition)
{
    Q_UNUSED(button);
    return menu.exec(globalPosition);
}

namespace {

ToolbarMenuPresenter *installedToolbarMenuPresenter = nullptr;

} // namespace

ToolbarMenuPresenter &toolbarMenuPresenter()
{
    static ModalToolbarMenuPresenter modal;
    return installedToolbarMenuPresenter ? *installedToolbarMenuPresenter : modal;
}

void setToolbarMenuPresenter(ToolbarMenuPresenter *presenter)
{
    installedToolbarMenuPresenter = presenter;
}

bool toolbarMenuPresenterInstalled()
{
    return installedToolbarMenuPresenter != nullptr;
}

} // namespace velloran
