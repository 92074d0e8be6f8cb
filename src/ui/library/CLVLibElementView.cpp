/*
 * Shows a library's elements as a grid of square cells and turns mouse presses, drags, drops and
 * typed names into changes of the selection and the library. The grid keeps its column count, cell
 * side and the state of a press, and reads the library and the selection through its host view, so
 * without a host it paints nothing. The view holds the selection as a sorted set of indices and
 * posts a notification when it is set. A typed name stays bound to the element in focus while
 * typing, and is written on Return, before a press changes the selection, or at the next sync.
 */
#include "ui/library/CLVLibElementView.h"

#include "foundation/LocalizedStrings.h"
#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "platform/NotificationCenter.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryPasteboard.h"
#include "ui/library/LibElementDrawing.h"
#include "ui/library/LibraryPointer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr int kElementNameFieldHeight = 24;
constexpr int kElementPartsGap = 4;
// A drag of one element shows it at 48 by 48; several elements share a sheet of 32 by 32 cells.
constexpr int kElementDragSingleSide = 48;
constexpr int kElementDragSheetCell = 32;

} // namespace

// --- the grid ---------------------------------------------------------------------------------------

CLVLibElementGraphicView::CLVLibElementGraphicView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CLVLibElementGraphicView"));
    setAcceptDrops(true);
    setAutoFillBackground(false);
}

// A width of 200 gives floor(200 / 64) = 3 columns of side 66.67; a width of 50 gives one column
// of side 50. A zero width falls back to one column of side 64, so the count stays at least 1 and
// the other methods can divide by it.
std::uint64_t CLVLibElementGraphicView::nAcrossWithViewWidth(double width)
{
    const double columns = std::floor(width / kMinElementWidth);
    nAcross_ = columns >= 1 && std::isfinite(columns) ? std::uint64_t(columns) : 1;
    widthElement_ = width > 0 ? width / double(nAcross_) : kMinElementWidth;
    return nAcross_;
}

void CLVLibElementGraphicView::sizeElementGraphicView()
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    const Index count = lib ? lib->libCollectionElement().count() : 0;
    // The parent is the scroll area's viewport, since setWidget() put the grid there, so this
    // width already excludes the vertical scroll bar.
    const QWidget *clip = parentWidget();
    const double width = clip ? clip->width() : 0;
    // This call must come before the height is worked out, because it also renews widthElement_.
    const std::uint64_t across = nAcrossWithViewWidth(width);
    // With 3 columns, 7 elements need 7 / 3 + 1 = 3 rows. 6 elements also get 3, the last one
    // wholly empty, so there is still a free cell to drop on.
    const Index rows = count / Index(across) + 1;
    setFixedSize(int(width), int(std::ceil(double(rows) * widthElement_)));
    update();
}

// Works for indices past the last element too, as it depends on the column count alone: with 3
// columns, index 7 is column 1 of row 2.
QRectF CLVLibElementGraphicView::cellRectOfIndex(Index index) const
{
    const Index across = Index(nAcross_);
    return {widthElement_ * double(index % across), widthElement_ * double(index / across), widthElement_,
            widthElement_};
}

Index CLVLibElementGraphicView::indexOfPoint(QPointF point) const
{
    if (widthElement_ <= 0)
        return 0;
    // Points left of or above the grid count as column or row 0. There is no upper bound, so
    // callers must compare the result with the element count. With 3 cells of side 66.67, the
    // point (70, 140) is column 1, row 2, index 7.
    const double column = std::floor(point.x() / widthElement_);
    const double row = std::floor(point.y() / widthElement_);
    return Index(std::max(0.0, column)) + Index(nAcross_) * Index(std::max(0.0, row));
}

QRectF CLVLibElementGraphicView::selectedElementsBoundLimit() const
{
    QRectF bounds;
    const std::optional<LibIndexSet> selected = host_ ? host_->selectedCollectionIndices() : std::nullopt;
    if (!selected)
        return bounds;
    for (Index index : *selected)
        bounds = bounds.isNull() ? cellRectOfIndex(index) : bounds.united(cellRectOfIndex(index));
    return bounds;
}

