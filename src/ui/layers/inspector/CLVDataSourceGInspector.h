// The outline's model over the inspector's record tree, and the outline's drag source and drop
// target.
//
// The tree is lazy: an index holds the record of its parent and its row, so making indexes makes
// no record; a row's record is made when its data is first asked (which only shown rows are).
// Rows report the child slots of their record, whose count is the item's at the last clear.
//
// Drags out carry the dragged row's tag tree (InspectorTagTreeText.h) as plain text. Drops are
// judged by where the drag comes from, which the outline tells before it asks (setDragSource):
// - a row of an inspector outline of this program: its tag tree, read only then, moves the row
//   within the drawing (reordering, to another layer, into or out of a group), never onto itself
//   or below itself, never where it would not move;
// - layers from another drawing's layers drawer, onto a layer row: pasted above that layer;
// - graphics from a canvas onto a layer or group: moved when they come from the inspected
//   drawing's canvas, copied in from another drawing's.
// The rest is refused. Each drop is one undo step.
#pragma once

#include <QAbstractItemModel>
#include <QPointer>

#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

class CLVDocument;
class CLVGInspectorPanel;
class CLVGRecord;

class CLVDataSourceGInspector final : public QAbstractItemModel {
    Q_OBJECT

public:
    // The column identifiers: the property keys the rows are asked for, in column order.
    static const std::vector<QString> &columnIdentifiers();
    [[nodiscard]] static int columnOfIdentifier(const QString &identifier);

    explicit CLVDataSourceGInspector(CLVGInspectorPanel &panel, QObject *parent = nullptr);

    // The invisible root; always the panel's root record.
    void setRootGRecord(CLVGRecord *root);
    [[nodiscard]] CLVGRecord *rootGRecord() const { return root_; }
    // The whole outline is read again (records below may have been replaced).
    void reloadData();
    // Around a change that frees records below the root: the outline forgets every row.
    void beginStructureChange() { beginResetModel(); }
    void endStructureChange() { endResetModel(); }
    // The row's values are read again.
    void reloadRecord(CLVGRecord *record);

    // The record of an index (the root for an invalid one); made when it is first asked.
    [[nodiscard]] CLVGRecord *recordOfIndex(const QModelIndex &index) const;
    // The index of a made record; invalid for the root or a record not below it.
    [[nodiscard]] QModelIndex indexOfRecord(CLVGRecord *record) const;

    // The widget the drag under way comes from, which the outline sets before each drop test.
    void setDragSource(QObject *source) { dragSource_ = source; }

    // The drop rules, with the proposed parent (the root for a top-level drop) and child index
    // (-1 onto the row itself).
    [[nodiscard]] bool validateDrop(const QMimeData &data, const QModelIndex &parent, int childIndex) const;
    bool acceptDrop(const QMimeData &data, const QModelIndex &parent, int childIndex);
    // The drag item of one record: its tag tree as plain text; none for a record without path.
    [[nodiscard]] QMimeData *mimeDataForRecord(CLVGRecord &record) const;

    // --- QAbstractItemModel ---
    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData *mimeData(const QModelIndexList &indexes) const override;
    [[nodiscard]] Qt::DropActions supportedDropActions() const override;
    [[nodiscard]] Qt::DropActions supportedDragActions() const override;
    [[nodiscard]] bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                       const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    enum class DragOrigin { Inspector, LayersTable, Canvas, Elsewhere };
    [[nodiscard]] DragOrigin dragOrigin() const;
    [[nodiscard]] bool validateInspectorDrop(const QMimeData &data, CLVGRecord &parent, int childIndex) const;
    [[nodiscard]] bool validateLayersDrop(const QMimeData &data, CLVGRecord &parent, int childIndex) const;
    bool acceptCanvasDrop(CLVDocument &document, const QMimeData &data, const std::vector<QString> &target);
    bool acceptLayersDrop(CLVDocument &document, const QMimeData &data, CLVGRecord &parent);

    CLVGInspectorPanel &panel_;
    CLVGRecord *root_ = nullptr;
    QPointer<QObject> dragSource_;
};

} // namespace velloran
