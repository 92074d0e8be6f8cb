#include "ui/toolbar/ToolbarCanvasTarget.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/ToolbarCatalogue.h"
// The gradient pick's action.
#include "ui/toolbar/picks/GradientPickCanvasAction.h"
// The pattern, texture and text colour picks.
#include "ui/toolbar/picks/PatternPickCanvasActions.h"
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

#include <QWidget>

namespace velloran {

namespace {

constexpr char kCallUndoAction[] = "callUndo:";
constexpr char kCallRedoAction[] = "callRedo:";

} // namespace

WindowCommands *ToolbarCanvasTarget::commands() const
{
    WindowContext *window = WindowContext::of(context_.controller());
    return window ? window->commands() : nullptr;
}

ToolbarCanvasTarget::ToolbarCanvasTarget(CanvasContext &canvas)
    : ToolbarActionTarget(canvas.canvasWidget())
    , context_(canvas)
{
}

void ToolbarCanvasTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    // The canvas's commands run as the menus run them.
    if (WindowCommands *table = commands(); table && table->responder().respondsToAction(action)) {
        table->responder().performAction(action, sender);
        return;
    }
    // A canvas outside a drawing window has no table: the picks that need no palette still apply.
    // The gradient pick's action.
    if (performGradientPickCanvasAction(context_, action, sender))
        return;
    // The pattern, texture and text colour picks.
    if (performPatternPickCanvasAction(context_, action, sender) || performTextColorPickCanvasAction(context_, action, sender))
        return;
    CLVDocument *document = context_.document();
    if (!document)
        return;
    if (action == QLatin1String(kCallUndoAction))
        documentContextOf(document)->undoManager().undo();
    else if (action == QLatin1String(kCallRedoAction))
        documentContextOf(document)->undoManager().redo();
}

bool ToolbarCanvasTarget::validateToolbarItem(const CLVToolbarItem &item) const
{
    CLVDocument *document = context_.document();
    if (item.actionName() == QLatin1String(kCallUndoAction))
        return document && documentContextOf(document)->undoManager().canUndo();
    if (item.actionName() == QLatin1String(kCallRedoAction))
        return document && documentContextOf(document)->undoManager().canRedo();
    // A canvas that shows nowhere yet has nothing to refuse.
    if (!context_.canvasWidget()->parentWidget())
        return true;
    // A selection changed just now: the menu state catches up before it is read.
    if (context_.menuState().menuPreparationTimer().isActive())
        context_.menuState().prepareMenus();
    if (WindowCommands *table = commands(); table && table->responder().respondsToAction(item.actionName()))
        return table->validateItem(item.actionName(), item.tag());
    if (item.tag() >= kSelectionRequiredTagBase && context_.selection().selectedGraphics().empty())
        return false;
    return true;
}

ToolbarCanvasTarget *toolbarCanvasTarget(CanvasContext *canvas)
{
    if (!canvas)
        return nullptr;
    if (auto *target = childToolbarTarget<ToolbarCanvasTarget>(*canvas->canvasWidget()))
        return target;
    return new ToolbarCanvasTarget(*canvas);
}

} // namespace velloran
