// The Button presentation: the library as a small tool palette, a matrix of tool buttons, one per
// element, and last a button that returns to the other presentation. The palette hides its own
// buttons and pop-up meanwhile; the matrix fills the window.
//
// A button works as a drawing tool does: a graphic element's button arms the library placing
// tool (the next drag on a canvas places the graphic at the dragged size; a uniform-scale or
// frozen transfer places it as a uniform-scale group); a double click holds it for further
// placements; a creation tool's button chooses its graphic class; an arrange tool's button acts on
// the front drawing's selection at once; an attribute-only element's button applies its
// attributes to the selection. Choosing a button clears the tools of every other palette.
// Buttons drag out as tools (creation and arrange tools) or as graphics, and drops come in.
//
// Layout. The library keeps a button count k (columns while vertical, rows while horizontal; 0
// reads as 4). From 51 elements a count far from the square (N / k above 4k, or k above
// 4 * N / k) becomes floor(sqrt(N)). The rows are floor(N / k) + 1, which leaves room for the
// return button. A count above 1024 (a damaged file) falls back to 2, 4, 5 or 7 columns by the
// element count, with cells of 48 points (34 when 48 * rows would reach 601), and sizes the
// window to them. The stored palette sizes are frames: the client is 34 points lower (the
// window manager draws the title bar). Resizing the window turns the matrix when its shape
// changes from wide to tall or back; the columns view (a label, a stepper and OK) shows half a
// second after the last resize, and the stepper takes 1 to m, where m is k unless the elements
// overflow k rows and columns, then the smallest count up to k + 10 that fits them.
// Main thread only.
#pragma once

#include "platform/PropertyList.h"
#include "ui/library/CLVLibPresentationView.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace velloran {

class CLVLibIconView;
class CLVToolButton;
class UserInterfaceTheme;

// The title bar the window manager adds above the client, in points.
inline constexpr int kLibButtonTitleBarHeight = 34;

// What the full layout decides for a window frame.
struct LibButtonLayout {
    // The count to keep, and whether it differs from what was stored.
    std::uint64_t count = 4;
    bool countChanged = false;
    int columns = 1;
    int rows = 1;
    bool vertical = true;
    // The view (the window's client) and the window frame.
    QSize viewSize;
    QSize frameSize;
};

[[nodiscard]] LibButtonLayout libButtonFullLayout(Index elements, std::uint64_t storedCount, bool vertical,
                                                  QSize frameSize);
// The largest count the stepper takes.
[[nodiscard]] std::uint64_t libButtonStepperLimit(Index elements, std::uint64_t storedCount);
// Whether the return button shows its small image in cells of that size.
[[nodiscard]] bool libButtonReturnImageIsSmall(QSizeF cell);

// The matrix of buttons. One widget draws them all: each cell is a few fields, and the cells in
// the part to repaint are drawn in turn by one tool button kept off screen, so that a library of
// tens of thousands of elements makes no widget for each (their clipping against one another
// grows with the square of their number), and a button's picture is drawn only once it shows
// (or is dragged).
class CLVLibIconMatrix final : public QWidget {
public:
    explicit CLVLibIconMatrix(QWidget *parent = nullptr);
    ~CLVLibIconMatrix() override;

    void setHostIconLibView(CLVLibIconView *view) { host_ = view; }
    [[nodiscard]] int numberOfColumns() const { return columns_; }
    [[nodiscard]] int numberOfRows() const { return rows_; }
    [[nodiscard]] Index cellCount() const { return Index(cells_.size()); }
    // A cell's frame in the matrix, its picture (none for a blank cell), whether it takes
    // clicks, its tool tip and whether it shows the held look; an index outside gives none.
    [[nodiscard]] QRect cellFrame(Index index) const;
    [[nodiscard]] QImage cellImage(Index index) const;
    [[nodiscard]] bool cellEnabled(Index index) const;
    [[nodiscard]] QString cellToolTip(Index index) const;
    void setCellToolTip(Index index, const QString &toolTip);
    [[nodiscard]] bool cellShowsHeldLook(Index index) const;
    // The cell stays chosen after use: its alternate picture and the held look.
    void holdCell(Index index);
    // Every cell back to the normal look.
    void showCellsInNormalState();
    [[nodiscard]] QSizeF cellSize() const;
    // The selected cell's index; kNotFound for none.
    [[nodiscard]] Index selectedCell() const { return selected_; }
    void selectCell(Index index);
    void deselectAllCells();
    // Sets the counts and the frame, then reloads the cells; a change of count asks the host for
    // a rebuild (unless one of its own is under way).
    void sizeLibIconMatrix(int columns, int rows, const QRect &frame);
    void loadCells();
    // The buttons' pictures are drawn anew at the next loading (the elements may have changed);
    // until then a picture of the same size is reused.
    void forgetPictures() { pictures_.clear(); }
    void syncPresentationView(bool canvasHasSelection);
    // The cell holds an element (not blank, not the return button).
    [[nodiscard]] bool activeLibraryButton(Index cell) const;
    [[nodiscard]] bool isThereAnEmptyCell() const;
    // The cell under the point; false for none (a pitch of 2 points or less has none).
    bool loadWithHitPoint(QPointF point, int *row, int *column) const;
    [[nodiscard]] QRectF draggingLaunchRectangle() const { return launchRect_; }

