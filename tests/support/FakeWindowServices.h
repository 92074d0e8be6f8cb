// What a drawing window asks of the program, as fakes that a test hands to the windows it makes
// (WindowServices in src/ui): the canvas's context menu is built as the program would pop it up
// and kept for the test to read, instead of being shown.
#pragma once

#include "ui/WindowServices.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"

#include <QMenu>

#include <memory>

namespace velloran::test {

// Builds the menu a right click asks for and hands it to the test's slot.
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

// Every window handed the services records its canvas's context menus into `shown`, which must
// outlive the windows.
inline void recordCanvasMenusInto(WindowServices &services, std::unique_ptr<QMenu> &shown)
{
    services.canvasMenuPresenters = [&shown](CanvasCommands &commands) {
        return std::make_unique<RecordingCanvasMenuPresenter>(commands.view(), commands, shown);
    };
}

// The toolbar colour list setting, kept for the test alone ("Velloran" until a test or a pick
// stores another).
class FakeToolbarColorListSetting final : public ToolbarColorListSettingHost {
public:
    [[nodiscard]] QString toolbarColorList() const override { return name; }
    void setToolbarColorList(const QString &stored) override { name = stored; }
    QString name = QStringLiteral("Velloran");
};

// Counts the toolbar menus it is asked to show and dismisses each.
class CountingToolbarMenus : public ToolbarMenuPresenter {
public:
    QAction *presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition) override
    {
        (void)menu;
        (void)button;
        (void)globalPosition;
        ++shown;
        return nullptr;
    }
    int shown = 0;
};

struct FakeWindowServices {
    // The last context menu a canvas of these services asked for; none before.
    std::unique_ptr<QMenu> shownMenu;
    CountingToolbarMenus toolbarMenus;

    [[nodiscard]] WindowServices services()
    {
        WindowServices services;
        recordCanvasMenusInto(services, shownMenu);
        services.toolbarMenus = &toolbarMenus;
        return services;
    }
};

} // namespace velloran::test
