// Set-up and tear-down of the canvas, its geometry on the scroll area, and how model changes
// become repaints of viewport rectangles.

#include "canvas/CLVDocumentView.h"

#include "canvas/tracking/CanvasGestures.h"
#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CanvasViewHosts.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/drawing/CanvasMarksRepaint.h"
#include "canvas/CanvasViewCursorHost.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"
#include "canvas/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasPendingPasteboards.h"
#include "canvas/menus/CanvasMenuState.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/editing/CLVEditTextView.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace velloran {

namespace {

// Scroll bars count in ints; an extent beyond this is cut to it.
constexpr double kLargestScrollExtent = INT_MAX / 2;

int scrollBarMaximum(double extent, double viewport)
{
    return int(std::clamp(extent - viewport, 0.0, kLargestScrollExtent));
}

} // namespace

CLVDocumentView::CLVDocumentView(QWidget *parent)
    : QAbstractScrollArea(parent), cursorHost_(std::make_unique<CanvasViewCursorHost>(*this)),
      cursorTracking_(std::make_unique<CanvasCursorTracking>(*cursorHost_))
{
    menuState_ = std::make_unique<CanvasMenuState>(context_);
    hosts_ = std::make_unique<CanvasViewHosts>(*this);
    drawing_ = std::make_unique<CanvasViewDrawing>(context_, *hosts_);
    onScreen_ = std::make_unique<CanvasOnScreenLists>(context_, *hosts_);
    snaps_ = std::make_unique<CanvasSnaps>(context_);
    pasteMemory_ = std::make_unique<CLVPasteMemory>();
    pasteMemory_->setGraphicView(this);
    pendingPasteboards_ = std::make_unique<CanvasPendingPasteboards>();
    drawTextView_ = std::make_unique<CLVDrawTextView>();
    gestures_ = std::make_unique<CanvasGestures>(*this);
    trackpadGestures_ = std::make_unique<CanvasTrackpadGestures>(context_);
    flags_ = docViewFlagMask(kAnySpellHighlightsPossibleBit) | docViewFlagMask(kAnyFindHighlightsPossibleBit);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // Tablet proximity goes to the application, not to a widget.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    // Scrolling repaints the whole viewport (see scrollContentsBy): the cursor lines, rubber
    // bands and drag images are drawn over the content and must not be shifted with it.
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);

    NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) {
            if (!controller_)
                return;
            menuState_->selectionDidChange();
        },
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), static_cast<GraphicViewHost *>(this),
        static_cast<GraphicViewHost *>(this));
}

CLVDocumentView::~CLVDocumentView()
{
    // A finished create session waits in a posted call to be released; release it while the
    // view is still whole, since its destructor gives the viewport back its mouse tracking.
    QCoreApplication::removePostedEvents(this);
    deactivateDocumentView();
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(static_cast<GraphicViewHost *>(this)));
    delete editTextView_;
}

void CLVDocumentView::setController(CLVDocumentController *controller, CLVDocument *document)
{
    controller_ = controller;
    document_ = document;
    updateCanvasSize();
}

void CLVDocumentView::setEditTextView(QWidget *editTextView)
{
    delete editTextView_;
    editTextView_ = editTextView;
}

Rect CLVDocumentView::textCanvasBounds() const
{
    return geometry_.canvasRect();
}

// --- geometry -------------------------------------------------------------------------------------

void CLVDocumentView::updateCanvasSize()
{
    if (!document_) {
        geometry_.setCanvasSize({});
    } else {
        CLVPrintInfo printInfo = document_->clvPrintInfo();
        geometry_.setCanvasSize(document_->pagesSpec().canvasSize(printInfo.pageSize()));
    }
    syncScrollBars();
    queueUpdateOnScreenGraphics();
    drawing_->drawingCache().invalidateAll();
    viewport()->update();
}

void CLVDocumentView::setZoomPercent(double percent)
{
    geometry_.setZoomPercent(percent);
    cursorTracking_->resetTrackingRect();
    syncScrollBars();
    queueUpdateOnScreenGraphics();
    setLastFocusClickValid(false);
    viewport()->update();
}

