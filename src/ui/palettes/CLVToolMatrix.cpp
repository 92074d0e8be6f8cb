/*
 * Builds a fixed grid of checkable buttons and keeps them in one list, row after row, which the
 * other methods search by position. The list is filled once, in the constructor, and its order is
 * what turns a row and column into a button and back. Selecting and deselecting set the buttons'
 * checked state directly, which does not send clicked, so no cell action runs.
 */
#include "ui/palettes/CLVToolMatrix.h"

#include <QGridLayout>
#include <QIcon>
#include <QToolButton>

namespace velloran {

namespace {

constexpr int kToolCellSide = 32;
const char *const kToolImageNameProperty = "clvImageName";

} // namespace

CLVToolMatrix::CLVToolMatrix(int rows, int columns, QWidget *parent)
    : QWidget(parent), rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0)
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            auto *cell = new QToolButton(this);
            cell->setCheckable(true);
            cell->setAutoRaise(true);
            cell->setFixedSize(kToolCellSide, kToolCellSide);
            cell->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(cell, row, column);
            cells_.push_back(cell);
        }
    }
}

QToolButton *CLVToolMatrix::cellAtRow(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return nullptr;
    // Row by row order: with 3 columns, row 1 and column 2 give index 5, which selectedCell turns
    // back into (1, 2).
    return cells_[std::size_t(row * columns_ + column)];
}

void CLVToolMatrix::selectCellAtRow(int row, int column)
{
    // A position outside the grid gives no button to match, so every cell is deselected.
    QToolButton *chosen = cellAtRow(row, column);
    for (QToolButton *cell : cells_)
        cell->setChecked(cell == chosen);
}

void CLVToolMatrix::deselectAllCells()
{
    for (QToolButton *cell : cells_)
        cell->setChecked(false);
}

std::pair<int, int> CLVToolMatrix::selectedCell() const
{
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i]->isChecked())
            return {int(i) / columns_, int(i) % columns_};
    }
    return {-1, -1};
}

void CLVToolMatrix::setImageName(int row, int column, const QString &name)
{
    QToolButton *cell = cellAtRow(row, column);
    if (!cell)
        return;
    // The name is kept even when the theme has no such icon, so imageName still answers it.
    cell->setProperty(kToolImageNameProperty, name);
    cell->setIcon(QIcon::fromTheme(name));
}

QString CLVToolMatrix::imageName(int row, int column) const
{
    const QToolButton *cell = cellAtRow(row, column);
    return cell ? cell->property(kToolImageNameProperty).toString() : QString();
}

void CLVToolMatrix::setCellAction(int row, int column, std::function<void()> action)
{
    QToolButton *cell = cellAtRow(row, column);
    if (!cell)
        return;
    // The button shows the state the action leaves, not the click's toggle.
    QObject::connect(cell, &QToolButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

} // namespace velloran
