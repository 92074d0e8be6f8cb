/*
 * Presents the tree of inspector records as a Qt item model and decides what may be dropped on its
 * rows. An index carries the record of its parent, not its own, so a row can be laid out before
 * its record exists; the invalid index stands for the root. A drop passes validateDrop and then
 * acceptDrop, which both branch on the widget the drag came from, since the same data means a move
 * from one source and a copy from another. Items are named in drags by tag paths, which run from
 * the drawing down to the item.
 */
#include "ui/layers/inspector/CLVDataSourceGInspector.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/inspector/InspectorTagTreeText.h"
#include "model/graphic/CLVTransfer.h"
#include "ui/context/WindowContext.h"
#include "ui/context/WindowLayersTable.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/layers/CLVLayersTableView.h"
#include "ui/layers/inspector/CLVGInspectorOutlineView.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/layers/inspector/CLVGRecord.h"

#include <QMimeData>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kGTagPasteboardType[] = "Velloran_Dot_Com_GTag_Pasteboard_Type";

struct ColumnSpec {
    const char *identifier;
    const char *header;
};

// The order here is the column number everywhere: columnIdentifiers() copies it, data() looks its
// key up by it and headerData() reads the header from it. UUID, for example, is column 4.
constexpr ColumnSpec kColumns[] = {
    {kGInspectorTypeKey, "Type"},           {kGInspectorNameKey, "Name"},
    {kGInspectorProperty1Key, "Property 1"}, {kGInspectorProperty2Key, "Property 2"},
    {kGInspectorTagKey, "UUID"},            {kGInspectorProperty3Key, "Property 3"},
};

bool isLayerOrGroup(const CLVGRecord &record)
{
    return record.gRecordTarget().kind() == CLVGPropertyTarget::Kind::Layer || record.gRecordTarget().isGroup();
}

std::optional<InspectorTagPaths> draggedTagPaths(const QMimeData &data)
{
    // Checked before the text is decoded, so a huge text costs nothing.
    const QByteArray text = data.data(QString::fromLatin1(kPlainTextMimeType));
    return inspectorTagPathsFromText(text);
}

// Null when the drawing's controller belongs to no window context, so callers must check.
WindowLayersTable *layersTableOf(CLVDocument &document)
{
    WindowContext *window = WindowContext::ofHost(document.graphicController());
    return window ? window->layersTable() : nullptr;
}

} // namespace

const std::vector<QString> &CLVDataSourceGInspector::columnIdentifiers()
{
    static const std::vector<QString> identifiers = [] {
        std::vector<QString> list;
        for (const ColumnSpec &column : kColumns)
            list.push_back(QString::fromLatin1(column.identifier));
        return list;
    }();
    return identifiers;
}

int CLVDataSourceGInspector::columnOfIdentifier(const QString &identifier)
{
    const std::vector<QString> &identifiers = columnIdentifiers();
    const auto found = std::find(identifiers.begin(), identifiers.end(), identifier);
    return found == identifiers.end() ? -1 : int(found - identifiers.begin());
}

CLVDataSourceGInspector::CLVDataSourceGInspector(CLVGInspectorPanel &panel, QObject *parent)
    : QAbstractItemModel(parent), panel_(panel)
{
}

// Indexes hold raw record pointers, so a change of root has to be a full reset. Setting the same
// root again does nothing; changes below it need reloadData() or reloadRecord().
void CLVDataSourceGInspector::setRootGRecord(CLVGRecord *root)
{
    if (root == root_)
        return;
    beginResetModel();
    root_ = root;
    endResetModel();
}

// A reset makes Qt drop its persistent indexes too, so whatever a view remembers through them,
// such as expanded rows, has to be restored by the view's side.
void CLVDataSourceGInspector::reloadData()
{
    beginResetModel();
    endResetModel();
}

// Repaints the cells of one row and leaves the structure alone. The root and records outside its
// tree have no valid index, so nothing is emitted for them.
void CLVDataSourceGInspector::reloadRecord(CLVGRecord *record)
{
    const QModelIndex index = indexOfRecord(record);
    if (index.isValid())
        Q_EMIT dataChanged(index, index.siblingAtColumn(columnCount() - 1));
}

