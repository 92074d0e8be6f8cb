/*
 * Holds the process-wide table of tool palettes, the hosts beside them and the main menu. Palettes
 * are registered as functions that are called when a palette is asked for, so looking up a role
 * can be what makes its palette. The first use of the table, from whichever function, registers
 * the existing palettes.
 */
#include "ui/palettes/ToolPaletteRoster.h"

#include "ui/menus/MenuItemTags.h"
#include "ui/palettes/CLVToolController.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <array>

namespace velloran {

namespace {

// The main menu pointer clears itself when the widget is destroyed; the two host pointers do not,
// so whoever sets them must reset them before the host goes.
struct ToolPaletteRosterData {
    std::array<std::function<CLVToolController &()>, kToolPaletteCount> makers;
    UserToolPaletteHost *userTools = nullptr;
    LibraryToolPalettes *libraries = nullptr;
    QPointer<QWidget> mainMenu;
};

ToolPaletteRosterData &toolPaletteRoster()
{
    // Lives as long as the process, as the shared palettes do.
    static auto *data = [] {
        auto *made = new ToolPaletteRosterData;
        return made;
    }();
    static bool registered = false;
    if (!registered) {
        // Set before the call, because registering a palette comes back through this function: the
        // inner call then finds the flag set and the data already made, and returns at once.
        registered = true;
        registerExistingToolPalettes();
    }
    return *data;
}

} // namespace

void registerToolPalette(int index, std::function<CLVToolController &()> shared)
{
    if (index < 0 || index >= kToolPaletteCount)
        return;
    toolPaletteRoster().makers[std::size_t(index)] = std::move(shared);
}

CLVToolController *toolPaletteAtIndex(int index)
{
    if (index < 0 || index >= kToolPaletteCount)
        return nullptr;
    const std::function<CLVToolController &()> &maker = toolPaletteRoster().makers[std::size_t(index)];
    return maker ? &maker() : nullptr;
}

MainToolPaletteRole *mainToolPaletteRole()
{
    // The role is a second base of the palette, found by a cast at run time; none when no palette
    // is registered at the index or it does not take the role.
    return dynamic_cast<MainToolPaletteRole *>(toolPaletteAtIndex(kMainToolPaletteIndex));
}

SelectionToolChoice *selectionToolChoice()
{
    return dynamic_cast<SelectionToolChoice *>(toolPaletteAtIndex(kSelectionToolPaletteIndex));
}

ZoomToolChoice *zoomToolChoice()
{
    return dynamic_cast<ZoomToolChoice *>(toolPaletteAtIndex(kZoomToolPaletteIndex));
}

void setUserToolPaletteHost(UserToolPaletteHost *host)
{
    toolPaletteRoster().userTools = host;
}

UserToolPaletteHost *userToolPaletteHost()
{
    return toolPaletteRoster().userTools;
}

void setLibraryToolPalettes(LibraryToolPalettes *libraries)
{
    toolPaletteRoster().libraries = libraries;
}

LibraryToolPalettes *libraryToolPalettes()
{
    return toolPaletteRoster().libraries;
}

void setToolPaletteMainMenu(QWidget *mainMenu)
{
    toolPaletteRoster().mainMenu = mainMenu;
}

QAction *toolPaletteMenuItem(int index)
{
    if (index < 0 || index >= kToolPaletteCount)
        return nullptr;
    const QWidget *mainMenu = toolPaletteRoster().mainMenu;
    const QMenu *palettes = mainMenu ? submenuWithTag(mainMenu, kPalettesMainMenuTag) : nullptr;
    return palettes ? menuItemWithTag(palettes, kToolPaletteMenuTags[index]) : nullptr;
}

QString toolPaletteMenuTitle(int index)
{
    const QAction *item = toolPaletteMenuItem(index);
    return item ? item->text() : QStringLiteral("");
}

} // namespace velloran
