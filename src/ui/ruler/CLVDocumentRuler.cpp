/*
 * Surrounds a canvas with two rulers and a corner holding the tick stepper, and keeps style,
 * markers and the linked grid in step with the drawing. setRulerOn builds the views and then the
 * observers; turning off removes the observers first. In between, scrolling, scale, selection and
 * graphic changes arrive through callbacks that hold this object, so they must be gone before it
 * is. The style lives in style_ and is stored in the document under one key.
 */
#include "ui/ruler/CLVDocumentRuler.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVBezier.h"
#include "ui/ruler/CLVRulerPanel.h"
#include "model/roles/KnobEditingRole.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QScrollBar>

#include <set>
#include <utility>

namespace velloran {

namespace {

// The end point of a path element: the point of a move or line, the last point of a curve;
// none for a close-path or an index outside the path.
std::optional<Point> rulerTickleVertexPoint(CLVGraphic &graphic)
{
    // Both roles and a tickled vertex are needed; a graphic that lacks one of them gives no point
    // and so gets no tickle marker.
    const auto *bezier = graphic.role<PathRole>();
    const auto *editing = std::as_const(graphic).role<KnobEditingRole>();
    if (!bezier || !editing || !editing->hasLastTickledVertex())
        return std::nullopt;
    const BezierPath &path = bezier->path();
    const Index vertex = bezier->lastTickledVertex();
    if (vertex < 0 || vertex >= path.elementCount())
        return std::nullopt;
    const std::span<const Point> points = path.elementPoints(vertex);
    if (points.empty())
        return std::nullopt;
    return points.back();
}

} // namespace

CLVDocumentRuler::CLVDocumentRuler(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                                   RulerGuideMaker &guides)
    : controller_(controller), document_(document), canvas_(canvas), guides_(guides)
{
    loadDocumentRulerStyle();
}

// Keeps and stores the style without touching the views; rulers that are on take a new thickness
// when they are placed again, as refreshRulers does.
void CLVDocumentRuler::setRulerStyle(const CLVRulerStyle &style)
{
    style_ = style;
    storeRulerStyleInDocument();
}

// Leaves style_ as it is when there is no document or no stored dictionary, so a caller that wants
// the defaults then must reset style_ first, as reloadRulerStyle does.
void CLVDocumentRuler::loadDocumentRulerStyle()
{
    if (!document_)
        return;
    const PlistValue &stored = document_->storedDocumentValue(QString::fromLatin1(kDocumentRulerKey));
    if (stored.isDictionary())
        style_.loadPropertyListRepresentation(stored.toDictionary());
}

void CLVDocumentRuler::reloadRulerStyle()
{
    // A document that keeps no style has the default one, as when the window first opened.
    style_ = CLVRulerStyle();
    loadDocumentRulerStyle();
    if (!isRulerOn())
        return;
    // Made anew at the style's thickness, with the stepper on its tick pattern.
    setRulerOn(false);
    setRulerOn(true);
}

void CLVDocumentRuler::storeRulerStyleInDocument() const
{
    if (document_)
        document_->setStoredDocumentValue(QString::fromLatin1(kDocumentRulerKey), style_.propertyListRepresentation());
}

// Takes down the observers too, since their callbacks hold this object. After cleanControllerTriad
// the rulers are already off and this does nothing.
CLVDocumentRuler::~CLVDocumentRuler() { setRulerOn(false); }

CanvasContext *CLVDocumentRuler::canvasContext() const { return canvas_; }

// Null when either the canvas or the controller is missing. A result therefore also proves that
// canvas_ is set, which observeScrolling relies on.
QAbstractScrollArea *CLVDocumentRuler::canvasWidget() const
{
    return canvas_ && controller_ ? controller_->canvasWidget() : nullptr;
}

CLVLayer *CLVDocumentRuler::activeLayer() const { return document_ ? document_->activeLayer() : nullptr; }

// Asking for the present state changes nothing, and turning on without a canvas widget leaves the
// rulers off.
void CLVDocumentRuler::setRulerOn(bool flag)
{
    QAbstractScrollArea *canvasArea = canvasWidget();
    if (flag == isRulerOn() || (flag && !canvasArea))
        return;
    // The flag is set first because placeRulerViews and selectionDidChange, called below, return
    // at once while isRulerOn is false.
    DocumentRulerRole::setRulerOn(flag);
    if (!flag) {
        stopObserving();
        removeRulerViews();
        return;
    }
    // The rulers are siblings of the canvas, not its children, because they lie outside its frame
    // and are placed in the parent's coordinates.
    QWidget *host = canvasArea->parentWidget();
    horizontal_ = new CLVHorizRulerView(*this, host);
    vertical_ = new CLVVertRulerView(*this, host);
    corner_ = new CLVCornerRulerView(*this, host);
    setupTickStepper();
    placeRulerViews();
    for (QWidget *ruler : {static_cast<QWidget *>(horizontal_), static_cast<QWidget *>(vertical_), static_cast<QWidget *>(corner_)}) {
        ruler->raise();
        ruler->show();
    }
    observeScrolling();
    // The observer reports only later changes, so graphics that are already selected get their
    // markers here.
    selectionDidChange();
}

// Deleting a null pointer has no effect, so this also works when the rulers were never on, as
// cleanControllerTriad may find them.
void CLVDocumentRuler::removeRulerViews()
{
    delete stepper_.data();
    delete horizontal_.data();
    delete vertical_.data();
    delete corner_.data();
}

void CLVDocumentRuler::setupTickStepper()
{
    stepper_ = new CLVTickStepper(corner_);
    // The logarithmic patterns are not offered here: they suit no linear ruler.
    stepper_->setMaximum(static_cast<int>(CLVTickPattern::tickPatternNoLogNameStrings().size()) - 1);
    // The value is set before the action is attached, so this first setting can't run
    // tickStepperAction.
    stepper_->setValue(style_.tickPattern().tickPatternStyle());
    stepper_->setGeometry(toQRectF(rulerRects().tickStepper).toRect());
    stepper_->setAction([this](int value) { tickStepperAction(value); });
    stepper_->show();
}

// The style must change before refreshRulers, which reads the pattern back from style_ for the
// stepper and for a linked grid's minor spacing.
void CLVDocumentRuler::tickStepperAction(int value)
{
    style_.tickPattern().setTickPatternStyle(value);
    storeRulerStyleInDocument();
    refreshRulers();
    CLVRulerPanel &panel = CLVRulerPanel::sharedPanelController();
    if (panel.isPanelVisible())
        panel.requestSync();
}

// Needs the views to exist, since horizontal_ is the context object of the scroll bar connections.
// The observers are registered with this object as last argument, by which stopObserving removes
// them together.
void CLVDocumentRuler::observeScrolling()
{
    // The rulers follow scale changes of the layer active now; other layers' changes do not
    // concern the labels shown.
    if (CLVLayer *layer = activeLayer()) {
        scaleObserver_ = NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &) {
                if (horizontal_)
                    horizontal_->refreshRulerView();
                if (vertical_)
                    vertical_->refreshRulerView();
            },
            QString::fromLatin1(kCLVScaleChangedNotification), layer, this);
    }
    const auto moved = [this] {
        if (horizontal_)
            horizontal_->targetViewMoved();
        if (vertical_)
            vertical_->targetViewMoved();
    };
    if (QAbstractScrollArea *canvasArea = canvasWidget()) {
        // Either bar moves both rulers. Qt also cuts these connections by itself when horizontal_
        // is deleted.
        for (QScrollBar *bar : {canvasArea->horizontalScrollBar(), canvasArea->verticalScrollBar()})
            scrollConnections_.push_back(QObject::connect(bar, &QScrollBar::valueChanged, horizontal_, moved));
    }
    selectionObserver_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) { selectionDidChange(); },
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), &canvas_->graphicViewHost(), this);
    // A selected graphic that changes reports itself through its document, not by name.
    if (document_) {
        // The sender is the document, so the callback can't tell which graphic changed from it;
        // the markers of all selected graphics are placed again.
        graphicObserver_ = NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &) {
                const CanvasContext *canvas = canvasContext();
                if (!canvas)
                    return;
                std::vector<CLVGraphic *> selected;
                for (const std::shared_ptr<CLVGraphic> &graphic : canvas->selection().selectedGraphics())
                    selected.push_back(graphic.get());
                updateMarkersForGraphics(selected);
            },
            QString::fromLatin1(kGraphicDidChangeNotification), document_, this);
    }
}

