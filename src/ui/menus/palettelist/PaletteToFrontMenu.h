// The Window menu's "Bring Palette to Front" submenu: one item per showing palette (the font and
// colour panels among them, library palettes not), in the application's window order, each
// raising its palette. The submenu is brought in line only when the palettes or their order
// changed since it last was: items whose title already names their palette stay as they are,
// others are retitled, missing ones appended and spare ones removed from the end.
//
// Main thread only; the order a submenu was last brought in line with is kept by the submenu.
#pragma once

#include <QString>

#include <optional>
#include <vector>

class QMenu;
class QWidget;

namespace velloran {

// The showing palettes in window order (registered palettes, the font and colour panels).
[[nodiscard]] std::vector<QWidget *> paletteToFrontWindows();
// A palette's name in the submenu: its controller's menu name (a null name leaves the palette
// out: none), or the window's title, or "Palette %ld" with its place in the list (from 0).
[[nodiscard]] std::optional<QString> paletteToFrontName(QWidget *window, long position);

void preparePaletteToFrontMenu(QMenu &menu);

} // namespace velloran
