// The gear menu: built afresh each time it opens, every item enabled by the rows selected at
// that moment; and its commands that copy the rows, carry the selection between the outline and
// the canvas, and centre or zoom the canvas on the rows' graphics.
#include "ui/layers/inspector/CLVGInspectorPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/clipboard/CanvasPendingPasteboards.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "model/layer/CLVLayer.h"
#include "ui/layers/inspector/CLVDataSourceGInspector.h"
#include "ui/layers/inspector/CLVGInspectorOutlineView.h"
#include "ui/layers/inspector/CLVGRecord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace velloran {

namespace {

// Past this many graphics selected on the canvas, From Drawing + and - are offered untested.
constexpr std::size_t kFromDrawingTestLimit = 20;
// The share of the viewport that the graphics' tighter dimension fills after Zoom: at 0.55, bounds
// limited by an 800 pixel height end up 440 pixels high.
constexpr double kZoomFactor = 0.55;
constexpr double kZoomTightFactor = 0.85;
// Bounds must be larger than this both ways to be zoomed to. It keeps a zero extent, such as that
// of a straight horizontal line, out of the division that finds the zoom; such graphics are only
// centred.
constexpr double kZoomMinimumExtent = 3;

// Null when the document, its controller or the canvas is absent, so callers make one test of the
// result instead of three.
CanvasContext *canvasOf(CLVDocument *document)
{
    const CLVDocumentController *controller = document ? CLVDocumentController::of(document->graphicController()) : nullptr;
    return controller ? controller->canvasContext() : nullptr;
}

bool isLayerRecord(const CLVGRecord *record)
{
    return record && record->gRecordTarget().kind() == CLVGPropertyTarget::Kind::Layer;
}

// Looks one level up only: a graphic inside a group has the group as its parent and gives null,
// which keeps Group and Ungroup to rows lying directly in a layer.
CLVLayer *parentLayerOf(const CLVGRecord *record)
{
    const CLVGRecord *parent = record ? record->parentRecord() : nullptr;
    return isLayerRecord(parent) ? parent->gRecordTarget().layerObject() : nullptr;
}

QAction *addGearItem(QMenu &menu, const QString &title, bool enabled, std::function<void()> action)
{
    QAction *item = menu.addAction(title);
    item->setEnabled(enabled);
    // The menu is the connection's context object, so the connection ends with the menu. The
    // action captures the panel, not the rows, and so reads the selection anew when it is
    // triggered.
    QObject::connect(item, &QAction::triggered, &menu, [action = std::move(action)] { action(); });
    return item;
}

} // namespace

// Climbs from a row through its enclosing graphics to the one lying directly in a layer, since
// that is what the canvas selects. A graphic in a group within another group gives the outer
// group. Null when the climb meets a record that is no graphic, so layer rows and null give null
// too.
CLVGRecord *CLVGInspectorPanel::selectionAtomForGRecord(CLVGRecord *record)
{
    for (CLVGRecord *row = record; row; row = row->parentRecord()) {
        if (row->gRecordTarget().kind() != CLVGPropertyTarget::Kind::Graphic || !row->parentRecord())
            return nullptr;
        if (isLayerRecord(row->parentRecord()))
            return row;
    }
    return nullptr;
}

// The selected rows that can be sent together: those sharing the parent of the topmost selected
// row. With two rows selected in one layer and a third in a layer further down, only the first two
// are returned. Null records are left out, so the list can be empty while the parent is set.
std::vector<CLVGRecord *> CLVGInspectorPanel::sendObjectsParent(CLVGRecord **parent)
{
    if (parent)
        *parent = nullptr;
    const std::vector<CLVGRecord *> selected = selectedRecordsInRowOrder();
    if (selected.empty())
        return {};
    CLVGRecord *first = selected.front()->parentRecord();
    std::vector<CLVGRecord *> siblings;
    for (CLVGRecord *record : selected) {
        if (record->parentRecord() == first && !record->isNullRecord())
            siblings.push_back(record);
    }
    if (parent)
        *parent = first;
    return siblings;
}