void CLVDocumentRuler::stopObserving()
{
    // Removal goes by the object pointer and not by token, so the tokens below only need
    // resetting.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    scaleObserver_ = ObserverToken::None;
    selectionObserver_ = ObserverToken::None;
    graphicObserver_ = ObserverToken::None;
    for (const QMetaObject::Connection &connection : scrollConnections_)
        QObject::disconnect(connection);
    scrollConnections_.clear();
}

// The host is the canvas plus one ruler strip each way: an 800 by 600 canvas with strips 30 wide
// and 20 high gives 830 by 620. Without a canvas only the strips' own size remains.
RulerRects CLVDocumentRuler::rulerRects() const
{
    Size host{style_.widthVerticalRuler(), style_.heightHorizontalRuler()};
    if (const QAbstractScrollArea *canvasArea = canvasWidget()) {
        host.width += canvasArea->width();
        host.height += canvasArea->height();
    }
    return rulerRectsForHost(host, style_.widthVerticalRuler(), style_.heightHorizontalRuler());
}

void CLVDocumentRuler::placeRulerViews()
{
    const QAbstractScrollArea *canvasArea = canvasWidget();
    if (!isRulerOn() || !canvasArea)
        return;
    // The canvas's frame is the clip view: the rulers take the strips above and left of it, and
    // start where the viewport starts so that their offsets match the canvas's pixels.
    const QRect canvas = canvasArea->geometry();
    const QRect viewport = canvasArea->viewport()->geometry();
    const int vw = qRound(style_.widthVerticalRuler());
    const int hh = qRound(style_.heightHorizontalRuler());
    const int left = canvas.x() + viewport.x();
    const int top = canvas.y() + viewport.y();
    // Example: a canvas at (30, 20), 800 by 600, its viewport at (1, 1), strips 30 wide and 20
    // high. The horizontal ruler goes to (31, 0), 799 by 20, the vertical one to (0, 21), 30 by
    // 599, and the corner to (0, 0), 31 by 21, which covers the offset the rulers leave.
    horizontal_->setGeometry(left, canvas.y() - hh, canvas.width() - viewport.x(), hh);
    vertical_->setGeometry(canvas.x() - vw, top, vw, canvas.height() - viewport.y());
    corner_->setGeometry(canvas.x() - vw, canvas.y() - hh, vw + viewport.x(), hh + viewport.y());
    if (stepper_)
        stepper_->setGeometry(toQRectF(rulerRects().tickStepper).toRect());
}

