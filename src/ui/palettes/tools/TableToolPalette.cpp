/*
 * Maps tool numbers to the cells of a button matrix and keeps the matrix, the current number and
 * the View-menu item in step. The window is made late: makeWindow fills matrix_, so code that may
 * run earlier tests it for null. Cell lookups pass through cellInGrid before they touch the tool
 * table, and a cell's class decides whether it can be used. Choosing from the toolbar goes through
 * trapButton, which clears the other tools before it selects its own cell.
 */
#include "ui/palettes/tools/TableToolPalette.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QAction>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace velloran {

namespace {

constexpr char kTableToolPaletteMatrixTip[] = "Select a tool, click and drag on the drawing.";

} // namespace

// The palette starts with no tool: a first number of 3013 gives paletteTool_ 3012, the same value
// noneTool() returns.
TableToolPalette::TableToolPalette(const Description &description, CLVPanelServices services)
    : CLVToolController(std::move(services)), description_(description), paletteTool_(description.firstTool - 1)
{
}

TableToolPalette::~TableToolPalette()
{
    // The matrix is a child of the panel, so the QPointer is null if the window was not made or
    // has already been deleted with its children.
    if (matrix_)
        matrix_->clearWeakReferences();
}

CLVToolMatrix *TableToolPalette::toolMatrix() const
{
    return matrix_;
}

QString TableToolPalette::panelName() const
{
    return QString::fromLatin1(description_.panelName);
}

QString TableToolPalette::panelNameForMenu() const
{
    return clvLocalizedString(panelName());
}

int TableToolPalette::rowOfTool(int tool) const
{
    // With a table, index 0 stands for the none number and its entry supplies the answer. Without
    // one, the none number is tested separately below.
    if (const TableToolNumberCells *cells = description_.numberCells) {
        const int index = tool - noneTool();
        return index >= 0 && std::size_t(index) < cells->rowOfNumber.size() ? cells->rowOfNumber[std::size_t(index)] : 0;
    }
    if (tool == noneTool())
        return -1;
    // With first number 3013, tool 3022 has index 9 and so row 2; columnOfTool gives 9 mod 4 = 1.
    // A number outside the range lands on row 0, which is a real cell, so callers must pass
    // numbers of this palette.
    const int index = tool - firstTool();
    return index >= 0 && index < toolCount() ? index / kColumns : 0;
}

int TableToolPalette::columnOfTool(int tool) const
{
    if (const TableToolNumberCells *cells = description_.numberCells) {
        const int index = tool - noneTool();
        return index >= 0 && std::size_t(index) < cells->columnOfNumber.size()
                   ? cells->columnOfNumber[std::size_t(index)]
                   : 0;
    }
    if (tool == noneTool())
        return -1;
    const int index = tool - firstTool();
    return index >= 0 && index < toolCount() ? index % kColumns : 0;
}

int TableToolPalette::toolAtRow(int row, int column) const
{
    if (!cellInGrid(row, column))
        return noneTool();
    if (const TableToolNumberCells *cells = description_.numberCells) {
        // The search starts at 1 to skip the none entry and stops at the shorter of the two spans.
        // If two numbers share a cell, the lower one is returned.
        for (std::size_t index = 1; index < cells->rowOfNumber.size() && index < cells->columnOfNumber.size(); ++index) {
            if (cells->rowOfNumber[index] == row && cells->columnOfNumber[index] == column)
                return noneTool() + int(index);
        }
        return noneTool();
    }
    // The inverse of rowOfTool and columnOfTool: row 2, column 1 with first number 3013 gives 3013
    // + 8 + 1 = 3022.
    return firstTool() + row * kColumns + column;
}

bool TableToolPalette::cellInGrid(int row, int column) const
{
    // The sign tests come before the cast to size_t, which would turn a negative index into a huge
    // one. The last test covers a description that lists fewer tools than rows x 4.
    return row >= 0 && row < rows() && column >= 0 && column < kColumns
           && std::size_t(row * kColumns + column) < description_.tools.tools().size();
}

