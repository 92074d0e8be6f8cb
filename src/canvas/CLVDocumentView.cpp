// Set-up and tear-down of the canvas, its geometry on the scroll area, and how model changes
// become repaints of viewport rectangles.

#include "canvas/CLVDocumentView.h"

#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/CanvasViewGesturesHost.h"
#include "canvas/keys/CanvasKeyChain.h"

#include "canvas/CLVDocumentController.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairHost.h"
#include "canvas/CanvasViewHosts.h"
#include "canvas/CanvasViewTextEditingHost.h"
#include "canvas/CanvasViewCreationHost.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "canvas/CanvasViewCursorHost.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/snapping/CanvasSnaps.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/CanvasViewModelHosts.h"
#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/cursors/CanvasViewCursor.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/editing/CLVEditTextView.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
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

// The furthest scroll position in device pixels: an extent of 2000 in a viewport of 800 gives
// 1200, while an extent of 500 gives 0, so there is nothing to scroll. The clamp comes before the
// cast, so the double fits an int.
int scrollBarMaximum(double extent, double viewport)
{
    return int(std::clamp(extent - viewport, 0.0, kLargestScrollExtent));
}

} // namespace

// The order in the body follows the references the parts take: the hosts come before the drawing
// and the on-screen lists, which are built on them, and the lists and the roles host come before
// the model roles. The cursor parts are made in the initializer list, ahead of all of these.
CLVDocumentView::CLVDocumentView(QWidget *parent, CanvasServices services)
    : QAbstractScrollArea(parent), services_(std::move(services)), cursorHost_(std::make_unique<CanvasViewCursorHost>(*this)),
      cursorTracking_(std::make_unique<CanvasCursorTracking>(*cursorHost_, cursorSettingsOf(services_)))
{
    menuState_ = std::make_unique<CanvasMenuState>(context_);
    hosts_ = std::make_unique<CanvasViewHosts>(*this);
    creationHost_ = std::make_unique<CanvasViewCreationHost>(*this);
    viewCursor_ = std::make_unique<CanvasViewCursor>(context_);
    drawing_ = std::make_unique<CanvasViewDrawing>(context_, *hosts_);
    onScreen_ = std::make_unique<CanvasOnScreenLists>(context_, *hosts_);
    snaps_ = std::make_unique<CanvasSnaps>(context_);
    snaps_->setSnapFactory(services_.snapFactory);
    clipboard_ = std::make_unique<CanvasClipboardState>(context_);
    rolesHost_ = std::make_unique<CanvasViewRolesHost>(*this);
    modelRoles_ = std::make_unique<CanvasModelRoles>(context_, *onScreen_, *rolesHost_);
    textEditingHost_ = std::make_unique<CanvasViewTextEditingHost>(*this);
    textEditing_ = std::make_unique<CanvasTextEditing>(context_, *textEditingHost_);
    gesturesHost_ = std::make_unique<CanvasViewGesturesHost>(*this);
    gestures_ = std::make_unique<CanvasGestures>(context_, *gesturesHost_);
    trackpadGestures_ = std::make_unique<CanvasTrackpadGestures>(context_);
    // The bit that marks the on-screen lists as valid is not in this mask, so a new view starts
    // with its lists due for a rebuild.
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

    // The view is named here by its GraphicViewHost base, whose address can differ from that of
    // the whole object. The posting in refreshViewMenuAction and the removals in the destructor
    // and in deactivateDocumentView use the same cast, so the pointers match.
    NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) {
            // Without a controller, before setController or after deactivation, the notice is
            // ignored.
            if (!controller_)
                return;
            menuState_->selectionDidChange();
            // The text palettes follow the graphics now selected.
            if (textEditing_ && textEditing_->typographyPaletteVisible())
                textEditing_->updateTypographyPaletteWithSelectedGraphics();
        },
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), static_cast<GraphicViewHost *>(this),
        static_cast<GraphicViewHost *>(this));
}

CLVDocumentView::~CLVDocumentView()
{
    // A finished create session waits in a posted call to be released; release it while the
    // view is still whole, since its destructor gives the viewport back its mouse tracking.
    QCoreApplication::removePostedEvents(this);
    // Does nothing when the view was deactivated before, or never had a controller. In the second
    // case the observer from the constructor is still registered, hence the removal on the next
    // line.
    deactivateDocumentView();
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(static_cast<GraphicViewHost *>(this)));
}

