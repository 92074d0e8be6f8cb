/*
 * Reads the name as Latin-1 and asks only for the theme's own colour before falling back.
 */
#include "text/area/TextAreaNamedColor.h"

#include "model/hosts/UserInterfaceThemeHost.h"

#include <QString>

namespace velloran {

GraphicsColor textAreaNamedColor(const UserInterfaceTheme &theme, const char *name, const GraphicsColor &fallback)
{
    return theme.ownNamedColor(QString::fromLatin1(name)).value_or(fallback);
}

} // namespace velloran