void CLVDocumentView::setScrollOrigin(Point origin)
{
    geometry_.setScrollOrigin(origin);
    cursorTracking_->resetTrackingRect();
    syncScrollBars();
    queueUpdateOnScreenGraphics();
    setLastFocusClickValid(false);
    viewport()->update();
}

void CLVDocumentView::syncScrollBars()
{
    const Size extent = geometry_.scrollExtent();
    const Size viewportSize = geometry_.viewportSize();
    const Point deviceOrigin{geometry_.scrollOrigin().x * geometry_.zoomFactor(),
                             geometry_.scrollOrigin().y * geometry_.zoomFactor()};
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    const QSignalBlocker blockHorizontal(horizontal);
    const QSignalBlocker blockVertical(vertical);
    horizontal->setRange(0, scrollBarMaximum(extent.width, viewportSize.width));
    horizontal->setPageStep(std::max(1, int(viewportSize.width)));
    horizontal->setValue(int(std::clamp(std::round(deviceOrigin.x), 0.0, kLargestScrollExtent)));
    vertical->setRange(0, scrollBarMaximum(extent.height, viewportSize.height));
    vertical->setPageStep(std::max(1, int(viewportSize.height)));
    vertical->setValue(int(std::clamp(std::round(deviceOrigin.y), 0.0, kLargestScrollExtent)));
}

void CLVDocumentView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    drawing_->paint(painter, event->region());
}

void CLVDocumentView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    geometry_.setViewportSize({double(viewport()->width()), double(viewport()->height())});
    syncScrollBars();
    queueUpdateOnScreenGraphics();
}

void CLVDocumentView::scrollContentsBy(int, int)
{
    const double zoom = geometry_.zoomFactor();
    geometry_.setScrollOrigin({horizontalScrollBar()->value() / zoom, verticalScrollBar()->value() / zoom});
    cursorTracking_->resetTrackingRect();
    queueUpdateOnScreenGraphics();
    setLastFocusClickValid(false);
    viewport()->update();
}

Point CLVDocumentView::convertPointFromWindow(Point windowPoint) const
{
    const QWidget *top = window();
    const QPointF local = viewport()->mapFrom(top, QPointF(windowPoint.x, windowPoint.y));
    return geometry_.deviceToDocument({local.x(), local.y()});
}

Point CLVDocumentView::windowLocationOfViewportPoint(const QPointF &point) const
{
    const QPointF inWindow = viewport()->mapTo(window(), point);
    return {inWindow.x(), inWindow.y()};
}

// --- flags and cursor -----------------------------------------------------------------------------

void CLVDocumentView::setDocViewFlag(DocViewFlagBit bit, bool on)
{
    flags_ = on ? (flags_ | docViewFlagMask(bit)) : (flags_ & ~docViewFlagMask(bit));
}

void CLVDocumentView::setGraphicViewCursor(std::optional<QCursor> cursor)
{
    graphicViewCursor_ = std::move(cursor);
    if (!graphicViewCursor_)
        viewport()->unsetCursor();
}

void CLVDocumentView::setDocumentCursor(CursorKind kind)
{
    std::optional<QCursor> cursor = cursorKindMaker_ ? cursorKindMaker_(kind) : std::nullopt;
    if (!cursor)
        return;
    graphicViewCursor_ = std::move(cursor);
    // The pointer may rest over the pages while a modifier key changes the cursor.
    const QPoint local = viewport()->mapFromGlobal(QCursor::pos());
    const std::optional<Rect> area = cursorRect();
    if (area && viewport()->rect().contains(local)
        && rectContainsPoint(*area, geometry_.deviceToDocument({double(local.x()), double(local.y())})))
        viewport()->setCursor(*graphicViewCursor_);
}

