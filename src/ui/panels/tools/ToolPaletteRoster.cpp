/*
 * Keeps one maker function for each palette index and runs it whenever that palette or one of its
 * roles is asked for. The table fills itself with the existing palettes on first use, so no caller
 * has to register them first. Menu items are found separately, by tag.
 */
#include "ui/panels/tools/ToolPaletteRoster.h"

#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/tools/CLVToolController.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace velloran {

namespace {

struct ToolPaletteRosterData {
    std::array<std::function<ToolPaletteRoles()>, kToolPaletteCount> makers;
};

ToolPaletteRosterData &toolPaletteRoster()
{
    // Lives as long as the process, as the shared palettes do.
    static auto *data = [] {
        auto *made = new ToolPaletteRosterData;
        return made;
    }();
    // Raised before the call below because registering comes back through this function to store
    // its maker; raised afterwards, it would recurse without end.
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerExistingToolPalettes();
    }
    return *data;
}

} // namespace

void registerToolPaletteRoles(int index, std::function<ToolPaletteRoles()> shared)
{
    if (index < 0 || index >= kToolPaletteCount)
        return;
    toolPaletteRoster().makers[std::size_t(index)] = std::move(shared);
}

ToolPaletteRoles toolPaletteRolesAtIndex(int index)
{
    if (index < 0 || index >= kToolPaletteCount)
        return {};
    // The maker runs on each request, so it must itself answer the same shared palette every time.
    const std::function<ToolPaletteRoles()> &maker = toolPaletteRoster().makers[std::size_t(index)];
    return maker ? maker() : ToolPaletteRoles{};
}

CLVToolController *toolPaletteAtIndex(int index)
{
    return toolPaletteRolesAtIndex(index).controller;
}

MainToolPaletteRole *mainToolPaletteRole()
{
    return toolPaletteRolesAtIndex(kMainToolPaletteIndex).main;
}

SelectionToolChoice *selectionToolChoice()
{
    return toolPaletteRolesAtIndex(kSelectionToolPaletteIndex).selection;
}

ZoomToolChoice *zoomToolChoice()
{
    return toolPaletteRolesAtIndex(kZoomToolPaletteIndex).zoom;
}

QAction *toolPaletteMenuItem(const MainMenuItems *mainMenu, int index)
{
    // Guards the tag array below, where index 5 reads 9707000.
    if (index < 0 || index >= kToolPaletteCount)
        return nullptr;
    const QMenu *palettes = mainMenu ? mainMenu->topLevelMenuWithTag(kPalettesMainMenuTag) : nullptr;
    return palettes ? menuItemWithTag(palettes, kToolPaletteMenuTags[index]) : nullptr;
}

QString toolPaletteMenuTitle(const MainMenuItems *mainMenu, int index)
{
    const QAction *item = toolPaletteMenuItem(mainMenu, index);
    return item ? item->text() : QStringLiteral("");
}

} // namespace velloran