// Both pointers are borrowed and stay until deactivateDocumentView clears them. The two callbacks
// given to the undo manager capture this view, so they have to be taken back there before the view
// goes.
void CLVDocumentView::setController(CLVDocumentController *controller, CLVDocument *document)
{
    controller_ = controller;
    document_ = document;
    // Undoing an edit first gives back the selection it was made on.
    if (document_) {
        documentContextOf(document_)->undoManager().setEditStepCloser(
            [this] { return UndoManager::ClosingEntry{&selection_, selection_.selectionRestorer()}; });
        // An undo or redo swaps graphics as a command does: the on-screen lists follow the step once.
        documentContextOf(document_)->undoManager().setPerformBracket([this](bool starting) {
            // The calls come in pairs: a batch begun before the step is ended after it.
            if (starting)
                onScreen_->beginBatch();
            else
                onScreen_->endBatch();
        });
    }
    updateCanvasSize();
}

BezierCreationHost *CLVDocumentView::asBezierCreationHost()
{
    return creationHost_.get();
}

// --- geometry -------------------------------------------------------------------------------------

void CLVDocumentView::updateCanvasSize()
{
    // Without a document the canvas gets an empty size, and the steps below still run, so bars,
    // lists and picture follow that too.
    if (!document_) {
        geometry_.setCanvasSize({});
    } else {
        CLVPrintInfo printInfo = viewSettingsOf(document_)->clvPrintInfo();
        geometry_.setCanvasSize(layerDocumentContextOf(document_)->pagesSpec().canvasSize(printInfo.pageSize()));
    }
    // The bars are computed from the geometry, so they are synced only after the canvas size is
    // set. The whole kept picture is dropped as well, not just the part the viewport shows.
    syncScrollBars();
    queueUpdateOnScreenGraphics();
    drawing_->drawingCache().invalidateAll();
    viewport()->update();
}

// The geometry takes the percentage first, because the scroll bars are derived from it. The origin
// is not chosen here: the controller's setZoomPercentWithCenter calls this and then centers on its
// point.
void CLVDocumentView::setZoomPercent(double percent)
{
    geometry_.setZoomPercent(percent);
    cursorTracking_->resetTrackingRect();
    syncScrollBars();
    queueUpdateOnScreenGraphics();
    setLastFocusClickValid(false);
    viewport()->update();
}

// The origin is in document points and may have fractions. The geometry is given it as it is, and
// the scroll bars get a rounded copy in device pixels.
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
    // The origin is kept in document points, the bars count device pixels: an origin of 40 at a
    // zoom factor of 2 becomes 80.
    const Point deviceOrigin{geometry_.scrollOrigin().x * geometry_.zoomFactor(),
                             geometry_.scrollOrigin().y * geometry_.zoomFactor()};
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    // With signals on, a new value would come back through scrollContentsBy and replace the origin
    // by the rounded one: 100.3 at a factor of 1.5 is 150.45, shown as 150, which reads back as
    // 100.
    const QSignalBlocker blockHorizontal(horizontal);
    const QSignalBlocker blockVertical(vertical);
    // The range goes in before the value, since a scroll bar limits its value to the range it has
    // at that moment.
    horizontal->setRange(0, scrollBarMaximum(extent.width, viewportSize.width));
    // A viewport with no width yet would give a page step of 0; at least 1 is kept.
    horizontal->setPageStep(std::max(1, int(viewportSize.width)));
    horizontal->setValue(int(std::clamp(std::round(deviceOrigin.x), 0.0, kLargestScrollExtent)));
    vertical->setRange(0, scrollBarMaximum(extent.height, viewportSize.height));
    vertical->setPageStep(std::max(1, int(viewportSize.height)));
    vertical->setValue(int(std::clamp(std::round(deviceOrigin.y), 0.0, kLargestScrollExtent)));
}

void CLVDocumentView::paintEvent(QPaintEvent *event)
{
    // Must happen on a repaint: were the merged area kept, a later change inside it would not make
    // it grow, and invalidateGraphicsArea would ask for no update.
    endInvalidationTurn();
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    drawing_->paint(painter, event->region());
}

void CLVDocumentView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The size is the viewport's, not the widget's, which also holds the frame and the scroll
    // bars. The base class has handled the event by now.
    geometry_.setViewportSize({double(viewport()->width()), double(viewport()->height())});
    syncScrollBars();
    queueUpdateOnScreenGraphics();
}