CLVGRecord *CLVDataSourceGInspector::recordOfIndex(const QModelIndex &index) const
{
    // The invalid index answers the root. Callers that must not act on the root, such as
    // validateDrop() and mimeData(), therefore test the index as well as the record.
    if (!index.isValid())
        return root_;
    auto *parent = static_cast<CLVGRecord *>(index.internalPointer());
    return parent ? parent->gPropertyChildAtIndex(index.row()) : nullptr;
}

QModelIndex CLVDataSourceGInspector::indexOfRecord(CLVGRecord *record) const
{
    if (!record || record == root_)
        return {};
    // The record must lie below the root.
    for (CLVGRecord *up = record->parentRecord(); up != root_; up = up->parentRecord()) {
        if (!up)
            return {};
    }
    // The pointer stored is the parent's, the same as index() stores; the two must agree, because
    // Qt compares indexes by row, column and pointer.
    return createIndex(int(record->rowInParent()), 0, record->parentRecord());
}

QModelIndex CLVDataSourceGInspector::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= columnCount() || row < 0)
        return {};
    CLVGRecord *record = recordOfIndex(parent);
    if (!record || row >= record->childRecordCount())
        return {};
    return createIndex(row, column, record);
}

// The child's pointer is already the parent's record, so only that record's own row and parent are
// still needed. For row 3 of the layer at row 1, the pointer is the layer's record, and the answer
// is row 1 with the root as its pointer. A layer's own pointer is the root, which gives the
// invalid index.
QModelIndex CLVDataSourceGInspector::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    auto *parentRecord = static_cast<CLVGRecord *>(child.internalPointer());
    if (!parentRecord || parentRecord == root_)
        return {};
    return createIndex(int(parentRecord->rowInParent()), 0, parentRecord->parentRecord());
}

int CLVDataSourceGInspector::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only column 0 has children; answering for the other columns would repeat
    // the subtree under each cell.
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return root_ ? int(root_->childRecordCount()) : 0;
    // The view asks every row it lays out whether it has children: answered without making the
    // row's record, which only its shown cells make.
    const auto *above = static_cast<const CLVGRecord *>(parent.internalPointer());
    return above ? int(above->childRowCountAtIndex(parent.row())) : 0;
}

int CLVDataSourceGInspector::columnCount(const QModelIndex &) const
{
    return int(std::size(kColumns));
}

bool CLVDataSourceGInspector::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant CLVDataSourceGInspector::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    CLVGRecord *record = recordOfIndex(index);
    if (!record)
        return {};
    // A key the record has no value for leaves the cell empty.
    const std::optional<QString> value = record->gPropertyForKey(columnIdentifiers()[std::size_t(index.column())]);
    return value ? QVariant(*value) : QVariant();
}

QVariant CLVDataSourceGInspector::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return clvLocalizedString(QString::fromLatin1(kColumns[section].header));
}

Qt::ItemFlags CLVDataSourceGInspector::flags(const QModelIndex &index) const
{
    // No cell is edited in place: names and UUIDs change through the rename sheet.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // Every row accepts drops here because the flags cannot see the dragged data; validateDrop()
    // makes the real choice.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList CLVDataSourceGInspector::mimeTypes() const
{
    return {mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
            mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)), QString::fromLatin1(kPlainTextMimeType),
            QString::fromLatin1(kGTagPasteboardType)};
}

// The path is wrapped as a list of one, the form draggedTagPaths() reads back at the drop. A
// record without a path cannot be dragged and gives null; otherwise the caller owns the new
// object.
QMimeData *CLVDataSourceGInspector::mimeDataForRecord(CLVGRecord &record) const
{
    const std::vector<QString> path = record.tagPath();
    if (path.empty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kPlainTextMimeType), inspectorTagTreeText({path}));
    return data;
}

QMimeData *CLVDataSourceGInspector::mimeData(const QModelIndexList &indexes) const
{
    // One row per drag: the last asked for.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (CLVGRecord *record = recordOfIndex(*it); record && it->isValid())
            return mimeDataForRecord(*record);
    }
    return nullptr;
}

Qt::DropActions CLVDataSourceGInspector::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// After a move, Qt's item views remove or clear the rows they dragged. Offering only a copy
// prevents that: the drop itself changes the drawing, and the records follow from it.
Qt::DropActions CLVDataSourceGInspector::supportedDragActions() const
{
    return Qt::CopyAction;
}

