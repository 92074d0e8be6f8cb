/*
 * Looks a name up among the application's named colours and answers the caller's fallback when it
 * is not found, as a QColor or, by way of that, as an sRGB Color.
 */
#include "ui/palettes/brushes/BrushViewColors.h"

#include "model/hosts/GroupDrawingHosts.h"

namespace velloran {

QColor brushViewColor(const char *name, const QColor &fallback)
{
    const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name));
    return color ? QColor::fromRgbF(float(color->red), float(color->green), float(color->blue), float(color->alpha)) : fallback;
}

Color brushViewStyleColor(const char *name, const QColor &fallback)
{
    const QColor color = brushViewColor(name, fallback);
    return Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

} // namespace velloran
