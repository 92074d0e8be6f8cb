// The shared tool palettes by index, and the small roles through which they ask one another
// for what the one-tool rule needs, so that no palette includes another's header:
//
//   0 main tools, 1 chart, 2 technical, 3 stellate, 4 math, 5 selection tools, 6 zoom.
//
// Each palette registers the maker of its shared instance at start-up
// (registerExistingToolPalettes, called with the palette registrations); an index with no
// registration answers none and counts as a palette
// with no tool chosen. The user tool palettes and library palettes are reached through the
// hosts that the application installs here; none installed means none open.
//
// The one-tool rule: exactly one tool is chosen across all of them. A palette that chooses a
// tool clears the others (hold flag NO, then clearToolSelection) and tells the main palette
// (MainToolPaletteRole::anotherToolButtonHit), which posts "SelectedToolDidChange" with itself
// as object.
//
// Main thread only.
#pragma once

#include <QCursor>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>

class QAction;
class QWidget;

namespace velloran {

class AbstractFillHost;
class CanvasSelectionToolsPalette;
class CanvasZoomPalette;
class CLVDocument;
class CLVToolController;
class SelectionToolCursorSource;
class MainMenuItems;
struct CLVGraphicClass;

enum ToolPaletteIndex : int {
    kMainToolPaletteIndex = 0,
    kChartToolPaletteIndex = 1,
    kTechnicalToolPaletteIndex = 2,
    kStellateToolPaletteIndex = 3,
    kMathToolPaletteIndex = 4,
    kSelectionToolPaletteIndex = 5,
    kZoomToolPaletteIndex = 6,
};
inline constexpr int kToolPaletteCount = 7;
// The palettes' items in the submenu of the main menu's item 700000, by index.
inline constexpr int kToolPaletteMenuTags[kToolPaletteCount] = {9701000, 9702000, 9703000, 9704000,
                                                                 9705000, 9707000, 9708000};
inline constexpr int kPalettesMainMenuTag = 700000;

// The main palette, as the other palettes reach it.
class MainToolPaletteRole {
public:
    // Another palette has chosen a tool: the main palette shows none (or the arrow) and posts
    // "SelectedToolDidChange".
    virtual void anotherToolButtonHit() = 0;
    // No tool anywhere; nothing is posted (the caller chooses its own tool next).
    virtual void clearAllToolSelections() = 0;
    // Returns to the main palette's tool after one use unless the tool is held; posts.
    virtual void resetToolSelectionWithTool(int tool) = 0;
    // Back to the arrow (or the tape while the drawing's tape cursor is on).
    virtual void setToolPaletteToolToArrowSelectTool() = 0;
    // Every cell of the main palette off, nothing posted: another palette's held tool stays the
    // one chosen.
    virtual void deselectAll() = 0;
    // Posts "SelectedToolDidChange" with the main palette as object.
    virtual void postSelectedToolDidChange() = 0;
    // The number of the main palette's current action tool.
    [[nodiscard]] virtual int toolPalletTool() const = 0;
    // The graphic class a mouse-down creates now, asking every palette.
    [[nodiscard]] virtual const CLVGraphicClass *currentGraphicClass() const = 0;
    // The palette that holds the tool (a class, or without one an action identifier) and its
    // cell; none when no palette holds it.
    [[nodiscard]] virtual CLVToolController *toolControllerForClass(const CLVGraphicClass *graphicClass,
                                                                    const QString &action, int *row, int *column) = 0;

protected:
    ~MainToolPaletteRole() = default;
};

// The selection-tools palette's tool: 0 none, 1-6 the areas and picks, 7 instant alpha,
// 8 bucket fill.
class SelectionToolChoice {
public:
    [[nodiscard]] virtual int selectionTool() const = 0;
    virtual void setSelectionTool(int tool) = 0;

protected:
    ~SelectionToolChoice() = default;
};

// The zoom palette's two modes, which take part in the one-tool rule.
class ZoomToolChoice {
public:
    [[nodiscard]] virtual bool zoomDrag() const = 0;
    [[nodiscard]] virtual bool zoomInteractive() const = 0;
    virtual void setZoomDrag(bool flag) = 0;
    // Both modes off and every zoom button deselected.
    virtual void clearZoomButtons() = 0;

protected:
    ~ZoomToolChoice() = default;
};

// A registered palette, and the same palette in each role that others reach it by; a role
// the palette does not take is none.
struct ToolPaletteRoles {
    CLVToolController *controller = nullptr;
    MainToolPaletteRole *main = nullptr;
    SelectionToolChoice *selection = nullptr;
    ZoomToolChoice *zoom = nullptr;
    SelectionToolCursorSource *cursors = nullptr;
    // What the canvas asks of the selection-tools and zoom palettes, and the fill host that the
    // bucket fill reports to.
    CanvasSelectionToolsPalette *canvasSelection = nullptr;
    AbstractFillHost *fill = nullptr;
    CanvasZoomPalette *canvasZoom = nullptr;
};

// The roles of a palette, read off its class.
template <class Palette>
[[nodiscard]] ToolPaletteRoles toolPaletteRolesOf(Palette &palette)
{
    ToolPaletteRoles roles;
    roles.controller = &palette;
    if constexpr (std::is_base_of_v<MainToolPaletteRole, Palette>)
        roles.main = &palette;
    if constexpr (std::is_base_of_v<SelectionToolChoice, Palette>)
        roles.selection = &palette;
    if constexpr (std::is_base_of_v<ZoomToolChoice, Palette>)
        roles.zoom = &palette;
    if constexpr (std::is_base_of_v<SelectionToolCursorSource, Palette>)
        roles.cursors = &palette;
    if constexpr (std::is_base_of_v<CanvasSelectionToolsPalette, Palette>)
        roles.canvasSelection = &palette;
    if constexpr (std::is_base_of_v<AbstractFillHost, Palette>)
        roles.fill = &palette;
    if constexpr (std::is_base_of_v<CanvasZoomPalette, Palette>)
        roles.canvasZoom = &palette;
    return roles;
}

// Registers the maker of the shared palette at an index (replacing an earlier one); an index
// outside 0-6 is ignored. None removes the registration.
void registerToolPaletteRoles(int index, std::function<ToolPaletteRoles()> shared);
// The same with a maker that answers the palette (a reference to its own class, whose roles
// the palette then takes), or none.
template <class Maker>
void registerToolPalette(int index, Maker shared)
{
    if constexpr (std::is_null_pointer_v<Maker>)
        registerToolPaletteRoles(index, nullptr);
    else
        registerToolPaletteRoles(index, [shared = std::move(shared)] { return toolPaletteRolesOf(shared()); });
}
// The shared palette of the index, made on first request; none above 6 or when unregistered.
[[nodiscard]] CLVToolController *toolPaletteAtIndex(int index);
// The same in its roles; all none above 6 or when unregistered.
[[nodiscard]] ToolPaletteRoles toolPaletteRolesAtIndex(int index);
// The registered palettes in their roles; none when absent.
[[nodiscard]] MainToolPaletteRole *mainToolPaletteRole();
[[nodiscard]] SelectionToolChoice *selectionToolChoice();
[[nodiscard]] ZoomToolChoice *zoomToolChoice();

// Registers the tool palettes that exist (main, technical, math, stellate, selection, zoom).
void registerExistingToolPalettes();

// The palettes menu's item of the palette in the main menu (whose item 700000 holds the
// palettes' items); none without a main menu or the item.
[[nodiscard]] QAction *toolPaletteMenuItem(const MainMenuItems *mainMenu, int index);
// That item's title; "" above index 6, without the item or without a title.
[[nodiscard]] QString toolPaletteMenuTitle(const MainMenuItems *mainMenu, int index);

} // namespace velloran