// Scrolls no further than needed: up to the top of the selection, or down until its bottom edge
// shows. With a viewport 200 high at position 0 and a selection ending at 266.67, the new position
// is ceil(66.67) = 67. Without a selection the bounds lie at the origin, so the grid returns to
// its top.
void CLVLibElementGraphicView::fixScroll()
{
    QScrollArea *scroll = host_ ? host_->scrollView() : nullptr;
    if (!scroll)
        return;
    const QRectF bounds = selectedElementsBoundLimit();
    const int top = scroll->verticalScrollBar()->value();
    const int height = scroll->viewport()->height();
    if (top > bounds.top())
        scroll->verticalScrollBar()->setValue(int(bounds.top()));
    else if (bounds.bottom() > top + height)
        scroll->verticalScrollBar()->setValue(int(std::ceil(bounds.bottom() - height)));
}

void CLVLibElementGraphicView::loadDraggingLaunchRectangleWithAcross(std::uint64_t across, std::uint64_t down)
{
    // Kept in the grid's own coordinates, so the cell stays right when the grid scrolls during the
    // drag.
    launchRect_ = QRectF(double(across) * widthElement_, double(down) * widthElement_, widthElement_, widthElement_);
}

void CLVLibElementGraphicView::paintEvent(QPaintEvent *event)
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    if (!lib)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    // White at 178 of 255, about 70 percent, so what lies behind the grid shows through.
    painter.fillRect(dirty, QColor(255, 255, 255, 178));
    painter.setPen(QPen(palette().color(QPalette::Button), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (nAcrossWithViewWidth(parentWidget() ? parentWidget()->width() : width()) != nAcross_)
        sizeElementGraphicView();
    const std::optional<LibIndexSet> selected = host_->selectedCollectionIndices();
    const CLVLibCollectionElement &collection = lib->libCollectionElement();
    for (Index index = 0; index < collection.count(); ++index) {
        // Cells outside the exposed area are skipped. QRect::right() and bottom() are one less
        // than the true far edge, hence the + 1 in the test below.
        const QRectF cell = cellRectOfIndex(index);
        // Edges count as touching.
        if (cell.right() < dirty.left() || cell.left() > dirty.right() + 1 || cell.bottom() < dirty.top()
            || cell.top() > dirty.bottom() + 1)
            continue;
        // The binary search relies on the selection being sorted, which
        // setSelectedCollectionIndexSet() ensures.
        const bool isSelected = selected && std::binary_search(selected->begin(), selected->end(), index);
        drawElement(painter, *collection.members()[std::size_t(index)], cell, isSelected);
    }
}

void CLVLibElementGraphicView::drawElement(QPainter &painter, CLVLibElement &element, const QRectF &cell,
                                           bool selected) const
{
    const QColor frameColor = selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window);
    const QColor selectedFill = palette().color(QPalette::Highlight).lighter(160);
    drawLibElementCell(painter, element, cell, frameColor, selected, selectedFill, libTheme());
}

// Answers a null image when there is no library or no element for the indexes; dragElementsOut()
// then leaves the drag without a pixmap.
QImage CLVLibElementGraphicView::dragImageWithElements(const LibIndexSet &indexes) const
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    if (!lib)
        return {};
    const CLVLibCollectionElement::Members elements = lib->libCollectionElement().libraryElementsWithElementSet(indexes);
    if (elements.empty())
        return {};
    const QColor frame = palette().color(QPalette::Window);
    if (elements.size() == 1 && widthElement_ > 1) {
        QImage image(kElementDragSingleSide, kElementDragSingleSide, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before anything is painted on
        // it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawLibElementCell(painter, *elements.front(), QRectF(image.rect()), frame, false, frame, libTheme());
        return image;
    }
    // The sheet has as many columns as the grid, but at least 2. Elements are packed in order,
    // without the gaps between them in the grid: 5 elements in 3 columns take (5 + 2) / 3 = 2
    // rows, an image of 96 by 64.
    int columns = int(std::floor(width() / std::max(1.0, widthElement_)));
    if (columns < 3)
        columns = 2;
    const int rows = int((elements.size() + std::size_t(columns) - 1) / std::size_t(columns));
    QImage image(columns * kElementDragSheetCell, rows * kElementDragSheetCell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const QRectF cell(double(int(i) % columns) * kElementDragSheetCell, double(int(i) / columns) * kElementDragSheetCell,
                          kElementDragSheetCell, kElementDragSheetCell);
        drawLibElementCell(painter, *elements[i], cell, frame, false, frame, libTheme());
    }
    return image;
}

// --- the mouse --------------------------------------------------------------------------------------

