#include "ui/palettes/ArrangeToolActions.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MenuItemFields.h"
#include "ui/palettes/ArrangeToolMenuNames.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QAction>

namespace velloran {

namespace {

struct ArrangeToolCommand {
    QAction *item = nullptr;
    QString action;
    CanvasCommands *commands = nullptr;
};

// The tag's menu item, its action and the view's command table; none when any is missing or the
// table does not perform the action.
std::optional<ArrangeToolCommand> arrangeToolCommand(int tag, CLVDocumentView &view)
{
    const MainMenu *menu = MainMenu::shared();
    QAction *item = menu ? arrangeToolItemInMenu(*menu, tag) : nullptr;
    // The view's window's commands, while they answer the view's keys.
    CLVDocumentWindow *window = view.graphicController() ? documentWindowOf(*view.graphicController()) : nullptr;
    CanvasCommands *commands = window ? window->canvasCommands() : nullptr;
    if (commands && view.keyChain().commandResponder() != commands)
        commands = nullptr;
    if (!item || !commands)
        return std::nullopt;
    const QString action = menuItemAction(item);
    if (action.isEmpty() || !commands->respondsToAction(action))
        return std::nullopt;
    return ArrangeToolCommand{item, action, commands};
}

} // namespace

bool ArrangeToolActions::arrangeToolEnableWithTag(int tag, CLVDocumentView &view)
{
    const std::optional<ArrangeToolCommand> command = arrangeToolCommand(tag, view);
    return command && !view.selection().selectedGraphics().empty() && command->commands->validateMenuItem(command->item);
}

bool ArrangeToolActions::arrangeToolEnableWithTag(int tag, CLVDocumentView &view, const GraphicList &graphics)
{
    const CLVDocumentView::GraphicList kept(view.selection().selectedGraphics().begin(), view.selection().selectedGraphics().end());
    view.selection().deselectGraphics(kept);
    view.selection().selectGraphics(graphics);
    const bool enabled = arrangeToolEnableWithTag(tag, view);
    view.selection().deselectGraphics(graphics);
    view.selection().selectGraphics(kept);
    return enabled;
}

void ArrangeToolActions::dropArrangeToolActionWithTag(int tag, CLVDocumentView &view, Point point)
{
    const std::optional<ArrangeToolCommand> command = arrangeToolCommand(tag, view);
    if (!command)
        return;
    if (view.selection().selectedGraphics().empty())
        view.selection().selectGraphics(view.graphicsUnderPoint(point));
    if (command->commands->validateMenuItem(command->item))
        command->commands->performAction(command->action, command->item);
}

} // namespace velloran