const TableTool &TableToolPalette::toolOfCell(int row, int column) const
{
    // There is no bounds check here; callers must have had true from cellInGrid for the same cell.
    return description_.tools.tools()[std::size_t(row * kColumns + column)];
}

void TableToolPalette::setPaletteTool(int tool)
{
    // The number is stored even before the window exists; the cell is selected only when there is
    // a matrix to select it in.
    paletteTool_ = tool;
    if (tool != noneTool() && matrix_)
        matrix_->selectCellAtRow(rowOfTool(tool), columnOfTool(tool));
}

QString TableToolPalette::toolClassNameAtRow(int row, int column) const
{
    if (!cellInGrid(row, column))
        return {};
    return QString::fromLatin1(toolOfCell(row, column).className);
}

const CLVGraphicClass *TableToolPalette::graphicClassAtRow(int row, int column) const
{
    if (!cellInGrid(row, column))
        return nullptr;
    return toolCreationClassNamed(toolOfCell(row, column).className);
}

const CLVGraphicClass *TableToolPalette::currentGraphicClass() const
{
    if (!windowHasLoaded() || !matrix_)
        return nullptr;
    const auto [row, column] = matrix_->selectedCell();
    return graphicClassAtRow(row, column);
}

void TableToolPalette::clearToolSelection()
{
    CLVToolController::clearToolSelection();
    if (holdButtonOnUse()) {
        // The held tool stays the one chosen: the main palette shows none.
        CLVToolController *main = toolPaletteAtIndex(kMainToolPaletteIndex);
        // The main palette may be this very object or may not have loaded its window; in both
        // cases nothing is deselected.
        if (main && main != this && main->windowHasLoaded() && main->toolMatrix())
            main->toolMatrix()->deselectAllCells();
        // Returning here leaves paletteTool_ and the selected cell as they were, which is what
        // holding a tool means.
        return;
    }
    // This resets the look and the number but not the selection, so the cells are deselected
    // separately afterwards.
    allButtonsToNormalSelectState();
    if (matrix_)
        matrix_->deselectAllCells();
}

void TableToolPalette::allButtonsToNormalSelectState()
{
    if (matrix_) {
        for (CLVToolButton *cell : matrix_->cells())
            cell->setShowsStateBy(kToolButtonShowsStateNormal);
    }
    paletteTool_ = noneTool();
}

// Needs a matrix; loadToolImages returns early without one. Cells beyond the listed tools have no
// class and are therefore disabled.
void TableToolPalette::enableCellsByClass()
{
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (CLVToolButton *cell = matrix_->cellAtRow(row, column))
                cell->setEnabled(graphicClassAtRow(row, column) != nullptr);
        }
    }
}

void TableToolPalette::loadToolImages()
{
    if (!matrix_)
        return;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            CLVToolButton *cell = matrix_->cellAtRow(row, column);
            if (!cell || !cellInGrid(row, column))
                continue;
            cell->setImageName(QString::fromLatin1(toolOfCell(row, column).imageName));
            cell->setToolButtonState(0);
            cell->loadImage();
        }
    }
    enableCellsByClass();
    // Comes after the tips makeWindow takes from the description, so a subclass's fixed tips
    // replace those. When the window has loaded, loadToolTipsForMatrix may in turn replace them
    // with class names.
    loadFixedToolTips();
}

void TableToolPalette::loadToolTipsForMatrix()
{
    if (!matrix_)
        return;
    matrix_->setToolTip(clvLocalizedString(QString::fromLatin1(kTableToolPaletteMatrixTip)));
    const std::span<const TableTool> tools = description_.tools.tools();
    for (std::size_t index = 0; index < tools.size(); ++index) {
        const TableTool &tool = tools[index];
        // A registered class names its tool even before it can create by dragging.
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(tool.className));
        const QString name = graphicClass ? graphicClass->typeNameForMenu() : QString();
        // Without a registered class or a menu name the cell keeps the tip it already has. Index 9
        // is row 2, column 1.
        if (!name.isEmpty())
            matrix_->setToolTipForCell(int(index) / kColumns, int(index) % kColumns, name);
    }
}

