// The rows of a drawing window's layers table: one per layer of the drawing, in the document's
// order (row 0 is the first layer, the top of the stack), in five columns: "Name", "Active", "On",
// "Lock" and "NGraphics". It applies the edits made in the cells (the name, the Active, On and
// Lock boxes, none of them undoable, as the layer setters are not), makes the new layers of the
// drawer's add and flatten buttons, writes the text of dragged rows and takes graphics dropped on
// a row into that layer.
//
// Everything shown is read from the document at each request: the model keeps nothing but the
// window's controller (not owned), through which it reaches the document and the canvas. The
// layers drawer makes it, gives it the controller (setDocumentController) and detaches it when
// the window closes. The table view reloads it after every change (reloadData).
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class CLVLayer;
class CLVLayersTableView;

class CLVLayersDataSource : public QAbstractTableModel {
public:
    enum Column { NameColumn = 0, ActiveColumn, OnColumn, LockColumn, NGraphicsColumn, ColumnCount };
    // The column identifiers, by column.
    [[nodiscard]] static QString columnIdentifier(int column);

    CLVLayersDataSource();
    ~CLVLayersDataSource() override;

    // The window's controller, or none to detach.
    void setDocumentController(CLVDocumentController *controller);
    [[nodiscard]] CLVDocumentController *documentController() const { return controller_; }
    [[nodiscard]] CLVDocument *document() const;
    // The table that shows the rows: the name's colour follows its selection and focus.
    void setTableView(CLVLayersTableView *table);

    // --- the cells ---
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // What a cell shows: the name (the translated "Paper" for the paper layer), 1 or 0 for the
    // boxes, the displayed graphics count as text; none beyond the last row or for another
    // column.
    [[nodiscard]] QVariant objectValue(int column, int row) const;
    // Applies an edit of the cell; a row beyond the last is ignored. Every edit of a row in range,
    // also one that beeps or is refused, ends with the drawer's sync and the canvas's on-screen
    // list rebuilt.
    void setObjectValue(const QVariant &value, int column, int row);
    // The rows changed: the row count when it changed (the table's selection is kept for the
    // rows that remain), else every cell.
    void reloadData();

    // --- new layers ---
    // "Layer n" (the translated "Layer"), n from the layer count up to twice it plus nine, the
    // first that no layer has; "Layer 0" for a drawing without layers; none when all are taken.
    [[nodiscard]] std::optional<QString> nuLayerName() const;
    // A new loaded layer with that name and a copy of the active layer's scale, put first and
    // made active, without undo (the add and flatten buttons). Answers it; none without a name.
    std::shared_ptr<CLVLayer> addLayerAction();

    // --- dragging ---
    // The kinds a row drag writes and the table takes: tab-separated text, plain text, the
    // canvas's copy kinds (binary and JSON), and the layer kind.
    [[nodiscard]] static QStringList layerDataSourcePboardTypes();
    [[nodiscard]] QStringList mimeTypes() const override;
    // The rows as text, one line per row: the layer's stored state name, a tab, its name.
    [[nodiscard]] QMimeData *mimeData(const QModelIndexList &indexes) const override;
    [[nodiscard]] QString rowsText(const QList<int> &rows) const;
    [[nodiscard]] Qt::DropActions supportedDropActions() const override;
    [[nodiscard]] Qt::DropActions supportedDragActions() const override;
    // Graphics dropped on a visible layer's row (the row past the last names the last layer);
    // layers dropped anywhere. A row move within the table is the table's own.
    [[nodiscard]] bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                       const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    [[nodiscard]] CanvasContext *canvas() const;
    [[nodiscard]] CLVLayer *layerAtRow(int row) const;
    void setActiveValue(CLVLayer &layer, bool checked);
    void setOnValue(CLVLayer &layer, bool checked);
    void setNameValue(CLVLayer &layer, const QString &name);
    // The layer that takes over when this one stops being active: the first other layer that is
    // On, else the first layer.
    [[nodiscard]] CLVLayer *replacementForActiveLayer(const CLVLayer &layer) const;
    void switchGuidesLayer(bool on);
    void afterEdit();
    // Graphics of the canvas's copy kinds dropped on the row's layer (GraphicsDropOnLayer.cpp).
    [[nodiscard]] bool canDropGraphics(const QMimeData &data, int row) const;
    bool dropGraphics(const QMimeData &data, int row);

    CLVDocumentController *controller_ = nullptr;
    QPointer<CLVLayersTableView> table_;
    int shownRows_ = 0;
};

} // namespace velloran
