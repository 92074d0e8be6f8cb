/*
 * Shows a library's elements as a grid of drawn buttons in a palette window, with the grid's last
 * cell as the button back to the list. The matrix turns mouse and drop positions into cell indices
 * and passes them to its host view, which selects a tool, arms a graphic for placement or hands an
 * element to the front drawing. The button count and orientation live in the library, so both
 * sizing paths read and write them there, with flags that stop a resize from starting another one.
 * Loading the cells clears their tool tips, so tips are set again afterwards.
 */
#include "ui/library/CLVLibIconView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/ArrangeToolDrops.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "foundation/LocalizedStrings.h"
#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVTransfer.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/hosts/GraphicPlacementRole.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibIconMatrixAccessible.h"
#include "ui/library/LibElementDrawing.h"
#include "ui/library/LibraryPointer.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/LibraryToolPalettes.h"
#include "ui/panels/tools/ToolButtonMetrics.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QToolTip>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr std::uint64_t kLibButtonDefaultCount = 4;
// From 51 elements on, a badly lopsided grid is replaced by a nearly square one. Smaller libraries
// keep whatever count they have stored, up to the limit below.
constexpr Index kLibButtonRebalanceFrom = 51;
constexpr std::uint64_t kLibButtonCountLimit = 1024;
constexpr int kLibButtonMinViewWidth = 60;
constexpr int kLibButtonMinViewHeight = 77 - kLibButtonTitleBarHeight;
constexpr int kLibButtonSmallCell = 34;
constexpr int kLibButtonLargeCell = 48;
constexpr int kLibButtonTallMatrix = 601;
// Compared with the shorter side of a cell, so the 34 point cell gets the small return picture and
// the 48 point cell the large one.
constexpr double kLibButtonSmallReturnBelow = 38;
constexpr double kLibButtonMinCellSide = 8;
constexpr int kLibButtonConfigDelayMs = 500;
// The window is grown by this much and set back again, because resizing a widget to the size it
// already has sends no resize event.
constexpr int kLibButtonRebuildNudge = 5;
constexpr std::uint64_t kLibButtonStepperReach = 10;

// A stored zero means no count was chosen yet. Replacing it here also keeps the divisions by the
// count below from dividing by zero.
std::uint64_t libButtonCountOrDefault(std::uint64_t stored)
{
    return stored == 0 ? kLibButtonDefaultCount : stored;
}

// The return button's picture: a bent arrow back to the list, drawn for the cell.
QImage libReturnImage(bool small)
{
    const int side = small ? 18 : 28;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(60, 60, 60), small ? 1.5 : 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // The points are fractions of the side, so both sizes show the same arrow. At side 28 the tip
    // lies at about (6.2, 16.8).
    const double s = side;
    QPainterPath path;
    path.moveTo(0.8 * s, 0.2 * s);
    path.lineTo(0.8 * s, 0.6 * s);
    path.lineTo(0.25 * s, 0.6 * s);
    painter.drawPath(path);
    QPainterPath head;
    head.moveTo(0.42 * s, 0.42 * s);
    head.lineTo(0.22 * s, 0.6 * s);
    head.lineTo(0.42 * s, 0.78 * s);
    painter.drawPath(head);
    return image;
}

} // namespace

// Works out the grid and window size from the number of elements and the stored count. The count
// means columns when vertical and rows when horizontal; the other dimension follows from the
// elements. The caller has to write the count and orientation back, since either may differ from
// what was passed in.
LibButtonLayout libButtonFullLayout(Index elements, std::uint64_t storedCount, bool vertical, QSize frameSize)
{
    LibButtonLayout layout;
    const Index count = std::max<Index>(0, elements);
    std::uint64_t k = libButtonCountOrDefault(storedCount);
    // Rebalances when one dimension is more than four times the other. With 100 elements and a
    // count of 4, q is 25, above 16, so the count becomes 10. With 60 elements q is 15 and the
    // count of 4 stays.
    if (count >= kLibButtonRebalanceFrom) {
        const std::uint64_t q = std::uint64_t(count) / k;
        if (q > 4 * k || k > 4 * q)
            k = std::uint64_t(std::floor(std::sqrt(double(count))));
    }
    QSize view;
    std::uint64_t rows = 0;
    if (k >= 1 && k <= kLibButtonCountLimit) {
        // The extra one guarantees room for the return button even when the elements fill their
        // rows exactly: 8 elements at 4 give 3 rows and 12 cells, while 7 elements give 2 rows and
        // 8 cells, the last one free for the button.
        rows = std::uint64_t(count) / k + 1;
        view = QSize(frameSize.width(), frameSize.height() - kLibButtonTitleBarHeight);
    } else {
        // A count over the limit is dropped, and the frame with it: the grid is chosen by the
        // number of elements and the view is built from whole cells. With 30 elements that is 4
        // columns by 8 rows of 48, or 192 by 384.
        k = count < 20 ? 2 : count < 40 ? 4 : count < 100 ? 5 : 7;
        rows = std::uint64_t(count) / k + 1;
        // Twelve rows of large cells make 576 and still fit; thirteen make 624, so from there on
        // the small cell is used.
        const int side = kLibButtonLargeCell * double(rows) >= kLibButtonTallMatrix ? kLibButtonSmallCell : kLibButtonLargeCell;
        view = QSize(int(k) * side, int(rows) * side);
        vertical = true;
    }
    view = view.expandedTo(QSize(kLibButtonMinViewWidth, kLibButtonMinViewHeight));
    layout.count = k;
    // Compared with the raw stored value, so a stored zero also counts as changed and the default
    // gets written to the library.
    layout.countChanged = k != storedCount;
    layout.vertical = vertical;
    layout.columns = int(vertical ? k : rows);
    layout.rows = int(vertical ? rows : k);
    layout.viewSize = view;
    layout.frameSize = QSize(view.width(), view.height() + kLibButtonTitleBarHeight);
    return layout;
}

