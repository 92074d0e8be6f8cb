/*
 * Turns the drawing's layers into table rows and the cell edits back into layer changes. A read
 * goes from data through objectValue to the layer at that index in the document; an edit goes from
 * setData through setObjectValue to the setter for its column, then to afterEdit, which brings the
 * drawer and the canvas up to date. Taking the active state from a layer needs another layer to
 * take over, or the edit ends in a beep. The count in shownRows_ lets reloadData choose between a
 * model reset and a plain repaint.
 */
#include "ui/layers/CLVLayersDataSource.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/CLVLayersTableView.h"
#include "ui/layers/LayersDrawerColors.h"

#include <QFont>
#include <QMimeData>

#include <algorithm>

namespace velloran {

namespace {

// Indexed by Column, so the entries must stand in the enum's order.
constexpr const char *kLayersColumnIdentifiers[CLVLayersDataSource::ColumnCount] = {"Name", "Active", "On", "Lock",
                                                                                     "NGraphics"};
constexpr char kLayersTabularTextMimeType[] = "text/tab-separated-values";

// "Layer 1", "Layer 2": the number after a space, as users name layers; a name the user typed
// already is skipped for the next free number.
constexpr char kNewLayerNameSeparator[] = " ";

// Made on first use and kept: the name column's face.
const QFont &layersNameFont()
{
    static const QFont font = [] {
        QFont face(QStringLiteral("Avenir"));
        face.setPixelSize(12);
        face.setWeight(QFont::Medium);
        return face;
    }();
    return font;
}

} // namespace

QString CLVLayersDataSource::columnIdentifier(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kLayersColumnIdentifiers[column]) : QString();
}

CLVLayersDataSource::CLVLayersDataSource() = default;

CLVLayersDataSource::~CLVLayersDataSource()
{
    controller_ = nullptr;
}

void CLVLayersDataSource::setDocumentController(CLVDocumentController *controller)
{
    // The controller changes between the begin and end calls because the row count can jump with
    // it. shownRows_ takes the new count here, so the next reloadData doesn't reset a second time
    // for the same change.
    beginResetModel();
    controller_ = controller;
    shownRows_ = rowCount();
    endResetModel();
}

CLVDocument *CLVLayersDataSource::document() const
{
    return controller_ ? controller_->document() : nullptr;
}

CanvasContext *CLVLayersDataSource::canvas() const
{
    return controller_ ? controller_->canvasContext() : nullptr;
}

void CLVLayersDataSource::setTableView(CLVLayersTableView *table)
{
    table_ = table;
}

// Null without a document or for a row out of range, so a layer from here also proves that
// document() is set; the Active and On setters rely on that. The pointer is borrowed from the
// document's shared one.
CLVLayer *CLVLayersDataSource::layerAtRow(int row) const
{
    CLVDocument *doc = document();
    if (!doc || row < 0 || row >= int(doc->layers().size()))
        return nullptr;
    return doc->layers()[std::size_t(row)].get();
}

int CLVLayersDataSource::rowCount(const QModelIndex &parent) const
{
    CLVDocument *doc = document();
    // The table is flat: a valid parent is a cell, and cells have no rows beneath them.
    return parent.isValid() || !doc ? 0 : int(doc->layers().size());
}

int CLVLayersDataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CLVLayersDataSource::objectValue(int column, int row) const
{
    const CLVLayer *layer = layerAtRow(row);
    if (!layer)
        return {};
    const LayerState state = layer->layerState();
    switch (column) {
    case NameColumn:
        // Only the shown text is translated; the layer keeps its stored name, which the drawer's
        // rename check compares.
        return layer->layerName() == QLatin1String(kPaperLayerName) ? clvLocalizedString(QLatin1String(kPaperLayerName))
                                                                     : layer->layerName();
    case ActiveColumn:
        return state == LayerState::Active ? 1 : 0;
    case OnColumn:
        // An active layer counts as on too: Active gives 1 and 1 in the two columns, On gives 0
        // and 1, and Off gives 0 and 0.
        return state == LayerState::On || state == LayerState::Active ? 1 : 0;
    case LockColumn:
        return layer->layerLock() ? 1 : 0;
    case NGraphicsColumn:
        return QString::number(layer->displayGraphicsCount());
    default:
        return {};
    }
}

QVariant CLVLayersDataSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    // The boxes travel as 1 or 0 in these roles, not in Qt's check state role, and setData takes
    // them back the same way.
    case Qt::EditRole:
        return objectValue(index.column(), row);
    case Qt::FontRole:
        return index.column() == NameColumn ? QVariant(layersNameFont()) : QVariant();
    case Qt::ForegroundRole: {
        if (index.column() != NameColumn)
            return {};
        const bool selected = table_ && table_->isFirstResponder() && table_->isRowSelected(row);
        return layersTableTextColor(selected, row);
    }
    case Qt::TextAlignmentRole:
        return index.column() == NGraphicsColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant CLVLayersDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const kTitles[ColumnCount] = {"Name", "Active", "On", "Lock", "#"};
    return section >= 0 && section < ColumnCount ? clvLocalizedString(QString::fromLatin1(kTitles[section])) : QVariant();
}

