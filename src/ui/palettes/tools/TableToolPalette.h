// A creation-tool palette of 4 columns and a number of rows (10 unless its description says
// otherwise) whose tools are numbered from a first number; first - 1 is the number of no tool.
// The technical and math palettes number their cells in row order: tool n sits at row
// (n - first) div 4, column (n - first) mod 4. A palette whose numbers are not in grid order (the
// chart palette) hands in a number-to-cell table instead; its cells are then found through the
// table alone.
//
// Each cell names its graphic class by stored name. A cell is enabled only while that class is
// registered and creates by dragging (toolCreationClassNamed); a disabled cell keeps its icon and
// tip and answers no class, and lights up when its class lands.
//
// A click runs the base toolAction (the one-tool rule) and a double click the base
// doubleClickToolAction (the tool is held). While held, the tool survives clearToolSelection
// (the main palette is deselected instead); forceClearSelection lets it go.
//
// The window is a Qt::Tool window shown without activation; showing it checks the palette's
// View-menu item and closing it unchecks the item, and both record the palette states.
#pragma once

#include "ui/panels/tools/CLVToolController.h"

#include <QPointer>
#include <QString>

#include <array>
#include <span>

namespace velloran {

// One tool of the table: its icon name in the theme, the stored name of the class it creates
// and the tip it shows until that class can name itself.
struct TableTool {
    const char *imageName;
    const char *className;
    const char *toolTip;
};

// The cells' tools, in cell order (column + 4 x row).
class TableToolCells {
public:
    template <std::size_t N>
    TableToolCells(const std::array<TableTool, N> *tools) : tools_(*tools)
    {
    }
    [[nodiscard]] std::span<const TableTool> tools() const { return tools_; }

private:
    std::span<const TableTool> tools_;
};

// The cell of each tool number from the none number on (index number - none): its row and its
// column, -1 for the none number. A number past the table sits at row 0, column 0.
struct TableToolNumberCells {
    std::span<const int> rowOfNumber;
    std::span<const int> columnOfNumber;
};

class TableToolPalette : public CLVToolController {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 4;
    static constexpr int kToolCount = kRows * kColumns;

    struct Description {
        int firstTool;                               // 3013, 9202
        TableToolCells tools;                        // rows x 4 of them
        const char *panelName;                       // "Technical"
        const char *layoutName;                      // "CLVTechnical": the window's name
        int rosterIndex;                             // kTechnicalToolPaletteIndex: its menu item
        int rows = kRows;
        // None: the numbers run in row order.
        const TableToolNumberCells *numberCells = nullptr;
    };

    explicit TableToolPalette(const Description &description, CLVPanelServices services = {});
    ~TableToolPalette() override;

    [[nodiscard]] CLVToolMatrix *toolMatrix() const override;
    [[nodiscard]] QString panelName() const override;
    [[nodiscard]] QString panelNameForMenu() const override;

    [[nodiscard]] int firstTool() const { return description_.firstTool; }
    [[nodiscard]] int rows() const { return description_.rows; }
    [[nodiscard]] int toolCount() const { return description_.rows * kColumns; }
    [[nodiscard]] int noneTool() const { return description_.firstTool - 1; }
    // -1 for the none number; 0 for any other number outside the range.
    [[nodiscard]] int rowOfTool(int tool) const;
    [[nodiscard]] int columnOfTool(int tool) const;
    // The tool number of a cell; the none number outside the grid.
    [[nodiscard]] int toolAtRow(int row, int column) const;

    // The current tool number (the none number when none).
    [[nodiscard]] int paletteTool() const { return paletteTool_; }
    // Stores the number and, unless it is the none number, selects its cell.
    void setPaletteTool(int tool);

    // The stored class name of a cell; empty outside the grid.
    [[nodiscard]] QString toolClassNameAtRow(int row, int column) const;
    [[nodiscard]] const CLVGraphicClass *graphicClassAtRow(int row, int column) const override;
    // None until the window is made; then the class of the selected cell.
    [[nodiscard]] const CLVGraphicClass *currentGraphicClass() const override;

    // A held tool stays (the main palette is deselected instead); otherwise every cell goes to
    // the normal look and is deselected, and the tool becomes the none number.
    void clearToolSelection() override;
    // Every cell shows its state normally and the tool becomes the none number.
    void allButtonsToNormalSelectState();

    // Images, tool-button state 0 and the cells' enabling from their classes; then the fixed
    // tips of the palette (loadFixedToolTips).
    void loadToolImages() override;
    // The matrix's own tip; each cell whose class is registered is tipped with its kind's name.
    void loadToolTipsForMatrix() override;

    // Chooses a tool from the toolbar: loads the window; a second call within one second holds
    // the tool chosen by the first; otherwise every tool is cleared and this one chosen. A tool
    // whose class cannot create does nothing. With markToolbarCall the choice is marked as the
    // toolbar's once the others are cleared.
    void trapButton(int tool, bool markToolbarCall = false);

    void showWindow() override;
    // Checks or unchecks the palette's item in the View menu.
    void setMenuForWindowOpen(bool open);
    // The shared palette exists, has made its window and shows it.
    [[nodiscard]] static bool panelVisible(TableToolPalette *palette);

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tips that loadToolImages sets again on every reload; none in the base.
    virtual void loadFixedToolTips() {}

private:
    void enableCellsByClass();
    [[nodiscard]] bool cellInGrid(int row, int column) const;
    [[nodiscard]] const TableTool &toolOfCell(int row, int column) const;

    Description description_;
    QPointer<CLVToolMatrix> matrix_;
    int paletteTool_;
};

} // namespace velloran
