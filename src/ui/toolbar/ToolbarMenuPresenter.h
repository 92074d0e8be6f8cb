// Shows a pop-down's menu and answers the entry the user chose. Tests install a presenter that
// records the menu and chooses for the user.
#pragma once

#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace velloran {

class ToolbarMenuPresenter {
public:
    virtual ~ToolbarMenuPresenter() = default;
    // Shows the menu at the global position (below the button) until the user chooses; answers
    // the chosen entry, none when the menu was dismissed.
    virtual QAction *presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition) = 0;
};

// The menu's own modal loop at the position: what the program installs.
class ModalToolbarMenuPresenter final : public ToolbarMenuPresenter {
public:
    QAction *presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition) override;
};

// The installed presenter, else the menu's own modal loop.
[[nodiscard]] ToolbarMenuPresenter &toolbarMenuPresenter();
// The caller keeps the presenter alive while it is installed; none restores the menu's loop.
void setToolbarMenuPresenter(ToolbarMenuPresenter *presenter);
[[nodiscard]] bool toolbarMenuPresenterInstalled();

} // namespace velloran
