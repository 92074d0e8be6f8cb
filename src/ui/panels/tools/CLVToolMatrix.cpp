/*
 * Builds a grid of child buttons in one row-major vector, with a parallel vector of per-cell
 * actions, and turns the buttons' mouse events into choices and drags. A left press is hit-tested
 * in matrix coordinates and remembered; the next event consumes it, so one press ends as either a
 * click or a drag. A release clicks the cell, whose signal comes back here, selects that cell
 * alone and then runs its own action or the palette's. Cell size and spacing drive both layout and
 * hit testing, so a change to either must be followed by a new layout.
 */
#include "ui/panels/tools/CLVToolMatrix.h"

#include "model/graphic/CLVGraphicClass.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/ToolButtonMetrics.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/panels/tools/UserToolPaletteHost.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

namespace velloran {

namespace {

// A pitch this small hits no cell.
constexpr double kSmallestHitPitch = 2;
// Where the dragged icon lies from the press, as fractions of its size.
constexpr double kDragIconHotSpotX = 0.25;
constexpr double kDragIconHotSpotY = 0.65;

// Offers copy as the only drop action, so a target cannot ask for the tool to be moved out of its
// palette.
class CopyToolDragExecutor : public ToolDragExecutor {
public:
    void execToolDrag(QDrag &drag) override { drag.exec(Qt::CopyAction, Qt::CopyAction); }
};

// One stateless instance serves every matrix made without an executor; being static, it meets the
// rule that an executor outlives its matrix.
ToolDragExecutor &copyToolDragExecutor()
{
    static CopyToolDragExecutor copy;
    return copy;
}

} // namespace

// Negative counts become 0, which gives an empty grid. The sizes and cells must be in place before
// the closing layoutCells, which reads both.
CLVToolMatrix::CLVToolMatrix(int rows, int columns, QWidget *parent, ToolDragExecutor *drags)
    : QWidget(parent), rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0),
      drags_(drags ? drags : &copyToolDragExecutor())
{
    // The factory sizes until a palette takes the matrix and brings its theme's.
    const ToolButtonMetrics metrics;
    cellSize_ = QSizeF(metrics.cellSize(), metrics.cellSize());
    spacing_ = QSizeF(metrics.spacing(), metrics.spacing());
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            auto *cell = new CLVToolButton(this);
            QObject::connect(cell, &CLVToolButton::clicked, this, [this, cell] { cellClicked(cell); });
            cells_.push_back(cell);
        }
    }
    // One slot per cell, under the same index as cells_. An empty slot means the click goes to the
    // palette.
    actions_.resize(cells_.size());
    layoutCells();
}

// Runs before the QWidget base deletes the child cells, so no cell still points at the palette
// while it is destroyed.
CLVToolMatrix::~CLVToolMatrix()
{
    clearWeakReferences();
}

CLVToolButton *CLVToolMatrix::cellAtRow(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return nullptr;
    // Row-major index: with 3 columns, row 1, column 2 is cell 5. The range check above is what
    // keeps this access valid.
    return cells_[std::size_t(row * columns_ + column)];
}

// Reverses the row-major index: with 3 columns, cell 5 gives row 1, column 2. The division is
// reached only when a cell exists, so columns_ is never 0 there.
std::pair<int, int> CLVToolMatrix::positionOfCell(const CLVToolButton *cell) const
{
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == cell)
            return {int(i) / columns_, int(i) % columns_};
    }
    return {-1, -1};
}

void CLVToolMatrix::selectCellAtRow(int row, int column)
{
    // Outside the grid this is null and equals no cell, so the loop unchecks them all.
    const CLVToolButton *chosen = cellAtRow(row, column);
    for (CLVToolButton *cell : cells_)
        cell->setChecked(cell == chosen);
}

void CLVToolMatrix::deselectAllCells()
{
    for (CLVToolButton *cell : cells_)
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
    CLVToolButton *cell = cellAtRow(row, column);
    if (!cell)
        return;
    cell->setImageName(name);
    cell->loadImage();
}

QString CLVToolMatrix::imageName(int row, int column) const
{
    const CLVToolButton *cell = cellAtRow(row, column);
    return cell ? cell->imageName() : QString();
}

void CLVToolMatrix::setToolTipForCell(int row, int column, const QString &toolTip)
{
    if (CLVToolButton *cell = cellAtRow(row, column))
        cell->setToolTip(toolTip);
}