// Gives the highest count the stepper accepts, measured from the stored one. A grid already at
// least as many across as its quotient may not grow: 8 elements at 4 give 2, so the limit stays 4.
// Otherwise it is the first larger count whose quotient drops to the stored count: 30 elements at
// 4 allow 7, since 30 / 7 is 4. The search ends ten above, so 200 elements at 4 allow 14.
std::uint64_t libButtonStepperLimit(Index elements, std::uint64_t storedCount)
{
    const std::uint64_t k = libButtonCountOrDefault(storedCount);
    const std::uint64_t count = std::uint64_t(std::max<Index>(0, elements));
    if (count / k <= k)
        return k;
    for (std::uint64_t d = k + 1; d <= k + kLibButtonStepperReach; ++d)
        if (count / d <= k)
            return d;
    return k + kLibButtonStepperReach;
}

// Each side is raised to the minimum before the shorter one is taken, which matches the size
// cellImage draws for in a very small window.
bool libButtonReturnImageIsSmall(QSizeF cell)
{
    const double side = std::min(std::max(cell.width(), kLibButtonMinCellSide), std::max(cell.height(), kLibButtonMinCellSide));
    return side < kLibButtonSmallReturnBelow;
}

// --- the matrix --------------------------------------------------------------------------------------

CLVLibIconMatrix::CLVLibIconMatrix(QWidget *parent) : QWidget(parent), stamp_(std::make_unique<CLVToolButton>())
{
    setObjectName(QStringLiteral("CLVLibIconMatrix"));
    // Its buttons are drawn, not widgets: assistive technology reaches them through the matrix,
    // whose interface is made (and kept) at the first event it is told of, the name's below.
    installLibIconMatrixAccessible();
    setAccessibleName(QCoreApplication::translate("Library", "Library Buttons"));
    setAcceptDrops(true);
    // The stamp never shows: it only draws the cells, in the held look as a tool palette does.
    stamp_->setAttribute(Qt::WA_DontShowOnScreen);
    // Both callbacks look up the host when they are called, not now, because the host is set after
    // construction and is cleared again when the palette goes away.
    stamp_->setHoldSource({[this] { return host_ && host_->holdButtonOnUse(); },
                           [this] {
                               CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
                               // The conditional yields a temporary function, and binding it to a
                               // const reference keeps it alive until the end of the callback.
                               const std::function<ToolButtonMetrics()> &metrics =
                                   palette ? palette->panelServices().toolButtonMetrics : std::function<ToolButtonMetrics()>();
                               return metrics ? metrics() : ToolButtonMetrics{};
                           }});
}

CLVLibIconMatrix::~CLVLibIconMatrix() = default;

// Rounds both edges of a cell instead of its width, so neighbours meet without a gap or overlap. A
// width of 100 in 3 columns gives edges 0, 33, 67 and 100, and cells 33, 34 and 33 wide. An index
// outside the grid gives an empty rectangle.
QRect CLVLibIconMatrix::cellFrame(Index index) const
{
    if (index < 0 || index >= cellCount())
        return {};
    const QSizeF cell = cellSize();
    const int column = int(index % columns_);
    const int row = int(index / columns_);
    const int left = int(std::lround(column * cell.width()));
    const int top = int(std::lround(row * cell.height()));
    return {left, top, int(std::lround((column + 1) * cell.width())) - left, int(std::lround((row + 1) * cell.height())) - top};
}

// The last cell is the return arrow, and a blank cell between the elements and that arrow gives a
// null image. Element pictures are drawn on first use and kept per index.
QImage CLVLibIconMatrix::cellImage(Index index) const
{
    if (index < 0 || index >= cellCount())
        return {};
    const QSizeF cell(std::max(cellSize().width(), kLibButtonMinCellSide), std::max(cellSize().height(), kLibButtonMinCellSide));
    if (index == cellCount() - 1)
        return libReturnImage(libButtonReturnImageIsSmall(cell));
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    if (!lib || index >= lib->libCollectionElement().count())
        return {};
    CLVLibElement &element = *lib->libCollectionElement().members()[std::size_t(index)];
    // The list has to grow before a reference into it is taken, since growing may move its
    // entries.
    if (pictures_.size() <= std::size_t(index))
        pictures_.resize(std::size_t(index) + 1);
    Picture &picture = pictures_[std::size_t(index)];
    // The picture takes part of the cell and at least one pixel each way. A cell of 48 by 48 gives
    // 33 by 28.
    const QSize imageSize(std::max(1, int(0.7 * cell.width())), std::max(1, int(0.6 * cell.height())));
    // A kept picture is matched by element address and size. Moving elements therefore redraws
    // them by itself, but an element changed in place keeps its address and needs forgetPictures
    // first.
    if (picture.element != &element || picture.image.size() != imageSize) {
        QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter ends with this inner scope, so the image is complete and no longer being
            // painted on when it goes into the cache.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            drawLibElementInRect(painter, element, QRectF(image.rect()), libTheme());
        }
        picture = {&element, image};
    }
    return picture.image;
}

bool CLVLibIconMatrix::cellEnabled(Index index) const
{
    return index >= 0 && index < cellCount() && cells_[std::size_t(index)].enabled;
}

QString CLVLibIconMatrix::cellToolTip(Index index) const
{
    return index >= 0 && index < cellCount() ? cells_[std::size_t(index)].toolTip : QString();
}

void CLVLibIconMatrix::setCellToolTip(Index index, const QString &toolTip)
{
    if (index >= 0 && index < cellCount())
        cells_[std::size_t(index)].toolTip = toolTip;
}

bool CLVLibIconMatrix::cellShowsHeldLook(Index index) const
{
    return index >= 0 && index < cellCount() && stampForCell(index).showsHeldLook();
}

// Makes the held picture once and stores it in the cell, so that painting need not derive it each
// time. The cell keeps this look until showCellsInNormalState or loadCells resets it.
void CLVLibIconMatrix::holdCell(Index index)
{
    if (index < 0 || index >= cellCount())
        return;
    Cell &cell = cells_[std::size_t(index)];
    cell.alternateImage = toolAlternateImage(cellImage(index));
    cell.held = true;
    update(cellFrame(index));
}

