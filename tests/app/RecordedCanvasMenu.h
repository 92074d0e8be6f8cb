// The canvas's context menu as the end-to-end tests read it: a presenter that builds the menu the
// program would pop up and keeps it for the test, and the look-up of an item by its title.
#pragma once

#include "ui/menus/MenuItemFields.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace velloran::test {

class RecordingCanvasMenuPresenter final : public CanvasMenuPresenter {
public:
    RecordingCanvasMenuPresenter(CLVDocumentView &view, CanvasCommands &commands, std::unique_ptr<QMenu> &shown)
        : view_(view), commands_(commands), shown_(shown)
    {
    }
    void popUpContextMenu(const CanvasEvent &mouseDown) override
    {
        shown_ = CanvasContextMenuBuilder(view_, commands_).menuForEvent(mouseDown);
    }

private:
    CLVDocumentView &view_;
    CanvasCommands &commands_;
    std::unique_ptr<QMenu> &shown_;
};

// Installs the recording presenter for every canvas made from now on; the menus land in `shown`.
inline void recordCanvasMenusInto(std::unique_ptr<QMenu> &shown)
{
    setCanvasMenuPresenterFactory([&shown](CLVDocumentView &view, CanvasCommands &commands) {
        return std::make_unique<RecordingCanvasMenuPresenter>(view, commands, shown);
    });
}

inline QAction *canvasMenuItemTitled(const QMenu &menu, const QString &title)
{
    for (QAction *item : menu.actions())
        if (menuItemTitle(item) == title)
            return item;
    return nullptr;
}

} // namespace velloran::test
