// The add-tool menus of the user tools editor and the quick keys window: one submenu per tool
// palette (a row item per matrix row, its submenu one item per column) and "Other", the
// command tools that no palette cell holds. Each item carries a tag that names its tool:
//   palette × 65536 + row × 256 + column   a palette's cell (palette 0-6, row and column < 256)
//   3584-3596                             the command tools, in kActionToolTags order
//   3597-3839                             nothing
// and chosen() hears the tag, and whether a palette's cell gave it: the main tools palette's row 14
// has the tags of the command tools (14 × 256 = 3584), and its cells are its own all the same.
//
// Main thread only.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QMenu;

namespace velloran {

class CLVToolController;
class MainMenuItems;
class UserInterfaceTheme;

inline constexpr int kFirstActionToolTag = 3584;
inline constexpr int kLastActionToolTag = 3596;
inline constexpr int kLastReservedToolTag = 3839;

// The tag of a palette's cell.
[[nodiscard]] constexpr int addToolTag(int palette, int row, int column)
{
    return palette * 65536 + row * 256 + column;
}

using AddToolChosen = std::function<void(int tag, bool paletteCell)>;

// One item per row of the palette's matrix (the row's first image, tag palette × 65536), whose
// submenu holds the row's cells: each its image, its title (the class's menu name, the action
// tool's name, else the cell's tool tip) and its tag. Nothing for a palette without a matrix or
// rows.
void addToolPaletteMenuItems(QMenu &menu, CLVToolController &palette, int paletteIndex, const AddToolChosen &chosen);
// The thirteen command tools, "Unjoin" before "Join".
void addActionToolMenuItems(QMenu &menu, const UserInterfaceTheme &theme, const AddToolChosen &chosen);
// The whole menu: a submenu per registered palette 0-6 titled by its palettes-menu item (an
// index without a palette gives no submenu), then "Other".
void fillAddToolMenu(QMenu &menu, const MainMenuItems *mainMenu, const UserInterfaceTheme &theme,
                     const AddToolChosen &chosen);

// The tool data (as a tool dragged from a palette carries it) of a tag; none for the tags that
// mean nothing, a palette that is not registered, a cell outside its matrix, or a cell that
// names no tool. A palette cell's tag always names the cell, even one of the command tools' tags.
[[nodiscard]] std::optional<QByteArray> toolDataForAddToolTag(int tag, bool paletteCell = false);

} // namespace velloran