void CLVLibIconMatrix::showCellsInNormalState()
{
    for (Cell &cell : cells_)
        cell.held = false;
    update();
}

// Loads the one shared button with the state of a cell and returns it. The result describes that
// cell only until the next call, so callers use it at once and must not keep two of them.
CLVToolButton &CLVLibIconMatrix::stampForCell(Index index) const
{
    const Cell &cell = cells_[std::size_t(index)];
    CLVToolButton &stamp = *stamp_;
    // Cells of one matrix differ by a pixel at most: the outline is built again only then.
    const QSize size = cellFrame(index).size();
    if (stamp.size() != size || stamp.buttonPath().isEmpty()) {
        stamp.resize(size);
        stamp.invalidateSize();
    }
    stamp.setImage(cellImage(index));
    stamp.setAlternateImage(cell.held ? cell.alternateImage : QImage());
    // Picture and state mode go together: a cell that is not held gets an empty alternate image,
    // so nothing remains from a held cell stamped before it.
    stamp.setShowsStateBy(cell.held ? kToolButtonShowsStateHeldAlternate : kToolButtonShowsStateNormal);
    stamp.setEnabled(cell.enabled);
    stamp.setChecked(index == selected_);
    stamp.setToolTip(cell.toolTip);
    return stamp;
}

void CLVLibIconMatrix::paintEvent(QPaintEvent *event)
{
    if (cells_.empty())
        return;
    // Only the rows and columns the repaint reaches.
    const QRect dirty = event->rect() & rect();
    const QSizeF cell = cellSize();
    if (dirty.isEmpty() || cell.width() <= 0 || cell.height() <= 0)
        return;
    // The range is widened by one cell each way because cell frames are rounded while this
    // division is not. At 100 wide with 3 columns, pixel 33 divides to column 0 though the frame
    // of column 1 starts there. The test in the loop drops the surplus cells.
    const int firstColumn = std::clamp(int(std::floor(dirty.left() / cell.width())) - 1, 0, columns_ - 1);
    const int lastColumn = std::clamp(int(std::floor(dirty.right() / cell.width())) + 1, 0, columns_ - 1);
    const int firstRow = std::clamp(int(std::floor(dirty.top() / cell.height())) - 1, 0, rows_ - 1);
    const int lastRow = std::clamp(int(std::floor(dirty.bottom() / cell.height())) + 1, 0, rows_ - 1);
    QPainter painter(this);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const Index index = Index(row) * columns_ + column;
            const QRect frame = cellFrame(index);
            if (!frame.intersects(dirty) || frame.isEmpty())
                continue;
            // The stamp draws straight into the matrix's painting, moved to the cell and kept
            // inside it: no picture of the cell is made and thrown away for each one.
            CLVToolButton &stamp = stampForCell(index);
            painter.save();
            painter.setClipRect(frame);
            painter.translate(frame.topLeft());
            stamp.paintButton(painter);
            painter.restore();
        }
    }
}

bool CLVLibIconMatrix::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        int row = -1;
        int column = -1;
        // The cells are not widgets and have no tool tips of their own, so the matrix finds the
        // cell under the pointer and lets the stamp supply its text.
        const Index index = loadWithHitPoint(help->pos(), &row, &column) ? Index(row) * columns_ + column : kNotFound;
        const QString text = index >= 0 && index < cellCount() ? stampForCell(index).shownToolTip() : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this, cellFrame(index));
        }
        return true;
    }
    return QWidget::event(event);
}

// The size is fractional, and the frames are rounded from it. At least one column and row are
// assumed, so it can be asked for before the first sizing.
QSizeF CLVLibIconMatrix::cellSize() const
{
    return {double(width()) / std::max(1, columns_), double(height()) / std::max(1, rows_)};
}

const UserInterfaceTheme &CLVLibIconMatrix::libTheme() const
{
    // Stands in while there is no palette, and is static because the method returns a reference
    // that has to outlive the call.
    static const UserInterfaceTheme factory;
    CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
    return palette ? palette->panelServices().theme : factory;
}

// Gives the grid its shape, reloads the cells and, if the shape changed, tells the host so that
// the library's count follows. The cell list is resized before anything indexes it, and a
// selection beyond the new end is dropped.
void CLVLibIconMatrix::sizeLibIconMatrix(int columns, int rows, const QRect &frame)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    const bool changed = columns != columns_ || rows != rows_;
    columns_ = columns;
    rows_ = rows;
    cells_.resize(std::size_t(columns) * std::size_t(rows));
    if (selected_ >= cellCount())
        selected_ = kNotFound;
    setGeometry(frame);
    loadCells();
    if (changed && !forceInEffect_ && host_) {
        // The count the library keeps counts rows while the buttons lie horizontal: a matrix
        // turned with its window keeps its shape.
        const CLVLib *lib = host_->clvLib();
        // The rebuild leads back here through sizePresentationLibView. The flag lets that inner
        // call set the shape without asking for yet another rebuild.
        forceInEffect_ = true;
        host_->forceMatrixRebuildWithNewNColumns(lib && !lib->verticalLibButtons() ? rows : columns);
        forceInEffect_ = false;
    }
}

void CLVLibIconMatrix::loadCells()
{
    // Every cell without a tool tip, in the normal look (what takes clicks stays as the last
    // syncing left it). The pictures are drawn as the cells show; one still of its element and
    // size is kept.
    for (Cell &cell : cells_) {
        cell.toolTip.clear();
        cell.alternateImage = QImage();
        cell.held = false;
    }
    // The last cell is the return button, and it may be a new cell or one that held a disabled
    // element before the grid changed shape.
    if (!cells_.empty())
        cells_.back().enabled = true;
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    const std::size_t elements = lib ? std::size_t(lib->libCollectionElement().count()) : 0;
    // Drops the pictures of elements the library no longer has. Those still in use are checked
    // against their element when next drawn.
    if (pictures_.size() > elements)
        pictures_.resize(elements);
    update();
}