// The full update after a style change. Placing comes first because the thickness may differ; the
// grids come last because their major spacing is read from the horizontal ruler's text array.
void CLVDocumentRuler::refreshRulers()
{
    if (!isRulerOn())
        return;
    placeRulerViews();
    if (stepper_)
        stepper_->setValue(style_.tickPattern().tickPatternStyle());
    horizontal_->refreshRulerView();
    vertical_->refreshRulerView();
    corner_->refreshRulerView();
    checkGrids();
}

// Schedules repaints without placing the views or calling refreshRulerView; a linked grid is still
// brought up to date.
void CLVDocumentRuler::invalidateGraphicRulers()
{
    if (!isRulerOn())
        return;
    horizontal_->update();
    vertical_->update();
    corner_->update();
    checkGrids();
}

void CLVDocumentRuler::hostWindowDidResize()
{
    if (!isRulerOn())
        return;
    placeRulerViews();
    horizontal_->targetViewMoved();
    vertical_->targetViewMoved();
}

void CLVDocumentRuler::clearRulerStyleEditing()
{
    if (horizontal_)
        horizontal_->clearRulerStyleEditing();
}

void CLVDocumentRuler::softUpdateRulers()
{
    if (horizontal_)
        horizontal_->softUpdateRulerView();
    if (vertical_)
        vertical_->softUpdateRulerView();
}

void CLVDocumentRuler::softUpdateRulerTextColor()
{
    if (horizontal_)
        horizontal_->softUpdateRulerTextColor();
    if (vertical_)
        vertical_->softUpdateRulerTextColor();
}

void CLVDocumentRuler::setShouldLiveResizeOptimize(bool flag)
{
    if (horizontal_)
        horizontal_->setShouldLiveResizeOptimize(flag);
    if (vertical_)
        vertical_->setShouldLiveResizeOptimize(flag);
}

