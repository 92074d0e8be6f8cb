// The table of the layers drawer: one row per layer of the drawing, fed by CLVLayersDataSource.
// Rows stand for layers by their index (row r is the document's layer r), never by name, so two
// layers of one name are told apart everywhere: the selected layers, deleting and moving rows.
//
// Beyond the standard table it deletes the selected layers (asking first when they hold
// graphics, window-modal), moves the dragged rows when they are dropped between rows (one undo
// step "Move layer" that restores the order and the selection), answers Edit > Delete while it
// has the focus, keeps at least one row selected, draws its rows in alternating named colours,
// and draws a highlight around one row for the graphic inspector.
#pragma once

#include "platform/Types.h"
#include "ui/ControlTouches.h"
#include "ui/context/ActionResponder.h"

#include <QList>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVLayer;
class CLVLayersDataSource;

// What the table asks of its drawer. Implemented by CLVLayersDrawer.
class LayersTableDelegate {
public:
    virtual void tableViewSelectionDidChange() = 0;
    [[nodiscard]] virtual bool shouldEditTableColumn(int column, int row) const = 0;
    // A deferred full resynchronisation of the drawer.
    virtual void requestLayersDrawerSync() = 0;

protected:
    ~LayersTableDelegate() = default;
};

class CLVLayersTableView : public QTableView {
public:
    using LayerList = std::vector<std::shared_ptr<CLVLayer>>;

    // The question of deleting layers goes through the presenter (empty: the message box).
    explicit CLVLayersTableView(QWidget *parent = nullptr, QuestionPresenter questions = {});
    ~CLVLayersTableView() override;

    void setDataSource(CLVLayersDataSource *source);
    [[nodiscard]] CLVLayersDataSource *dataSource() const { return source_; }
    [[nodiscard]] CLVDocument *layersDoc() const { return document_; }
    void setLayersDoc(CLVDocument *document) { document_ = document; }
    void cleanControllerTriad() { document_ = nullptr; }
    void setTableDelegate(LayersTableDelegate *delegate) { delegate_ = delegate; }
    [[nodiscard]] LayersTableDelegate *tableDelegate() const { return delegate_; }
    [[nodiscard]] bool shouldEditTableColumn(int column, int row) const;

    // --- selection ---
    // The layers of the selected rows, in row order.
    [[nodiscard]] LayerList selectedLayers() const;
    // The selected rows below the layer count, ascending.
    [[nodiscard]] QList<int> selectedRows() const;
    [[nodiscard]] bool isRowSelected(int row) const;
    // Selects exactly these rows (those within the table); an empty list changes nothing.
    void selectRows(const QList<int> &rows);
    // Selects the active layer's row alone.
    void setForOpeningDrawer();
    // Selects the layer's row alone when the layer is the document's; otherwise nothing.
    void selectLayer(const CLVLayer *layer);
    // All graphics of the selected layers, layer by layer.
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> graphicsOnSelectedLayers() const;

    // --- moving rows ---
    // The rows a drag out of this table carries, as they were selected when it started.
    [[nodiscard]] const QList<int> &draggedRows() const { return draggedRows_; }
    // Moves the layers of the rows (indexes into the layer list) to the position between rows
    // before `row`, keeping their order; the moved rows end selected. Registers the undo of the
    // move (revertToLayers); the caller names the step.
    void moveLayersAtRows(const QList<int> &rows, int row);
    // The undo of a move: the layer list and the row selection as they were, itself registered
    // again for redo.
    void revertToLayers(const LayerList &layers, const QList<int> &rows);

    // --- deleting ---
    // Not with fewer than two layers, none selected or all selected; with one selected, not the
    // paper layer.
    [[nodiscard]] bool canDelete() const;
    // Asks first (window-modal) when the selected layers hold graphics, then deletes them; the
    // paper layer is never deleted.
    void deleteSelectedLayers();
    void performDeleteLayers();

    // The table is the focus widget of its drawing's window.
    [[nodiscard]] bool isFirstResponder() const;
    // Edit menu commands while the table has the focus ("delete:").
    [[nodiscard]] ActionResponder *editResponder() { return &editActions_; }

    // --- the graphic inspector's row highlight ---
    // The row's rectangle in the viewport, inset 4 from the visible sides and grown 2 above and
    // below, moved (never resized) to lie within the visible rows.
    [[nodiscard]] QRect highlightRectWithRow(int row) const;
    void requestGInspectHighlightWithLayerIndex(int row);
    void clearGInspectHighlight();
    [[nodiscard]] bool rowHighlightOn() const { return rowHighlightOn_; }

    // --- the layer clipboard (CLVLayersTableClipboard.cpp) ---
    // What a paste into the table takes, by preference: layers, then the canvas's graphics
    // copies (binary, JSON), which the canvas pastes into the active layer.
    [[nodiscard]] static QStringList typesWeCanPaste();
    // The selected layers to the clipboard: their layer data, their graphics as document data
    // and as PDF. Nothing without selected layers.
    void copy();
    void paste();
    // A drag's data gains the selected layers and their graphics' document data (no PDF).
    void addOurLayersToPastboard(QMimeData &data) const;
    // Above the first selected layer, else after the last layer.
    [[nodiscard]] Index layersPasteIndex() const;
    bool pasteLayersFromPasteboard(const QMimeData &data);
    bool pasteLayersFromPasteboard(const QMimeData &data, Index index);
    // Whether the drag is one of layers from elsewhere (another window's table, another program).
    [[nodiscard]] bool isExternalLayersDrag(const QDropEvent &event) const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    [[nodiscard]] int layerCount() const;
    // The row a drop between rows goes before; none for a drop on a row or outside the rows.
    [[nodiscard]] std::optional<int> dropRowBetweenRows(const QPoint &position) const;
    void askToDelete(const QString &message, const QString &informativeText);
    void registerEditActions();

    CLVLayersDataSource *source_ = nullptr;
    CLVDocument *document_ = nullptr;
    LayersTableDelegate *delegate_ = nullptr;
    QList<int> draggedRows_;
    ActionTable editActions_;
    bool rowHighlightOn_ = false;
    int rowToHighlight_ = 0;
    bool keepingSelection_ = false;
    const QuestionPresenter questions_;
};

} // namespace velloran
