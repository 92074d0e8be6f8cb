// Tool icon pictures: the held (alternate) look of an icon, the icon of a theme name scaled by
// the tool-button scale, and the icon carried in tool data (PNG bytes, or an archived image read
// back from an older keyed archive).
#pragma once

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

// The image in tool data: PNG (or any format Qt reads), or a keyed archive whose root object
// holds the image's bytes; a null image when neither reads.
[[nodiscard]] QImage toolIconFromData(const QByteArray &data);

// The base name of a colour variant of an icon name: for a name longer than 13 characters
// ending in "Color", "Highlight" or "Monochrome" (tried in that order) at index 4 or later, the
// text before the separator that precedes the ending ("Arrange-Align-Left-Color" gives
// "Arrange-Align-Left"); none otherwise.
[[nodiscard]] std::optional<QString> iconBaseName(const QString &name);

} // namespace velloran