// Each view gets its own cleanControllerTriad before it is deleted. The base class's flag is then
// cleared directly, as the views and observers are already gone. With the pointers null,
// canvasWidget returns null and setRulerOn(true) has no effect from here on.
void CLVDocumentRuler::cleanControllerTriad()
{
    stopObserving();
    for (CLVRulerView *ruler : {static_cast<CLVRulerView *>(horizontal_), static_cast<CLVRulerView *>(vertical_),
                                static_cast<CLVRulerView *>(corner_)}) {
        if (ruler)
            ruler->cleanControllerTriad();
    }
    removeRulerViews();
    DocumentRulerRole::setRulerOn(false);
    controller_ = nullptr;
    document_ = nullptr;
    canvas_ = nullptr;
}

// With the rulers off there is no text array to measure, so the fallback spacing is used. The
// qualified call is needed because this method's name hides the free function.
double CLVDocumentRuler::majorSpacingForGrid() const
{
    if (!horizontal_)
        return kRulerFallbackGridSpacing;
    return velloran::majorSpacingForGrid(horizontal_->rulerTextArray(), activeLayer());
}

bool CLVDocumentRuler::gridsLinkedAndOn() const
{
    const DocumentGridPair *grids = document_ ? document_->gridPair() : nullptr;
    return grids && grids->linkGridToRulers() && (grids->showsMajorGrid() || grids->showsMinorGrid());
}

// Sets the spacing even when the grids are hidden or the rulers off; checkGrids is what tests for
// a visible grid. A grid pair that is not a RulerLinkedGrid fails the cast and keeps its spacing.
void CLVDocumentRuler::linkGrid()
{
    DocumentGridPair *grids = document_ ? document_->gridPair() : nullptr;
    if (!grids || !grids->linkGridToRulers())
        return;
    if (auto *linked = dynamic_cast<RulerLinkedGrid *>(grids))
        linkGridSpacing(*linked, majorSpacingForGrid(), style_.tickPattern().minorGridSpacing());
}

void CLVDocumentRuler::checkGrids()
{
    if (!gridsLinkedAndOn())
        return;
    if (CanvasContext *canvas = canvasContext())
        canvas->setNeedsDisplay();
    linkGrid();
}

RulerUpdateCause CLVDocumentRuler::rulerUpdateCause() const
{
    const QAbstractScrollArea *canvasArea = canvasWidget();
    if (!canvasArea)
        return RulerUpdateOther;
    RulerCauseInput input;
    // The mouse position and the window frame are both in global coordinates. widgetAt gives null
    // when no widget of the application is under the mouse, which counts as outside the window.
    const QPoint mouse = QCursor::pos();
    const QWidget *under = QApplication::widgetAt(mouse);
    input.eventInControllerWindow = under && under->window() == canvasArea->window();
    input.mouse = {double(mouse.x()), double(mouse.y())};
    input.window = fromQRectF(QRectF(canvasArea->window()->frameGeometry()));
    const QScrollBar *vertical = canvasArea->verticalScrollBar();
    const QScrollBar *horizontal = canvasArea->horizontalScrollBar();
    if (vertical && vertical->isVisible())
        input.verticalScroller = fromQRectF(QRectF(vertical->rect()));
    if (horizontal && horizontal->isVisible())
        input.horizontalScroller = fromQRectF(QRectF(horizontal->rect()));
    return rulerUpdateCauseFor(input);
}

} // namespace velloran

