#include "ui/toolbar/ToolbarMenuPresenter.h"

#include <QMenu>

namespace velloran {

namespace {

class ModalToolbarMenuPresenter : public ToolbarMenuPresenter {
public:
    QAction *presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition) override
    {
        Q_UNUSED(button);
        return menu.exec(globalPosition);
    }
};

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

} // namespace velloran
