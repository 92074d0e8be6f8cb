// The main tools palette ("Tools"): the floating window with the arrow, hand, rotate, tape,
// knife, insert and node-edit tools and the creation tools of the basic shapes, 15 rows by 2
// columns. It is the hub of the one-tool rule (ToolPaletteRoster.h): choosing one of its tools
// clears every other palette, every other palette tells it when it chose a tool
// (anotherToolButtonHit), and it answers the canvas which class to create and which action tool
// is active. After each creation or action the canvas returns to the arrow through
// resetToolSelectionWithTool, unless the tool is held (chosen by a double click, or by two
// toolbar clicks within one second).
//
// "SelectedToolDidChange" is posted with this palette as object whenever the chosen tool changes.
// One shared instance, made on first use and kept for the life of the process. Main thread only.
#pragma once

#include "canvas/creation/CanvasToolHoldRole.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/panels/tools/WindowToolPalette.h"

#include <QCursor>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;

namespace velloran {

class QuickKeyToolPanel;
class SharedToolbarPalette;

class CLVToolPanel : public CLVToolController,
                     public WindowToolPalette,
                     public CanvasToolHoldRole,
                     public MainToolPaletteRole {
public:
    static CLVToolPanel &sharedCLVToolPanel();

    explicit CLVToolPanel(CLVPanelServices services = {});
    ~CLVToolPanel() override;

    [[nodiscard]] CLVToolMatrix *toolMatrix() const override;
    [[nodiscard]] QString panelName() const override { return QStringLiteral("Tools"); }
    [[nodiscard]] QString panelNameForMenu() const override;
    [[nodiscard]] bool isMainToolPalette() const override { return true; }

    // --- the cells ---
    [[nodiscard]] static int rowOfTool(int tool);
    [[nodiscard]] static int columnOfTool(int tool);
    // The class of the creation tool at the cell; none for -1, an action tool, or a class that
    // is not registered or does not create by dragging (its cell is disabled).
    [[nodiscard]] const CLVGraphicClass *graphicClassAtRow(int row, int column) const override;
    // The identifier of tools 0-6 at the cell; empty otherwise.
    [[nodiscard]] QString identifierActionToolAtRow(int row, int column) const override;
    // Without a class: the identifiers of tools 0-6; with one, the first cell of that class.
    [[nodiscard]] bool toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                              int *column) override;
    CLVToolController *toolControllerForClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                              int *column) override;

    // --- what the canvas asks ---
    // Asks the chart, technical, math and stellate palettes, the libraries and the user tool
    // palettes, then the own matrix; an action cell records its tool number and answers none.
    [[nodiscard]] const CLVGraphicClass *currentGraphicClass() const override;
    [[nodiscard]] int toolPalletTool() const override { return toolPalletTool_; }
    void setToolPaletteTool(int tool) { toolPalletTool_ = tool; }
    // The first opinion of the open user tool palettes (not 30), else toolPalletTool.
    [[nodiscard]] int checkForArrowAndTape() const override;
    void loadEnablesOfUserToolsPanels(CLVDocumentController &controller) override;
    [[nodiscard]] std::optional<QCursor> selectionToolCursorForDocument(const CLVDocument &document, const CLVCursorSettings &cursorSettings) const override;

    // --- changing the chosen tool ---
    void toolAction(CLVToolMatrix *sender) override;
    void doubleClickToolAction(CLVToolMatrix *sender) override;
    void externalDoubleClick() override;
    void anotherToolButtonHit() override;
    void clearAllToolSelections() override;
    void clearFromTrapAllToolSelections() { clearAllToolSelections(); }
    void resetToolSelectionWithTool(int tool) override;
    void setToolPaletteToolToArrowSelectTool() override;
    void clearHandToolMove();
    void deselectAll() override;
    void allButtonsToNormalSelectState();
    void postSelectedToolDidChange() override;

    // --- hold ---
    [[nodiscard]] bool holdButtonOnUse() const override { return CLVToolController::holdButtonOnUse(); }
    void setHoldButtonOnUse(bool hold) override { CLVToolController::setHoldButtonOnUse(hold); }

    // --- toolbar entry points ---
    void trapToolPanelButton(int tool);
    void trapToolPanelButtonWithDoubleClick(int tool);
    // Performs the toolbar entry point of the selector ("trapRectangleToolbarItem:"); false for
    // a selector that names none.
    bool performToolbarEntryPoint(const QString &selector);
    // The palette as the toolbar's target under "CLVToolPanel".
    [[nodiscard]] SharedToolbarPalette &toolbarTarget();
    // The palette as the quick keys and the space-bar pan use it.
    [[nodiscard]] QuickKeyToolPanel *quickKeyToolPanel() override;

    // --- images, cursors, window, menu ---
    void loadToolImages() override;
    void loadArrowToolImage();
    // Whether a rubber band selects what it encloses, as the arrow shows it: the program hands
    // the palette its drag-select setting at launch and whenever it changes (none: touching).
    void showDragSelect(bool enclose);
    // Made once; a missing image gives none and is looked for again next time.
    [[nodiscard]] static std::optional<QCursor> handCursor();
    [[nodiscard]] static std::optional<QCursor> bezInsertCursor();
    [[nodiscard]] static std::optional<QCursor> knifeCursor();
    // The palettes menu's "Tools" item; none without the menu.
    [[nodiscard]] QAction *toolsControllerMenuItem() const;
    // Shown from the program (placed first) rather than the menu.
    void showWindow() override;

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Checks the palettes menu's "Tools" item while the palette's window is open.
    void setMenuForCreationToolsWindowOpen(bool open);
    // Selects the tool's cell (tools outside the table: the arrow's).
    void selectToolCell(int tool);
    // No tool in the library, user, creation, selection and zoom palettes, and the hold let go;
    // the palette's own matrix is left as it is.
    void clearEveryToolChoice();
    void checkClosingWindow();

    QPointer<CLVToolMatrix> matrix_;
    mutable int toolPalletTool_ = 0;
    std::unique_ptr<SharedToolbarPalette> toolbarTarget_;
    std::unique_ptr<QuickKeyToolPanel> quickKeys_;
    bool dragSelect_ = false;
};

} // namespace velloran
