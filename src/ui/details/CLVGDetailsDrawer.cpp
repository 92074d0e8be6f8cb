/*
 * Runs the details drawer: a graphic selector, a content metric and a stack of pages kept in step
 * with the canvas. Opening starts the observers and fills the drawer; after that, notifications,
 * resizes and the metric's label field lead to syncGDetailsDrawer, which does the filling. Changes
 * to graphics go through requestGDetailsDrawerSync, which folds them into one fill while a
 * DetailsSyncCoalescing is alive, with syncRequested_ marking the fill still owed. The graphic to
 * show comes from pageFocusGraphic, and two narrower forms return it only if it has a given class
 * or role.
 */
#include "ui/details/CLVGDetailsDrawer.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/PanelSync.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/details/CLVGDetailsBackgroundView.h"
#include "ui/details/CLVMetricButtonText.h"
#include "ui/details/ContentMetricView.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsDrawerPages.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsGraphicSelector.h"
#include "ui/details/text/DetailsTextAttributeTabs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velloran {

namespace {

// The identifier a page widget carries in the stack.
const char kPageIdentifierProperty[] = "detailsPageIdentifier";

constexpr int kDetailsContentMargin = 6;

} // namespace

CLVGDetailsDrawer::CLVGDetailsDrawer()
    : background_(new CLVGDetailsBackgroundView(*this))
{
    // The starting width is that of a default pages spec, the same answer drawerWidth gives while
    // there is no document.
    const double width = CLVPagesSpec().detailsDrawerWidth();
    installScrollView(*background_, width, true);
    container_ = new QWidget;
    auto *layout = new QVBoxLayout(container_);
    layout->setContentsMargins(kDetailsContentMargin, kDetailsContentMargin, kDetailsContentMargin,
                               kDetailsContentMargin);
    graphicSelector_ = new DetailsGraphicSelector(*this, container_);
    layout->addWidget(graphicSelector_);
    contentMetric_ = new ContentMetricView(container_);
    contentMetric_->areaLengthLabelField()->setGDetailsRef([this] { syncGDetailsDrawer(); });
    layout->addWidget(contentMetric_);
    markCenterButton_ = makeMarkCenterButton(container_);
    layout->addWidget(markCenterButton_);
    detailsTabView_ = new QStackedWidget(container_);
    layout->addWidget(detailsTabView_);
    layout->addStretch();
    // The scroll area takes ownership of the container, and so of the widgets parented to it
    // above.
    clvDrawerScrollView()->setWidget(container_);
    clvDrawerScrollView()->setWidgetResizable(true);

    // The pages come last because addPage drops a page while there is no stack to hold it.
    for (std::unique_ptr<DetailsDrawerPage> &page : makeDetailsDrawerPages(*this))
        addPage(std::move(page));
}

CLVGDetailsDrawer::~CLVGDetailsDrawer()
{
    // Observers go before the widgets, so that no notification starts a fill while the drawer is
    // being taken apart.
    stopObservingChanges();
    delete background_.data();
}

double CLVGDetailsDrawer::drawerWidth() const
{
    return graphicDocument() ? layerDocumentContextOf(graphicDocument())->pagesSpec().detailsDrawerWidth() : CLVPagesSpec().detailsDrawerWidth();
}

CLVGDetailsBackgroundView *CLVGDetailsDrawer::graphicDetailsBackgroundView() const
{
    return background_;
}

CLVSideBarView *CLVGDetailsDrawer::backgroundView() const
{
    return background_;
}

void CLVGDetailsDrawer::makeRoomForOpening()
{
    if (windowHost())
        windowHost()->makeRoomForGraphicDetailsDrawerOpening();
    // The background is given its host at each opening; until it has one, a drag of the edge
    // resizes the drawer but not the window's views.
    if (background_)
        background_->setWindowHost(windowHost());
}

// --- opening, closing, sizing ------------------------------------------------------------------

