// The colours the pick palettes and pick buttons draw with: the theme's named colours (the
// application's table for the factory theme), the theme's accent colour, and a colour list's colours as Qt colours.
#pragma once

#include <QColor>

#include <optional>

namespace velloran {

class UserInterfaceTheme;

struct Color;

// The named colour, else the fallback.
[[nodiscard]] QColor pickNamedColor(const UserInterfaceTheme &theme, const char *name, const QColor &fallback);
[[nodiscard]] QColor pickAccentColor(const UserInterfaceTheme &theme);
[[nodiscard]] QColor pickQColor(const Color &color);
// Transparent for none.
[[nodiscard]] QColor pickQColor(const std::optional<Color> &color);

} // namespace velloran