    // What a drop does here, and doing it.
    [[nodiscard]] Qt::DropAction clvDragOperation(const QMimeData &data, const QObject *source, QPointF point) const;
    void concludeDragOperation(const QMimeData &data, const QObject *source, QPointF point);

    // What a drag of the cell carries; none for a blank cell, the return button or an element
    // kind without a drag form.
    [[nodiscard]] std::unique_ptr<QMimeData> dragDataForCell(Index cell) const;

    // A click on a cell as the mouse makes it: an element's button acts, the return button returns.
    void performClick(Index cell);
    void performDoubleClick(Index cell);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool dragCellOut(Index cell);
    [[nodiscard]] const UserInterfaceTheme &libTheme() const;
    // The off-screen button set up as the cell, at the cell's size.
    CLVToolButton &stampForCell(Index index) const;

    CLVLibIconView *host_ = nullptr;
    // What a cell shows besides its picture.
    struct Cell {
        QString toolTip;
        QImage alternateImage;
        bool enabled = true;
        bool held = false;
    };
    std::vector<Cell> cells_;
    std::unique_ptr<CLVToolButton> stamp_;
    // Each element's picture as last drawn, with the element it shows, drawn when first asked for.
    struct Picture {
        const CLVLibElement *element = nullptr;
        QImage image;
    };
    mutable std::vector<Picture> pictures_;
    int columns_ = 1;
    int rows_ = 1;
    Index selected_ = kNotFound;
    QRectF launchRect_;
    bool forceInEffect_ = false;
    bool tracking_ = false;
    QPoint pressPoint_;
    Index pressCell_ = kNotFound;
};

class CLVLibIconView final : public CLVLibPresentationView {
public:
    explicit CLVLibIconView(QWidget *parent = nullptr);
    ~CLVLibIconView() override;

    [[nodiscard]] CLVLibIconMatrix *iconButtonMatrix() const { return matrix_; }
    [[nodiscard]] QWidget *iconMatrixConfigView() const { return configView_; }
    [[nodiscard]] QSpinBox *columnMatrixConfigStepper() const { return stepper_; }
    [[nodiscard]] QLabel *columnMatrixConfigTextMessage() const { return message_; }
    [[nodiscard]] bool matrixConfigIsShowing() const { return configShowing_; }
    [[nodiscard]] QTimer *showMatrixConfigViewTimer() const { return configTimer_; }

    void setHostLibPalette(CLVLibPalette *palette) override;
    void sizePresentationLibView() override;
    void resizePresentationLibView() override;
    [[nodiscard]] QSize minWindowSizePresentationView() const override { return {60, 77}; }
    void syncPresentationView(bool canvasHasSelection) override;
    void refreshAfterRevert() override;
    void numberOfLibElementsChanged() override;
    [[nodiscard]] bool acceptsPropertyDrag() const override { return false; }
    [[nodiscard]] Index selectedLibElement() const override;
    [[nodiscard]] std::optional<LibIndexSet> selectedCollectionIndices() const override;
    [[nodiscard]] std::shared_ptr<CLVLibElement> focusElement() override;

    [[nodiscard]] const CLVGraphicClass *currentGraphicClass() const override;
    [[nodiscard]] bool holdButtonOnUse() const override { return holdButtonOnUse_; }
    void setHoldButtonOnUse(bool hold) override { holdButtonOnUse_ = hold; }
    void forceClearSelection() override;
    void clearToolSelection() override;

    // Before the palette closes: no pending timer, the columns view off screen.
    void cleanForClose();

    // --- the columns view -----------------------------------------------------------------------
    void showMatrixConfig();
    void okMatrixConfig();
    void syncMatrixConfigView();
    // The stepper's value: a count from 1 to the limit rebuilds, any other beeps and is put back.
    void columnsMatrixConfig(int value);
    // The count kept (columns while vertical, rows while horizontal); below 1 the matrix's own.
    void forceMatrixRebuildWithNewNColumns(int columns);
    void reloadAfterMatrixChange();
    void loadToolTips();

    // --- the buttons ------------------------------------------------------------------------------
    void nullMatrixAction(Index cell);
    void doubleClickToolAction(Index cell);
    void arrangeToolAction(Index cell);
    void returnToLibraryMode();
    // Every other palette gives up its tool; the front drawing becomes key.
    void libButtonClearOthers();

private:
    // The front drawing's canvas takes the element's dictionary (applied or acted on); false
    // without a front drawing or a dictionary.
    bool handElementToFrontDrawing(Index element);
    void armPlacement(std::optional<PlistDictionary> graphic);
    void beep();

    CLVLibIconMatrix *matrix_;
    QWidget *configView_;
    QLabel *message_;
    QSpinBox *stepper_;
    QPushButton *okButton_;
    QTimer *configTimer_;
    bool holdButtonOnUse_ = false;
    bool holdOffViewResize_ = true;
    bool programSettingFrame_ = false;
    bool configShowing_ = false;
    bool syncingStepper_ = false;
};

} // namespace velloran