std::optional<Rect> CLVDocumentView::cursorRect() const
{
    if (!graphicViewCursor_ || !document_)
        return std::nullopt;
    const CLVPagesSpec &pages = document_->pagesSpec();
    if (pages.pagesAcross() < 1 || pages.pagesDown() < 1)
        return std::nullopt;
    CLVPrintInfo printInfo = document_->clvPrintInfo();
    const Size page = printInfo.pageSize();
    const double margin = pages.canvasMargin();
    return Rect{{0, 0},
                {double(pages.pagesAcross()) * page.width + 2 * margin, double(pages.pagesDown()) * page.height + 2 * margin}};
}

// --- redraw requests ------------------------------------------------------------------------------

void CLVDocumentView::setNeedsDisplayInRect(const Rect &rect)
{
    if (!document_)
        return;
    // Antialiased edges spill half a pixel and more beyond the bounds: one point more covers them.
    const QRect device = geometry_.alignedDeviceRect(rectInset(rect, -1, -1)).intersected(viewport()->rect());
    if (!device.isEmpty()) {
        drawing_->drawingCache().invalidate(device);
        viewport()->update(device);
    }
}

void CLVDocumentView::setMarksNeedDisplayInRect(const Rect &rect)
{
    velloran::setMarksNeedDisplayInRect(context_, rect);
}

void CLVDocumentView::setNeedsDisplay()
{
    drawing_->drawingCache().invalidateAll();
    viewport()->update();
}

bool CLVDocumentView::rectVisible(const Rect &rect) const
{
    return rectsIntersect(rect, geometry_.visibleRect());
}

void CLVDocumentView::invalidateGraphic(CLVGraphic &graphic)
{
    if (!document_)
        return;
    if (editTextView_ && selection_.editingGraphic().get() == &graphic) {
        const QRect frame = editTextView_->geometry();
        const Point origin = geometry_.deviceToDocument({double(frame.x()), double(frame.y())});
        const double zoom = geometry_.zoomFactor();
        setNeedsDisplayInRect({origin, {frame.width() / zoom, frame.height() / zoom}});
    }
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        if (connected->role<AutoDimensionRole>())
            setNeedsDisplayInRect(connected->drawingBounds());
    }
    setNeedsDisplayInRect(geometry_.centerScanRect(graphic.drawingBounds()));
    if (graphic.selected() && selection_.selectedGraphics().size() >= 2 && selection_.selectedGraphics().front().get() == &graphic)
        setNeedsDisplayInRect(graphic.centerMarkBounds());
}

void CLVDocumentView::invalidateGraphics(const GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        invalidateGraphic(*graphic);
}

void CLVDocumentView::invalidateOnScreenOverlappingGraphics(CLVGraphic *graphic)
{
    const Rect area = graphic ? graphic->visibleBounds() : kZeroRect;
    for (const std::shared_ptr<CLVGraphic> &candidate : onScreen_->visibleGraphics()) {
        const Rect selected = candidate->selectedBounds();
        if (rectsIntersect(selected, area))
            setNeedsDisplayInRect(selected);
    }
}

void CLVDocumentView::refreshViewMenuAction()
{
    if (!document_ || (controller_ && controller_->anyHoldOffSync()))
        return;
    selection_.clearSelection();
    for (const std::shared_ptr<CLVGraphic> &graphic : document_->graphicsForAllInstanciatedUnlockedLayersIncludeGuides(true)) {
        invalidateGraphic(*graphic);
        graphic->clearEffects();
        graphic->invalidateBounds();
        graphic->setSelected(false);
        graphic->setMatched(false);
    }
    queueUpdateOnScreenGraphics();
    setNeedsDisplay();
    if (controller_) {
        controller_->clearHoldOffSync();
        controller_->queueRefreshLayersDrawer();
    }
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.postNotificationName(QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                                static_cast<GraphicViewHost *>(this));
    center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document_);
    center.postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification), document_);
    center.postNotificationName(QString::fromLatin1(kGraphicPaintingOrderDidChangeNotification), document_);
}

// --- replacing graphics ---------------------------------------------------------------------------

