#include "text/area/TextAreaNamedColor.h"

#include "model/hosts/UserInterfaceThemeHost.h"

#include <QString>

namespace velloran {

GraphicsColor textAreaNamedColor(const char *name, const GraphicsColor &fallback)
{
    if (UserInterfaceThemeHost *theme = appUserInterfaceTheme()) {
        if (std::optional<GraphicsColor> color = theme->namedColor(QString::fromLatin1(name)))
            return *color;
    }
    return fallback;
}

} // namespace velloran