void CLVLibElementGraphicView::mousePressEvent(QMouseEvent *event)
{
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    if (event->button() != Qt::LeftButton || !lib || lib->libCollectionElement().count() == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Index count = lib->libCollectionElement().count();
    // A press in the empty cells after the last element counts as a press on the last element.
    const Index clicked = std::min(indexOfPoint(event->position()), count - 1);
    // Copied before selectLibElement() replaces the selection; Ctrl and Shift work on what was
    // selected before this press.
    const LibIndexSet remembered = host_->selectedCollectionIndices().value_or(LibIndexSet{});
    // Must precede the selection change: a pending name is written to the element in focus, which
    // would otherwise already be the clicked one.
    host_->checkNameEditing();
    // The clicked element is selected at once, before it is known whether the press becomes a
    // drag, so that a drag carries it.
    host_->selectLibElement(clicked);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // A click with Ctrl or Shift is complete at the press. It returns before tracking starts, so
    // it cannot become a drag, and the release after it does nothing.
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
        host_->setSelectedCollectionIndexSet(CLVLibElementView::selectionAfterClick(remembered, clicked, modifiers));
        fixScroll();
        update();
        if (CLVLibPalette *palette = host_->hostLibPalette())
            palette->requestSyncPalette();
        return;
    }
    // For a plain press, scrolling and the palette's sync wait for the release or the end of the
    // drag.
    tracking_ = true;
    pressPoint_ = event->position().toPoint();
    pressIndex_ = clicked;
    update();
}