void CLVGDetailsDrawer::clvOpenDrawerOnEdge(DrawerEdge edge)
{
    // The window lays the canvas out beside the drawer keeping the point at the centre of the
    // view, so that opening and then closing the drawer shows the area shown before.
    CLVDrawer::clvOpenDrawerOnEdge(edge);
    // The base call need not leave the drawer open, and only an open one is observed and filled.
    if (clvDrawerState() != DrawerState::Open)
        return;
    observeChanges();
    syncGDetailsDrawer();
}

void CLVGDetailsDrawer::clvResizeDrawer()
{
    CLVDocument *document = graphicDocument();
    QScrollArea *scroll = clvDrawerScrollView();
    if (!background_ || !scroll || (document && viewSettingsOf(document)->shuttingDown()))
        return;
    // Beside the resize strip at the inner edge, which stays the user's to drag.
    CLVDrawer::clvResizeDrawer();
    // The content beside the drawer: the drawer's height plus the bar above it while shown.
    const double barShown = windowHost() ? windowHost()->attributesBarHeightShown() : 0;
    // The bar counts once in the test below, whether shown or hidden. If the limit were 700 and
    // the bar 30, a background over 670 high would pass in both cases: 671 + 30 > 700 with the bar
    // shown, 671 > 700 - 30 with it hidden.
    const double barHidden = barShown > 0 ? 0 : CLVAttributeViewController::heightAttributesBar();
    const double contentHeight = background_->height() + barShown;
    if (contentHeight > kDetailsScrollViewHeight - barHidden)
        scroll->resize(scroll->width(), int(kDetailsScrollViewHeight));
    // Has to follow the base class's resize, since the container copies the width the scroll view
    // has by now.
    if (container_)
        container_->setFixedWidth(scroll->width());
    syncGDetailsDrawer();
}

void CLVGDetailsDrawer::shutDown()
{
    stopObservingChanges();
    // The field actions' re-invocations call the drawer, which goes with the window.
    if (CLVDocument *document = graphicDocument())
        documentContextOf(document)->undoManager().removeAllActionsWithTarget(this);
    // Comes after the undo clean-up, which needs the document while the drawer can still reach it.
    CLVDrawer::shutDown();
}

// --- observing ----------------------------------------------------------------------------------

void CLVGDetailsDrawer::observeChanges()
{
    CLVDocument *document = graphicDocument();
    CanvasContext *context = canvas();
    // Opening again registers nothing twice. Without a document or a canvas observing_ stays
    // false, so the next opening tries again.
    if (observing_ || !document || !context)
        return;
    observing_ = true;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    const auto sync = [this](const Notification &) { syncGDetailsDrawer(); };
    // The active layer's scale at the time of opening, as the drawer's formats follow it.
    if (CLVLayer *layer = editContextOf(document)->activeLayer())
        center.addObserver(sync, QString::fromLatin1(kCLVScaleChangedNotification), layer, this);
    // Posted for every graphic a command moves: one resynchronisation for them all.
    center.addObserver([this](const Notification &) { requestGDetailsDrawerSync(); },
                       QString::fromLatin1(kGraphicDidChangeNotification), document, this);
    center.addObserver(sync, QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                       &context->graphicViewHost(), this);
}

void CLVGDetailsDrawer::stopObservingChanges()
{
    if (!observing_)
        return;
    // Each registration in observeChanges was made with the drawer as its owner, so this one call
    // removes them together.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    observing_ = false;
}

// --- pages --------------------------------------------------------------------------------------

namespace {

// Every value field of a page leaves Ctrl+Z to Edit > Undo once its value is sent.
void passPageUndoKeysThrough(QWidget &page)
{
    for (QLineEdit *field : page.findChildren<QLineEdit *>())
        passUndoKeysThrough(*field);
}

} // namespace

void CLVGDetailsDrawer::addPage(std::unique_ptr<DetailsDrawerPage> newPage)
{
    // A page whose identifier is already taken is destroyed here with its unique_ptr, so that a
    // lookup by identifier has one answer.
    if (!newPage || !detailsTabView_ || page(newPage->pageIdentifier()))
        return;
    QWidget *widget = newPage->pageWidget();
    // The stack knows only widgets, so the identifier travels on the widget for
    // selectedTabViewItemIdentifier to read back.
    widget->setProperty(kPageIdentifierProperty, newPage->pageIdentifier());
    passPageUndoKeysThrough(*widget);
    // The stack becomes the widget's parent, while pages_ keeps the page object that fills it.
    detailsTabView_->addWidget(widget);
    pages_.push_back(std::move(newPage));
}

