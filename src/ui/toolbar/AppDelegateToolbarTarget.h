// The application's delegate as the toolbar's target ("CLVAppDelegate"): an item's action goes
// up the responder chain (the front drawing's controller, its document, the application
// responder). An item whose action nobody implements, or that shows a palette not built yet,
// is disabled rather than left doing nothing.
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"

namespace velloran {

class AppDelegateToolbarTarget : public SharedToolbarPalette {
public:
    using SharedToolbarPalette::SharedToolbarPalette;

    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override;
    [[nodiscard]] bool validateToolbarItem(const CLVToolbarItem &item) const override;
    // An item that shows a palette not built yet says so in its tool tip.
    [[nodiscard]] QString unavailableReason(const CLVToolbarItem &item) const override;
};

} // namespace velloran