void TableToolPalette::trapButton(int tool, bool markToolbarCall)
{
    // window() is asked first because that loads the window, and makeWindow sets matrix_; on a
    // first call matrix_ alone would still be null.
    CLVToolMatrix *matrix = window() ? matrix_.data() : nullptr;
    if (!matrix)
        return;
    const int row = rowOfTool(tool);
    const int column = columnOfTool(tool);
    // Tested before anything changes, so choosing a tool that cannot create leaves the current
    // selection alone.
    if (!graphicClassAtRow(row, column))
        return;
    // A repeated call ends here, ahead of the clearing, so the tool chosen by the first call stays
    // selected.
    if (checkDoubleClickFromToolbar())
        return;
    MainToolPaletteRole *main = mainToolPaletteRole();
    if (main)
        main->clearAllToolSelections();
    if (markToolbarCall)
        setToolbarButtonCall(true);
    matrix->selectCellAtRow(row, column);
    // Told last, when the new cell is already selected.
    if (main)
        main->anotherToolButtonHit();
}

QWidget *TableToolPalette::makeWindow()
{
    auto *panel = new QWidget(nullptr, Qt::Tool);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setObjectName(QString::fromLatin1(description_.layoutName));
    panel->setWindowTitle(panelNameForMenu());
    auto *layout = new QVBoxLayout(panel);
    // The panel owns the matrix, and matrix_ only watches it. It must be set before
    // loadToolImages, which does nothing without it.
    matrix_ = new CLVToolMatrix(rows(), kColumns, panel);
    matrix_->setToolController(this);
    layout->addWidget(matrix_);
    const std::span<const TableTool> tools = description_.tools.tools();
    for (std::size_t index = 0; index < tools.size(); ++index) {
        const char *tip = tools[index].toolTip;
        matrix_->setToolTipForCell(int(index) / kColumns, int(index) % kColumns, clvLocalizedString(QString::fromLatin1(tip)));
    }
    loadToolImages();
    matrix_->deselectAllCells();
    // Lets eventFilter see the panel's Close event, from which the menu item is unchecked.
    panel->installEventFilter(this);
    return panel;
}

void TableToolPalette::windowDidLoad()
{
    loadToolTipsForMatrix();
    matrix_->deselectAllCells();
    // Clicking or tabbing cannot move keyboard focus to a cell.
    for (CLVToolButton *cell : matrix_->cells())
        cell->setFocusPolicy(Qt::NoFocus);
    padToolPanel();
}

bool TableToolPalette::eventFilter(QObject *watched, QEvent *event)
{
    // windowHasLoaded() is tested ahead of window() so that handling an event does not ask for a
    // window that is not there yet. The event still goes to the base, so the close itself is not
    // blocked.
    if (event->type() == QEvent::Close && windowHasLoaded() && watched == window()) {
        setMenuForWindowOpen(false);
        CLVPanel::recordPanelStates();
    }
    return CLVToolController::eventFilter(watched, event);
}

void TableToolPalette::showWindow()
{
    CLVToolController::showWindow();
    // If the base did not bring the window up, the menu item and the recorded states stay
    // unchanged.
    if (!windowVisible())
        return;
    setMenuForWindowOpen(true);
    CLVPanel::recordPanelStates();
}

void TableToolPalette::setMenuForWindowOpen(bool open)
{
    if (QAction *item = toolPaletteMenuItem(mainMenu(), description_.rosterIndex)) {
        // A QAction shows a check mark only when it is checkable, so this is set before the mark.
        item->setCheckable(true);
        item->setChecked(open);
    }
}

bool TableToolPalette::panelVisible(TableToolPalette *palette)
{
    return palette && palette->windowVisible();
}

} // namespace velloran
