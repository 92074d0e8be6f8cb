/*
 * Looks up the theme for a toolbar item through its host's window services.
 */
#include "ui/toolbar/ToolbarChoiceHost.h"

#include "ui/WindowServices.h"

namespace velloran {

UserInterfaceTheme toolbarThemeOf(const ToolbarChoiceHost *host)
{
    const WindowServices *services = windowServicesOf(host);
    return services ? services->theme : UserInterfaceTheme();
}

} // namespace velloran