DetailsDrawerPage *CLVGDetailsDrawer::page(QStringView identifier) const
{
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [identifier](const auto &page) { return page->pageIdentifier() == identifier; });
    // The pages are held by pointer, so the result stays valid when pages_ grows; null means no
    // page has the identifier.
    return found == pages_.end() ? nullptr : found->get();
}

bool CLVGDetailsDrawer::selectTabViewItemWithIdentifier(QStringView identifier)
{
    DetailsDrawerPage *chosen = page(identifier);
    // For an unknown identifier the page shown before stays in front, and the caller learns of it
    // from the result.
    if (!chosen || !detailsTabView_)
        return false;
    // A page may have made fields of its own since it was added.
    passPageUndoKeysThrough(*chosen->pageWidget());
    detailsTabView_->setCurrentWidget(chosen->pageWidget());
    return true;
}

QString CLVGDetailsDrawer::selectedTabViewItemIdentifier() const
{
    QWidget *current = detailsTabView_ ? detailsTabView_->currentWidget() : nullptr;
    // The result is empty while the stack has no page.
    return current ? current->property(kPageIdentifierProperty).toString() : QString();
}

// --- resynchronising ----------------------------------------------------------------------------

void CLVGDetailsDrawer::syncGDetailsDrawer()
{
    // Cleared ahead of the early returns, so a request counts as answered even when nothing is
    // filled. A deferred call that arrives later then finds no flag and stops.
    syncRequested_ = false;
    CLVDocumentController *controller = graphicController();
    CLVDocument *document = graphicDocument();
    if (!controller || !document || !canvas() || controller->sizeHoldOffSync() || viewSettingsOf(document)->shuttingDown())
        return;
    if (clvDrawerState() != DrawerState::Open) {
        syncTextColorWells(nullptr, false);
        return;
    }
    // Counts only the fills that pass the tests above; calls on a closed drawer or during a
    // hold-off leave it alone.
    ++fillCount_;
    graphicSelector_->loadTotalNumberOfGraphics();
    graphicSelector_->loadCurrentSelectionIndex_UUID_name();
    loadTabView();
    // The pop-up is rebuilt from every layer: not in the middle of a compound edit.
    if (!controller->anyHoldOffSync())
        graphicSelector_->syncLayerGraphicPopup();
    graphicSelector_->syncActiveOnlyCheckBox();
    graphicSelector_->syncGraphicSpecifier();
}

// The sync manager's target for a requested resynchronisation; a request answered meanwhile by a
// direct one does nothing.
class CLVGDetailsDrawer::DeferredSync final : public SyncTarget {
public:
    explicit DeferredSync(CLVGDetailsDrawer &drawer) : drawer_(drawer) {}
    void syncGDetailsDrawer() override
    {
        if (drawer_.syncRequested_)
            drawer_.syncGDetailsDrawer();
    }

private:
    // The drawer owns this target through deferredSync_, so the target is not meant to be used
    // once the drawer is gone.
    CLVGDetailsDrawer &drawer_;
};

namespace {
// One depth serves all drawers, and it is a count so that scopes can nest: with two alive it goes
// 2, 1, 0, and only the step to 0 flushes.
int gDetailsSyncCoalescingDepth = 0;
} // namespace

DetailsSyncCoalescing::DetailsSyncCoalescing()
{
    ++gDetailsSyncCoalescingDepth;
}

DetailsSyncCoalescing::~DetailsSyncCoalescing()
{
    // The depth is already 0 when the flush runs, so a request made during it fills its drawer
    // directly instead of queuing again.
    if (--gDetailsSyncCoalescingDepth == 0)
        syncManagerFlush();
}

bool DetailsSyncCoalescing::active()
{
    return gDetailsSyncCoalescingDepth > 0;
}

