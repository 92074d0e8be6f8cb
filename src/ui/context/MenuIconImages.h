// The images of menu items, named by symbol ("bold", "plus.magnifyingglass", "WallsMenuIcon").
// A symbol whose meaning the desktop's icon theme has under a freedesktop name comes from the
// theme, so menus look like the rest of the desktop; every other symbol, and any the theme
// lacks, comes from our own resources/icons/<symbol>.png. A symbol found in neither has no
// image, and its item simply shows none.
#pragma once

#include <QIcon>
#include <QString>

namespace velloran {

// The freedesktop icon-naming name that stands for the symbol; empty where none fits.
[[nodiscard]] QString freedesktopIconNameForSymbol(const QString &symbol);
// The symbol's image: the theme's icon, else ours; a null icon when neither exists.
[[nodiscard]] QIcon menuIconForSymbol(const QString &symbol);

} // namespace velloran
