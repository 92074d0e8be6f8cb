// The font families offered first wherever text changes family (the text context menu's "Font"
// submenu, the typography palette's recent-fonts list): a text's own family followed by the
// favourites of the application text style ("FontFavorites"), which last from run to run.
//
// Main thread only.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

class ApplicationTextStyle;

// How many families a favourites list holds at most.
inline constexpr int kMaxFavoriteFonts = 12;

// The family followed by the application style's favourites other than it, at most
// kMaxFavoriteFonts in all; the favourites alone for an empty family. Without an application
// style, the factory style's (none).
[[nodiscard]] QStringList favoritesWithFamily(const ApplicationTextStyle *style, const QString &family);
// The same for a font's family; without a font, the favourites alone.
[[nodiscard]] QStringList favoritesWithFont(const ApplicationTextStyle *style, const std::optional<QFont> &font);
// Every installed family with the favourites for the font first, the dashed and blank entries
// between them and the others.
[[nodiscard]] QStringList alphabeticalFontFamiliesWithFont(const ApplicationTextStyle *style,
                                                                 const std::optional<QFont> &font);

} // namespace velloran
