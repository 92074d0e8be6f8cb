// Shows a pop-down's menu and answers the entry the user chose. The window's services hand the
// presenter to its toolbar items (WindowServices::toolbarMenus); tests hand one that records the
// menu and chooses for the user.
#pragma once

#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace velloran {

class ToolbarChoiceHost;

class ToolbarMenuPresenter {
public:
    virtual ~ToolbarMenuPresenter() = default;
    // Shows the menu at the global position (below the button) until the user chooses; answers
    // the chosen entry, none when the menu was dismissed.
    virtual QAction *presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition) = 0;
};

// The menu's own modal loop at the position: what the program hands its windows.
class ModalToolbarMenuPresenter final : public ToolbarMenuPresenter {
public:
    QAction *presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition) override;
};

// The presenter of the host's window, else (no host, no window, or none handed to it) the menu's
// own modal loop.
[[nodiscard]] ToolbarMenuPresenter &toolbarMenuPresenterFor(const ToolbarChoiceHost *host);

} // namespace velloran
