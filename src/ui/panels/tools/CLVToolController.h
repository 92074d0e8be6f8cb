// The base of the tool palettes: a palette window holding a matrix of tool buttons (CLVToolMatrix),
// with the hold flag (a held tool stays chosen after use), the toolbar-call flag and the
// toolbar's double-click check, the one-tool rule's clearing, the matrix's click and double-click
// actions, the class and identifier of each cell, and the palette's sizing from the theme's
// tool-button metrics.
//
// Every tool palette (main, chart, technical, math, stellate, selection, zoom, user tools)
// derives from it and answers the virtuals below; the shared ones register with the roster
// (ToolPaletteRoster.h), through which the base toolAction reaches the others.
#pragma once

#include "ui/panels/CLVWindowController.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velloran {

class CLVToolMatrix;
class QuickKeyHostPalette;
struct CLVGraphicClass;

// Two toolbar clicks closer than this hold the tool.
inline constexpr std::chrono::milliseconds kToolbarDoubleClickInterval{1000};

// The class of that stored name when it is registered and creates by dragging on the canvas;
// none otherwise (its cell stays disabled).
[[nodiscard]] const CLVGraphicClass *toolCreationClassNamed(const char *className);

class CLVToolController : public CLVWindowController {
public:
    static constexpr PaletteControllerKind kPaletteKind = PaletteControllerKind::ToolPalette;
    [[nodiscard]] CLVWindowController *controllerAs(PaletteControllerKind kind) override
    {
        return kind == kPaletteKind ? this : CLVWindowController::controllerAs(kind);
    }

    explicit CLVToolController(CLVPanelServices services = {});
    ~CLVToolController() override;

    // The palette's matrix; none until the window is made.
    [[nodiscard]] virtual CLVToolMatrix *toolMatrix() const = 0;
    // The sizes and colours of the palette's buttons: its services' (the theme's), else the
    // factory ones.
    [[nodiscard]] ToolButtonMetrics toolButtonMetrics() const;

    // --- hold and toolbar flags ---
    [[nodiscard]] bool holdButtonOnUse() const { return holdButtonOnUse_; }
    // Setting YES also sets the quick-keys window's hold flag while that window shows.
    virtual void setHoldButtonOnUse(bool hold);
    [[nodiscard]] bool toolbarButtonCall() const { return toolbarButtonCall_; }
    void setToolbarButtonCall(bool fromToolbar) { toolbarButtonCall_ = fromToolbar; }
    // The first call stores the time and answers NO; the next forgets it and, when under one
    // second has passed, sets the hold flag here and on the main palette and answers YES.
    bool checkDoubleClickFromToolbar();

    // --- clearing (the one-tool rule) ---
    // Deselects the palette's tool unless it is held; the base only resets the toolbar-call flag.
    virtual void clearToolSelection();
    // Hold flag NO, then clearToolSelection: the tool goes even when held.
    void forceClearSelection();

    // --- matrix actions ---
    // A cell was clicked. The base (for every palette but the main one): the front library
    // palette and the user tool palettes other than this are cleared, the technical, chart, math
    // and stellate palettes other than this are force-cleared, the selection tool becomes 0,
    // the zoom modes end, the main palette hears anotherToolButtonHit, and the main drawing
    // window becomes key again.
    virtual void toolAction(CLVToolMatrix *sender);
    // A cell was double-clicked: hold flag YES; the selected cell shows the held look with the
    // alternate image of its icon.
    virtual void doubleClickToolAction(CLVToolMatrix *sender);

    // --- what the cells hold ---
    // The creation class of the cell; none for an action tool, an empty or disabled cell, -1.
    [[nodiscard]] virtual const CLVGraphicClass *graphicClassAtRow(int row, int column) const;
    // The action identifier of the cell ("ArrowActionTool"); empty for none.
    [[nodiscard]] virtual QString identifierActionToolAtRow(int row, int column) const;
    // The class a mouse-down on the canvas creates with this palette's tool; none in the base.
    [[nodiscard]] virtual const CLVGraphicClass *currentGraphicClass() const;
    // With a class: the first cell, row by row, of that class. Without one: the base answers NO
    // (palettes with action tools answer their identifiers). Writes the cell's row and column.
    [[nodiscard]] virtual bool toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action,
                                                      int *row, int *column);

    // --- images and sizing ---
    // Gives the cells their images (and tips) again, e.g. after a theme change; the base reloads
    // every cell's icon by its image name.
    virtual void loadToolImages();
    void loadThemeImages() override { loadToolImages(); }
    // Gives the cells their tool tips; nothing in the base.
    virtual void loadToolTipsForMatrix() {}
    // Sizes the cells, spacing and border from the theme, and the window round them. A palette
    // taller than its screen's available height shrinks its cells to fit, not below factor 0.5.
    void padToolPanel();
    // Lays the cells out again and rebuilds every cell's outline from its frame.
    void layoutToolPanel();
    // The title bar a palette frame carries: 28 points before release 26, 22 from it on. The
    // window manager draws it outside the client area padToolPanel sizes, so the palette adds
    // none; frame heights that include it are measured as CLVPanel::titleBarHeight does.
    [[nodiscard]] static double titleBarHeight();
    // The size factor padToolPanel last used (1 unless the palette had to shrink).
    [[nodiscard]] double toolPanelFactor() const { return panelFactor_; }

    // --- window ---
    virtual void showWindow();
    [[nodiscard]] bool windowVisible();
    // The palette as the quick keys drive it.
    [[nodiscard]] QuickKeyHostPalette &quickKeyHost();

protected:
    // The main drawing window becomes key when this palette's window is, or when the key window
    // is no drawing window; raised for that, it leaves the palettes over it.
    void activateMainDrawingWindow();
    // Raises the free palette windows over the drawing window just raised.
    static void raiseFreePalettesOverDrawing();

private:
    bool toolbarButtonCall_ = false;
    bool holdButtonOnUse_ = false;
    std::optional<std::chrono::steady_clock::time_point> doubleClickCheckDate_;
    double panelFactor_ = 1;
    std::unique_ptr<QuickKeyHostPalette> quickKeyHost_;
};

} // namespace velloran