Qt::ItemFlags CLVLayersDataSource::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space outside the rows; without this flag Qt would refuse
    // drops there.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // The drawer decides which names may be edited in place.
    if (index.column() == NameColumn && table_ && table_->shouldEditTableColumn(NameColumn, index.row()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CLVLayersDataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setObjectValue(value, index.column(), index.row());
    return true;
}

void CLVLayersDataSource::setObjectValue(const QVariant &value, int column, int row)
{
    CLVLayer *layer = layerAtRow(row);
    if (!layer)
        return;
    switch (column) {
    case NameColumn:
        setNameValue(*layer, value.toString());
        break;
    case ActiveColumn:
        setActiveValue(*layer, value.toInt() != 0);
        break;
    case OnColumn:
        setOnValue(*layer, value.toInt() != 0);
        break;
    case LockColumn:
        layer->setLayerLock(value.toInt() != 0);
        break;
    default:
        canvasBeep();
        break;
    }
    afterEdit();
}

void CLVLayersDataSource::setNameValue(CLVLayer &layer, const QString &name)
{
    CLVDocument *doc = document();
    // An unchanged or unacceptable name leaves the layer as it was, and the inspector is not told.
    if (!doc || name == layer.layerName() || !doc->isAcceptableLayerName(name, true))
        return;
    layer.setLayerName(name);
    // The inspector's row of the layer shows the new name.
    if (GraphicInspectorHost *inspector = visibleGraphicInspector(doc))
        inspector->invalidateGRecWithDocument(doc, &layer, &layer, QStringLiteral("CLV_GName"), false);
}

// Can answer the layer itself, when it is the first and no other is On; the callers test for that.
// With A active, B Off and C On, A gives C. With only A active and B Off, A gives A and the edit
// beeps. With B active below an Off A, B gives A, which was hidden until then.
CLVLayer *CLVLayersDataSource::replacementForActiveLayer(const CLVLayer &layer) const
{
    CLVDocument *doc = document();
    if (!doc || doc->layers().empty())
        return nullptr;
    for (const std::shared_ptr<CLVLayer> &other : doc->layers()) {
        if (other.get() != &layer && other->layerState() == LayerState::On)
            return other.get();
    }
    return doc->layers().front().get();
}

void CLVLayersDataSource::setActiveValue(CLVLayer &layer, bool checked)
{
    CLVDocument *doc = document();
    if (CanvasContext *context = canvas())
        context->selection().endEditing();
    if (checked) {
        doc->setActiveLayer(&layer);
        return;
    }
    CLVLayer *replacement = replacementForActiveLayer(layer);
    if (!replacement || replacement == &layer) {
        canvasBeep();
        return;
    }
    // Giving up the active state leaves the layer visible; hiding it is the On column's work.
    layer.setLayerState(LayerState::On);
    doc->setActiveLayer(replacement);
}

void CLVLayersDataSource::switchGuidesLayer(bool on)
{
    CLVDocument *doc = document();
    if (DocumentGridPair *grids = doc ? doc->gridPair() : nullptr) {
        grids->setSnapGuidelines(on);
        grids->setGuidesLayer(on);
    }
    if (DocumentApplicationHost *application = documentServicesOf(doc).application)
        application->syncGridPanel();
}

void CLVLayersDataSource::setOnValue(CLVLayer &layer, bool checked)
{
    CLVDocument *doc = document();
    CanvasContext *context = canvas();
    if (context)
        context->selection().endEditing();
    if (checked) {
        // Showing the guides layer turns snapping to its guide lines on.
        if (layer.isGuidesLayer())
            switchGuidesLayer(true);
        layer.setLayerState(LayerState::On);
        return;
    }
    // The active layer can't simply be hidden: another has to take over. If none can, the beep
    // comes before the selection or a layer's state is touched.
    if (&layer == doc->activeLayer()) {
        CLVLayer *replacement = replacementForActiveLayer(layer);
        if (!replacement || replacement == &layer) {
            canvasBeep();
            return;
        }
        if (context)
            context->selection().deselectAll();
        // Off is written after the handover, so it is the state this layer ends with, whatever the
        // handover set.
        doc->setActiveLayer(replacement);
        layer.setLayerState(LayerState::Off);
        return;
    }
    // The whole selection is dropped, including graphics on layers that stay visible.
    if (context)
        context->selection().deselectAll();
    layer.setLayerState(LayerState::Off);
    if (layer.isGuidesLayer())
        switchGuidesLayer(false);
}

void CLVLayersDataSource::afterEdit()
{
    if (controller_)
        controller_->syncLayersDrawer();
    // The flush follows the sync call, so that work queued by then runs now and not at the next
    // deferred pass.
    syncManagerFlush();
    if (CanvasContext *context = canvas())
        context->commandServices().queueUpdateOnScreenGraphics();
}

void CLVLayersDataSource::reloadData()
{
    const int rows = rowCount();
    // A changed count needs a full reset, and a reset clears the view's selection, so the selected
    // rows are read before it and selected again after it. They are kept by index: if a layer is
    // added at the top while row 2 is selected, row 2 is selected again but now shows the layer
    // that was in row 1.
    if (rows != shownRows_) {
        const QList<int> selected = table_ ? table_->selectedRows() : QList<int>();
        beginResetModel();
        shownRows_ = rows;
        endResetModel();
        if (table_)
            table_->selectRows(selected);
        return;
    }
    // An empty table has no last cell to name in the signal.
    if (rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}

std::optional<QString> CLVLayersDataSource::nuLayerName() const
{
    const QString base = clvLocalizedString(QStringLiteral("Layer")) + QLatin1String(kNewLayerNameSeparator);
    CLVDocument *doc = document();
    const std::int64_t count = doc ? std::int64_t(doc->layers().size()) : 0;
    if (count == 0)
        return base + QLatin1Char('0');
    // Three layers try the numbers 3 to 15: if "Layer 3" is taken and "Layer 4" is free, the
    // answer is "Layer 4". The range holds count + 10 names, more than there are layers to take
    // them.
    for (std::int64_t n = count; n <= 2 * count + 9; ++n) {
        const QString name = base + QString::number(n);
        if (doc->indexOfLayerWithName(name) == kNotFound)
            return name;
    }
    return std::nullopt;
}

std::shared_ptr<CLVLayer> CLVLayersDataSource::addLayerAction()
{
    CLVDocument *doc = document();
    const std::optional<QString> name = nuLayerName();
    // nuLayerName answers a name even without a document, so doc needs its own test.
    if (!doc || !name)
        return nullptr;
    auto layer = std::make_shared<CLVLayer>();
    if (CLVLayer *active = doc->activeLayer())
        layer->setCLVScale(active->clvScale());
    // The layer gets its scale, document and name before it is inserted, so it joins the list
    // complete.
    layer->setLayerLoaded(true);
    layer->setLayerDocument(doc);
    layer->setLayerName(*name);
    // Inserted before it is made active, so the layer is already in the document's list when it
    // takes over.
    doc->rawInsertLayer(layer, 0);
    doc->setActiveLayer(layer.get());
    return layer;
}

QStringList CLVLayersDataSource::layerDataSourcePboardTypes()
{
    return {QString::fromLatin1(kLayersTabularTextMimeType), QString::fromLatin1(kPlainTextMimeType),
            mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
            mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType)),
            mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType))};
}

