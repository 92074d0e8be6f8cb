// What a pop-down or tool palette item asks of its drawing window: the choice remembered for an
// item identifier, recording a new choice, the window's toolbar and its canvas, and the services
// the program handed the window.
#pragma once

#include "model/hosts/UserInterfaceThemeHost.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace velloran {

class CanvasContext;
class CLVToolbar;
class CLVToolbarItem;
struct WindowServices;

class ToolbarChoiceHost {
public:
    virtual ~ToolbarChoiceHost() = default;
    // The choice the drawing or the application remembered for the next item of the identifier;
    // empty for none.
    [[nodiscard]] virtual QStringList initialSelectedToolBarIdentifiersForToolBarItem(const QString &identifier) = 0;
    // Records the item's choice under its button ID.
    virtual void recordSelectedIdentifierForToolbarItem(const QStringList &selection, const CLVToolbarItem &item) = 0;
    // None while the window has no toolbar or canvas.
    [[nodiscard]] virtual CLVToolbar *windowToolbar() const = 0;
    [[nodiscard]] virtual CanvasContext *canvas() const = 0;
    // The object whose destruction ends the host; none for a host that outlives its items.
    [[nodiscard]] virtual QObject *lifetimeObject() { return nullptr; }
    // The services of the host's window; none for a host without them, whose items use the
    // services' defaults.
    [[nodiscard]] virtual const WindowServices *windowServices() const { return nullptr; }
};

// The services of the host's window; none without a host.
[[nodiscard]] inline const WindowServices *windowServicesOf(const ToolbarChoiceHost *host)
{
    return host ? host->windowServices() : nullptr;
}

// The theme of the host's window (WindowServices::theme), which the items take their images
// from; the factory theme without a host or services.
[[nodiscard]] UserInterfaceTheme toolbarThemeOf(const ToolbarChoiceHost *host);

// A host as items keep it: none once the host's lifetime object has gone, so that an item that
// outlives its window (the toolbar is taken apart after the window's parts) never calls it.
class GuardedChoiceHost {
public:
    GuardedChoiceHost(ToolbarChoiceHost *host = nullptr)
        : host_(host), life_(host ? host->lifetimeObject() : nullptr), guarded_(!life_.isNull())
    {
    }
    [[nodiscard]] ToolbarChoiceHost *get() const { return guarded_ && life_.isNull() ? nullptr : host_; }

private:
    ToolbarChoiceHost *host_;
    QPointer<QObject> life_;
    bool guarded_;
};

} // namespace velloran