// Decides which element cells take clicks. An arrange tool needs a selection and the consent of
// the canvas's arrange service, an element that transfers only properties needs a selection, and
// the others stay enabled. Without a library the flags stay as they were.
void CLVLibIconMatrix::syncPresentationView(bool canvasHasSelection)
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    if (!lib)
        return;
    CLVLibPalette *palette = host_->hostLibPalette();
    CLVDocumentController *front = palette ? palette->mainDrawingController() : nullptr;
    CanvasContext *canvas = front ? front->canvasContext() : nullptr;
    CanvasArrangeTools *arrange = canvas ? canvas->services().arrangeTools : nullptr;
    // Stops before the last cell, so the return button's flag is not touched, and before the blank
    // cells, which have no element to ask.
    const Index shown = std::min(cellCount() - 1, lib->libCollectionElement().count());
    for (Index i = 0; i < shown; ++i) {
        const CLVLibElement &element = *lib->libCollectionElement().members()[std::size_t(i)];
        bool enabled = true;
        if (element.elementClass() == LibElementClass::ArrangeTool)
            enabled = canvasHasSelection && arrange && canvas
                   && arrange->arrangeToolEnableWithTag(
                          int(static_cast<const CLVLibArrangeToolElement &>(element).arrangeButtonTag()), *canvas);
        else if (!canvasHasSelection && element.propertiesOnlyTransfer())
            enabled = false;
        cells_[std::size_t(i)].enabled = enabled;
    }
    update();
}

// True only for a cell that shows an element, which rules out the return button and the blanks
// before it. Selection, dragging and double clicks rely on this test.
bool CLVLibIconMatrix::activeLibraryButton(Index cell) const
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    return lib && cell >= 0 && cell < cellCount() - 1 && cell < lib->libCollectionElement().count();
}

bool CLVLibIconMatrix::isThereAnEmptyCell() const
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    // The one added is the return button. With 8 elements in 12 cells there is room for more; with
    // 7 elements in 8 cells there is none.
    return cellCount() > (lib ? lib->libCollectionElement().count() : 0) + 1;
}

// Callers have to check the result before using the row and column. Cells of two pixels or less
// and negative points give -1 for both, but a point past the right or bottom edge leaves numbers
// outside the grid.
bool CLVLibIconMatrix::loadWithHitPoint(QPointF point, int *row, int *column) const
{
    const QSizeF pitch = cellSize();
    if (pitch.width() <= 2 || pitch.height() <= 2 || point.x() < 0 || point.y() < 0) {
        *row = *column = -1;
        return false;
    }
    *column = int(std::floor(point.x() / pitch.width()));
    *row = int(std::floor(point.y() / pitch.height()));
    return *column < columns_ && *row < rows_;
}

// An index outside the grid clears the selection, which is how deselectAllCells works. Both the
// old and the new cell are repainted, but assistive technology is told only when the selection
// really changes.
void CLVLibIconMatrix::selectCell(Index index)
{
    const Index previous = selected_;
    selected_ = index >= 0 && index < cellCount() ? index : kNotFound;
    update(cellFrame(previous));
    update(cellFrame(selected_));
    if (previous != selected_) {
        notifyLibIconCellCheckedChanged(*this, int(previous));
        notifyLibIconCellCheckedChanged(*this, int(selected_));
    }
}

void CLVLibIconMatrix::deselectAllCells()
{
    selectCell(kNotFound);
}

// Routes a click by cell: the last one returns to the list, an arrange tool acts at once and
// another element goes to nullMatrixAction. Disabled cells and cells without an element do
// nothing.
void CLVLibIconMatrix::performClick(Index cell)
{
    if (!host_ || cell < 0 || cell >= cellCount() || !cells_[std::size_t(cell)].enabled)
        return;
    if (cell == cellCount() - 1) {
        host_->returnToLibraryMode();
        return;
    }
    const CLVLib *lib = host_->clvLib();
    const std::shared_ptr<CLVLibElement> element = lib ? lib->libCollectionElement().libElementAtIndex(cell) : nullptr;
    if (!element)
        return;
    if (element->elementClass() == LibElementClass::ArrangeTool)
        host_->arrangeToolAction(cell);
    else
        host_->nullMatrixAction(cell);
}

void CLVLibIconMatrix::performDoubleClick(Index cell)
{
    // Only a cell that the first click left selected can be held. Arrange tools and elements that
    // transfer only properties act on that click without staying selected, so a double click does
    // not hold them.
    if (host_ && activeLibraryButton(cell) && cell == selected_)
        host_->doubleClickToolAction(cell);
}

