/*
 * Resolves theme entries and list colours to the QColor values that painters take. Each colour
 * found ends in toQColor; a list colour passes through graphicsColorFromColor first, so changing
 * toQColor affects theme and list colours alike.
 */
#include "ui/panels/picks/PickPaletteColors.h"

#include "attributes/Color.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

QColor pickNamedColor(const UserInterfaceTheme &theme, const char *name, const QColor &fallback)
{
    if (std::optional<GraphicsColor> color = theme.namedColor(QString::fromLatin1(name)))
        return toQColor(*color);
    return fallback;
}

QColor pickAccentColor(const UserInterfaceTheme &theme)
{
    return toQColor(theme.controlAccentColor());
}

QColor pickQColor(const Color &color)
{
    return toQColor(graphicsColorFromColor(color));
}

QColor pickQColor(const std::optional<Color> &color)
{
    return color ? pickQColor(*color) : QColor(Qt::transparent);
}

} // namespace velloran
