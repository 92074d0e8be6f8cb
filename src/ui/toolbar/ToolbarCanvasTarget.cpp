#include "ui/toolbar/ToolbarCanvasTarget.h"

#include "canvas/CLVDocumentView.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"
#include "model/document/CLVDocument.h"
#include "ui/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/ToolbarCatalogue.h"
// The gradient pick's action.
#include "ui/toolbar/picks/GradientPickCanvasAction.h"
// The pattern, texture and text colour picks.
#include "ui/toolbar/picks/PatternPickCanvasActions.h"
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

namespace velloran {

namespace {

constexpr char kCallUndoAction[] = "callUndo:";
constexpr char kCallRedoAction[] = "callRedo:";

} // namespace

CanvasCommands *ToolbarCanvasTarget::commands() const
{
    CLVDocumentController *controller = canvas()->graphicController();
    CLVDocumentWindow *window = controller ? documentWindowOf(*controller) : nullptr;
    return window ? window->canvasCommands() : nullptr;
}

ToolbarCanvasTarget::ToolbarCanvasTarget(CLVDocumentView &canvas)
    : ToolbarActionTarget(&canvas)
{
}

CLVDocumentView *ToolbarCanvasTarget::canvas() const
{
    return static_cast<CLVDocumentView *>(parent());
}

void ToolbarCanvasTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    // The canvas's commands run as the menus run them.
    if (CanvasCommands *table = commands(); table && table->respondsToAction(action)) {
        table->performAction(action, sender);
        return;
    }
    // A canvas outside a drawing window has no table: the picks that need no palette still apply.
    // The gradient pick's action.
    if (performGradientPickCanvasAction(*canvas(), action, sender))
        return;
    // The pattern, texture and text colour picks.
    if (performPatternPickCanvasAction(*canvas(), action, sender) || performTextColorPickCanvasAction(*canvas(), action, sender))
        return;
    CLVDocument *document = canvas()->graphicDocument();
    if (!document)
        return;
    if (action == QLatin1String(kCallUndoAction))
        document->undoManager().undo();
    else if (action == QLatin1String(kCallRedoAction))
        document->undoManager().redo();
}

bool ToolbarCanvasTarget::validateToolbarItem(const CLVToolbarItem &item) const
{
    CLVDocument *document = canvas()->graphicDocument();
    if (item.actionName() == QLatin1String(kCallUndoAction))
        return document && document->undoManager().canUndo();
    if (item.actionName() == QLatin1String(kCallRedoAction))
        return document && document->undoManager().canRedo();
    // A canvas that shows nowhere yet has nothing to refuse.
    if (!canvas()->parentWidget())
        return true;
    // A selection changed just now: the menu state catches up before it is read.
    if (canvas()->menuPreparationTimer().isActive())
        canvas()->prepareMenus();
    if (CanvasCommands *table = commands(); table && table->respondsToAction(item.actionName()))
        return table->validateItem(item.actionName(), item.tag());
    if (item.tag() >= kSelectionRequiredTagBase && canvas()->selection().selectedGraphics().empty())
        return false;
    return true;
}

ToolbarCanvasTarget *toolbarCanvasTarget(CLVDocumentView *canvas)
{
    if (!canvas)
        return nullptr;
    if (auto *target = childToolbarTarget<ToolbarCanvasTarget>(*canvas))
        return target;
    return new ToolbarCanvasTarget(*canvas);
}

} // namespace velloran
