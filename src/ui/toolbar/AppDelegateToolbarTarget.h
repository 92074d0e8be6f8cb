// The application's delegate as the toolbar's target ("CLVAppDelegate"): an item's action goes
// up the responder chain (the front drawing's controller, its document, the application
// responder). An item whose action nobody implements, or that shows a palette not built yet,
// is disabled rather than left doing nothing.
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"

#include <functional>

namespace velloran {

class AppDelegateToolbarTarget : public SharedToolbarPalette {
public:
    // The program's responder chain, as the target sends and validates through it.
    struct Chain {
        // Sends the action with the sender; false when no responder took it.
        std::function<bool(const QString &action, QObject *sender)> send;
        // Whether a responder implements the action.
        std::function<bool(const QString &action)> takes;
    };

    // Without a chain no item does anything, and every item is disabled.
    explicit AppDelegateToolbarTarget(Chain chain, QObject *parent = nullptr)
        : SharedToolbarPalette(parent), chain_(std::move(chain))
    {
    }

    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override;
    // An item that shows a palette not built yet says so in its tool tip.
    [[nodiscard]] QString unavailableReason(const CLVToolbarItem &item) const override;

private:
    Chain chain_;
};

} // namespace velloran