void CLVLibElementGraphicView::mouseMoveEvent(QMouseEvent *event)
{
    if (!tracking_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (!libraryPressBecomesDrag(*this, pressPoint_, event->position()))
        return;
    // Cleared before the drag starts, because QDrag::exec() runs its own event loop and a further
    // move event must not start a second drag.
    tracking_ = false;
    dragElementsOut(pressIndex_);
    // The drag takes the place of the release, so the work of mouseReleaseEvent() is done here.
    fixScroll();
    if (host_ && host_->hostLibPalette())
        host_->hostLibPalette()->requestSyncPalette();
}

void CLVLibElementGraphicView::mouseReleaseEvent(QMouseEvent *event)
{
    (void)event;
    if (!tracking_)
        return;
    tracking_ = false;
    fixScroll();
    if (host_ && host_->hostLibPalette())
        host_->hostLibPalette()->requestSyncPalette();
}

bool CLVLibElementGraphicView::dragElementsOut(Index pressed)
{
    if (!host_)
        return false;
    const std::optional<PlistDictionary> elements = host_->seletedLibraryGraphicElements();
    if (!elements)
        return false;
    std::unique_ptr<QMimeData> data = CLVLibPresentationView::mimeDataWithElements(*elements);
    if (!data)
        return false;
    const Index across = Index(nAcross_);
    // Set before exec(), since clvDragOperation() tests against this cell while the drag runs.
    // Pressed index 7 in 3 columns gives column 1, row 2.
    loadDraggingLaunchRectangleWithAcross(std::uint64_t(pressed % across), std::uint64_t(pressed / across));
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data, hence release().
    drag->setMimeData(data.release());
    const QImage image = dragImageWithElements(host_->selectedCollectionIndices().value_or(LibIndexSet{}));
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    // Copies within the program; the grid itself takes its own drop as a move of the selection.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // True says that a drag was run, not that a target took it; the result of exec() is not looked
    // at.
    return true;
}

void CLVLibElementGraphicView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on an element uses it, as the use button does; the first click selected it.
    CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
    const CLVLib *lib = host_ ? host_->clvLib() : nullptr;
    // Here the index is not clamped as it is for a press: a double click on an empty cell uses
    // nothing. It goes to QWidget, whose default handling calls mousePressEvent(), so it acts as
    // another press.
    if (event->button() != Qt::LeftButton || !palette || !lib
        || indexOfPoint(event->position()) >= lib->libCollectionElement().count()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    tracking_ = false;
    palette->useLibElementButtonAction();
}

// Read from the palette for each drawing, so nothing has to be refreshed here when the palette
// changes. The fallback is static because a reference to it is returned.
const UserInterfaceTheme &CLVLibElementGraphicView::libTheme() const
{
    static const UserInterfaceTheme factory;
    CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
    return palette ? palette->panelServices().theme : factory;
}

void CLVLibElementGraphicView::contextMenuEvent(QContextMenuEvent *event)
{
    CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
    if (!palette)
        return;
    QMenu menu(this);
    palette->addLibPaletteCopyPasteMenuItemsToMenu(menu);
    menu.exec(event->globalPos());
}

// --- drops ------------------------------------------------------------------------------------------

Qt::DropAction CLVLibElementGraphicView::clvDragOperation(const QMimeData &data, QObject *source, QPointF point) const
{
    // The point and the launch cell are both in grid coordinates.
    if (source == this)
        return launchRect_.contains(point) ? Qt::IgnoreAction : Qt::CopyAction;
    return host_ ? host_->clvDragOperationForMimeData(data) : Qt::IgnoreAction;
}

void CLVLibElementGraphicView::dragEnterEvent(QDragEnterEvent *event)
{
    const Qt::DropAction action = clvDragOperation(*event->mimeData(), event->source(), event->position());
    // Qt sends no move events to a widget that ignored the enter event. The grid's own drag begins
    // over the launch cell, where the action is IgnoreAction, so it needs this exception.
    if (action == Qt::IgnoreAction && event->source() != this) {
        event->ignore();
        return;
    }
    // The grid's own drag stays accepted on the way, so moving back out of the launch cell takes.
    event->setDropAction(action == Qt::IgnoreAction ? Qt::CopyAction : action);
    event->accept();
}

void CLVLibElementGraphicView::dragMoveEvent(QDragMoveEvent *event)
{
    acceptLibraryDragEvent(*event, clvDragOperation(*event->mimeData(), event->source(), event->position()));
}

void CLVLibElementGraphicView::dropEvent(QDropEvent *event)
{
    // The operation is worked out again for the drop point, and nothing is done unless the event
    // is accepted there.
    if (acceptLibraryDragEvent(*event, clvDragOperation(*event->mimeData(), event->source(), event->position())))
        concludeDragOperation(*event->mimeData(), event->source(), event->position());
}

void CLVLibElementGraphicView::concludeDragOperation(const QMimeData &data, QObject *source, QPointF point)
{
    if (!host_)
        return;
    // May lie past the last element when the drop falls on an empty cell; the paste in
    // CLVLibElementView turns such an index into an append.
    const Index target = indexOfPoint(point);
    if (source == this) {
        // The selection follows the moved elements to their new places: a range at 4 of length 2
        // selects {4, 5}. The grid keeps its size here, while a paste may need more rows.
        const LibMoveRange moved = host_->moveSelectedElementsToIndex(target);
        LibIndexSet selection;
        for (Index i = 0; i < moved.length; ++i)
            selection.push_back(moved.location + i);
        host_->setSelectedCollectionIndexSet(std::move(selection));
    } else if (!pasteBrushesFromBrushSource(*host_, data, source, target)) {
        // Reached only when pasteBrushesFromBrushSource() did not take the drop.
        host_->pasteGraphicsWithPasteboard(data, target);
        sizeElementGraphicView();
    }
    update();
    if (CLVLibPalette *palette = host_->hostLibPalette())
        palette->requestSyncPalette();
}

// --- the presentation -------------------------------------------------------------------------------

CLVLibElementView::CLVLibElementView(QWidget *parent)
    : CLVLibPresentationView(parent), scroll_(new QScrollArea(this)), grid_(new CLVLibElementGraphicView),
      nameField_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CLVLibElementView"));
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The grid sets its own fixed size in sizeElementGraphicView(), so the scroll area must not
    // stretch it.
    scroll_->setWidgetResizable(false);
    // Makes the grid a child of the viewport, which then owns it; that is why it is created
    // without a parent.
    scroll_->setWidget(grid_);
    grid_->setHostElementLibView(this);
    nameField_->setObjectName(QStringLiteral("CLVLibElementName"));
    QObject::connect(nameField_, &QLineEdit::returnPressed, this, [this] { elementNameTextFieldAction(); });
    // textEdited fires for the user's typing but not for setText(), so showing another name in
    // syncElementName() does not begin an edit.
    QObject::connect(nameField_, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
}

void CLVLibElementView::setHostLibPalette(CLVLibPalette *palette)
{
    CLVLibPresentationView::setHostLibPalette(palette);
    // Without a palette the grid loses its host too, and its handlers then find no library to work
    // on.
    grid_->setHostElementLibView(palette ? this : nullptr);
}

void CLVLibElementView::resizeEvent(QResizeEvent *event)
{
    CLVLibPresentationView::resizeEvent(event);
    layoutParts();
}

void CLVLibElementView::layoutParts()
{
    const QRect bounds = rect();
    // QRect::bottom() is top + height - 1, so the + 1 puts the field flush with the lower edge. At
    // a height of 300 the field starts at 276 and the scroll area is 272 high, leaving the gap of
    // 4.
    nameField_->setGeometry(bounds.left(), bounds.bottom() - kElementNameFieldHeight + 1, bounds.width(),
                            kElementNameFieldHeight);
    scroll_->setGeometry(bounds.left(), bounds.top(), bounds.width(),
                         std::max(0, bounds.height() - kElementNameFieldHeight - kElementPartsGap));
    // Comes last, as the grid takes its width from the viewport, which follows the scroll area's
    // geometry.
    grid_->sizeElementGraphicView();
}

void CLVLibElementView::sizePresentationLibView()
{
    CLVLibPresentationView::sizePresentationLibView();
    layoutParts();
}

void CLVLibElementView::syncPresentationView(bool canvasHasSelection)
{
    CLVLibPresentationView::syncPresentationView(canvasHasSelection);
    grid_->update();
    syncElementName();
}

// The lowest selected index, as the set is sorted. It is not checked against the element count,
// unlike in focusElement().
Index CLVLibElementView::selectedLibElement() const
{
    return selection_.empty() ? kNotFound : selection_.front();
}

void CLVLibElementView::setSelectedCollectionIndexSet(LibIndexSet indexes)
{
    // Sorted and free of duplicates is the rule that the searches, front() and back() elsewhere
    // depend on: {5, 2, 5} is stored as {2, 5}. Indices are not checked against the library.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    selection_ = std::move(indexes);
    grid_->update();
    // Posted even when the selection is the same as before, with the palette as the sender.
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kLibraryViewSelectionDidChangeNotification), hostLibPalette());
}

