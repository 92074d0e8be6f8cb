/*
 * Builds the layers drawer, lays it out and keeps its table and controls in step with the drawing.
 * The constructor makes the widgets without a document; didSetupDrawer later connects the model
 * and the table to the window's controller and document, and shutDown undoes that. Syncs and
 * refreshes can be queued with the sync manager: the full sync also updates the layers menu and
 * protects the canvas's selection, while the refresh is limited to the drawer. Two hold-off flags
 * keep both from running inside themselves, and shutDown leaves them set so that neither runs
 * again.
 */
#include "ui/layers/CLVLayersDrawer.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "ui/layers/CLVCheckboxOverride.h"
#include "ui/layers/CLVLayerContainerView.h"
#include "ui/layers/CLVLayersBackgroundView.h"
#include "ui/layers/CLVLayersDataSource.h"
#include "ui/layers/LayersDrawerLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>

namespace velloran {

// The drawer's refresh as a target of the deferred panel sync, apart from its full sync.
class CLVLayersDrawer::DeferredRefresh : public SyncTarget {
public:
    explicit DeferredRefresh(CLVLayersDrawer &drawer) : drawer_(drawer) {}
    // A request names a target and one of its methods. The drawer's own syncLayersDrawer is the
    // full sync, so the lighter refresh needs a second target to be queued apart from it.
    void syncLayersDrawer() override { drawer_.refreshLayersDrawer(); }

private:
    CLVLayersDrawer &drawer_;
};

CLVLayersDrawer::CLVLayersDrawer(QuestionPresenter questions)
    : background_(new CLVLayersBackgroundView), dataSource_(std::make_unique<CLVLayersDataSource>()),
      deferredRefresh_(std::make_unique<DeferredRefresh>(*this))
{
    // No document is attached yet, so the width is the page settings' default; clvResizeDrawer
    // reads the document's own later.
    installScrollView(*background_, CLVPagesSpec().layersDrawerWidth(), false);
    clvDrawerScrollView()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    configView_ = new QWidget(background_);
    container_ = new CLVLayerContainerView;
    container_->setWindowIsMainQuery([this] { return windowIsMain(); });
    // The scroll view takes the container in place of its empty panel.
    clvDrawerScrollView()->setWidget(container_);
    clvDrawerScrollView()->setWidgetResizable(false);
    // The backdrop's colour shows through around the table and the controls.
    container_->setAutoFillBackground(false);
    table_ = new CLVLayersTableView(container_, std::move(questions));
    table_->setDataSource(dataSource_.get());
    // One delegate serves the three box columns. A view doesn't take ownership of a column's
    // delegate, so the table is made its parent and deletes it.
    auto *boxes = new CLVCheckboxOverride([this] { return windowIsMain(); }, table_);
    for (int column : {int(CLVLayersDataSource::ActiveColumn), int(CLVLayersDataSource::OnColumn),
                       int(CLVLayersDataSource::LockColumn)})
        table_->setItemDelegateForColumn(column, boxes);
    container_->setTableView(table_);
    buildControls();
    // The lambdas stand in the order of the Hooks fields. The window host is looked up at each
    // call, since there may be none when a hook runs.
    background_->setHooks({[this] { clvResizeDrawer(); },
                           [this] {
                               if (windowHost())
                                   windowHost()->setViews();
                           },
                           [this] {
                               if (windowHost())
                                   windowHost()->docWindowDidResize();
                           }});
}

CLVLayersDrawer::~CLVLayersDrawer()
{
    // Both targets have to leave the sync manager before they are destroyed, or a queued call
    // could reach a dead object.
    syncManager().forget(this);
    syncManager().forget(deferredRefresh_.get());
    // The table goes with the background before the model it shows.
    delete background_.data();
}

double CLVLayersDrawer::drawerWidth() const
{
    return graphicDocument() ? layerDocumentContextOf(graphicDocument())->pagesSpec().layersDrawerWidth() : CLVPagesSpec().layersDrawerWidth();
}

CLVSideBarView *CLVLayersDrawer::backgroundView() const
{
    return background_;
}

bool CLVLayersDrawer::windowIsMain() const
{
    return !graphicController() || graphicController()->windowIsMain();
}

CLVLayersDrawer::LayerList CLVLayersDrawer::selectedLayers() const
{
    return table_ ? table_->selectedLayers() : LayerList();
}

void CLVLayersDrawer::makeRoomForOpening()
{
    if (!windowHost())
        return;
    windowHost()->makeRoomForLayersDrawerOpening();
    // The size the window has before the drawer's minimum applies to it.
    if (const QWidget *content = windowHost()->drawerParent())
        sizeBeforeOpening_ = content->size();
}

void CLVLayersDrawer::didSetupDrawer()
{
    // Setting the controller resets the model, which would lose the table's selection, so it is
    // done only when the controller differs.
    if (dataSource_->documentController() != graphicController())
        dataSource_->setDocumentController(graphicController());
    table_->setLayersDoc(graphicDocument());
    table_->setTableDelegate(this);
    table_->setForOpeningDrawer();
    buildLayerConfigurationPopup();
}

// --- opening, closing, layout ---------------------------------------------------------------------

void CLVLayersDrawer::clvOpenDrawerOnEdge(DrawerEdge edge)
{
    CLVDrawer::clvOpenDrawerOnEdge(edge);
    // If the drawer isn't open after the base call, the window keeps its size.
    if (clvDrawerState() != DrawerState::Open)
        return;
    if (windowHost())
        windowHost()->docWindowDidResize();
    growWindowToItsMinimum();
}

// Grows the window when its content was below the minimum in either direction, with room to spare.
// For a content of 700 by 500 and a minimum of 800 by 600, the window gains 800 + 120 - 700 = 220
// in width and 600 + 190 - 500 = 290 in height, which takes the content to 920 by 790.
void CLVLayersDrawer::growWindowToItsMinimum()
{
    QWidget *content = windowHost() ? windowHost()->drawerParent() : nullptr;
    QWidget *window = content ? content->window() : nullptr;
    if (!window)
        return;
    const QSize minimum = content->minimumSize();
    // Qt may already have stretched the window to its new minimum: what counts is the size it
    // had before.
    const QSize size = sizeBeforeOpening_.boundedTo(content->size());
    if (size.width() >= minimum.width() && size.height() >= minimum.height())
        return;
    // Resizing keeps the top-left corner, and so the top edge.
    window->resize(window->width() + minimum.width() + 120 - size.width(),
                   window->height() + minimum.height() + 190 - size.height());
}

void CLVLayersDrawer::clvCloseDrawer()
{
    CLVDrawer::clvCloseDrawer();
    if (CanvasContext *context = canvas()) {
        context->commandServices().queueUpdateOnScreenGraphics();
        context->commandServices().forgetLastFocusClick();
    }
}

void CLVLayersDrawer::clvResizeDrawer()
{
    CLVDocument *document = graphicDocument();
    QWidget *content = background_ ? background_->parentWidget() : nullptr;
    // Nothing is laid out before there is a document and a parent to fill, or while the document
    // shuts down.
    if (!document || viewSettingsOf(document)->shuttingDown() || !content || !clvDrawerScrollView())
        return;
    LayersDrawerLayoutInput input;
    input.superview = content->size();
    input.width = int(drawerWidth());
    input.edge = clvDrawerEdge();
    input.attributesBarHeight = windowHost() ? int(windowHost()->attributesBarHeightShown()) : 0;
    const QAbstractScrollArea *scrolled = graphicController() ? graphicController()->canvasWidget() : nullptr;
    // A hidden scroller takes no room, so its height counts only while it shows.
    input.horizontalScrollerHeight =
        scrolled && scrolled->horizontalScrollBar()->isVisible() ? scrolled->horizontalScrollBar()->height() : 0;
    input.flattenButtonWidth = flattenButton_ ? flattenButton_->width() : 0;
    const LayersDrawerFrames frames = layOutLayersDrawer(input);
    background_->setGeometry(frames.background);
    clvDrawerScrollView()->setGeometry(frames.scrollView);
    configView_->setGeometry(frames.configView);
    container_->resize(frames.container);
    table_->setGeometry(frames.table);
    controls_->setGeometry(frames.controls);
    if (flattenButton_)
        flattenButton_->move(frames.flattenButtonX, flattenButton_->y());
    // A drawer too low for the table scrolls, and shows its top.
    if (frames.scrolls)
        clvDrawerScrollView()->verticalScrollBar()->setValue(0);
    background_->update();
}

void CLVLayersDrawer::shutDown()
{
    // The flatten's steps call back into the drawer: they go with it.
    if (CLVDocument *document = graphicDocument())
        documentContextOf(document)->undoManager().removeAllActionsWithTarget(this);
    CLVDrawer::shutDown();
    syncManager().forget(this);
    syncManager().forget(deferredRefresh_.get());
    // No later sync or refresh runs.
    syncHoldOff_ = true;
    // Both flags stay set: the sync and the refresh return on them before the lines that would
    // clear them.
    refreshHoldOff_ = true;
    table_->cleanControllerTriad();
    // The delegate is removed before the model loses its controller, so a selection change from
    // that reset doesn't come back to this drawer.
    table_->setTableDelegate(nullptr);
    dataSource_->setDocumentController(nullptr);
}

// --- resynchronisation ----------------------------------------------------------------------------

void CLVLayersDrawer::requestLayersDrawerSync()
{
    syncManagerRequest(this, &SyncTarget::syncLayersDrawer);
}

void CLVLayersDrawer::requestLayersDrawerRefresh()
{
    syncManagerRequest(deferredRefresh_.get(), &SyncTarget::syncLayersDrawer);
}

void CLVLayersDrawer::syncLayersDrawer()
{
    CLVDocumentController *controller = graphicController();
    CanvasContext *context = canvas();
    // A selection change during the refresh comes back here through tableViewSelectionDidChange;
    // the flag ends that second call at once.
    if (syncHoldOff_ || !controller || !context || controller->anyHoldOffSync())
        return;
    syncHoldOff_ = true;
    // The list holds shared pointers, so the graphics outlive the refresh and can be selected
    // again after it.
    const std::vector<std::shared_ptr<CLVGraphic>> kept = context->selection().selectedGraphics();
    context->setNeedsDisplay();
    refreshLayersDrawer();
    syncLayerDeleteButton();
    controller->syncLayersMenu();
    syncLayersConfigPopup();
    // Nothing the refresh did changes the canvas's selection.
    if (context->selection().selectedGraphics() != kept) {
        context->selection().clearSelection();
        context->selection().selectGraphics(kept);
    }
    syncHoldOff_ = false;
}

void CLVLayersDrawer::refreshLayersDrawer()
{
    // The refresh has a flag of its own because it also runs outside the full sync. A full sync
    // started from inside a refresh then skips the refresh and still updates the layers menu and
    // the popup.
    if (refreshHoldOff_ || !dataSource_->document())
        return;
    refreshHoldOff_ = true;
    dataSource_->reloadData();
    // Rows stand for layers by index; after layers came or went the active layer's row is shown
    // selected rather than none.
    if (table_->selectedRows().isEmpty())
        table_->setForOpeningDrawer();
    // Read after the fallback selection above, so the controls describe the rows that are selected
    // now.
    const LayerList selected = selectedLayers();
    syncLayerSelectPopup();
    syncLayerColorSpacePopup();
    syncLayerDeleteButton();
    syncHideDimensionsCheckBox(selected);
    syncLayerStatePopupForSelectedLayers(&selected);
    syncLayerColorModForSelectedLayers(&selected);
    container_->update();
    refreshHoldOff_ = false;
}

// One selected layer shows its own setting; with several, the active layer's stands for them, even
// if it is not among them. Without a selection the box is clear.
void CLVLayersDrawer::syncHideDimensionsCheckBox(const LayerList &selected)
{
    bool hides = false;
    if (selected.size() == 1)
        hides = selected.front()->hideDimensions();
    else if (!selected.empty() && graphicDocument() && editContextOf(graphicDocument())->activeLayer())
        hides = editContextOf(graphicDocument())->activeLayer()->hideDimensions();
    hideDimensionsCheckBox_->setChecked(hides);
}

void CLVLayersDrawer::selectLayer(const CLVLayer *layer)
{
    table_->selectLayer(layer);
}

void CLVLayersDrawer::requestGInspectHighlightWithLayerIndex(Index row)
{
    table_->requestGInspectHighlightWithLayerIndex(int(row));
}

void CLVLayersDrawer::clearGInspectHighlight()
{
    table_->clearGInspectHighlight();
}

// --- table delegate -------------------------------------------------------------------------------

void CLVLayersDrawer::tableViewSelectionDidChange()
{
    // The flush runs the sync just requested, so the controls follow the selection without waiting
    // for the deferred pass.
    requestLayersDrawerSync();
    syncManagerFlush();
}

bool CLVLayersDrawer::shouldEditTableColumn(int column, int row) const
{
    CLVDocument *document = graphicDocument();
    if (column != CLVLayersDataSource::NameColumn || !document || row < 0 || row >= int(documentContextOf(document)->layers().size()))
        return false;
    // The stored names are compared, not the translated ones, so the two built-in layers keep
    // their names whatever the language. The test above has already put the row in range.
    const QString &name = documentContextOf(document)->layers()[std::size_t(row)]->layerName();
    return name != QLatin1String(kPaperLayerName) && name != QLatin1String(kGuidesLayerName);
}

} // namespace velloran
