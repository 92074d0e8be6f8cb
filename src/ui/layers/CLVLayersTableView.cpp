/*
 * Shows the drawing's layers as table rows and turns the user's selecting, dragging, deleting and
 * key presses into changes of the document. Row numbers are positions in the document's layer
 * list, so a method that replaces that list reloads the data source before it selects rows again.
 * Moves put back whole layer lists on undo, while deletions go through the document's removeLayer.
 * The delegate is told about selection changes and asked to sync the drawer after drops and
 * deletions. The delete, cut, copy and paste commands share one validator, and a row highlight for
 * the graphic inspector is painted over the finished table.
 */
#include "ui/layers/CLVLayersTableView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "ui/ControlTouches.h"
#include "ui/context/MenuItemFields.h"
#include "ui/layers/CLVLayersDataSource.h"
#include "ui/layers/LayersDrawerColors.h"

#include <QAction>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kMoveLayerActionName[] = "Move layer";
constexpr char kDeleteLayerActionName[] = "Delete Layer";
constexpr double kHighlightCornerRadius = 2.5;
// The outline is 2 wide and centred on the path, so it reaches 1 beyond the rectangle. The
// repainted area has to be larger than the highlight or traces of its edge would remain.
constexpr int kHighlightRedrawMargin = 4;

// The paper layer is known by its name alone, so a layer renamed to or from kPaperLayerName gains
// or loses the protection against deletion.
bool isPaperLayer(const CLVLayer &layer)
{
    return layer.layerName() == QLatin1String(kPaperLayerName);
}

} // namespace

CLVLayersTableView::CLVLayersTableView(QWidget *parent, QuestionPresenter questions)
    : QTableView(parent), questions_(std::move(questions))
{
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAlternatingRowColors(true);
    // Alternating rows take their two colours from the palette, so the layer table's colours are
    // set there.
    QPalette rows = palette();
    rows.setColor(QPalette::Base, layersTableRowColor(0));
    rows.setColor(QPalette::AlternateBase, layersTableRowColor(1));
    setPalette(rows);
    registerEditActions();
}

CLVLayersTableView::~CLVLayersTableView() = default;

void CLVLayersTableView::setDataSource(CLVLayersDataSource *source)
{
    source_ = source;
    // The model has to be set before the columns are configured, because the header has no
    // sections without one. A null source clears the model and skips the rest.
    setModel(source);
    if (source) {
        source->setTableView(this);
        horizontalHeader()->setSectionResizeMode(CLVLayersDataSource::NameColumn, QHeaderView::Stretch);
        for (int column : {int(CLVLayersDataSource::ActiveColumn), int(CLVLayersDataSource::OnColumn),
                           int(CLVLayersDataSource::LockColumn), int(CLVLayersDataSource::NGraphicsColumn)})
            setColumnWidth(column, 40);
    }
}

bool CLVLayersTableView::shouldEditTableColumn(int column, int row) const
{
    return delegate_ && delegate_->shouldEditTableColumn(column, row);
}

int CLVLayersTableView::layerCount() const
{
    return document_ ? int(document_->layers().size()) : 0;
}

// --- selection ------------------------------------------------------------------------------------

QList<int> CLVLayersTableView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    const int count = layerCount();
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        // Rows past the document's last layer are dropped, as the model and the document can
        // differ until the next reload. selectedLayers relies on this when it indexes the layer
        // list without a check. The sorting below gives callers top to bottom order, which Qt
        // doesn't promise.
        if (index.row() < count)
            rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CLVLayersTableView::isRowSelected(int row) const
{
    return selectionModel() && model() && selectionModel()->isRowSelected(row, QModelIndex());
}

CLVLayersTableView::LayerList CLVLayersTableView::selectedLayers() const
{
    LayerList layers;
    if (!document_)
        return layers;
    for (int row : selectedRows())
        layers.push_back(document_->layers()[std::size_t(row)]);
    return layers;
}

