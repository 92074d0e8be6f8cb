// The Element presentation: the library as a scrolling grid of square previews, one cell per
// element, with a field for the name of the element in focus.
//
// The grid follows the palette's width: n = max(1, floor(W / 64)) columns of side W / n, and
// floor(N / n) + 1 rows, so that an empty cell always follows the last element (where drops
// append). Element i stands in column i mod n of row floor(i / n); a point's index is
// floor(x / w) + n * floor(y / w), not clamped. A press becomes a drag once the pointer moves
// more than 5 points or leaves the visible part of the grid; a release before that is a click.
// Shift-click extends the selection from its last index, Ctrl-click toggles one element.
//
// The selection is kept here only (never in the file) and may point past the last element:
// the focus element repairs it to {0} when next needed. Main thread only.
#pragma once

#include "platform/Geometry.h"
#include "ui/library/CLVLibPresentationView.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class QLineEdit;
class QScrollArea;

namespace velloran {

class CLVLibElementView;
class UserInterfaceTheme;

// The grid itself, the scroll area's widget.
class CLVLibElementGraphicView final : public QWidget {
public:
    static constexpr double kMinElementWidth = 64;

    explicit CLVLibElementGraphicView(QWidget *parent = nullptr);

    void setHostElementLibView(CLVLibElementView *view) { host_ = view; }
    [[nodiscard]] CLVLibElementView *hostElementLibView() const { return host_; }

    // Stores and answers the columns for the width; the cell side follows.
    std::uint64_t nAcrossWithViewWidth(double width);
    [[nodiscard]] std::uint64_t nAcrossElements() const { return nAcross_; }
    [[nodiscard]] double widthElement() const { return widthElement_; }
    // Lays the grid out over the scroll area's viewport width.
    void sizeElementGraphicView();
    // The cell of an index, and the index of a point.
    [[nodiscard]] QRectF cellRectOfIndex(Index index) const;
    [[nodiscard]] Index indexOfPoint(QPointF point) const;
    // The union of the selected cells; empty when none is selected.
    [[nodiscard]] QRectF selectedElementsBoundLimit() const;
    // Scrolls the selection into view.
    void fixScroll();
    // The cell a drag out of this grid started from; empty until the first drag.
    [[nodiscard]] QRectF draggingLaunchRectangle() const { return launchRect_; }
    void loadDraggingLaunchRectangleWithAcross(std::uint64_t across, std::uint64_t down);
    // The picture of the elements a drag carries.
    [[nodiscard]] QImage dragImageWithElements(const LibIndexSet &indexes) const;

    // What a drop of the data would do at the point: refused over its own launch cell when the
    // drag came from this grid, a copy elsewhere; the presentation's answer for other sources.
    [[nodiscard]] Qt::DropAction clvDragOperation(const QMimeData &data, QObject *source, QPointF point) const;
    // Performs the drop at the point: a move of the selection when it came from this grid, else
    // a paste of what the data offers.
    void concludeDragOperation(const QMimeData &data, QObject *source, QPointF point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void drawElement(QPainter &painter, CLVLibElement &element, const QRectF &cell, bool selected) const;
    // The palette's theme, else the factory one.
    [[nodiscard]] const UserInterfaceTheme &libTheme() const;
    // Starts the drag of the selection out of the grid; false when its data cannot be written.
    bool dragElementsOut(Index pressed);

    CLVLibElementView *host_ = nullptr;
    std::uint64_t nAcross_ = 1;
    double widthElement_ = kMinElementWidth;
    QRectF launchRect_;
    // A press being tracked: where, and on which index.
    bool tracking_ = false;
    QPoint pressPoint_;
    Index pressIndex_ = 0;
};

class CLVLibElementView final : public CLVLibPresentationView {
public:
    explicit CLVLibElementView(QWidget *parent = nullptr);

    [[nodiscard]] CLVLibElementGraphicView *elementGraphicView() const { return grid_; }
    [[nodiscard]] QScrollArea *scrollView() const { return scroll_; }
    [[nodiscard]] QLineEdit *elementNameTextField() const { return nameField_; }

    void setHostLibPalette(CLVLibPalette *palette) override;
    void sizePresentationLibView() override;
    void syncPresentationView(bool canvasHasSelection) override;
    [[nodiscard]] std::optional<LibIndexSet> selectedCollectionIndices() const override { return selection_; }
    [[nodiscard]] Index selectedLibElement() const override;
    // Stores the selection and tells its observers.
    void setSelectedCollectionIndexSet(LibIndexSet indexes);
    void selectLibElement(Index index) override;
    [[nodiscard]] std::shared_ptr<CLVLibElement> focusElement() override;
    void removeSeletedLibraryElements() override;
    void numberOfLibElementsChanged() override;
    void refreshAfterRevert() override;
    void pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *iconImages, Index index,
                                               CLVArchiveStore *archiveStore) override;

    // The click's selection rules, on the remembered selection: Ctrl toggles the index, Shift adds
    // the run from the last selected index to it, neither selects it alone.
    [[nodiscard]] static LibIndexSet selectionAfterClick(const LibIndexSet &remembered, Index clicked,
                                                       Qt::KeyboardModifiers modifiers);

    // --- name editing --------------------------------------------------------------------------
    void checkNameEditing();
    void elementNameTextFieldAction();
    void controlTextDidChange();
    void syncElementName();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();
    // Sets the element's name when it differs; the library is changed and the palette told.
    void renameElement(CLVLibElement &element, const QString &name);

    QScrollArea *scroll_;
    CLVLibElementGraphicView *grid_;
    QLineEdit *nameField_;
    LibIndexSet selection_{0};
    std::shared_ptr<CLVLibElement> editingLibElement_;
    bool syncingName_ = false;
};

} // namespace velloran
