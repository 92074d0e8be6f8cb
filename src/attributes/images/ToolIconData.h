// Tool icons as data: the picture carried in tool data, tool sets and quick keys (PNG bytes, or
// a keyed archive whose root object holds the picture's bytes, as older files carry it), and the
// base name of a colour variant of an icon name. Headless, so the tool sets read without a window.
//
// A picture may carry the name of the icon it shows (the image text kToolIconNameText, kept in
// the PNG bytes), so that two colour forms of one named icon are known as such after a round trip.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace velloran {

inline constexpr char kToolIconNameText[] = "IconName";

// The image in tool data: PNG (or any format Qt reads), or a keyed archive whose root object
// holds the image's bytes; a null image when neither reads.
[[nodiscard]] QImage toolIconFromData(const QByteArray &data);

// The keyed archive of the picture's PNG bytes (its name kept with it); empty for a null picture
// or when it cannot be written.
[[nodiscard]] QByteArray toolIconArchiveData(const QImage &image);

// The icon name a picture carries; empty for none.
[[nodiscard]] QString toolIconName(const QImage &image);

// The base name of a colour variant of an icon name: for a name longer than 13 characters
// ending in "Color", "Highlight" or "Monochrome" (tried in that order) at index 4 or later, the
// text before the separator that precedes the ending ("Arrange-Align-Left-Color" gives
// "Arrange-Align-Left"); none otherwise.
[[nodiscard]] std::optional<QString> iconBaseName(const QString &name);

} // namespace velloran