bool CLVDataSourceGInspector::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                              const QModelIndex &parent) const
{
    return data && validateDrop(*data, parent, row);
}

bool CLVDataSourceGInspector::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                           const QModelIndex &parent)
{
    // The rules are checked again before anything changes, because acceptDrop() does not repeat
    // them: it would not notice a group going into its own descendant.
    return data && validateDrop(*data, parent, row) && acceptDrop(*data, parent, row);
}

CLVDataSourceGInspector::DragOrigin CLVDataSourceGInspector::dragOrigin() const
{
    QObject *source = dragSource_.data();
    if (qobject_cast<CLVGInspectorOutlineView *>(source))
        return DragOrigin::Inspector;
    // The table declares no Q_OBJECT, so qobject_cast cannot recognise it and the C++ cast is
    // needed.
    if (dynamic_cast<CLVLayersTableView *>(source))
        return DragOrigin::LayersTable;
    if (canvasContextOfWidget(source))
        return DragOrigin::Canvas;
    return DragOrigin::Elsewhere;
}

bool CLVDataSourceGInspector::validateDrop(const QMimeData &data, const QModelIndex &parentIndex, int childIndex) const
{
    // Nothing goes to the top level, beside the layers.
    CLVGRecord *parent = parentIndex.isValid() ? recordOfIndex(parentIndex) : nullptr;
    if (!parent || parent->isNullRecord())
        return false;
    switch (dragOrigin()) {
    case DragOrigin::Inspector:
        return data.hasFormat(QString::fromLatin1(kPlainTextMimeType)) && validateInspectorDrop(data, *parent, childIndex);
    case DragOrigin::LayersTable:
        return validateLayersDrop(data, *parent, childIndex);
    case DragOrigin::Canvas:
        // Graphics go into a layer or a group, never onto a plain graphic's row.
        return hasPasteboardData(data, kCopyPasteboardType) && isLayerOrGroup(*parent);
    case DragOrigin::Elsewhere:
        break;
    }
    return false;
}

// Refuses the whole drag as soon as one of its paths may not go to the parent. The checks rest on
// the shape of a path: the first entry is the drawing, the second the layer, the last the item
// itself. Dragging D, L, G onto a row with the path D, L, G, H is refused, because G is among the
// target's own entries.
bool CLVDataSourceGInspector::validateInspectorDrop(const QMimeData &data, CLVGRecord &parent, int childIndex) const
{
    // Layers are reordered by the Send commands, never dragged onto the drawing's row.
    if (!isLayerOrGroup(parent))
        return false;
    const std::vector<QString> target = parent.tagPath();
    const std::optional<InspectorTagPaths> paths = draggedTagPaths(data);
    if (target.empty() || !paths || paths->empty())
        return false;
    for (const InspectorTagPath &path : *paths) {
        if (path.empty())
            continue;
        // A layer (two entries) could only go beside the layers; rows of another drawing not at all.
        if (path.size() == 2 || path.front() != target.front())
            return false;
        // Onto itself or into one of its own descendants.
        if (std::find(target.begin(), target.end(), path.back()) != target.end())
            return false;
        // -1 is a drop on the row itself, which has no neighbouring rows to compare with.
        if (childIndex == -1)
            continue;
        for (Index i = 0; i < parent.childRecordCount(); ++i) {
            CLVGRecord *child = parent.madeChildAtIndex(i);
            // Position i is just before child i and i + 1 just after it, and a drop at either
            // would leave the child where it is. For the child at row 2, positions 2 and 3 are
            // refused, while 1 and 4 are allowed.
            if (child && !child->isNullRecord() && child->identity() == path.back() && (childIndex == i || childIndex == i + 1))
                return false;
        }
    }
    return true;
}

