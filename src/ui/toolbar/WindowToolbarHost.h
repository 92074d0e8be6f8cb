// The drawing window as the toolbar's items see it: the window's record of pop-down choices, its
// toolbar, canvas and services (ToolbarChoiceHost), the controller as the target of the
// spell-check item, and the toolbar as the target of the customise item.
#pragma once

#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QObject>

namespace velloran {

class CLVDocumentController;
class ToolbarActionTarget;
class WindowToolbarChoices;

// Lives as a child of the controller's window, so that items outliving the window's parts see
// it go.
class WindowToolbarHost : public QObject, public ToolbarChoiceHost {
public:
    WindowToolbarHost(CLVDocumentController &controller, QObject *parent) : QObject(parent), controller_(controller) {}

    QStringList initialSelectedToolBarIdentifiersForToolBarItem(const QString &identifier) override;
    void recordSelectedIdentifierForToolbarItem(const QStringList &selection, const CLVToolbarItem &item) override;
    CLVToolbar *windowToolbar() const override;
    CanvasContext *canvas() const override;
    QObject *lifetimeObject() override { return this; }
    const WindowServices *windowServices() const override;

private:
    // The record of the controller's drawing window; none without one.
    [[nodiscard]] WindowToolbarChoices *toolbarChoices() const;

    CLVDocumentController &controller_;
};

// The controller's target of toolbar items: the window's own commands, made on first request.
[[nodiscard]] ToolbarActionTarget *windowControllerToolbarTarget(CLVDocumentController &controller);
// The toolbar's target of the customise item ("runCustomizationPalette:"); none without a toolbar.
[[nodiscard]] ToolbarActionTarget *toolbarCustomizeTarget(CLVToolbar *toolbar);

} // namespace velloran