void CLVLibIconMatrix::mousePressEvent(QMouseEvent *event)
{
    int row = -1;
    int column = -1;
    if (event->button() != Qt::LeftButton || !loadWithHitPoint(event->position(), &row, &column)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press is only remembered here, because it may still become a drag. The click is carried
    // out on release, for the cell that was pressed.
    tracking_ = true;
    pressPoint_ = event->position().toPoint();
    pressCell_ = Index(column) + Index(row) * columns_;
}

void CLVLibIconMatrix::mouseMoveEvent(QMouseEvent *event)
{
    if (!tracking_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (!libraryPressBecomesDrag(*this, pressPoint_, event->position()))
        return;
    // Cleared before the drag starts, since the drag runs its own event loop and a release after
    // it must not count as a click.
    tracking_ = false;
    dragCellOut(pressCell_);
}

void CLVLibIconMatrix::mouseReleaseEvent(QMouseEvent *event)
{
    (void)event;
    if (!tracking_)
        return;
    tracking_ = false;
    performClick(pressCell_);
}

void CLVLibIconMatrix::mouseDoubleClickEvent(QMouseEvent *event)
{
    int row = -1;
    int column = -1;
    // The base class would treat a double click as another press. Handling it here without
    // tracking means the second release does no click, which would otherwise run nullMatrixAction
    // again and clear the hold just set.
    tracking_ = false;
    if (event->button() == Qt::LeftButton && loadWithHitPoint(event->position(), &row, &column))
        performDoubleClick(Index(column) + Index(row) * columns_);
}

// Builds the data for dragging an element out, or null for the return button, a blank cell and the
// kinds that cannot be dragged. A library found here also means the host is set, which the graphic
// case relies on.
std::unique_ptr<QMimeData> CLVLibIconMatrix::dragDataForCell(Index cell) const
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    if (!lib || !activeLibraryButton(cell))
        return nullptr;
    const std::shared_ptr<CLVLibElement> element = lib->libCollectionElement().libElementAtIndex(cell);
    const QImage image = cellImage(cell);
    auto data = std::make_unique<QMimeData>();
    // Each kind carries what its own receivers read: a creation tool the tool data the tool
    // palettes drag (under the type's own name, as they write it), so that a tool set, a quick
    // key or another library takes it as a tool; an arrange tool the arrange palette's data; a
    // graphic the program's copy of it.
    switch (element->elementClass()) {
    case LibElementClass::CreateTool: {
        const auto &tool = static_cast<const CLVLibCreateToolElement &>(*element);
        const CLVGraphicClass *graphicClass =
            tool.classStringLibCreateToolElement() ? graphicClassNamed(*tool.classStringLibCreateToolElement()) : nullptr;
        if (const std::optional<QByteArray> bytes = graphicClass ? toolDataWithClass(*graphicClass, image, {}) : std::nullopt)
            data->setData(QString::fromLatin1(kToolDataPasteboardType), *bytes);
        break;
    }
    case LibElementClass::ArrangeTool: {
        const auto &tool = static_cast<const CLVLibArrangeToolElement &>(*element);
        if (const std::optional<QByteArray> bytes = toolDataWithButtonTag(int(tool.arrangeButtonTag()), image))
            data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kArrangeToolPasteboardType)), *bytes);
        break;
    }
    case LibElementClass::Graphic:
        if (const std::optional<PlistDictionary> elements = host_->dictionaryWithIndexSet({cell}))
            data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
                          plistToData(PlistValue(*elements), PlistFormat::Xml));
        break;
    case LibElementClass::Base:
    case LibElementClass::Collection:
        return nullptr;
    }
    return data;
}

bool CLVLibIconMatrix::dragCellOut(Index cell)
{
    std::unique_ptr<QMimeData> data = dragDataForCell(cell);
    if (!data)
        return false;
    const QImage image = cellImage(cell);
    const QSizeF pitch = cellSize();
    // Set before the drag runs, because clvDragOperation and concludeDragOperation read it, while
    // the drag is still going on, to recognise the cell it came from.
    launchRect_ = QRectF(double(cell % columns_) * pitch.width(), double(cell / columns_) * pitch.height(), pitch.width(),
                         pitch.height());
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release from the smart pointer.
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        // The pointer holds the picture a quarter in from the left and about two thirds down: for
        // a 33 by 28 picture that is (8, 18).
        drag->setHotSpot(QPoint(int(0.25 * image.width()), int(0.65 * image.height())));
    }
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    return true;
}

// A drag from this matrix may be dropped anywhere but on its own starting cell. It is offered as a
// copy although the drop then moves the element. For other sources the host decides from the data.
Qt::DropAction CLVLibIconMatrix::clvDragOperation(const QMimeData &data, const QObject *source, QPointF point) const
{
    if (source == this)
        return launchRect_.contains(point) ? Qt::IgnoreAction : Qt::CopyAction;
    return host_ ? host_->clvDragOperationForMimeData(data) : Qt::IgnoreAction;
}

void CLVLibIconMatrix::concludeDragOperation(const QMimeData &data, const QObject *source, QPointF point)
{
    int row = -1;
    int column = -1;
    if (!host_ || !loadWithHitPoint(point, &row, &column))
        return;
    const Index target = Index(column) + Index(row) * columns_;
    if (source == this) {
        const QSizeF pitch = cellSize();
        int fromRow = -1;
        int fromColumn = -1;
        // The starting cell is recovered from the centre of the launch rectangle, well away from
        // edges where a fraction could tip the result into a neighbour.
        if (!loadWithHitPoint(launchRect_.center(), &fromRow, &fromColumn))
            return;
        (void)pitch;
        host_->moveElementsWithSet({Index(fromColumn) + Index(fromRow) * columns_}, target);
        loadCells();
    } else {
        // Asked before pasting, since the paste may use up the blank cell. With room the grid
        // keeps its shape and only reloads; without room it is rebuilt at its present count, which
        // adds rows or columns as needed.
        const bool blank = isThereAnEmptyCell();
        host_->pasteGraphicsWithPasteboard(data, target);
        if (blank)
            loadCells();
        else
            host_->forceMatrixRebuildWithNewNColumns(-1);
    }
    update();
    host_->requestSyncPalette();
}

void CLVLibIconMatrix::dragEnterEvent(QDragEnterEvent *event)
{
    const Qt::DropAction action = clvDragOperation(*event->mimeData(), event->source(), event->position());
    // A drag of our own starts over its launch cell, where the answer is to ignore it. It still
    // has to be accepted on entering, because Qt sends no move events to a widget that refused the
    // enter event.
    if (action == Qt::IgnoreAction && event->source() != this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CLVLibIconMatrix::dragMoveEvent(QDragMoveEvent *event)
{
    acceptLibraryDragEvent(*event, clvDragOperation(*event->mimeData(), event->source(), event->position()));
}

void CLVLibIconMatrix::dropEvent(QDropEvent *event)
{
    // The operation is worked out again at the drop point, and the drop is carried out only if the
    // event was accepted there.
    if (acceptLibraryDragEvent(*event, clvDragOperation(*event->mimeData(), event->source(), event->position())))
        concludeDragOperation(*event->mimeData(), event->source(), event->position());
}

// --- the presentation --------------------------------------------------------------------------------

CLVLibIconView::CLVLibIconView(QWidget *parent)
    : CLVLibPresentationView(parent), matrix_(new CLVLibIconMatrix(this)), configView_(new QWidget(this)),
      message_(new QLabel(configView_)), stepper_(new QSpinBox(configView_)),
      okButton_(new QPushButton(clvLocalizedString(QStringLiteral("OK")), configView_)), configTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("CLVLibIconView"));
    matrix_->setHostIconLibView(this);
    configView_->setObjectName(QStringLiteral("CLVLibIconConfigView"));
    configView_->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(configView_);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(message_);
    layout->addWidget(stepper_);
    layout->addWidget(okButton_);
    // Wide enough to type any count; the limit is checked when a value comes.
    stepper_->setRange(0, 99999);
    configView_->adjustSize();
    configView_->hide();
    // The timer is single shot and restarted by each resize, so the count panel appears only after
    // resizing has paused for the delay.
    configTimer_->setSingleShot(true);
    configTimer_->setInterval(kLibButtonConfigDelayMs);
    QObject::connect(configTimer_, &QTimer::timeout, this, [this] { showMatrixConfig(); });
    QObject::connect(stepper_, &QSpinBox::valueChanged, this, [this](int value) {
        // Setting the stepper from code emits the same signal as the user does. The flag keeps
        // syncMatrixConfigView from starting a rebuild.
        if (!syncingStepper_)
            columnsMatrixConfig(value);
    });
    QObject::connect(okButton_, &QPushButton::clicked, this, [this] { okMatrixConfig(); });
}