QString CLVToolMatrix::toolTipForCell(int row, int column) const
{
    const CLVToolButton *cell = cellAtRow(row, column);
    return cell ? cell->toolTip() : QString();
}

// An empty function gives the cell back to the palette's toolAction.
void CLVToolMatrix::setCellAction(int row, int column, std::function<void()> action)
{
    if (cellAtRow(row, column))
        actions_[std::size_t(row * columns_ + column)] = std::move(action);
}

void CLVToolMatrix::setToolController(CLVToolController *controller)
{
    controller_ = controller;
    for (CLVToolButton *cell : cells_)
        cell->setCLVToolControllerWeak(controller);
    // Unlinking with null keeps the current sizes and layout.
    if (controller) {
        const ToolButtonMetrics metrics = controller->toolButtonMetrics();
        setCellSize(QSizeF(metrics.cellSize(), metrics.cellSize()));
        setIntercellSpacing(QSizeF(metrics.spacing(), metrics.spacing()));
        layoutCells();
    }
}

CLVToolController *CLVToolMatrix::toolController() const
{
    return controller_;
}

void CLVToolMatrix::clearWeakReferences()
{
    controller_ = nullptr;
    for (CLVToolButton *cell : cells_)
        cell->setCLVToolControllerWeak(nullptr);
}

// Only stores the size. Hit testing uses it at once while the buttons keep their old frames until
// layoutCells runs.
void CLVToolMatrix::setCellSize(const QSizeF &size)
{
    cellSize_ = size;
}

void CLVToolMatrix::setIntercellSpacing(const QSizeF &spacing)
{
    spacing_ = spacing;
}

void CLVToolMatrix::layoutCells()
{
    const double pitchX = cellSize_.width() + spacing_.width();
    const double pitchY = cellSize_.height() + spacing_.height();
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            CLVToolButton *cell = cellAtRow(row, column);
            const QRectF frame(column * pitchX, row * pitchY, cellSize_.width(), cellSize_.height());
            cell->setGeometry(frame.toRect());
            cell->invalidateSize();
        }
    }
    setFixedSize(sizeHint());
}

// Spacing lies only between cells: 4 columns of 42 with spacing 8 give 4 * 42 + 3 * 8 = 192.
QSize CLVToolMatrix::sizeHint() const
{
    const double width = columns_ * cellSize_.width() + std::max(0, columns_ - 1) * spacing_.width();
    const double height = rows_ * cellSize_.height() + std::max(0, rows_ - 1) * spacing_.height();
    return {qRound(width), qRound(height)};
}

void CLVToolMatrix::loadWithHitPoint(QPointF point, int *row, int *column) const
{
    const double pitchX = cellSize_.width() + spacing_.width();
    const double pitchY = cellSize_.height() + spacing_.height();
    int hitRow = -1;
    int hitColumn = -1;
    if (pitchX > kSmallestHitPitch && pitchY > kSmallestHitPitch) {
        // The gap after a cell counts as that cell: at pitch 50, x = 45 gives column 0 and x = 120
        // column 2. Truncation also puts x = -10 in column 0.
        hitColumn = int(std::trunc(point.x() / pitchX));
        hitRow = int(std::trunc(point.y() / pitchY));
    }
    if (row)
        *row = hitRow;
    if (column)
        *column = hitColumn;
}

void CLVToolMatrix::performClick(int row, int column)
{
    if (CLVToolButton *cell = cellAtRow(row, column))
        cell->click();
}

// Reached through the button's clicked signal. The selection is set before any action runs, so the
// action can read the chosen cell from selectedCell.
void CLVToolMatrix::cellClicked(CLVToolButton *cell)
{
    const std::pair<int, int> position = positionOfCell(cell);
    if (position.first < 0)
        return;
    // A click chooses the cell even when it was chosen already.
    selectCellAtRow(position.first, position.second);
    QPointer<CLVToolMatrix> alive(this);
    if (const std::function<void()> &action = actions_[std::size_t(position.first * columns_ + position.second)]) {
        action();
        return;
    }
    if (controller_)
        controller_->toolAction(this);
}

void CLVToolMatrix::sendDoubleAction()
{
    if (controller_)
        controller_->doubleClickToolAction(this);
}

// The threshold itself is no drag: a move of (3, 4) is exactly 5 points and stays a click, (4, 4)
// is about 5.66 and drags. Leaving the visible rectangle is enough at any distance.
bool CLVToolMatrix::dragBeginsAt(QPointF hit, QPointF now, const QRectF &visible)
{
    if (!visible.contains(now))
        return true;
    const QPointF moved = now - hit;
    return std::hypot(moved.x(), moved.y()) > kToolDragThreshold;
}