// Replaces the selection. Rows outside the model are skipped, and if none is left the current
// selection stays as it was.
void CLVLayersTableView::selectRows(const QList<int> &rows)
{
    if (rows.isEmpty() || !selectionModel() || !model())
        return;
    QItemSelection selection;
    const int count = model()->rowCount();
    for (int row : rows) {
        if (row >= 0 && row < count)
            selection.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
    }
    if (selection.isEmpty())
        return;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current row for the keyboard without disturbing the selection just made.
    selectionModel()->setCurrentIndex(model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

void CLVLayersTableView::setForOpeningDrawer()
{
    if (document_)
        selectLayer(document_->activeLayer());
}

// Looks the layer up by identity, not by name. A null layer or one that isn't in the document
// changes nothing.
void CLVLayersTableView::selectLayer(const CLVLayer *layer)
{
    if (!document_ || !layer)
        return;
    const auto &layers = document_->layers();
    const auto found = std::find_if(layers.begin(), layers.end(), [layer](const auto &each) { return each.get() == layer; });
    if (found != layers.end())
        selectRows({int(found - layers.begin())});
}

std::vector<std::shared_ptr<CLVGraphic>> CLVLayersTableView::graphicsOnSelectedLayers() const
{
    return graphicsOfLayers(selectedLayers());
}

void CLVLayersTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // The table never shows an empty selection while it has rows: a click into the empty part
    // keeps the rows it took away.
    if (!keepingSelection_ && selectionModel() && !selectionModel()->hasSelection() && model() && model()->rowCount() > 0) {
        // The select call below enters this method again. The flag keeps that inner call from
        // restoring once more and from telling the delegate.
        keepingSelection_ = true;
        QItemSelection restore;
        for (const QItemSelectionRange &range : deselected) {
            if (range.isValid())
                restore.select(model()->index(range.top(), 0), model()->index(range.bottom(), model()->columnCount() - 1));
        }
        // When the change names no rows to bring back, the first row is selected instead.
        if (restore.isEmpty())
            restore.select(model()->index(0, 0), model()->index(0, model()->columnCount() - 1));
        selectionModel()->select(restore, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        keepingSelection_ = false;
        return;
    }
    if (!keepingSelection_ && delegate_)
        delegate_->tableViewSelectionDidChange();
}

// --- moving rows ----------------------------------------------------------------------------------

void CLVLayersTableView::revertToLayers(const LayerList &layers, const QList<int> &rows)
{
    if (!document_)
        return;
    // The present layers and selection are captured before they are replaced, so that the
    // registered step can bring them back. Each revert registers the opposite one, which serves
    // both undo and redo.
    const LayerList current = document_->layers();
    const QList<int> currentRows = selectedRows();
    // The undo step can outlive the table, so the closure holds a guarded pointer that turns null
    // when the table is destroyed.
    QPointer<CLVLayersTableView> table(this);
    document_->undoManager().registerUndo(this, [table, current, currentRows] {
        if (table)
            table->revertToLayers(current, currentRows);
    });
    document_->setLayers(layers);
    if (source_)
        source_->reloadData();
    // Comes after the reload, since selectRows checks the rows against the model's row count.
    selectRows(rows);
}

// Moves the given rows, numbered as before the move, to the gap above the given row; the layer
// count as row means the end. With A, B, C, D, rows 0 and 2 and target 4, taking A lowers the
// target to 3 and taking C lowers it to 2. B and D remain, the two go in at 2, and the result is
// B, D, A, C with rows 2 and 3 selected.
void CLVLayersTableView::moveLayersAtRows(const QList<int> &rows, int row)
{
    if (!document_ || rows.isEmpty())
        return;
    const LayerList original = document_->layers();
    const QList<int> originalRows = selectedRows();
    QPointer<CLVLayersTableView> table(this);
    document_->undoManager().registerUndo(this, [table, original, originalRows] {
        if (table)
            table->revertToLayers(original, originalRows);
    });
    LayerList edited = original;
    LayerList taken;
    int target = std::clamp(row, 0, int(original.size()));
    for (int index : rows) {
        if (index < 0 || index >= int(original.size()))
            continue;
        // The row numbers refer to the original list, while the edited list shrinks with each
        // layer taken, so the layer's present position has to be searched for.
        const auto at = std::find(edited.begin(), edited.end(), original[std::size_t(index)]);
        const int current = int(at - edited.begin());
        // A layer dropped onto its own position stays.
        if (at == edited.end() || current == target)
            continue;
        taken.push_back(*at);
        edited.erase(at);
        // Removing a layer above the gap shifts the gap up by one.
        if (current < target)
            --target;
    }
    QList<int> moved;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Adding i keeps the taken layers in the order they were taken.
        edited.insert(edited.begin() + target + std::ptrdiff_t(i), taken[i]);
        moved.push_back(target + int(i));
    }
    document_->setLayers(edited);
    if (source_)
        source_->reloadData();
    selectRows(moved);
}

void CLVLayersTableView::startDrag(Qt::DropActions supportedActions)
{
    // QTableView::startDrag returns only once the drag is over, so dropEvent runs during that call
    // and finds the rows here as they were when the drag began. Clearing them afterwards keeps
    // them from a later drop.
    draggedRows_ = selectedRows();
    QTableView::startDrag(supportedActions);
    draggedRows_.clear();
}

// Gives the gap a drop would go into, or nothing over the middle of a row. Below the last row it
// is the row count. For a cell with top 40 and height 20 the margin is 5: y below 45 means above
// this row, y over 54 means below it, and 45 to 54 gives no gap.
std::optional<int> CLVLayersTableView::dropRowBetweenRows(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    const int count = model() ? model()->rowCount() : 0;
    if (!index.isValid())
        return count;
    const QRect rect = visualRect(index);
    // The quarter of a row at its top and bottom edges counts as between rows.
    const int margin = std::max(2, rect.height() / 4);
    if (position.y() < rect.top() + margin)
        return index.row();
    if (position.y() > rect.bottom() - margin)
        return index.row() + 1;
    return std::nullopt;
}

void CLVLayersTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this) {
        // Rows of this table move between rows only.
        QTableView::dragMoveEvent(event);
        // The base class runs first for its scrolling and drop indicator; its verdict is then
        // replaced by this one, which turns down the middle of a row.
        if (dropRowBetweenRows(event->position().toPoint())) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    QTableView::dragMoveEvent(event);
    if (!event->isAccepted() && isExternalLayersDrag(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void CLVLayersTableView::dropEvent(QDropEvent *event)
{
    // Three kinds of drop are told apart in order: layer data from outside, which is pasted;
    // anything else from outside, left to Qt and the model; and this table's own rows, moved
    // below.
    if (isExternalLayersDrag(*event)) {
        // Layers from another window's table or another program go in as a paste.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        pasteLayersFromPasteboard(*event->mimeData());
        return;
    }
    if (event->source() != this) {
        QTableView::dropEvent(event);
        if (event->isAccepted() && delegate_)
            delegate_->requestLayersDrawerSync();
        return;
    }
    const std::optional<int> row = dropRowBetweenRows(event->position().toPoint());
    if (!row || !document_) {
        event->ignore();
        return;
    }
    moveLayersAtRows(draggedRows_, *row);
    // Named after the move, so that the name goes to the step moveLayersAtRows has just
    // registered.
    document_->undoManager().setActionName(clvLocalizedString(QLatin1String(kMoveLayerActionName)));
    // The table moved the layers itself: nothing is left for the drag's source to remove.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (delegate_)
        delegate_->requestLayersDrawerSync();
}

// --- deleting -------------------------------------------------------------------------------------

bool CLVLayersTableView::canDelete() const
{
    const int count = layerCount();
    const QList<int> rows = selectedRows();
    // At least one layer has to remain: with four layers, three rows may be deleted but not four.
    // Two or more rows pass even with the paper layer among them, because performDeleteLayers
    // leaves that one out; alone it can't be deleted.
    if (count < 2 || rows.isEmpty() || rows.size() >= count)
        return false;
    if (rows.size() >= 2)
        return true;
    return !isPaperLayer(*document_->layers()[std::size_t(rows.front())]);
}

// Layers without graphics go at once, and the user is asked only when drawn things would go with
// them. canDelete is checked here too, since the delete and cut commands call this directly.
void CLVLayersTableView::deleteSelectedLayers()
{
    const LayerList layers = selectedLayers();
    if (layers.empty() || !canDelete())
        return;
    if (layers.size() == 1) {
        const CLVLayer &layer = *layers.front();
        const auto graphics = std::int64_t(layer.graphics().size());
        if (graphics == 0) {
            performDeleteLayers();
            return;
        }
        askToDelete(clvLocalizedString(QStringLiteral("Delete Layer")),
                    clvLocalizedString(QStringLiteral("Delete layer %@ and %ld graphics on this layer?"))
                        .replace(QLatin1String("%@"), layer.layerName())
                        .replace(QLatin1String("%ld"), QString::number(graphics)));
        return;
    }
    const bool anyGraphics = std::any_of(layers.begin(), layers.end(), [](const auto &layer) { return layer->anyGraphics(); });
    if (!anyGraphics) {
        performDeleteLayers();
        return;
    }
    const bool withPaper = std::any_of(layers.begin(), layers.end(), [](const auto &layer) { return isPaperLayer(*layer); });
    const QString text = withPaper ? clvLocalizedString(QStringLiteral(" The %@ layer will not be deleted"))
                                         .replace(QLatin1String("%@"), clvLocalizedString(QLatin1String(kPaperLayerName)))
                                   : clvLocalizedString(QStringLiteral("Delete selected layers and all things drawn on those layers?"));
    askToDelete(clvLocalizedString(QStringLiteral("Delete Layers")), text);
}

// The deletion happens in the answer's callback, so this may return before anything is deleted.
// Button 0 is Delete, following the order of question.buttons, and any other answer leaves the
// layers alone.
void CLVLayersTableView::askToDelete(const QString &message, const QString &informativeText)
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Informational;
    question.message = message;
    question.informativeText = informativeText;
    question.buttons = {clvLocalizedString(QStringLiteral("Delete")), clvLocalizedString(QStringLiteral("Cancel"))};
    // The rows asked about are the rows deleted, whatever the table shows by the time the user
    // answers.
    const QList<int> rows = selectedRows();
    QPointer<CLVLayersTableView> table(this);
    askQuestionThrough(questions_, window(), question, [table, rows](int button) {
        if (button != 0 || !table)
            return;
        // performDeleteLayers works on the selection, so the remembered rows have to be selected
        // first.
        table->selectRows(rows);
        table->performDeleteLayers();
    });
}

void CLVLayersTableView::performDeleteLayers()
{
    if (!document_)
        return;
    // The list is a copy made before the first removal, and it shares ownership of the layers.
    // Removing one therefore neither shifts the rows still to come nor ends a layer's life within
    // the loop.
    for (const std::shared_ptr<CLVLayer> &layer : selectedLayers()) {
        if (!isPaperLayer(*layer))
            document_->removeLayer(layer.get());
    }
    if (source_)
        source_->reloadData();
    if (delegate_)
        delegate_->requestLayersDrawerSync();
    document_->undoManager().setActionName(clvLocalizedString(QLatin1String(kDeleteLayerActionName)));
}

void CLVLayersTableView::registerEditActions()
{
    editActions_.addAction(QStringLiteral("delete:"), [this](QObject *) { deleteSelectedLayers(); });
    editActions_.addAction(QStringLiteral("copy:"), [this](QObject *) { copy(); });
    // The copy has to come first, while the layers are still selected and in the document. Since
    // the deletion may ask first, the clipboard is already filled if the user cancels.
    editActions_.addAction(QStringLiteral("cut:"), [this](QObject *) {
        copy();
        deleteSelectedLayers();
    });
    editActions_.addAction(QStringLiteral("paste:"), [this](QObject *) { paste(); });
    editActions_.setValidator([this](QAction *item) {
        if (!item)
            return false;
        // Nothing while the canvas is making a graphic.
        if (const CLVDocumentController *controller = document_ ? CLVDocumentController::of(document_->graphicController()) : nullptr;
            controller && controller->canvasContext() && controller->canvasContext()->commandServices().creatingGraphic())
            return false;
        // Copy needs graphics on the selected layers and paste needs one of the types the table
        // takes. Everything else, here delete and cut, falls through to canDelete.
        const QString action = menuItemAction(item);
        if (action == QLatin1String("copy:"))
            return !graphicsOnSelectedLayers().empty();
        if (action == QLatin1String("paste:")) {
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            const QStringList types = typesWeCanPaste();
            return data && std::any_of(types.begin(), types.end(), [data](const QString &type) {
                       return hasPasteboardData(*data, type.toLatin1().constData());
                   });
        }
        return canDelete();
    });
}

void CLVLayersTableView::keyPressEvent(QKeyEvent *event)
{
    if (!event)
        return;
    const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // While a name is being edited the delete keys belong to the editor. When deletion isn't
    // possible the key goes on to Qt's own handling.
    if (deleteKey && state() != QAbstractItemView::EditingState && canDelete()) {
        deleteSelectedLayers();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool CLVLayersTableView::isFirstResponder() const
{
    const QWidget *top = window();
    // Asks the window for its focus child, which it keeps while inactive, so this can be true when
    // another window is in front.
    return document_ && top && top->focusWidget() == this;
}

void CLVLayersTableView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // The selected names take their focused colour, and the container drops its outline.
    viewport()->update();
    if (parentWidget())
        parentWidget()->update();
}

void CLVLayersTableView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
    if (parentWidget())
        parentWidget()->update();
}

// --- the graphic inspector's row highlight --------------------------------------------------------

QRect CLVLayersTableView::highlightRectWithRow(int row) const
{
    // The height comes from the row, but the width comes from the viewport, so scrolling sideways
    // doesn't shift the highlight. A cell at y 40 and 20 high in a viewport 200 wide gives x 4, y
    // 38, width 192 and height 24.
    const QRect cell = visualRect(model() ? model()->index(row, 0) : QModelIndex());
    const QRect visible = viewport()->rect();
    QRect highlight(visible.x() + 4, cell.y() - 2, visible.width() - 8, cell.height() + 4);
    // The rectangle is moved, not cut: for the top row at y 0 it would start at -2 and is pushed
    // down to 0. A row scrolled out of view gets its highlight at the nearest edge.
    if (highlight.top() < visible.top())
        highlight.moveTop(visible.top());
    if (highlight.bottom() > visible.bottom())
        highlight.moveBottom(visible.bottom());
    return highlight;
}

void CLVLayersTableView::requestGInspectHighlightWithLayerIndex(int row)
{
    rowHighlightOn_ = true;
    rowToHighlight_ = row;
    viewport()->update(highlightRectWithRow(row).adjusted(-kHighlightRedrawMargin, -kHighlightRedrawMargin,
                                                          kHighlightRedrawMargin, kHighlightRedrawMargin));
}

void CLVLayersTableView::clearGInspectHighlight()
{
    rowHighlightOn_ = false;
    // The area is worked out from the old row, so the row number may be reset only after this.
    viewport()->update(highlightRectWithRow(rowToHighlight_)
                           .adjusted(-kHighlightRedrawMargin, -kHighlightRedrawMargin, kHighlightRedrawMargin,
                                     kHighlightRedrawMargin));
    rowToHighlight_ = 0;
}

void CLVLayersTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!rowHighlightOn_)
        return;
    // Drawn after the base class, so the fill lies over the row's contents and its fallback colour
    // is translucent to keep them readable. The painter has to be opened on the viewport, which is
    // the widget a scroll area paints on.
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(highlightRectWithRow(rowToHighlight_)), kHighlightCornerRadius, kHighlightCornerRadius);
    painter.fillPath(path, layersNamedColor(QStringLiteral("CLV_Layers_Row_Highlight_Fill"), QColor(255, 200, 0, 60)));
    painter.setPen(QPen(layersNamedColor(QStringLiteral("CLV_Layers_Row_Highlight_Outline"), QColor(230, 150, 0)), 2));
    painter.drawPath(path);
}

} // namespace velloran