CLVLibIconView::~CLVLibIconView()
{
    configTimer_->stop();
}

void CLVLibIconView::setHostLibPalette(CLVLibPalette *palette)
{
    CLVLibPresentationView::setHostLibPalette(palette);
    // Without a palette the matrix loses its host too, and its methods then behave as if there
    // were no library.
    matrix_->setHostIconLibView(palette ? this : nullptr);
}

// Sizes the window from the library's stored count, whereas resizePresentationLibView goes from
// the window to the grid. Does nothing while the view is not inside another window.
void CLVLibIconView::sizePresentationLibView()
{
    CLVLib *lib = clvLib();
    QWidget *window = this->window();
    if (!lib || !window || window == this)
        return;
    // The matrix fills the window below the palette's menu bar, where it has one.
    const int bar = hostLibPalette() ? hostLibPalette()->menuBarHeight() : 0;
    // libButtonFullLayout takes a title bar height off the frame, so one is added here. A window
    // 300 high with a menu bar of 20 then gives a view of 280, and adding the bar back below
    // leaves the window at 300.
    const QSize frame(window->width(), window->height() - bar + kLibButtonTitleBarHeight);
    const LibButtonLayout layout =
        libButtonFullLayout(lib->libCollectionElement().count(), lib->nByLibButtons(), lib->verticalLibButtons(), frame);
    if (layout.countChanged)
        lib->setNByLibButtons(layout.count);
    lib->setVerticalLibButtons(layout.vertical);
    window->setMinimumSize(minWindowSizePresentationView() - QSize(0, kLibButtonTitleBarHeight - bar));
    matrix_->forgetPictures();
    // Resizing the window can call back into resizePresentationLibView while the matrix still has
    // its old shape. This flag makes that call return at once.
    holdOffViewResize_ = true;
    programSettingFrame_ = true;
    window->resize(layout.viewSize + QSize(0, bar));
    programSettingFrame_ = false;
    setGeometry(0, bar, layout.viewSize.width(), layout.viewSize.height());
    matrix_->sizeLibIconMatrix(layout.columns, layout.rows, QRect(QPoint(0, 0), layout.viewSize));
    holdOffViewResize_ = false;
    loadToolTips();
}

// Follows a window size set from outside: the grid keeps its columns and rows, and the cells
// stretch to fit. Rows and columns trade places when the longer side changes.
void CLVLibIconView::resizePresentationLibView()
{
    QWidget *window = this->window();
    CLVLib *lib = clvLib();
    if (holdOffViewResize_ || !window || window == this || !lib)
        return;
    const int bar = hostLibPalette() ? hostLibPalette()->menuBarHeight() : 0;
    setGeometry(0, bar, window->width(), std::max(0, window->height() - bar));
    const bool vertical = lib->verticalLibButtons();
    int columns = matrix_->numberOfColumns();
    int rows = matrix_->numberOfRows();
    // A vertical grid of 4 columns and 6 rows in a window dragged to 300 by 200 becomes 6 columns
    // by 4 rows. The stored count of 4 now means rows, so the library's flag has to change before
    // sizeLibIconMatrix reads it. A square window leaves the orientation alone.
    if (vertical && width() > height()) {
        lib->setVerticalLibButtons(false);
        std::swap(columns, rows);
    } else if (!vertical && height() > width()) {
        lib->setVerticalLibButtons(true);
        std::swap(columns, rows);
    }
    matrix_->sizeLibIconMatrix(columns, rows, rect());
    CLVLibPalette *palette = hostLibPalette();
    if (configShowing_) {
        configView_->move(0, 0);
        syncMatrixConfigView();
    } else if (!(palette && palette->initialLoadInProcess() && programSettingFrame_)) {
        configTimer_->start();
    }
    if (palette)
        palette->setInitialLoadInProcess(false);
    loadToolTips();
}

// Has to run after the matrix has loaded its cells, since loading clears the tips. An element
// without a name gets an empty tip, and the return button is left out.
void CLVLibIconView::loadToolTips()
{
    const CLVLib *lib = clvLib();
    const Index shown = lib ? std::min(matrix_->cellCount() - 1, lib->libCollectionElement().count()) : 0;
    for (Index i = 0; i < shown; ++i) {
        const std::optional<QString> &name = lib->libCollectionElement().members()[std::size_t(i)]->nameElement();
        matrix_->setCellToolTip(i, name && !name->isEmpty() ? *name : QString());
    }
}

void CLVLibIconView::syncPresentationView(bool canvasHasSelection)
{
    matrix_->syncPresentationView(canvasHasSelection);
    CLVLibPresentationView::syncPresentationView(canvasHasSelection);
}

void CLVLibIconView::refreshAfterRevert()
{
    if (window() && isVisible())
        reloadAfterMatrixChange();
}