void CLVDocumentView::replaceGraphic(const std::shared_ptr<CLVGraphic> &oldGraphic,
                                     const std::shared_ptr<CLVGraphic> &newGraphic)
{
    if (!document_ || !oldGraphic || !newGraphic)
        return;
    const Index index = oldGraphic->graphicLayerIndex();
    CLVLayer *layer = oldGraphic->graphicLayer();
    if (index == kNotFound || !layer)
        return;
    const std::shared_ptr<CLVGraphic> text = oldGraphic->textContained();
    const bool wasSelected = oldGraphic->selected();
    newGraphic->setGraphicUUID(oldGraphic->graphicUUID());
    if (wasSelected)
        deselectGraphic(*oldGraphic);

    std::optional<PlistArray> restoreStates;
    if (layer != document_->activeLayer()) {
        restoreStates = CLVDocument::recordLayerStates(document_->layers());
        const PlistArray undoStates = CLVDocument::recordLayerStates(document_->layers());
        CLVDocument *document = document_;
        document_->undoManager().registerUndo(document_, [document, undoStates] {
            document->setValuesForLayersWithRecordArray(undoStates);
        });
        document_->setActiveLayer(layer);
    }
    if (text) {
        const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
        linkIDSForGraphic(newGraphic, textCopy);
        document_->removeConnectedGraphicPair({oldGraphic, text});
        document_->insertConnectedGraphicPair({newGraphic, textCopy}, index);
    } else {
        document_->removeGraphic(oldGraphic);
        document_->insertGraphic(newGraphic, index);
    }
    if (restoreStates)
        document_->setValuesForLayersWithRecordArray(*restoreStates);
    if (wasSelected)
        selection_.selectGraphic(newGraphic);
}

void CLVDocumentView::linkIDSForGraphic(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<CLVGraphic> &text)
{
    graphic->setGraphicDocument(document_);
    text->setGraphicDocument(document_);
    graphic->makeTagUnique();
    text->makeTagUnique();
    if (auto *containment = roleOf<TextContainmentRole>(text.get())) {
        containment->setContainingGraphicO(graphic);
        containment->setContainingGraphicTagString(graphic->graphicTagString());
    }
    graphic->registerConnectionFromGraphic(text);
}

// --- tear-down ------------------------------------------------------------------------------------

void CLVDocumentView::deactivateDocumentView()
{
    if (!controller_)
        return;
    // A tool session lasts many events and points at this view and its document: it ends,
    // unaccepted, while both are still here, so that no later event reaches it.
    if (gestures_)
        gestures_->abandonToolSession();
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(static_cast<GraphicViewHost *>(this)));
    selection_.killEditing();
    selection_.endEditing();
    trackpadGestures_->deactivate();
    if (document_)
        document_->undoManager().removeAllActionsWithTarget(this);
    selection_.forget();
    creatingGraphic_.reset();
    drawing_->forgetDocument();
    snaps_->releaseSnapObjects();
    pasteMemory_.reset();
    graphicViewCursor_.reset();
    setEditTextView(nullptr);
    // The shared text layout stays until the view goes: it holds no model object between passes,
    // and a graphic still drawn after the window closed (a save's preview) lays its text out here.
    controller_ = nullptr;
    document_ = nullptr;
    onScreen_->clear();
    // Frozen: nothing rebuilds the lists of a deactivated view.
    setDocViewFlag(kOnScreenGraphicsValidBit, true);
    menuState_->stopPreparationTimer();
}

void CLVDocumentView::cleanControllerTriad()
{
    if (controller_)
        deactivateDocumentView();
}

// --- on-screen lists -------------------------------------------------------------------------------

const CLVDocumentView::GraphicList &CLVDocumentView::onScreenCrossOverGraphics()
{
    return onScreen_->crossOverGraphics();
}

std::span<const std::shared_ptr<CLVGraphic>> CLVDocumentView::onScreenFlowAroundText()
{
    return onScreen_->flowAroundText();
}

void CLVDocumentView::addOnScreenGraphic(CLVGraphic &graphic)
{
    onScreen_->add(graphic);
}

void CLVDocumentView::prepareMenus()
{
    menuState_->prepareMenus();
}

} // namespace velloran
