// The colours the pick palettes and pick buttons draw with: named colours of the application's
// table, the theme's accent colour, and a colour list's colours as Qt colours.
#pragma once

#include <QColor>

#include <optional>

namespace velloran {

struct Color;

// The named colour, else the fallback.
[[nodiscard]] QColor pickNamedColor(const char *name, const QColor &fallback);
[[nodiscard]] QColor pickAccentColor();
[[nodiscard]] QColor pickQColor(const Color &color);
// Transparent for none.
[[nodiscard]] QColor pickQColor(const std::optional<Color> &color);

} // namespace velloran