// The elements may have changed without changing address, so the kept pictures go in either case.
// A hidden view loads no cells here.
void CLVLibIconView::numberOfLibElementsChanged()
{
    matrix_->forgetPictures();
    if (isVisible())
        matrix_->loadCells();
}

void CLVLibIconView::reloadAfterMatrixChange()
{
    matrix_->forgetPictures();
    matrix_->loadCells();
    loadToolTips();
    syncMatrixConfigView();
}

Index CLVLibIconView::selectedLibElement() const
{
    const Index cell = matrix_->selectedCell();
    return matrix_->activeLibraryButton(cell) ? cell : kNotFound;
}

// With nothing selected this gives an empty set, not an absent value. The return button and blank
// cells count as nothing selected.
std::optional<LibIndexSet> CLVLibIconView::selectedCollectionIndices() const
{
    const Index cell = selectedLibElement();
    return cell == kNotFound ? LibIndexSet{} : LibIndexSet{cell};
}

std::shared_ptr<CLVLibElement> CLVLibIconView::focusElement()
{
    const CLVLib *lib = clvLib();
    const Index cell = selectedLibElement();
    return lib && cell != kNotFound ? lib->libCollectionElement().libElementAtIndex(cell) : nullptr;
}

// Tells which class the selected button creates, or null when it creates nothing, as with an
// arrange tool or the return button.
const CLVGraphicClass *CLVLibIconView::currentGraphicClass() const
{
    const CLVLib *lib = clvLib();
    const Index cell = matrix_->selectedCell();
    if (!lib || !matrix_->activeLibraryButton(cell))
        return nullptr;
    const CLVLibElement &element = *lib->libCollectionElement().members()[std::size_t(cell)];
    if (element.elementClass() == LibElementClass::Graphic) {
        const std::shared_ptr<CLVGraphic> graphic = element.graphicElement();
        const std::shared_ptr<CLVTransfer> transfer = graphic ? graphic->clvTransfer() : nullptr;
        // A graphic whose transfer is uniform or frozen gets the class for uniform creation; one
        // without a transfer gets the ordinary class.
        const bool uniform = transfer && (transfer->interactionTransfer() == TransferInteraction::UniformScale ||
                                          transfer->interactionTransfer() == TransferInteraction::Frozen);
        return uniform ? &CLVLibCreateUniformGraphic::staticGraphicClass() : &CLVLibCreateGraphic::staticGraphicClass();
    }
    if (element.elementClass() == LibElementClass::CreateTool) {
        const auto &tool = static_cast<const CLVLibCreateToolElement &>(element);
        return tool.classStringLibCreateToolElement() ? graphicClassNamed(*tool.classStringLibCreateToolElement()) : nullptr;
    }
    return nullptr;
}

// Puts a graphic into the palette's placement slot, and an absent value disarms it. Without a
// palette or slot the call has no effect.
void CLVLibIconView::armPlacement(std::optional<PlistDictionary> graphic)
{
    CLVLibPalette *palette = hostLibPalette();
    if (LibraryPlacementSlot *slot = palette ? palette->placementSlot() : nullptr)
        LibPlacement::setCreatingLibGraphic(*slot, std::move(graphic));
}

void CLVLibIconView::clearToolSelection()
{
    // A held button stays armed over the placements; only the main palette lets go of its own
    // choice, so that the held button is the one tool chosen.
    if (holdButtonOnUse_) {
        if (MainToolPaletteRole *main = mainToolPaletteRole())
            main->deselectAll();
        return;
    }
    const Index previous = matrix_->selectedCell();
    matrix_->showCellsInNormalState();
    // The placement is disarmed only if an element was selected here. A view without a choice of
    // its own leaves the slot as it is.
    const bool wasActive = matrix_->activeLibraryButton(previous);
    matrix_->deselectAllCells();
    if (wasActive)
        armPlacement(std::nullopt);
}

void CLVLibIconView::forceClearSelection()
{
    // The hold has to go first, because clearToolSelection returns early while a button is held
    // and would keep the selection.
    holdButtonOnUse_ = false;
    clearToolSelection();
}

void CLVLibIconView::cleanForClose()
{
    // A pending timer would otherwise open the count panel after the view was cleaned up.
    configTimer_->stop();
    if (configShowing_) {
        configView_->hide();
        configShowing_ = false;
    }
}

// --- the columns view ----------------------------------------------------------------------------------

void CLVLibIconView::showMatrixConfig()
{
    configTimer_->stop();
    configView_->adjustSize();
    configView_->move(0, 0);
    configView_->raise();
    configView_->show();
    configShowing_ = true;
    syncMatrixConfigView();
}

void CLVLibIconView::syncMatrixConfigView()
{
    const CLVLib *lib = clvLib();
    const std::uint64_t count = lib ? libButtonCountOrDefault(lib->nByLibButtons()) : kLibButtonDefaultCount;
    message_->setText(QStringLiteral("%1 x").arg(count));
    syncingStepper_ = true;
    // The stored count is 64 bits wide and may exceed the stepper's range, so it is cut to the
    // maximum before the conversion to int.
    stepper_->setValue(int(std::min<std::uint64_t>(count, std::uint64_t(stepper_->maximum()))));
    syncingStepper_ = false;
}

void CLVLibIconView::okMatrixConfig()
{
    configView_->hide();
    configShowing_ = false;
    sizePresentationLibView();
    update();
    matrix_->update();
}

// Takes a count typed or stepped by the user. A refused value is replaced by the stored count,
// with a beep. The limit is measured from the stored count, so it moves with each accepted value:
// 30 elements allow 7 when the count is 4, but only 6 once it has become 5.
void CLVLibIconView::columnsMatrixConfig(int value)
{
    const CLVLib *lib = clvLib();
    if (!lib)
        return;
    const std::uint64_t limit = libButtonStepperLimit(lib->libCollectionElement().count(), lib->nByLibButtons());
    if (value >= 1 && std::uint64_t(value) <= limit) {
        forceMatrixRebuildWithNewNColumns(value);
        return;
    }
    syncMatrixConfigView();
    beep();
}