void CLVDocumentView::scrollContentsBy(int, int)
{
    // The deltas are not used: the origin is read anew from both bars, back from device pixels to
    // document points. A value of 150 at a factor of 1.5 gives 100. This is the way in from the
    // user's scrolling; setScrollOrigin is the way in from code.
    const double zoom = geometry_.zoomFactor();
    geometry_.setScrollOrigin({horizontalScrollBar()->value() / zoom, verticalScrollBar()->value() / zoom});
    cursorTracking_->resetTrackingRect();
    queueUpdateOnScreenGraphics();
    setLastFocusClickValid(false);
    viewport()->update();
}

Point CLVDocumentView::convertPointFromWindow(Point windowPoint) const
{
    // Two steps: from the top-level window to the viewport's own pixels, then through the
    // geometry's scroll and zoom to document points. windowLocationOfViewportPoint reverses only
    // the first step.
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

void CLVDocumentView::setDocumentCursor(CursorKind kind)
{
    viewCursor_->setDocumentCursor(kind);
}

// --- redraw requests ------------------------------------------------------------------------------

void CLVDocumentView::setNeedsDisplayInRect(const Rect &rect)
{
    if (!document_)
        return;
    // Antialiased edges spill half a pixel and more beyond the bounds: one point more covers them.
    invalidateDeviceArea(geometry_.alignedDeviceRect(rectInset(rect, -1, -1)));
}

// Takes device pixels relative to the viewport and clips them twice, on its own for each user.
// With a picture reaching 200 pixels past an 800 pixel wide viewport, an area from 850 to 900 goes
// stale in the picture but asks for no repaint.
void CLVDocumentView::invalidateDeviceArea(const QRect &device)
{
    // The picture of the drawing reaches beyond the viewport, and goes stale there too.
    const QRect kept = device.intersected(drawing_->drawingCache().pictureRectFor(viewport()->size()));
    if (!kept.isEmpty())
        drawing_->drawingCache().invalidate(kept);
    const QRect shown = device.intersected(viewport()->rect());
    if (!shown.isEmpty())
        viewport()->update(shown);
}

void CLVDocumentView::setMarksNeedDisplayInRect(const Rect &rect)
{
    if (!document_)
        return;
    // Unlike setNeedsDisplayInRect this leaves the drawing cache alone, so it must not be used
    // when the drawing itself has changed: the old picture would be shown again.
    const QRect device = geometry_.alignedDeviceRect(rectInset(rect, -1, -1)).intersected(viewport()->rect());
    if (!device.isEmpty())
        viewport()->update(device);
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

bool CLVDocumentView::rectDrawnAhead(const Rect &rect) const
{
    // Like rectVisible, but against the area the kept picture covers. Its device rectangle is
    // turned into document points, the corner through the geometry and the size by the zoom
    // factor: 1200 pixels at 1.5 are 800 points.
    const QRect picture = drawing_->drawingCache().pictureRectFor(viewport()->size());
    const Point topLeft = geometry_.deviceToDocument({double(picture.left()), double(picture.top())});
    const double zoom = geometry_.zoomFactor();
    return rectsIntersect(rect, {topLeft, {picture.width() / zoom, picture.height() / zoom}});
}

// Uses the bounds the graphic has at the time of the call. A change that moves or resizes it
// therefore needs one call before, for the area it leaves, and one after, for the area it takes.
void CLVDocumentView::invalidateGraphic(CLVGraphic &graphic)
{
    if (!document_)
        return;
    const QWidget *editTextView = textEditing_->editTextView();
    // While this graphic's text is being edited, the field editor's frame is repainted too, turned
    // from pixels into document points because setNeedsDisplayInRect expects those.
    if (editTextView && selection_.editingGraphic().get() == &graphic) {
        const QRect frame = editTextView->geometry();
        const Point origin = geometry_.deviceToDocument({double(frame.x()), double(frame.y())});
        const double zoom = geometry_.zoomFactor();
        setNeedsDisplayInRect({origin, {frame.width() / zoom, frame.height() / zoom}});
    }
    // Of the connected graphics, only those with the AutoDimensionRole are repainted along with
    // this one.
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        if (connected->role<AutoDimensionRole>())
            setNeedsDisplayInRect(connected->drawingBounds());
    }
    const QRect device = geometry_.alignedDeviceRect(rectInset(geometry_.centerScanRect(graphic.drawingBounds()), -1, -1));
    // The first 64 calls of a turn are handled one by one, and from the 65th on the areas are
    // merged. Only the 65th starts the timer, which resets the count even if no paint event comes,
    // as with a hidden view.
    if (++graphicInvalidations_ > kGraphicInvalidationsInDetail) {
        if (graphicInvalidations_ == kGraphicInvalidationsInDetail + 1)
            QTimer::singleShot(0, this, [this] { endInvalidationTurn(); });
        invalidateGraphicsArea(device);
    } else {
        // The graphic's own area is told apart: while only it changes, the canvas draws it over
        // pictures of what lies under and over it.
        const QRect shown = device.intersected(viewport()->rect());
        if (!shown.isEmpty()) {
            // The cache is told which graphic the area belongs to, which the merged path above
            // cannot do.
            drawing_->drawingCache().invalidateForGraphic(shown, &graphic);
            viewport()->update(shown);
        }
        // Beyond the viewport only the picture drawn ahead goes stale, drawn again in later turns.
        const QRegion ahead = QRegion(device.intersected(drawing_->drawingCache().pictureRectFor(viewport()->size())))
                              - QRegion(viewport()->rect());
        if (!ahead.isEmpty())
            drawing_->drawingCache().invalidate(ahead);
    }
    // The first of two or more selected graphics has the bounds of its center mark repainted as
    // well; a graphic selected alone does not.
    if (graphic.selected() && selection_.selectedGraphics().size() >= 2 && selection_.selectedGraphics().front().get() == &graphic)
        setNeedsDisplayInRect(graphic.centerMarkBounds());
}

void CLVDocumentView::graphicTranslating(const CLVGraphic *graphic, Point vector)
{
    CanvasDrawingCache &cache = drawing_->drawingCache();
    // A null graphic is the signal that the translation is over.
    if (!graphic) {
        cache.endTranslation();
        return;
    }
    // The shift comes in document points and the cache takes device pixels: (10, 4) at a factor of
    // 1.5 becomes (15, 6).
    const double zoom = geometry_.zoomFactor();
    cache.beginTranslation(graphic, QPointF(vector.x * zoom, vector.y * zoom));
}

void CLVDocumentView::graphicDragStarting(const CLVGraphic &graphic)
{
    drawing_->prepareFocusDrag(graphic);
}

void CLVDocumentView::dragTranslationsEnded(const GraphicList &graphics)
{
    // The drag is ended in the cache before the graphics are invalidated, so the areas marked
    // stale are not undone by the end of the drag. Null entries are skipped here, whereas
    // invalidateGraphics requires a list without them.
    drawing_->drawingCache().endDrag();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        if (graphic)
            invalidateGraphic(*graphic);
}

void CLVDocumentView::invalidateGraphicsArea(const QRect &device)
{
    // Only a growing area reaches the picture and the viewport: each such update swallows the
    // ones before it, so the regions stay a few rectangles however many graphics change.
    const QRect grown = invalidatedArea_.isNull() ? device : invalidatedArea_.united(device);
    // An area already inside the merged one changes nothing and returns here. Areas from 0 to 10
    // and from 90 to 100 merge to 0 to 100, so the gap between them is repainted too.
    if (grown == invalidatedArea_ || grown.isEmpty())
        return;
    invalidatedArea_ = grown;
    invalidateDeviceArea(grown);
}

void CLVDocumentView::endInvalidationTurn()
{
    // Reached from paintEvent and from the timer that invalidateGraphic starts. Count and area are
    // reset together, so the next change is handled in detail again.
    graphicInvalidations_ = 0;
    invalidatedArea_ = QRect();
}

void CLVDocumentView::invalidateGraphics(const GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        invalidateGraphic(*graphic);
}

void CLVDocumentView::invalidateOnScreenOverlappingGraphics(CLVGraphic *graphic)
{
    // The graphic's visible bounds are compared with the selected bounds of the graphics on
    // screen, and it is the latter that are repainted. The graphic itself is not left out if it is
    // in the list.
    const Rect area = graphic ? graphic->visibleBounds() : kZeroRect;
    for (const std::shared_ptr<CLVGraphic> &candidate : onScreen_->visibleGraphics()) {
        const Rect selected = candidate->selectedBounds();
        if (rectsIntersect(selected, area))
            setNeedsDisplayInRect(selected);
    }
}

void CLVDocumentView::refreshViewMenuAction()
{
    // Nothing is refreshed without a document or while the controller reports a sync being held
    // off.
    if (!document_ || (controller_ && controller_->anyHoldOffSync()))
        return;
    selection_.clearSelection();
    for (const std::shared_ptr<CLVGraphic> &graphic : editContextOf(document_)->graphicsForAllInstanciatedUnlockedLayersIncludeGuides(true)) {
        // Comes before the bounds are invalidated below, so the area marked is the one the graphic
        // has held until now.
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
    // Sent in the view's own name, so the observer set up in the constructor hears it. The three
    // notices after it name the document as their sender.
    center.postNotificationName(QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                                static_cast<GraphicViewHost *>(this));
    center.postNotificationName(QString::fromLatin1(kGraphicDidChangeNotification), document_);
    center.postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification), document_);
    center.postNotificationName(QString::fromLatin1(kGraphicPaintingOrderDidChangeNotification), document_);
}