void CLVLibElementView::selectLibElement(Index index)
{
    setSelectedCollectionIndexSet({index});
}

LibIndexSet CLVLibElementView::selectionAfterClick(const LibIndexSet &remembered, Index clicked,
                                                  Qt::KeyboardModifiers modifiers)
{
    LibIndexSet result = remembered;
    // Ctrl wins when Shift is held as well. With {1, 3} remembered, a click on 2 gives {1, 2, 3},
    // and a second one gives {1, 3} again. The remembered set must be sorted for the search.
    if (modifiers & Qt::ControlModifier) {
        const auto found = std::lower_bound(result.begin(), result.end(), clicked);
        if (found != result.end() && *found == clicked)
            result.erase(found);
        else
            result.insert(found, clicked);
        return result;
    }
    if (modifiers & Qt::ShiftModifier) {
        // With nothing selected before there is no run to extend: the click selects its element.
        if (result.empty())
            return {clicked};
        // The run starts from the highest selected index, not from the last one clicked. From {2,
        // 5}, a click on 8 gives {2, 5, 6, 7, 8}.
        const Index last = result.back();
        if (last < clicked)
            for (Index i = last + 1; i <= clicked; ++i)
                result.push_back(i);
        else
            for (Index i = clicked; i < last; ++i)
                result.push_back(i);
        // A run downwards is appended out of order and may repeat indices: {2, 5} with a click on
        // 1 becomes {2, 5, 1, 2, 3, 4}, and then {1, 2, 3, 4, 5}.
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    }
    return {clicked};
}

// Null for an empty library. With nothing selected it answers the first element and leaves the
// selection empty. An index past the end is replaced by {0}, which also notifies the observers, so
// this is not a mere query.
std::shared_ptr<CLVLibElement> CLVLibElementView::focusElement()
{
    const CLVLib *lib = clvLib();
    if (!lib || lib->libCollectionElement().count() == 0)
        return nullptr;
    Index index = selection_.empty() ? 0 : selection_.front();
    if (index >= lib->libCollectionElement().count()) {
        setSelectedCollectionIndexSet({0});
        index = 0;
    }
    return lib->libCollectionElement().libElementAtIndex(index);
}