void CLVGDetailsDrawer::requestGDetailsDrawerSync()
{
    // Outside a coalescing scope the request is answered before this call returns.
    if (!DetailsSyncCoalescing::active()) {
        syncGDetailsDrawer();
        return;
    }
    // If a command moves 50 graphics within one scope, the first notification queues the target,
    // the other 49 return here, and the drawer is filled once.
    if (syncRequested_)
        return;
    syncRequested_ = true;
    // The target is made on the first deferred request and reused for later ones.
    if (!deferredSync_)
        deferredSync_ = std::make_unique<DeferredSync>(*this);
    syncManagerRequest(deferredSync_.get(), &SyncTarget::syncGDetailsDrawer);
}

// --- the inspected graphic ----------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVGDetailsDrawer::focusGraphic() const
{
    return canvas() ? canvas()->focusGraphic() : nullptr;
}

// The graphic being drawn, else the first of the ordered selection: the one the pages show.
CLVGraphic *CLVGDetailsDrawer::pageFocusGraphic() const
{
    CanvasContext *context = canvas();
    if (!context)
        return nullptr;
    // The raw pointer keeps nothing alive, so it must not be held past a change of the drawing or
    // the selection.
    CLVGraphic *focus = context->commandServices().creatingGraphic().get();
    if (!focus) {
        const auto &ordered = orderedSelectedGraphics();
        focus = ordered.empty() ? nullptr : ordered.front().get();
    }
    return focus;
}

CLVGraphic *CLVGDetailsDrawer::focusGraphicOfKind(const CLVGraphicClass &kind) const
{
    CLVGraphic *focus = pageFocusGraphic();
    // Only the one graphic the pages show is tested: if the first selected graphic is of another
    // kind, the result is null even when later ones would match.
    return focus && focus->graphicClass().isKindOf(kind) ? focus : nullptr;
}

CLVGraphic *CLVGDetailsDrawer::focusGraphicAnswering(RoleId role) const
{
    CLVGraphic *focus = pageFocusGraphic();
    // Asks for a role instead of a class, so graphics of unrelated classes can qualify; otherwise
    // null, as for a kind.
    return focus && focus->roleFor(role) ? focus : nullptr;
}

const std::vector<std::shared_ptr<CLVGraphic>> &CLVGDetailsDrawer::orderedSelectedGraphics() const
{
    // The static empty list gives the returned reference something to refer to when there is no
    // canvas.
    static const std::vector<std::shared_ptr<CLVGraphic>> none;
    return canvas() ? canvas()->selection().orderedSelectedGraphics() : none;
}

std::int64_t CLVGDetailsDrawer::returnNumberSelectedGraphics() const
{
    return std::int64_t(orderedSelectedGraphics().size());
}

bool CLVGDetailsDrawer::allAcceptScalingTransform() const
{
    CanvasContext *context = canvas();
    if (!context)
        return false;
    const auto &selected = context->selection().selectedGraphics();
    // all_of is true for an empty range, so without the first test an empty selection would count
    // as accepting the transform.
    return !selected.empty()
           && std::all_of(selected.begin(), selected.end(), [](const auto &g) { return g->acceptsScalingTransform(); });
}

void CLVGDetailsDrawer::invalidateGraphic(CLVGraphic &graphic) const
{
    if (CanvasContext *context = canvas())
        context->invalidateGraphic(graphic);
}

// --- the content metric ---------------------------------------------------------------------------

void CLVGDetailsDrawer::reportContentMetricWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    CLVDocument *document = graphicDocument();
    CLVDocumentController *controller = graphicController();
    // A selection over the limit returns early and leaves the metric showing what it did before;
    // one exactly at the limit is still measured.
    if (!document || !controller || controller->sizeHoldOffSync() || graphics.size() > kContentMetricSelectionLimit)
        return;
    contentMetric_->reportContentMetricWithGraphics(graphics, editContextOf(document)->displayDetails());
}

double CLVGDetailsDrawer::smallestLength() const
{
    const CLVDocumentController *documentController = graphicController();
    // Half of the half width is a quarter of the whole handle: a half width of 4 gives 2. Without
    // a controller the answer is 0, which callers must be ready for.
    return documentController ? documentController->graphicHalfHandleWidth() / 2 : 0;
}

} // namespace velloran
