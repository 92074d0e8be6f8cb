/*
 * Shows the inspector's records as a tree, paints a frame over one row on request, and turns mouse
 * input into drags, drops and the rename sheet. Each action on a row goes from a model index
 * through dataSource() to a record, and is given up or left to QTreeView where there is none. The
 * highlight is a flag with a persistent index: the request and clear methods set them and schedule
 * a repaint, and paintEvent draws from them after the rows. The drag handlers name the drag's
 * source to the data source before the base class runs.
 */
#include "ui/layers/inspector/CLVGInspectorOutlineView.h"

#include "ui/layers/LayersDrawerColors.h"
#include "ui/layers/inspector/CLVDataSourceGInspector.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/layers/inspector/CLVGNameChange.h"
#include "ui/layers/inspector/CLVGRecord.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

namespace {

constexpr double kOutlineHighlightCornerRadius = 2.5;
constexpr int kHighlightInset = 4;
constexpr int kHighlightRowGrowth = 2;
// Wider than the frame's own overhang: the pen is 2 wide and reaches 1 outside the rectangle, so
// repainting just the rectangle would leave parts of the outline behind.
constexpr int kHighlightRedisplayGrowth = 4;

} // namespace

CLVGInspectorOutlineView::CLVGInspectorOutlineView(CLVGInspectorPanel &panel, QWidget *parent)
    : QTreeView(parent), panel_(panel)
{
    setObjectName(QStringLiteral("gInspectorOutlineView"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height let the view lay out a long layer without asking each row's size.
    setUniformRowHeights(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setAllColumnsShowFocus(true);
}

// Null when no model is set or it is of another type, which is why the callers test the result.
CLVDataSourceGInspector *CLVGInspectorOutlineView::dataSource() const
{
    return qobject_cast<CLVDataSourceGInspector *>(model());
}

QRect CLVGInspectorOutlineView::highlightRectWithRow(const QModelIndex &row) const
{
    const QRect visible = viewport()->rect();
    const QRect cell = visualRect(row.siblingAtColumn(0));
    if (!row.isValid() || cell.isNull())
        return {};
    // A row at y 40 with height 18 in a viewport 600 wide gives x 4, y 38, width 592 and height
    // 22.
    QRect rect(visible.x() + kHighlightInset, cell.y() - kHighlightRowGrowth, visible.width() - 2 * kHighlightInset,
               cell.height() + 2 * kHighlightRowGrowth);
    // The frame is moved and not cut, so it keeps its full height: for the first row at y 0 it
    // would start at -2 and is shifted down to 0.
    if (rect.top() < visible.top())
        rect.moveTop(visible.top());
    if (rect.bottom() > visible.bottom())
        rect.moveBottom(visible.bottom());
    return rect;
}

void CLVGInspectorOutlineView::requestGInspectHighlightWithRow(const QModelIndex &row)
{
    rowToHighlight_ = row;
    highlightOn_ = true;
    // Scrolling comes before the update because the rectangle depends on where the row then stands
    // in the viewport.
    scrollTo(row);
    viewport()->update(highlightRectWithRow(row).adjusted(-kHighlightRedisplayGrowth, -kHighlightRedisplayGrowth,
                                                          kHighlightRedisplayGrowth, kHighlightRedisplayGrowth));
}

void CLVGInspectorOutlineView::clearGInspectHighlight()
{
    // The area is worked out while the index is still set; after the reset it would be empty and
    // the old frame would stay on screen. The update only schedules the painting, which therefore
    // finds the flag already off.
    viewport()->update(highlightRectWithRow(rowToHighlight_)
                           .adjusted(-kHighlightRedisplayGrowth, -kHighlightRedisplayGrowth, kHighlightRedisplayGrowth,
                                     kHighlightRedisplayGrowth));
    highlightOn_ = false;
    rowToHighlight_ = QPersistentModelIndex();
}

void CLVGInspectorOutlineView::paintEvent(QPaintEvent *event)
{
    // The rows are painted first so that the half-transparent fill lies over them. The persistent
    // index turns invalid when its row is removed, and then no frame is drawn.
    QTreeView::paintEvent(event);
    if (!highlightOn_ || !rowToHighlight_.isValid())
        return;
    const QRect rect = highlightRectWithRow(rowToHighlight_);
    if (rect.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), kOutlineHighlightCornerRadius, kOutlineHighlightCornerRadius);
    painter.fillPath(path, layersNamedColor(QStringLiteral("CLV_VelloLook_Highlight_Fill"), QColor(255, 204, 51, 64)));
    painter.setPen(QPen(layersNamedColor(QStringLiteral("CLV_VelloLook_Highlight_Outline"), QColor(242, 153, 13)), 2));
    painter.drawPath(path);
}

bool CLVGInspectorOutlineView::runRenameSheetForIndex(const QModelIndex &index)
{
    CLVDataSourceGInspector *source = dataSource();
    CLVGRecord *record = source && index.isValid() ? source->recordOfIndex(index) : nullptr;
    if (!record || record->isNullRecord() || !selectionModel()->isRowSelected(index.row(), index.parent()))
        return false;
    const QString column = CLVDataSourceGInspector::columnIdentifiers()[std::size_t(index.column())];
    std::uint32_t field = 0;
    // The order of the tests decides what is edited. A second-property cell whose item refuses
    // that change falls through to the name, if that may be changed; the UUID column never does. A
    // field left at 0 means no sheet.
    if (column == QLatin1String(kGInspectorProperty2Key) && record->property2ChangeAllowed())
        field = kGNameChangeProperty2Field;
    else if (column == QLatin1String(kGInspectorTagKey))
        field = kGNameChangeUUIDField;
    else if (record->nameChangeAllowed())
        field = kGNameChangeNameField;
    if (!field)
        return false;
    panel_.getNameChangeController().runGNameChangeWithParentWindow(window(), *record, field);
    return true;
}

void CLVGInspectorOutlineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // When the sheet has run, the base class does not see the double click, so the row does not
    // expand or collapse as well.
    if (event->button() == Qt::LeftButton && runRenameSheetForIndex(index)) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void CLVGInspectorOutlineView::startDrag(Qt::DropActions)
{
    CLVDataSourceGInspector *source = dataSource();
    // One row per drag: the current row when it is selected, else the last selected one.
    QModelIndex row = currentIndex();
    // The current row need not be selected, for example after a Ctrl-click has deselected it, so
    // it is tested before it is used.
    if (!row.isValid() || !selectionModel()->isSelected(row)) {
        const QModelIndexList rows = selectionModel()->selectedRows();
        row = rows.isEmpty() ? QModelIndex() : rows.back();
    }
    CLVGRecord *record = source && row.isValid() ? source->recordOfIndex(row) : nullptr;
    QMimeData *data = record ? source->mimeDataForRecord(*record) : nullptr;
    if (!data)
        return;
    // The drag takes ownership of the data. Only copying is offered, whatever actions the view
    // passes in.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void CLVGInspectorOutlineView::dragEnterEvent(QDragEnterEvent *event)
{
    // The source is null for a drag from another application, and that null is passed on as well.
    // Each move sets it again.
    if (CLVDataSourceGInspector *source = dataSource())
        source->setDragSource(event->source());
    QTreeView::dragEnterEvent(event);
}

void CLVGInspectorOutlineView::dragMoveEvent(QDragMoveEvent *event)
{
    if (CLVDataSourceGInspector *source = dataSource())
        source->setDragSource(event->source());
    QTreeView::dragMoveEvent(event);
}

void CLVGInspectorOutlineView::dropEvent(QDropEvent *event)
{
    if (CLVDataSourceGInspector *source = dataSource())
        source->setDragSource(event->source());
    // The drop changes the drawing, whose undo step closes when the event ends.
    event->setDropAction(Qt::CopyAction);
    QTreeView::dropEvent(event);
    // Reset only after the base class has handled the drop, which is when the model is asked to
    // take the data. The pointer is then not kept beyond the drag.
    if (CLVDataSourceGInspector *source = dataSource())
        source->setDragSource(nullptr);
}

} // namespace velloran