GInspectorSendFlags CLVGInspectorPanel::sendEnableFlags()
{
    GInspectorSendFlags flags;
    CLVDocument *document = rootDrawing();
    CLVGRecord *parent = nullptr;
    const std::vector<CLVGRecord *> siblings = sendObjectsParent(&parent);
    // A parent with a single child has no order to change, so every flag stays off.
    if (!document || !canvasOf(document) || siblings.empty() || !parent || parent->childRecordCount() < 2)
        return flags;
    const Index count = parent->childRecordCount();
    // Tests positions among the parent's child rows, not among the selected ones.
    const auto selectedAt = [&siblings](Index row) {
        return std::any_of(siblings.begin(), siblings.end(), [row](const CLVGRecord *r) { return r->rowInParent() == row; });
    };
    // Row 0 is the front and the last row the back. One selected row at an end turns that
    // direction off for all: with rows 0 and 3 of five selected, Front and Forward are off while
    // Back and Backward stay on.
    flags.front = flags.forward = !selectedAt(0);
    flags.back = flags.backward = !selectedAt(count - 1);
    flags.swap = siblings.size() == 2;
    flags.above = flags.below = siblings.size() >= 2;
    return flags;
}

// Compares the canvas selection with the selected rows to tell which of the three From Drawing
// items would have an effect. All are off when nothing is selected on the canvas.
GInspectorFromDrawingFlags CLVGInspectorPanel::fromDrawingFlags()
{
    GInspectorFromDrawingFlags flags;
    CanvasContext *canvas = canvasOf(rootDrawing());
    if (!canvas || canvas->selection().selectedGraphics().empty())
        return flags;
    const auto &onCanvas = canvas->selection().selectedGraphics();
    flags.select = true;
    const std::vector<CLVGRecord *> rows = selectedRecordsInRowOrder();
    // With no row selected there is nothing to take away, so only replacing and adding are
    // offered.
    if (rows.empty()) {
        flags.add = true;
        return flags;
    }
    if (onCanvas.size() > kFromDrawingTestLimit) {
        flags.add = flags.deselect = true;
        return flags;
    }
    std::set<const void *> targets;
    for (CLVGRecord *row : rows) {
        if (CLVGraphic *graphic = row->gRecordTarget().graphicObject())
            targets.insert(graphic);
    }
    // One graphic on the canvas is enough for each flag. With rows for A and B selected and B and
    // C selected on the canvas, B turns on removing and C turns on adding.
    for (const std::shared_ptr<CLVGraphic> &graphic : onCanvas) {
        if (targets.count(graphic.get()))
            flags.deselect = true;
        else if (!targets.empty())
            flags.add = true;
    }
    return flags;
}

bool CLVGInspectorPanel::anyGraphicsSelectedInTableView()
{
    // Stops at the first row that leads to a selectable graphic; the three To Drawing items share
    // this one answer.
    for (CLVGRecord *row : selectedRecordsInRowOrder()) {
        if (CLVGRecord *atom = selectionAtomForGRecord(row); atom && !atom->isNullRecord())
            return true;
    }
    return false;
}

// Grouping needs two or more rows, none of them a null record, all lying directly in one layer.
// The first row's layer is the measure for the others; if it has none, the rest are not looked at.
bool CLVGInspectorPanel::enableGroupGInspect()
{
    const std::vector<CLVGRecord *> rows = selectedRecordsInRowOrder();
    if (rows.size() < 2)
        return false;
    CLVLayer *layer = parentLayerOf(rows.front());
    return layer && std::all_of(rows.begin(), rows.end(), [layer](CLVGRecord *row) {
               return !row->isNullRecord() && parentLayerOf(row) == layer;
           });
}

// Unlike grouping, a single row is enough, but every selected row must be a group; one plain
// graphic among them turns the command off.
bool CLVGInspectorPanel::enableUngroupGInspect()
{
    const std::vector<CLVGRecord *> rows = selectedRecordsInRowOrder();
    if (rows.empty())
        return false;
    CLVLayer *layer = parentLayerOf(rows.front());
    return layer && std::all_of(rows.begin(), rows.end(), [layer](CLVGRecord *row) {
               return row->gRecordTarget().isGroup() && parentLayerOf(row) == layer;
           });
}

