#include "ui/palettes/ArrangeToolActions.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/palettes/ArrangeToolMenuNames.h"

#include <QAction>

namespace velloran {

namespace {

struct ArrangeToolCommand {
    QAction *item = nullptr;
    QString action;
    ActionResponder *commands = nullptr;
};

// The tag's menu item, its action and the view's command table; none when any is missing or the
// table does not perform the action.
std::optional<ArrangeToolCommand> arrangeToolCommand(int tag, const CanvasContext &canvas)
{
    WindowContext *window = WindowContext::of(canvas.controller());
    const MainMenuItems *menu = window ? window->mainMenu() : nullptr;
    QAction *item = menu ? arrangeToolItemInMenu(*menu, tag) : nullptr;
    // The canvas's window's commands, while they answer the canvas's keys.
    WindowCommands *windowCommands = window ? window->commandsAnsweringKeysOf(canvas) : nullptr;
    ActionResponder *commands = windowCommands ? &windowCommands->responder() : nullptr;
    if (!item || !commands)
        return std::nullopt;
    const QString action = menuItemAction(item);
    if (action.isEmpty() || !commands->respondsToAction(action))
        return std::nullopt;
    return ArrangeToolCommand{item, action, commands};
}

} // namespace

bool ArrangeToolActions::arrangeToolEnableWithTag(int tag, CanvasContext &canvas)
{
    const std::optional<ArrangeToolCommand> command = arrangeToolCommand(tag, canvas);
    return command && !canvas.selection().selectedGraphics().empty() && command->commands->validateMenuItem(command->item);
}

bool ArrangeToolActions::arrangeToolEnableWithTag(int tag, CanvasContext &canvas, const GraphicList &graphics)
{
    CanvasSelection &selection = canvas.selection();
    const GraphicList kept(selection.selectedGraphics().begin(), selection.selectedGraphics().end());
    selection.deselectGraphics(kept);
    selection.selectGraphics(graphics);
    const bool enabled = arrangeToolEnableWithTag(tag, canvas);
    selection.deselectGraphics(graphics);
    selection.selectGraphics(kept);
    return enabled;
}

void ArrangeToolActions::dropArrangeToolActionWithTag(int tag, CanvasContext &canvas, Point point)
{
    const std::optional<ArrangeToolCommand> command = arrangeToolCommand(tag, canvas);
    if (!command)
        return;
    if (canvas.selection().selectedGraphics().empty())
        canvas.selection().selectGraphics(canvas.graphicsUnderPoint(point));
    if (command->commands->validateMenuItem(command->item))
        command->commands->performAction(command->action, command->item);
}

} // namespace velloran