namespace velloran {

// --- markers --------------------------------------------------------------------------------------

void CLVDocumentRuler::loadMarkersForGraphic(CLVGraphic &graphic)
{
    if (!isRulerOn())
        return;
    // The horizontal ruler's left marker stands for the whole set: when it exists the markers are
    // moved, not made again, so loading a graphic twice adds no duplicates.
    if (horizontal_->leftMarkerForGraphic(&graphic)) {
        updateMarkersForGraphic(graphic);
        return;
    }
    const Rect bounds = graphic.hiddenBounds();
    // On the vertical ruler "left" is the larger y: bounds from (10, 20) to (60, 50) give 10 and
    // 60 across, but 50 and 20 down. updateMarkersForGraphic has to keep the same order.
    horizontal_->setLeftMarker(graphic, bounds.minX());
    horizontal_->setRightMarker(graphic, bounds.maxX());
    vertical_->setLeftMarker(graphic, bounds.maxY());
    vertical_->setRightMarker(graphic, bounds.minY());
    if (const std::optional<Point> vertex = rulerTickleVertexPoint(graphic)) {
        horizontal_->setMarker(RulerMarkerTickle, graphic, vertex->x);
        vertical_->setMarker(RulerMarkerTickle, graphic, vertex->y);
    }
    horizontal_->invalidateMarkers();
    vertical_->invalidateMarkers();
}

// Moves existing markers only; a graphic without a left marker is passed over, since making the
// set is the work of loadMarkersForGraphic.
void CLVDocumentRuler::updateMarkersForGraphic(CLVGraphic &graphic)
{
    if (!isRulerOn())
        return;
    CLVRulerMarker *left = horizontal_->leftMarkerForGraphic(&graphic);
    if (!left)
        return;
    CLVRulerMarker *right = horizontal_->rightMarkerForGraphic(&graphic);
    CLVRulerMarker *top = vertical_->leftMarkerForGraphic(&graphic);
    CLVRulerMarker *bottom = vertical_->rightMarkerForGraphic(&graphic);
    horizontal_->invalidateMarkers();
    vertical_->invalidateMarkers();
    const Rect bounds = graphic.hiddenBounds();
    left->setRulerMarkerLocation(bounds.minX());
    if (right)
        right->setRulerMarkerLocation(bounds.maxX());
    if (top)
        top->setRulerMarkerLocation(bounds.maxY());
    if (bottom)
        bottom->setRulerMarkerLocation(bounds.minY());
    if (graphic.role<PathRole>())
        updateTickleMarkersForGraphic(graphic);
    // The new places as well as the old ones.
    horizontal_->invalidateMarkers();
    vertical_->invalidateMarkers();
}

// Moves the two tickle markers together or not at all: if either marker or the vertex is missing,
// both stay where they are.
void CLVDocumentRuler::updateTickleMarkersForGraphic(CLVGraphic &graphic)
{
    if (!isRulerOn())
        return;
    CLVRulerMarker *across = horizontal_->tickleMarkerForGraphic(&graphic);
    CLVRulerMarker *down = vertical_->tickleMarkerForGraphic(&graphic);
    const std::optional<Point> vertex = rulerTickleVertexPoint(graphic);
    if (!across || !down || !vertex)
        return;
    across->setRulerMarkerLocation(vertex->x);
    down->setRulerMarkerLocation(vertex->y);
}

void CLVDocumentRuler::updateMarkersForGraphics(const std::vector<CLVGraphic *> &graphics)
{
    if (!isRulerOn() || horizontal_->rulerMarkers().empty())
        return;
    for (CLVGraphic *graphic : graphics) {
        if (graphic)
            updateMarkersForGraphic(*graphic);
    }
}

void CLVDocumentRuler::clearMarkersForGraphic(const CLVGraphic *graphic)
{
    if (horizontal_)
        horizontal_->clearMarkersForGraphic(graphic);
    if (vertical_)
        vertical_->clearMarkersForGraphic(graphic);
}

void CLVDocumentRuler::clearMarkersForGraphics(const std::vector<CLVGraphic *> &graphics)
{
    for (const CLVGraphic *graphic : graphics)
        clearMarkersForGraphic(graphic);
}

void CLVDocumentRuler::clearAllMarkers()
{
    if (horizontal_)
        horizontal_->clearAllMarkers();
    if (vertical_)
        vertical_->clearAllMarkers();
}

// Drops stale markers first, then loads the selection. If A and B were selected and now B and C
// are, A's markers go, B's are moved to its present bounds and C's are made.
void CLVDocumentRuler::selectionDidChange()
{
    const CanvasContext *canvas = canvasContext();
    if (!isRulerOn() || !canvas)
        return;
    const auto selection = canvas->selection().selectedGraphics();
    std::set<QString> selectedTags;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        if (!graphic->graphicTagString().isEmpty())
            selectedTags.insert(graphic->graphicTagString());
    }
    // The markers of graphics that left the selection go, by the tag they were made with.
    for (CLVRulerView *ruler : {static_cast<CLVRulerView *>(horizontal_), static_cast<CLVRulerView *>(vertical_)}) {
        // The tags are collected before clearing, because clearing changes the marker list this
        // loop walks. The set also folds a graphic's several markers into one clearing call.
        std::set<QString> gone;
        for (const std::unique_ptr<CLVRulerMarker> &marker : ruler->rulerMarkers()) {
            if (!selectedTags.contains(marker->markerGraphicIDString()))
                gone.insert(marker->markerGraphicIDString());
        }
        for (const QString &tag : gone)
            ruler->clearMarkersForGraphicIDString(tag);
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : selection)
        loadMarkersForGraphic(*graphic);
}

} // namespace velloran