void CLVGInspectorPanel::callGearMenuPoppingUp()
{
    QMenu *menu = gearMenu_;
    if (!menu)
        return;
    // The same menu object is filled at each opening, so the items of the last one must go first
    // or they would appear twice.
    menu->clear();
    const bool anyRow = !selectedRecordsInRowOrder().empty();
    const auto t = [](const char *text) { return clvLocalizedString(QString::fromLatin1(text)); };
    addGearItem(*menu, t("Copy"), anyRow, [this] { copyGInspectAction(); });
    menu->addSeparator();

    QMenu *selection = menu->addMenu(t("Selection"));
    const GInspectorFromDrawingFlags from = fromDrawingFlags();
    const QString fromTitle = t("From Drawing");
    // The mode passed here and to selectionToDrawing: 0 replaces the selection on the other side,
    // 1 adds to it and -1 removes from it.
    addGearItem(*selection, fromTitle, from.select, [this] { selectionFromDrawingAdd(0); });
    addGearItem(*selection, fromTitle + QStringLiteral(" +"), from.add, [this] { selectionFromDrawingAdd(1); });
    addGearItem(*selection, fromTitle + QStringLiteral(" -"), from.deselect, [this] { selectionFromDrawingAdd(-1); });
    selection->addSeparator();
    const bool toDrawing = anyGraphicsSelectedInTableView();
    const QString toTitle = t("To Drawing");
    addGearItem(*selection, toTitle, toDrawing, [this] { selectionToDrawing(0); });
    addGearItem(*selection, QStringLiteral("%1 +").arg(toTitle), toDrawing, [this] { selectionToDrawing(1); });
    addGearItem(*selection, QStringLiteral("%1 -").arg(toTitle), toDrawing, [this] { selectionToDrawing(-1); });

    QMenu *send = menu->addMenu(t("Send"));
    const GInspectorSendFlags flags = sendEnableFlags();
    addGearItem(*send, t("Front"), flags.front, [this] { sendGInspectorAction(SendCommand::Front); });
    addGearItem(*send, t("Back"), flags.back, [this] { sendGInspectorAction(SendCommand::Back); });
    addGearItem(*send, t("Forward"), flags.forward, [this] { sendGInspectorAction(SendCommand::Forward); });
    addGearItem(*send, t("Backward"), flags.backward, [this] { sendGInspectorAction(SendCommand::Backward); });
    send->addSeparator();
    addGearItem(*send, t("Swap"), flags.swap, [this] { sendGInspectorAction(SendCommand::Swap); });
    addGearItem(*send, t("Above"), flags.above, [this] { sendGInspectorAction(SendCommand::Above); });
    addGearItem(*send, t("Below"), flags.below, [this] { sendGInspectorAction(SendCommand::Below); });

    menu->addSeparator();
    addGearItem(*menu, t("Group"), enableGroupGInspect(), [this] { groupGInspectAction(); });
    addGearItem(*menu, t("Ungroup"), enableUngroupGInspect(), [this] { ungroupGInspectAction(); });
    menu->addSeparator();
    // Here the argument is 0 to centre only, 1 to zoom with a margin and -1 to zoom with a
    // narrower one.
    addGearItem(*menu, t("Center"), anyRow, [this] { centerSelectionGInspectWithZoom(0); });
    addGearItem(*menu, t("Zoom"), anyRow, [this] { centerSelectionGInspectWithZoom(1); });
    addGearItem(*menu, t("Zoom Tight"), anyRow, [this] { centerSelectionGInspectWithZoom(-1); });
}