// Takes layers only from the table of another drawing, only while the inspector shows a whole
// drawing, and only on a layer's row itself, not between rows. The row hit gives the place for the
// paste in acceptLayersDrop().
bool CLVDataSourceGInspector::validateLayersDrop(const QMimeData &data, CLVGRecord &parent, int childIndex) const
{
    const auto *table = dynamic_cast<CLVLayersTableView *>(dragSource_.data());
    CLVDocument *inspected = root_ ? root_->gRecordTarget().document() : nullptr;
    return table && inspected && root_->gRecordTarget().kind() == CLVGPropertyTarget::Kind::Drawing
        && hasPasteboardData(data, kLayerPasteboardType) && table->layersDoc() && table->layersDoc() != inspected
        && childIndex == -1 && parent.gRecordTarget().kind() == CLVGPropertyTarget::Kind::Layer;
}

bool CLVDataSourceGInspector::acceptDrop(const QMimeData &data, const QModelIndex &parentIndex, int childIndex)
{
    CLVGRecord *parent = parentIndex.isValid() ? recordOfIndex(parentIndex) : nullptr;
    CLVDocument *document = root_ && root_->gRecordTarget().kind() == CLVGPropertyTarget::Kind::Drawing
                                ? root_->gRecordTarget().document()
                                : nullptr;
    if (!document || !parent)
        return false;
    std::vector<QString> target = parent->tagPath();
    if (target.empty())
        return false;
    // The position travels as the last entry of the target path: position 3 in layer L of drawing
    // D becomes D, L, 3, and a drop on the row itself ends in -1.
    target.push_back(QString::number(childIndex));
    switch (dragOrigin()) {
    case DragOrigin::Inspector: {
        const std::optional<InspectorTagPaths> paths = draggedTagPaths(data);
        if (!paths)
            return false;
        bool all = true;
        // The call stands before "&& all" so that a path that fails does not keep the remaining
        // ones from being dropped; the result is true only when all succeeded.
        for (auto path = paths->rbegin(); path != paths->rend(); ++path)
            all = document->performDropTagTree(*path, target) && all;
        return all;
    }
    case DragOrigin::LayersTable:
        return acceptLayersDrop(*document, data, *parent);
    case DragOrigin::Canvas:
        return acceptCanvasDrop(*document, data, target);
    case DragOrigin::Elsewhere:
        break;
    }
    return false;
}

bool CLVDataSourceGInspector::acceptLayersDrop(CLVDocument &document, const QMimeData &data, CLVGRecord &parent)
{
    // This is the table of the inspected drawing's window, the receiving one, not the table the
    // drag came from.
    WindowLayersTable *table = layersTableOf(document);
    // Only a direct child of the root is a layer row, and only there is rowInParent() a position
    // among the layers.
    if (!table || parent.parentRecord() != root_)
        return false;
    (void)table->pasteLayersIntoTable(data, parent.rowInParent());
    return true;
}

// Carries out a drop of graphics on the layer or group named by the target. Graphics of this
// drawing's own canvas are moved within the tree, while those of another canvas are added as new
// ones. The answer is false when no graphic was left to drop.
bool CLVDataSourceGInspector::acceptCanvasDrop(CLVDocument &document, const QMimeData &data,
                                               const std::vector<QString> &target)
{
    const CanvasContext *canvas = canvasContextOfWidget(dragSource_.data());
    const CLVDocumentController *controller = CLVDocumentController::of(document.graphicController());
    const bool ownCanvas = canvas && controller && controller->canvasContext() == canvas;
    // From this drawing's canvas the graphics are those already here, found by their tags; from
    // another drawing's they are copies with tags of this drawing.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics
        = ownCanvas ? graphicsFromMimeData(document, data) : pastedGraphicsFromMimeData(document, data);
    bool result = false;
    bool handled = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // A transfer that carries only properties brings no graphic to place, so it is passed over
        // and does not count as handled.
        if (const std::shared_ptr<CLVTransfer> &transfer = graphic->clvTransfer(); transfer && transfer->propertiesOnlyTransfer())
            continue;
        if (ownCanvas) {
            std::vector<QString> path;
            // The graphic's path is built from its tag first, because performDropTagTree() needs
            // to know where the item is now; a graphic whose path cannot be built is not moved.
            result = document.buildItemTagTree(path, graphic->graphicTagString()) && document.performDropTagTree(path, target);
        } else {
            result = document.performDropGraphic(graphic, target);
        }
        handled = true;
        graphic->setTravelingScaleDictionary(std::nullopt);
    }
    return handled && result;
}

} // namespace velloran
