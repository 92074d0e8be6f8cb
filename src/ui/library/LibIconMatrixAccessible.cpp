/*
 * Presents the cells of one drawn matrix to assistive technology as separate buttons. Qt calls the
 * installed factory for the matrix's interface, which makes a cell's interface when that child is
 * first asked for, registers it with Qt and keeps its id, so later queries and state events reach
 * the same object. The cells store only the matrix and an index and read each answer from the
 * matrix as it is then. The factory has to be installed before a matrix is first queried, because
 * Qt keeps the interface it made for an object.
 */
#include "ui/library/LibIconMatrixAccessible.h"

#include "ui/library/CLVLibIconView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

namespace velloran {

namespace {

// One cell of the matrix, a button as each was while it was a widget of its own.
class LibIconCellAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LibIconCellAccessible(CLVLibIconMatrix *matrix, int index) : matrix_(matrix), index_(index) {}

    // A client may hold this interface after the matrix is destroyed, when the QPointer turns
    // null, or after the matrix has fewer cells. The answers about a cell test this before they
    // use the matrix.
    [[nodiscard]] bool isValid() const override { return matrix_ && index_ < matrix_->cellCount(); }
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QWindow *window() const override
    {
        return matrix_ && matrix_->window() ? matrix_->window()->windowHandle() : nullptr;
    }
    // Once the matrix is gone the pointer is null, and Qt's query then gives no parent.
    [[nodiscard]] QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(matrix_.data()); }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
            // With 10 cells, index 9 is the return button and 0 to 8 are named by their tool tips.
            if (index_ == matrix_->cellCount() - 1)
                return QCoreApplication::translate("Library", "Return");
            return matrix_->cellToolTip(index_);
        case QAccessible::Description:
            return index_ == matrix_->cellCount() - 1 ? QString() : matrix_->cellToolTip(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    [[nodiscard]] QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect frame = matrix_->cellFrame(index_);
        // Accessibility works in screen coordinates, the frame in the matrix's own; only the
        // corner needs mapping, as the size stays the same.
        return {matrix_->mapToGlobal(frame.topLeft()), frame.size()};
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Button; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = matrix_->selectedCell() == index_;
        state.pressed = matrix_->cellShowsHeldLook(index_);
        state.disabled = !matrix_->cellEnabled(index_);
        // The visible region leaves out what is scrolled away or covered. A cell that shows even
        // in part still counts as visible.
        state.invisible = !matrix_->isVisible() || matrix_->visibleRegion().intersected(matrix_->cellFrame(index_)).isEmpty();
        state.offscreen = state.invisible;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The object has two bases, and the action interface lies at another address than the
        // first. The cast has to come before the conversion to void, or Qt would call through the
        // wrong table.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        return isValid() && matrix_->cellEnabled(index_) ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && isValid())
            matrix_->performClick(index_);
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CLVLibIconMatrix> matrix_;
    int index_;
};

QAccessibleInterface *libIconMatrixAccessibleFactory(const QString &, QObject *object)
{
    // Qt offers the factory objects of other classes too; null for those leaves them to the other
    // factories.
    auto *matrix = dynamic_cast<CLVLibIconMatrix *>(object);
    return matrix ? new LibIconMatrixAccessible(matrix) : nullptr;
}

} // namespace

void installLibIconMatrixAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(&libIconMatrixAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void notifyLibIconCellCheckedChanged(CLVLibIconMatrix &matrix, int cell)
{
    // With nobody listening, this returns before any interface is made.
    if (!QAccessible::isActive() || cell < 0 || cell >= matrix.cellCount())
        return;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&matrix);
    QAccessibleInterface *button = grid ? grid->child(cell) : nullptr;
    if (!button)
        return;
    QAccessible::State changed;
    // The bits set here say which state changed, not its new value, so choosing and letting go
    // send the same event. A listener reads the new value from the cell, so the matrix must have
    // updated its selection before this call.
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

LibIconMatrixAccessible::LibIconMatrixAccessible(CLVLibIconMatrix *matrix) : QAccessibleWidget(matrix, QAccessible::Grouping) {}

LibIconMatrixAccessible::~LibIconMatrixAccessible()
{
    // Registered interfaces are held by Qt under their ids and would stay there after the matrix's
    // interface unless deleted here.
    for (const auto &[index, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
}

CLVLibIconMatrix *LibIconMatrixAccessible::matrix() const
{
    return static_cast<CLVLibIconMatrix *>(widget());
}

int LibIconMatrixAccessible::childCount() const
{
    return int(matrix()->cellCount());
}

QAccessibleInterface *LibIconMatrixAccessible::child(int index) const
{
    // The range is tested before the map, so a cell the matrix no longer has is not handed out,
    // though its interface stays stored and serves again if the matrix grows back.
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = cells_.find(index); found != cells_.end())
        return QAccessible::accessibleInterface(found->second);
    auto *cell = new LibIconCellAccessible(matrix(), index);
    cells_[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

int LibIconMatrixAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    // A cell that was never asked for through child() is not in the map and gives -1.
    for (const auto &[index, cellId] : cells_) {
        if (cellId == id)
            return index < childCount() ? index : -1;
    }
    return -1;
}

QAccessibleInterface *LibIconMatrixAccessible::childAt(int x, int y) const
{
    int row = -1;
    int column = -1;
    if (!matrix()->loadWithHitPoint(matrix()->mapFromGlobal(QPoint(x, y)), &row, &column))
        return nullptr;
    // Cells are numbered row by row: row 2, column 3 of 5 columns is cell 13. An index past the
    // last cell gives null in child().
    return child(row * matrix()->numberOfColumns() + column);
}

} // namespace velloran
