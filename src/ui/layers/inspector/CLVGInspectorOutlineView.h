// The graphic inspector's outline: a tree view over CLVDataSourceGInspector that drags one row
// at a time (its tag tree, copy only), tells the data source where each drag comes from before
// it judges a drop, frames one row on request (the highlight while a preview cell is pressed),
// and turns a double click on a selected row into the rename sheet: the UUID column edits the
// UUID, the second property's column that property where the item allows it, any other column
// the name where the item allows it.
#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

namespace velloran {

class CLVDataSourceGInspector;
class CLVGInspectorPanel;

class CLVGInspectorOutlineView final : public QTreeView {
    Q_OBJECT

public:
    explicit CLVGInspectorOutlineView(CLVGInspectorPanel &panel, QWidget *parent = nullptr);

    [[nodiscard]] CLVDataSourceGInspector *dataSource() const;

    // The highlight frame: across the visible width inset by 4, over the row's height grown by 2
    // above and below, kept inside the visible area; in the viewport's coordinates.
    [[nodiscard]] QRect highlightRectWithRow(const QModelIndex &row) const;
    void requestGInspectHighlightWithRow(const QModelIndex &row);
    void clearGInspectHighlight();
    [[nodiscard]] bool highlightOn() const { return highlightOn_; }
    [[nodiscard]] QModelIndex highlightedRow() const { return rowToHighlight_; }

    // The rename sheet for the cell, as a double click on it asks; false when the cell's row is
    // not selected or its item allows no change there.
    bool runRenameSheetForIndex(const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    CLVGInspectorPanel &panel_;
    QPersistentModelIndex rowToHighlight_;
    bool highlightOn_ = false;
};

} // namespace velloran