std::optional<QByteArray> CLVToolMatrix::toolDataForCell(int row, int column) const
{
    const CLVToolButton *cell = cellAtRow(row, column);
    if (!cell || !controller_)
        return std::nullopt;
    const QImage icon = cell->image().copy();
    // A creation class wins over an action identifier, so such a cell never reaches the window
    // check below.
    if (const CLVGraphicClass *graphicClass = controller_->graphicClassAtRow(row, column))
        return toolDataWithClass(*graphicClass, icon, cell->toolTip());
    const QString identifier = controller_->identifierActionToolAtRow(row, column);
    const UserToolPaletteHost *userTools = controller_->panelServices().userToolPalettes;
    const bool editingTools = userTools && (userTools->userToolsWindowOpen() || userTools->quickKeysWindowOpen());
    if (identifier.isEmpty() || !editingTools)
        return std::nullopt;
    return toolDataWithIdentifier(identifier, icon, cell->toolTip());
}

void CLVToolMatrix::cellMousePressed(CLVToolButton &cell, QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton) {
        event.ignore();
        return;
    }
    // The cell is looked up again from the matrix point, so the press, the later distance test and
    // the grid share one coordinate system.
    const QPointF hit = cell.mapTo(this, event.position());
    int row = -1;
    int column = -1;
    loadWithHitPoint(hit, &row, &column);
    // Drops any earlier press first, so a press on a disabled cell or outside the grid leaves
    // nothing for a release to click.
    press_.reset();
    if (!cellAtRow(row, column) || !cellAtRow(row, column)->isEnabled())
        return;
    press_ = Press{row, column, hit};
    event.accept();
}

void CLVToolMatrix::cellMouseMoved(CLVToolButton &cell, QMouseEvent &event)
{
    if (!press_ || !(event.buttons() & Qt::LeftButton))
        return;
    const QPointF now = cell.mapTo(this, event.position());
    if (!dragBeginsAt(press_->hit, now, QRectF(visibleRegion().boundingRect())))
        return;
    const Press press = *press_;
    // Forgotten before the drag starts, because running a drag can process further events; a later
    // release then finds no press and does not also click.
    press_.reset();
    startToolDrag(press.row, press.column, press.hit);
}

void CLVToolMatrix::cellMouseReleased(CLVToolButton &, QMouseEvent &event)
{
    if (!press_ || event.button() != Qt::LeftButton)
        return;
    const Press press = *press_;
    press_.reset();
    performClick(press.row, press.column);
}

void CLVToolMatrix::cellMouseDoubleClicked(CLVToolButton &, QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    // The release that ends a double click must find no press, or it would choose the cell a
    // second time.
    press_.reset();
    sendDoubleAction();
}

// Expects a cell inside the grid, which cellMousePressed has checked. A drag hook, when set,
// decides alone: its null result cancels the drag without falling back to the tool data.
void CLVToolMatrix::startToolDrag(int row, int column, QPointF hit)
{
    QMimeData *mime = nullptr;
    if (dragMimeData_) {
        mime = dragMimeData_(row, column);
    } else if (const std::optional<QByteArray> data = toolDataForCell(row, column)) {
        mime = new QMimeData;
        mime->setData(QString::fromLatin1(kToolDataPasteboardType), *data);
    }
    if (!mime)
        return;
    // Qt may delete a finished drag itself: it lives on the heap.
    QPointer<QDrag> drag = new QDrag(this);
    // The drag takes ownership of the mime data.
    drag->setMimeData(mime);
    const QImage &icon = cellAtRow(row, column)->image();
    if (!icon.isNull()) {
        drag->setPixmap(QPixmap::fromImage(icon));
        // Logical size keeps the hot spot right for high-density icons: a 32 by 32 icon gets (8,
        // 21).
        const QSizeF size = icon.deviceIndependentSize();
        drag->setHotSpot(QPoint(qRound(kDragIconHotSpotX * size.width()), qRound(kDragIconHotSpotY * size.height())));
    }
    Q_UNUSED(hit);
    drags_->execToolDrag(*drag);
    // The guarded pointer is null if the drag was already deleted while it ran.
    if (drag)
        drag->deleteLater();
}

} // namespace velloran
