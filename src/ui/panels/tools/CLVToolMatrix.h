// A tool palette's grid of tool buttons (CLVToolButton), addressed by row and column, of which
// at most one is selected ("no tool chosen" is a state of its own, so there is no exclusive
// button group). The matrix handles the mouse itself: a press that is released within 5 points
// chooses the cell (its own action, else the owning palette's toolAction); a double click sends
// the palette's doubleClickToolAction; a press that moves more than 5 points, or leaves the
// visible area, drags the tool out as tool data ("com.calvorn.tool", ToolData.h) for the user
// tools, the quick keys and the libraries: creation tools always, action tools only while the
// user-tools or quick-keys window is open.
#pragma once

#include "foundation/LiveObjects.h"

#include <QByteArray>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QDrag;
class QMimeData;
class QMouseEvent;

namespace velloran {

class CLVToolButton;
class CLVToolController;

// The drag of a tool out of a matrix beyond 5 points.
inline constexpr double kToolDragThreshold = 5.0;

// Runs a tool drag. A matrix made without one executes it as a copy; tests hand one that records
// it.
class ToolDragExecutor {
public:
    virtual ~ToolDragExecutor() = default;
    virtual void execToolDrag(QDrag &drag) = 0;
};

class CLVToolMatrix : public QWidget {
public:
    // The executor is not owned and outlives the matrix; none executes drags as a copy.
    CLVToolMatrix(int rows, int columns, QWidget *parent = nullptr, ToolDragExecutor *drags = nullptr);
    ~CLVToolMatrix() override;

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int columns() const { return columns_; }
    // None outside the grid.
    [[nodiscard]] CLVToolButton *cellAtRow(int row, int column) const;
    [[nodiscard]] const std::vector<CLVToolButton *> &cells() const { return cells_; }
    // The row and column of a cell of this matrix; (-1, -1) for another.
    [[nodiscard]] std::pair<int, int> positionOfCell(const CLVToolButton *cell) const;
    // Selects the cell alone (outside the grid: nothing selected).
    void selectCellAtRow(int row, int column);
    void deselectAllCells();
    // The selected cell's row and column; (-1, -1) when none is selected.
    [[nodiscard]] std::pair<int, int> selectedCell() const;

    // Gives the cell its image name and loads its icon through the theme (no image when the
    // theme has none).
    void setImageName(int row, int column, const QString &name);
    [[nodiscard]] QString imageName(int row, int column) const;
    void setToolTipForCell(int row, int column, const QString &toolTip);
    [[nodiscard]] QString toolTipForCell(int row, int column) const;
    // Run when the cell is chosen, in place of the palette's toolAction.
    void setCellAction(int row, int column, std::function<void()> action);

    // The owning palette, given to every cell (not owned); none unlinks them.
    void setToolController(CLVToolController *controller);
    [[nodiscard]] CLVToolController *toolController() const;
    // Unlinks every cell from the palette, before the palette or the matrix goes.
    void clearWeakReferences();

    // --- geometry: the pitch is cell size plus spacing ---
    void setCellSize(const QSizeF &size);
    [[nodiscard]] QSizeF cellSize() const { return cellSize_; }
    void setIntercellSpacing(const QSizeF &spacing);
    [[nodiscard]] QSizeF intercellSpacing() const { return spacing_; }
    // Places every cell at its pitch and fixes the matrix's size.
    void layoutCells();
    [[nodiscard]] QSize sizeHint() const override;
    // The cell under a point of the matrix: column = x / horizontal pitch and row = y / vertical
    // pitch, truncated toward zero and not checked against the grid (cellAtRow answers none
    // beyond it); both -1 when either pitch is 2 points or less.
    void loadWithHitPoint(QPointF point, int *row, int *column) const;

    // --- choosing ---
    // Selects the cell and runs its action (or the palette's toolAction); none outside the grid.
    void performClick(int row, int column);
    // The palette's double action.
    void sendDoubleAction();

    // --- dragging out ---
    // Whether the pointer at `now` has left the press at `hit`: more than 5 points away, or
    // outside the visible rectangle.
    [[nodiscard]] static bool dragBeginsAt(QPointF hit, QPointF now, const QRectF &visible);
    // The tool data a drag of the cell carries; none when the cell cannot be dragged now.
    [[nodiscard]] std::optional<QByteArray> toolDataForCell(int row, int column) const;
    // What a drag of the cell carries, in place of the tool data alone (a matrix whose tools
    // travel in a form of their own too); none refuses the drag. Without a hook the tool data.
    using DragMimeData = std::function<QMimeData *(int row, int column)>;
    void setDragMimeData(DragMimeData hook) { dragMimeData_ = std::move(hook); }

    // --- the cells' mouse events, in the cell's coordinates ---
    void cellMousePressed(CLVToolButton &cell, QMouseEvent &event);
    void cellMouseMoved(CLVToolButton &cell, QMouseEvent &event);
    void cellMouseReleased(CLVToolButton &cell, QMouseEvent &event);
    void cellMouseDoubleClicked(CLVToolButton &cell, QMouseEvent &event);

private:
    void cellClicked(CLVToolButton *cell);
    void startToolDrag(int row, int column, QPointF hit);

    int rows_;
    int columns_;
    ToolDragExecutor *drags_;
    std::vector<CLVToolButton *> cells_;
    std::vector<std::function<void()>> actions_;
    DragMimeData dragMimeData_;
    QPointer<CLVToolController> controller_;
    QSizeF cellSize_;
    QSizeF spacing_;
    // The press being followed: its cell and point in the matrix's coordinates.
    struct Press {
        int row = -1;
        int column = -1;
        QPointF hit;
    };
    std::optional<Press> press_;
    LiveObjects<CLVToolMatrix>::Entry live_{this};
};

} // namespace velloran
