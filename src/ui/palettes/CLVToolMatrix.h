// A tool palette's grid of tool buttons: checkable buttons with an image and a tool tip, of
// which at most one is selected. Cells are addressed by row and column.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;

namespace velloran {

class CLVToolMatrix : public QWidget {
public:
    CLVToolMatrix(int rows, int columns, QWidget *parent = nullptr);

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int columns() const { return columns_; }
    // None outside the grid.
    [[nodiscard]] QToolButton *cellAtRow(int row, int column) const;
    [[nodiscard]] const std::vector<QToolButton *> &cells() const { return cells_; }
    void selectCellAtRow(int row, int column);
    void deselectAllCells();
    // The selected cell's row and column; (-1, -1) when none is selected.
    [[nodiscard]] std::pair<int, int> selectedCell() const;
    // Gives the cell its image by name from the application's resources (no image when none is
    // found) and remembers the name.
    void setImageName(int row, int column, const QString &name);
    [[nodiscard]] QString imageName(int row, int column) const;
    // Run when the user presses a cell.
    void setCellAction(int row, int column, std::function<void()> action);

private:
    int rows_;
    int columns_;
    std::vector<QToolButton *> cells_;
};

} // namespace velloran