void CLVLibElementView::removeSeletedLibraryElements()
{
    if (CLVLib *lib = clvLib(); lib && lib->libCollectionElement().count() > 0) {
        // The selection keeps its indices after the removal. They now stand for whatever follows,
        // or point past the end until focusElement() repairs them.
        lib->libCollectionElement().removeElements(selection_);
        grid_->sizeElementGraphicView();
        grid_->update();
        if (CLVLibPalette *palette = hostLibPalette())
            palette->requestSyncPalette();
    }
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kLibraryViewSelectionDidChangeNotification), hostLibPalette());
}

void CLVLibElementView::numberOfLibElementsChanged()
{
    grid_->sizeElementGraphicView();
}

void CLVLibElementView::refreshAfterRevert()
{
    // A pending edit is dropped first, so that text typed before the revert is not written to an
    // element by a later sync.
    editingLibElement_.reset();
    grid_->sizeElementGraphicView();
    grid_->update();
}

void CLVLibElementView::pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *iconImages,
                                                              Index index, CLVArchiveStore *archiveStore)
{
    const CLVLib *lib = clvLib();
    if (!hostLibPalette() || !lib)
        return;
    // Taken before the paste changes it. In a library of 7, a drop on cell 8 becomes index 7, the
    // end, and that index is then selected.
    const Index count = lib->libCollectionElement().count();
    if (index < 0 || index >= count)
        index = count;
    CLVLibPresentationView::pasteGraphicsWithArrayOfPropertyLists(graphics, iconImages, index, archiveStore);
    selectLibElement(index);
    // The grid must grow before fixScroll(), or the scroll bar's range would not yet reach a new
    // last row.
    grid_->sizeElementGraphicView();
    grid_->fixScroll();
    grid_->update();
    hostLibPalette()->requestSyncPalette();
}

// --- name editing -------------------------------------------------------------------------------------

void CLVLibElementView::renameElement(CLVLibElement &element, const QString &name)
{
    // An unchanged name does not count as a change of the library. An element without a name
    // differs from one whose name is empty.
    if (element.nameElement() && *element.nameElement() == name)
        return;
    element.setNameElement(name);
    // The name is written with the element: the library is changed, and saved.
    if (CLVLibPalette *palette = hostLibPalette())
        palette->updateChangeCount();
}

void CLVLibElementView::controlTextDidChange()
{
    // Remembers the element the text is meant for, and keeps it alive, so syncElementName() can
    // still name it after the focus has moved.
    editingLibElement_ = focusElement();
}

void CLVLibElementView::elementNameTextFieldAction()
{
    CLVLibPalette *palette = hostLibPalette();
    const std::shared_ptr<CLVLibElement> focus = focusElement();
    const QString entry = nameField_->text();
    if (!palette || !focus || entry.isEmpty())
        return;
    if (focus->nameElement() && !focus->nameElement()->isEmpty() && *focus->nameElement() == entry)
        return;
    const QString accepted = palette->acceptableElementName(entry);
    // Ended before the palette is told: the accepted name may differ from the typed text, and a
    // sync that still found an edit would rename the element a second time.
    editingLibElement_.reset();
    renameElement(*focus, accepted);
    palette->requestSyncPalette();
}

void CLVLibElementView::checkNameEditing()
{
    CLVLibPalette *palette = hostLibPalette();
    const std::shared_ptr<CLVLibElement> focus = focusElement();
    // Writes to the element in focus, so it has to run while the edited element is still selected.
    // A missing name compares as empty text.
    if (palette && focus && editingLibElement_ && nameField_->text() != focus->nameElement().value_or(QString()))
        renameElement(*focus, palette->acceptableElementName(nameField_->text()));
    editingLibElement_.reset();
}

void CLVLibElementView::syncElementName()
{
    CLVLibPalette *palette = hostLibPalette();
    const std::shared_ptr<CLVLibElement> focus = focusElement();
    // Writes the pending text to the element it was typed for, even if another now has the focus.
    // This must happen before setText() overwrites the field. An empty field gives up the edit,
    // and the element keeps its name.
    if (palette && focus && editingLibElement_ && !nameField_->text().isEmpty()
        && nameField_->text() != editingLibElement_->nameElement().value_or(QString()))
        renameElement(*editingLibElement_, palette->acceptableElementName(nameField_->text()));
    nameField_->setText(focus && focus->nameElement() ? *focus->nameElement()
                                                      : clvLocalizedString(QStringLiteral("None")));
    editingLibElement_.reset();
}

} // namespace velloran