void CLVGInspectorPanel::copyGInspectAction()
{
    CLVDocument *document = rootDrawing();
    CanvasContext *canvas = canvasOf(document);
    // The clipboard belongs to QGuiApplication, so under a plain QCoreApplication nothing is
    // copied.
    if (!document || !canvas || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    std::vector<std::shared_ptr<CLVLayer>> layers;
    // Rows are sorted into graphics and layers, in row order. Graphics take precedence: if any is
    // selected, the selected layers are not copied.
    for (CLVGRecord *row : selectedRecordsInRowOrder()) {
        if (const std::shared_ptr<CLVGraphic> &graphic = row->gRecordTarget().graphicHandle(); graphic && row->gRecordTarget().graphicObject())
            graphics.push_back(graphic);
        else if (row->gRecordTarget().layerObject())
            layers.push_back(row->gRecordTarget().layerHandle());
    }
    if (!graphics.empty()) {
        // As the canvas copies its selection: one item, its pictures promised.
        auto item = std::make_unique<CanvasCopyMimeData>(*canvas);
        item->loadGraphics(expandToIncludeContainedTextForCopy(graphics));
        // Kept because the clipboard takes ownership at release, while the registration below
        // still needs to name the item.
        CanvasCopyMimeData *placed = item.get();
        QGuiApplication::clipboard()->setMimeData(item.release());
        canvas->clipboardState().pendingPasteboards().watchClipboard(*canvas->eventWidget());
        canvas->clipboardState().pendingPasteboards().registerPendingPasteboard(QClipboard::Clipboard, placed);
        return;
    }
    if (layers.empty())
        return;
    // Only kinds that carry data are offered: the layers, their graphics and the PDF of those.
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kLayerPasteboardType)), layersPasteboardData(layers));
    std::vector<std::shared_ptr<CLVGraphic>> ofLayers;
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        ofLayers.insert(ofLayers.end(), layer->graphics().begin(), layer->graphics().end());
    if (!ofLayers.empty()) {
        // Either form may fail to be produced; it is then left off and the layers' own data is
        // still placed.
        if (const std::optional<QByteArray> graphicData = document->documentDataForGraphics(ofLayers))
            data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kGraphicPasteboardType)), *graphicData);
        if (const std::optional<QByteArray> pdf = document->PDFRepresentationForGraphics(ofLayers))
            data->setData(QString::fromLatin1(kPdfMimeType), *pdf);
    }
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void CLVGInspectorPanel::selectionFromDrawingAdd(int mode)
{
    CLVDocument *document = rootDrawing();
    CanvasContext *canvas = canvasOf(document);
    CLVGInspectorOutlineView *outline = giOutlineView();
    if (!canvas || !outline || canvas->selection().selectedGraphics().empty())
        return;
    // A copy, so the loops below work on one fixed list even if the canvas selection changes
    // meanwhile.
    const auto onCanvas = canvas->selection().selectedGraphics();
    // The layers of the selected graphics are opened first.
    std::set<const CLVLayer *> layers;
    for (const std::shared_ptr<CLVGraphic> &graphic : onCanvas)
        layers.insert(graphic->graphicLayer());
    for (Index i = 0; i < rootGRecord_->childRecordCount(); ++i) {
        CLVGRecord *layerRow = rootGRecord_->gPropertyChildAtIndex(i);
        if (layerRow && layers.count(layerRow->gRecordTarget().layerObject()))
            outline->setExpanded(dataSource_->indexOfRecord(layerRow), true);
    }
    // Each layer's rows are searched once for all its selected graphics.
    std::unordered_set<const void *> wanted;
    for (const std::shared_ptr<CLVGraphic> &graphic : onCanvas)
        wanted.insert(graphic.get());
    QItemSelection collected;
    for (Index i = 0; i < rootGRecord_->childRecordCount(); ++i) {
        CLVGRecord *layerRow = rootGRecord_->gPropertyChildAtIndex(i);
        if (!layerRow || !layers.count(layerRow->gRecordTarget().layerObject()))
            continue;
        // Gives row numbers, so records are asked for only at the matching rows. The index is
        // taken after the record is made, as indexOfRecord knows made records only.
        for (const Index row : layerRow->childRowsOfObjects(wanted)) {
            const QModelIndex index = dataSource_->indexOfRecord(layerRow->gPropertyChildAtIndex(row));
            // The range spans all columns because selectedRows(), used below, counts a row only
            // when every column of it is selected.
            collected.select(index, index.siblingAtColumn(dataSource_->columnCount() - 1));
        }
    }
    // The rows are applied in one call, so the outline changes its selection once and not row by
    // row. In mode 0 an empty collection still clears the outline's selection.
    QItemSelectionModel *model = outline->selectionModel();
    if (mode < 0)
        model->select(collected, QItemSelectionModel::Deselect);
    else
        model->select(collected, mode > 0 ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    const QModelIndexList rows = model->selectedRows();
    if (!rows.isEmpty()) {
        // The outline scrolls to the topmost row selected after the change, which need not be one
        // just added; selectedRows() promises no row order, hence the second list.
        const std::vector<CLVGRecord *> ordered = selectedRecordsInRowOrder();
        if (!ordered.empty())
            outline->scrollTo(dataSource_->indexOfRecord(ordered.front()));
    }
}

void CLVGInspectorPanel::selectionToDrawing(int mode)
{
    std::vector<std::shared_ptr<CLVGraphic>> atoms;
    for (CLVGRecord *row : selectedRecordsInRowOrder()) {
        CLVGRecord *atom = selectionAtomForGRecord(row);
        const std::shared_ptr<CLVGraphic> graphic = atom ? atom->gRecordTarget().graphicHandle() : nullptr;
        // Several rows can lead to one graphic, as two members of the same group do, so each is
        // taken once.
        if (graphic && std::find(atoms.begin(), atoms.end(), graphic) == atoms.end())
            atoms.push_back(graphic);
    }
    CanvasContext *canvas = canvasOf(rootDrawing());
    // Returns before anything is cleared: rows without a selectable graphic leave the canvas
    // selection as it was.
    if (atoms.empty() || !canvas)
        return;
    CanvasSelection &selection = canvas->selection();
    if (mode == 0) {
        selection.clearSelection();
        selection.selectGraphics(atoms);
    } else if (mode > 0) {
        selection.selectGraphics(atoms);
    } else {
        selection.deselectGraphics(atoms);
    }
}

void CLVGInspectorPanel::centerSelectionGInspectWithZoom(int zoom)
{
    CLVDocument *document = rootDrawing();
    CanvasContext *canvas = canvasOf(document);
    std::optional<Rect> bounds;
    // The union of the bounds of all selected graphics. Rows for anything else add nothing, and if
    // no row has a graphic the view stays where it is.
    for (CLVGRecord *row : selectedRecordsInRowOrder()) {
        CLVGraphic *graphic = row->gRecordTarget().graphicObject();
        if (!graphic)
            continue;
        const Rect hidden = graphic->hiddenBounds();
        bounds = bounds ? rectUnion(*bounds, hidden) : hidden;
    }
    if (!document || !bounds)
        return;
    DocumentControllerHost *controller = document->graphicController();
    if (zoom != 0 && canvas && bounds->size.width > kZoomMinimumExtent && bounds->size.height > kZoomMinimumExtent) {
        const double percent = document->zoomPercent();
        // The viewport's size in device pixels at the zoom: its extent in points at 100 %.
        const QSize viewport = canvas->eventWidget()->size();
        // How many times larger the graphics could be shown before they touch the viewport. At 200
        // %, bounds of 100 by 100 cover 200 by 200 pixels; in a viewport of 1000 by 800 that gives
        // the smaller of 5 and 4, so 4.
        const double f = std::min(viewport.width() / (bounds->size.width * percent / 100),
                                  viewport.height() / (bounds->size.height * percent / 100));
        const double factor = zoom > 0 ? kZoomFactor : kZoomTightFactor;
        // The current zoom cancels out, so repeating the command gives the same result. In the
        // example above, 4 times 200 % times 0.55 is 440 %, or 680 % for the tight factor.
        document->setZoomPercent(f * percent / 100 * factor * 100);
        if (controller)
            controller->setDocumentViewZoom();
    }
    // Done after the zoom, so the view is centred at its final scale. Without a controller the
    // document still keeps the new values.
    document->setZoomCenter(Point{bounds->origin.x + bounds->size.width / 2, bounds->origin.y + bounds->size.height / 2});
    if (controller)
        controller->setDocumentViewCenter();
}

} // namespace velloran