// --- the model's roles and the drops ------------------------------------------------------------

InsertionViewRole *CLVDocumentView::asInsertionViewRole()
{
    return modelRoles_.get();
}

SnapCanvasRole *CLVDocumentView::asSnapCanvasRole()
{
    return modelRoles_.get();
}

Point CLVDocumentView::pointSnap(Point point, CLVGraphic &graphic)
{
    // Without a controller or a grid pair the point comes back unchanged.
    GridPairHost *pair = controller_ ? controller_->gridPair() : nullptr;
    return pair ? pair->pointSnap(point, graphic) : point;
}

const KnobVisibilityRole *CLVDocumentView::asKnobVisibilityRole() const
{
    return modelRoles_.get();
}

void CLVDocumentView::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is handled just like moving, since Qt sends move and drop events only to a widget
    // that has accepted the enter event.
    clipboard_->dragMove(*event, *this);
}

void CLVDocumentView::dragMoveEvent(QDragMoveEvent *event)
{
    clipboard_->dragMove(*event, *this);
}

void CLVDocumentView::dropEvent(QDropEvent *event)
{
    clipboard_->drop(*event, *this);
}

// --- tear-down ------------------------------------------------------------------------------------

void CLVDocumentView::deactivateDocumentView()
{
    // The controller pointer is cleared further down, so a second call, such as the destructor's,
    // ends here.
    if (!controller_)
        return;
    // A tool session lasts many events and points at this view and its document: it ends,
    // unaccepted, while both are still here, so that no later event reaches it.
    if (gestures_)
        gestures_->abandonToolSession();
    // Done before the editing ends, so that a selection notice posted by the steps below no longer
    // runs this view's observer.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(static_cast<GraphicViewHost *>(this)));
    selection_.killEditing();
    selection_.endEditing();
    trackpadGestures_->deactivate();
    if (document_) {
        // Undo steps aimed at this view and the two callbacks from setController would otherwise
        // outlive it in the document's undo manager. This needs the document pointer, so it comes
        // before that is cleared.
        documentContextOf(document_)->undoManager().removeAllActionsWithTarget(this);
        documentContextOf(document_)->undoManager().setEditStepCloser(nullptr);
        documentContextOf(document_)->undoManager().setPerformBracket(nullptr);
    }
    // From here on the parts let go of the model objects they hold, while the document pointer is
    // still set.
    selection_.forget();
    creatingGraphic_.reset();
    drawing_->forgetDocument();
    snaps_->releaseSnapObjects();
    clipboard_->forget();
    viewCursor_->forget();
    textEditing_->setEditTextView(nullptr);
    // The shared text layout stays until the view goes: it holds no model object between passes,
    // and a graphic still drawn after the window closed (a save's preview) lays its text out here.
    controller_ = nullptr;
    document_ = nullptr;
    // The lists are emptied before they are marked valid, so what stays frozen is an empty state
    // and not old graphics.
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

// --- text input: while a session runs, the keys the text takes are no menu shortcuts, and the
// input method composes into the field editor ---------------------------------------------------

bool CLVDocumentView::event(QEvent *event)
{
    // Qt sends this event before it matches a key to a shortcut. Accepting it makes the key arrive
    // as an ordinary key press. The type is tested first because only then is the cast to a key
    // event valid.
    if (event->type() == QEvent::ShortcutOverride && textEditing_->takesShortcut(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CLVDocumentView::inputMethodEvent(QInputMethodEvent *event)
{
    // False means the text editing did not take the event, for instance because it has no use for
    // it, and the base class gets it.
    if (!textEditing_->inputMethodEvent(*event))
        QAbstractScrollArea::inputMethodEvent(event);
}

QVariant CLVDocumentView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An empty optional means no answer, and the base class is asked. An invalid QVariant inside
    // the optional still counts as an answer and is returned as it is.
    std::optional<QVariant> answer = textEditing_->inputMethodQuery(query);
    return answer ? *answer : QAbstractScrollArea::inputMethodQuery(query);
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

bool CLVDocumentView::holdOnScreenNotice(CLVGraphic &graphic)
{
    return onScreen_->holdNotice(graphic);
}

void CLVDocumentView::prepareMenus()
{
    menuState_->prepareMenus();
}
} // namespace velloran
