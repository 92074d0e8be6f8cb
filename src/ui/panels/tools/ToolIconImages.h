// Tool icon pictures: the held (alternate) look of an icon, the icon of a theme name scaled by
// the tool-button scale, and the icon carried in tool data (PNG bytes, or an archived image read
// back from an older keyed archive: attributes/images/ToolIconData.h).
#pragma once

#include "attributes/images/ToolIconData.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace velloran {

class UserInterfaceTheme;

// The held look of a tool icon: the same canvas with the icon drawn at 85 % of its size, centred,
// at 80 % opacity. A null image answers a null image.
[[nodiscard]] QImage toolAlternateImage(const QImage &image);

// The theme's icon of the name for the tool-button state (bit 0 = on) at its own size, scaled
// by the scale unless it lies within 0.05 of 1; a null image when the theme has none.
[[nodiscard]] QImage themeToolIcon(const UserInterfaceTheme &theme, const QString &name, int toolButtonState, double scale);

} // namespace velloran