void CLVLibIconView::beep()
{
    CLVLibPalette *palette = hostLibPalette();
    if (palette && palette->panelServices().beep)
        palette->panelServices().beep();
    else
        QApplication::beep();
}

// Stores a count and lays the window out by it. Anything below 1 means to keep the present one,
// read from the columns or the rows according to the orientation.
void CLVLibIconView::forceMatrixRebuildWithNewNColumns(int columns)
{
    CLVLib *lib = clvLib();
    if (!lib)
        return;
    if (columns < 1)
        columns = lib->verticalLibButtons() ? matrix_->numberOfColumns() : matrix_->numberOfRows();
    lib->setNByLibButtons(std::uint64_t(columns < 1 ? 2 : columns));
    sizePresentationLibView();
    // The layout may have replaced the count just stored, so the panel is filled again. With 100
    // elements a count of 3 gives a quotient of 33, above 12, and comes back as 10.
    syncMatrixConfigView();
    // The window lays itself out again, as after a resize by the user.
    if (QWidget *window = this->window(); window && window != this) {
        programSettingFrame_ = true;
        const QSize size = window->size();
        window->resize(size + QSize(kLibButtonRebuildNudge, kLibButtonRebuildNudge));
        window->resize(size);
        programSettingFrame_ = false;
    }
}

// --- the buttons ---------------------------------------------------------------------------------------

bool CLVLibIconView::handElementToFrontDrawing(Index element)
{
    CLVLibPalette *palette = hostLibPalette();
    CLVDocumentController *front = palette ? palette->mainDrawingController() : nullptr;
    if (!front)
        return false;
    const std::optional<PlistDictionary> dictionary = dictionaryWithIndexSet({element});
    if (QMainWindow *window = front->window())
        window->activateWindow();
    if (!dictionary || dictionary->isEmpty())
        return false;
    GraphicPlacementRole *placement = front->graphicPlacement();
    return placement && placement->addGraphicsWithArrayOfPropertyLists(*dictionary);
}

void CLVLibIconView::nullMatrixAction(Index cell)
{
    const CLVLib *lib = clvLib();
    const std::shared_ptr<CLVLibElement> element =
        lib && cell >= 0 ? lib->libCollectionElement().libElementAtIndex(cell) : nullptr;
    if (!element)
        return;
    // An element that transfers only properties has nothing to place, so it is applied right away
    // and the selection stays as it was.
    if (element->propertiesOnlyTransfer() && element->elementClass() != LibElementClass::ArrangeTool) {
        handElementToFrontDrawing(cell);
        return;
    }
    // The button is chosen before the others give up theirs, so that the main palette, asking
    // who has a tool, finds this one.
    matrix_->selectCell(cell);
    // A single click chooses the tool without holding it. On a double click this runs first, for
    // the first click, and doubleClickToolAction sets the hold afterwards.
    holdButtonOnUse_ = false;
    if (element->elementClass() == LibElementClass::Graphic) {
        if (const std::shared_ptr<CLVGraphic> graphic = element->graphicElement()) {
            // The name is set before the property list is taken, so that the armed copy carries
            // the element's name.
            if (element->nameElement())
                graphic->setNameGraphic(QString(*element->nameElement()));
            armPlacement(graphic->propertyListRepresentation());
        }
    }
    libButtonClearOthers();
}

void CLVLibIconView::doubleClickToolAction(Index cell)
{
    if (cell < 0 || cell >= matrix_->cellCount())
        return;
    holdButtonOnUse_ = true;
    matrix_->holdCell(cell);
}

// An arrange tool acts once and does not stay chosen, so the hold and the selection are cleared
// even when the element is of another kind or missing.
void CLVLibIconView::arrangeToolAction(Index cell)
{
    const CLVLib *lib = clvLib();
    const std::shared_ptr<CLVLibElement> element =
        lib && cell >= 0 ? lib->libCollectionElement().libElementAtIndex(cell) : nullptr;
    if (element && element->elementClass() == LibElementClass::ArrangeTool)
        handElementToFrontDrawing(cell);
    holdButtonOnUse_ = false;
    matrix_->deselectAllCells();
    requestSyncPalette();
}

// Gives up all choices before the palette changes its mode: the other palettes' tools, then this
// view's hold, selection and armed graphic. The main palette goes back to its arrow tool.
void CLVLibIconView::returnToLibraryMode()
{
    libButtonClearOthers();
    CLVLibPalette *palette = hostLibPalette();
    holdButtonOnUse_ = false;
    matrix_->deselectAllCells();
    armPlacement(std::nullopt);
    if (MainToolPaletteRole *main = mainToolPaletteRole())
        main->setToolPaletteToolToArrowSelectTool();
    if (palette)
        palette->returnToLibraryMode();
}

// Makes the choice in this palette the only one by clearing the other libraries, the tool
// palettes, and the selection and zoom tools. Roles and palettes that are absent are skipped.
void CLVLibIconView::libButtonClearOthers()
{
    CLVLibPalette *palette = hostLibPalette();
    if (LibraryToolPalettes *libraries = palette ? palette->panelServices().libraryToolPalettes : nullptr)
        for (LibraryToolPalette *other : libraries->openLibraryPalettes())
            if (other && other != palette)
                other->forceClearSelection();
    for (int index : {kTechnicalToolPaletteIndex, kChartToolPaletteIndex, kMathToolPaletteIndex, kStellateToolPaletteIndex})
        if (CLVToolController *tools = toolPaletteAtIndex(index))
            tools->forceClearSelection();
    if (SelectionToolChoice *selection = selectionToolChoice())
        selection->setSelectionTool(0);
    if (ZoomToolChoice *zoom = zoomToolChoice()) {
        zoom->clearZoomButtons();
        zoom->setZoomDrag(false);
    }
    if (MainToolPaletteRole *main = mainToolPaletteRole())
        main->anotherToolButtonHit();
    // The front drawing's window is activated last, so the click on the button does not leave the
    // palette as the active window.
    if (CLVDocumentController *front = palette ? palette->mainDrawingController() : nullptr)
        if (QMainWindow *window = front->window())
            window->activateWindow();
}

} // namespace velloran
