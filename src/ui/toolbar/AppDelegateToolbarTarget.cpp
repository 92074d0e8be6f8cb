/*
 * Puts one test, whether the palette command is available, in front of both sending and
 * validating, and uses the same test to choose the tool tip's reason.
 */
#include "ui/toolbar/AppDelegateToolbarTarget.h"

#include "ui/panels/layout/PaletteCommands.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"

namespace velloran {

void AppDelegateToolbarTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    // Either function of the chain may be empty, and calling an empty std::function throws, so it
    // is tested first.
    if (paletteCommandAvailable(action) && chain_.send)
        (void)chain_.send(action, sender);
}

bool AppDelegateToolbarTarget::validateToolbarItem(const CLVToolbarItem &item) const
{
    const QString action = item.actionName();
    return paletteCommandAvailable(action) && chain_.takes && chain_.takes(action);
}

QString AppDelegateToolbarTarget::unavailableReason(const CLVToolbarItem &item) const
{
    return paletteCommandAvailable(item.actionName()) ? QString() : paletteNotInThisVersionReason();
}

} // namespace velloran