QStringList CLVLayersDataSource::mimeTypes() const
{
    return layerDataSourcePboardTypes();
}

QString CLVLayersDataSource::rowsText(const QList<int> &rows) const
{
    QString text;
    for (int row : rows) {
        if (const CLVLayer *layer = layerAtRow(row))
            text += layer->layerStateNameLocalize(false) + QLatin1Char('\t') + layer->layerName() + QLatin1Char('\n');
    }
    return text;
}

QMimeData *CLVLayersDataSource::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        // Qt passes one index per selected cell, so a fully selected row comes up five times but
        // must be written once.
        if (!rows.contains(index.row()))
            rows.push_back(index.row());
    }
    // The indexes can come in the order of selection; sorting puts the text in the table's order,
    // top to bottom.
    std::sort(rows.begin(), rows.end());
    // The caller takes ownership, as Qt's model contract has it.
    auto *data = new QMimeData;
    const QByteArray text = rowsText(rows).toUtf8();
    // Only the text kinds carry the row text: the canvas's copy kinds are graphics, which text
    // under their names would pass for and fail to read as.
    data->setData(QString::fromLatin1(kLayersTabularTextMimeType), text);
    data->setData(QString::fromLatin1(kPlainTextMimeType), text);
    // The dragged rows carry their layers too, for another window's table or canvas.
    if (table_)
        table_->addOurLayersToPastboard(*data);
    return data;
}

Qt::DropActions CLVLayersDataSource::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions CLVLayersDataSource::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// The action and the column play no part. A drop on row 2 has that row as its parent and gives 2;
// a drop between rows 1 and 2 has no valid parent, and row itself is 2.
bool CLVLayersDataSource::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent) const
{
    if (!data)
        return false;
    // On a row Qt names the row by the parent; between rows by the row.
    return canDropGraphics(*data, parent.isValid() ? parent.row() : row);
}

bool CLVLayersDataSource::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                       const QModelIndex &parent)
{
    // The test also turns away null data, which the next call dereferences.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    return dropGraphics(*data, parent.isValid() ? parent.row() : row);
}

} // namespace velloran
