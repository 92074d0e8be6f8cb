#include "ui/toolbar/AppDelegateToolbarTarget.h"

#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/responder/ResponderChain.h"

namespace velloran {

void AppDelegateToolbarTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    if (paletteCommandAvailable(action))
        ResponderChain::shared().sendAction(action, sender);
}

bool AppDelegateToolbarTarget::validateToolbarItem(const CLVToolbarItem &item) const
{
    const QString action = item.actionName();
    return paletteCommandAvailable(action) && ResponderChain::shared().targetForAction(action) != nullptr;
}

QString AppDelegateToolbarTarget::unavailableReason(const CLVToolbarItem &item) const
{
    return paletteCommandAvailable(item.actionName()) ? QString() : paletteNotInThisVersionReason();
}

} // namespace velloran
