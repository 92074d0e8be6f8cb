/*
 * Answers the toolbar items' questions about their drawing window and supplies the action targets
 * for window commands and for the customise item. The host keeps a reference to the document
 * controller and looks up the window context at each call that needs its choices or services, so
 * the answers follow the window's present state. The two targets are children of the window and of
 * the toolbar, made on first request and found again later.
 */
#include "ui/toolbar/WindowToolbarHost.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LiveObjects.h"
#include "model/document/CLVDocument.h"
#include "ui/context/WindowContext.h"
#include "ui/context/WindowToolbarChoices.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/panels/toolbar/ToolbarActionTarget.h"
#include "ui/toolbar/CLVCustomizeToolbarDialog.h"

#include <QMainWindow>

namespace velloran {

namespace {

constexpr char kWindowPrintDocumentAction[] = "printDocument:";

// The window's commands, as its menus run them, then its drawing's Print.
class ControllerToolbarTarget : public ToolbarActionTarget {
public:
    ControllerToolbarTarget(CLVDocumentController &controller, QObject *parent)
        : ToolbarActionTarget(parent), controller_(controller)
    {
    }

    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override
    {
        // The window gets the first try at every action, Print included; the check below is
        // reached when it declines or when the controller has no window context.
        if (WindowContext *window = WindowContext::of(&controller_); window && window->performWindowAction(action))
            return;
        // Print is the drawing's own command: this window's drawing prints.
        if (action == QLatin1String(kWindowPrintDocumentAction)) {
            if (CLVDocument *document = controller_.document())
                document->printDocument(sender);
        }
    }

private:
    CLVDocumentController &controller_;
    LiveObjects<ControllerToolbarTarget>::Entry live_{this};
};

class CustomizeToolbarTarget : public ToolbarActionTarget {
public:
    using ToolbarActionTarget::ToolbarActionTarget;

    void performToolbarAction(const QString &, CLVToolbarItem *) override
    {
        // The cast is unchecked and relies on toolbarCustomizeTarget, the one place that makes
        // this target, passing the toolbar as parent.
        auto *toolbar = static_cast<CLVToolbar *>(parent());
        // A toolbar the program filled opens its dialog; another has no configuration to edit.
        (void)openCustomizeToolbarDialog(*toolbar);
    }

private:
    LiveObjects<CustomizeToolbarTarget>::Entry live_{this};
};

} // namespace

QStringList WindowToolbarHost::initialSelectedToolBarIdentifiersForToolBarItem(const QString &identifier)
{
    WindowToolbarChoices *choices = toolbarChoices();
    return choices ? choices->initialSelectedToolBarIdentifiersForToolBarItem(identifier) : QStringList();
}

void WindowToolbarHost::recordSelectedIdentifierForToolbarItem(const QStringList &selection, const CLVToolbarItem &item)
{
    WindowToolbarChoices *choices = toolbarChoices();
    if (!choices)
        return;
    // The button ID is the key of the record, so a choice whose item yields an empty ID is
    // dropped.
    const QString buttonID = choices->buttonIDWithToolbarItem(&item);
    if (!buttonID.isEmpty())
        choices->recordSelectedIdentifier(selection, buttonID);
}

CLVToolbar *WindowToolbarHost::windowToolbar() const
{
    WindowToolbarChoices *choices = toolbarChoices();
    // The recorded pointer goes through LiveObjects instead of being returned as it stands, so the
    // answer can be none even when the window has a record.
    return choices ? LiveObjects<CLVToolbar>::find(choices->windowToolbar()) : nullptr;
}

CanvasContext *WindowToolbarHost::canvas() const
{
    return controller_.canvasContext();
}

const WindowServices *WindowToolbarHost::windowServices() const
{
    const WindowContext *window = WindowContext::of(&controller_);
    return window ? &window->services() : nullptr;
}

WindowToolbarChoices *WindowToolbarHost::toolbarChoices() const
{
    const WindowContext *window = WindowContext::of(&controller_);
    return window ? window->toolbarChoices() : nullptr;
}

ToolbarActionTarget *windowControllerToolbarTarget(CLVDocumentController &controller)
{
    // The window becomes the target's parent and deletes it, so without a window no target is
    // made. The target refers to the controller by reference, which must stay valid while actions
    // can still arrive.
    QMainWindow *window = controller.window();
    if (!window)
        return nullptr;
    if (auto *target = childToolbarTarget<ControllerToolbarTarget>(*window))
        return target;
    return new ControllerToolbarTarget(controller, window);
}

ToolbarActionTarget *toolbarCustomizeTarget(CLVToolbar *toolbar)
{
    if (!toolbar)
        return nullptr;
    if (auto *target = childToolbarTarget<CustomizeToolbarTarget>(*toolbar))
        return target;
    return new CustomizeToolbarTarget(toolbar);
}

} // namespace velloran
