/*
 * Joins a document to the canvas view in its window and passes requests between the document, the
 * view and the window's parts. For a zoom change the document holds the percentage and centre,
 * zoomPercentChanged() carries both to the view, and recomputeHandles() then derives the sizes
 * that follow from the zoom. Scrolling here ends in applyScrollOrigin(), which aligns and
 * constrains the origin. Closing is guarded by two flags, so its steps may come from the document
 * or from the destructor. Once detached, document_ is null while view_ still points at the canvas,
 * which is why the two are tested separately.
 */
#include "canvas/CLVDocumentController.h"

#include "canvas/clipboard/CanvasClipboardCommands.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/CanvasDocumentTablet.h"
#include "canvas/CanvasViewCreationHost.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/roles/CanvasModelRoles.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "foundation/CLVError.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"
#include "model/layer/CLVLayer.h"

#include <QMainWindow>
#include <QMessageBox>

namespace velloran {

CLVDocumentController *CLVDocumentController::of(const DocumentControllerHost *host)
{
    return LiveObjects<CLVDocumentController, DocumentControllerHost>::find(host);
}

CLVDocumentController::CLVDocumentController(CLVDocument *document, CanvasServices services)
    : document_(document), window_(std::make_unique<QMainWindow>())
{
    live_.emplace(this);
    // The window owns the view: it is the view's parent and takes it as its central widget. view_
    // is a plain pointer that must not be deleted here.
    view_ = new CLVDocumentView(window_.get(), std::move(services));
    window_->setCentralWidget(view_);
    view_->setController(this, document_);
    if (document_) {
        document_->setGraphicController(this);
        // Strokes are prepared and pressed through the drawing's tablet.
        tablet_ = std::make_unique<CanvasDocumentTablet>(*document_);
        view_->creationHost().setCreationTablet(tablet_.get());
        view_->gestures().setTablet(tablet_.get());
        // A stored zoom of 0 or less cannot serve as a scale, so the view starts at 100 then; a
        // stored 250 is taken as it is.
        view_->setZoomPercent(document_->zoomPercent() > 0 ? document_->zoomPercent() : 100);
    }
    recomputeHandles();
}

// Both closing steps return at once when they have already run. The window, and the view with it,
// is freed after this body as a member, so view_ can still be used while the document is being
// detached.
CLVDocumentController::~CLVDocumentController()
{
    cleanControllerTriad();
    documentDeallocating();
    // The parts' widgets live in the window; they go before it.
    parts_.reset();
    live_.reset();
}

GraphicViewHost *CLVDocumentController::graphicView() const
{
    return view_;
}

CanvasContext *CLVDocumentController::canvasContext() const
{
    return view_ ? &canvasContextOf(*view_) : nullptr;
}

QAbstractScrollArea *CLVDocumentController::canvasWidget() const
{
    return view_;
}

void CLVDocumentController::updateCanvasSize()
{
    if (view_)
        view_->updateCanvasSize();
}

// This getter and the four after it answer with the same object, the view's modelRoles(), each
// through a different interface. Callers must expect null when there is no view.
GraphicCommandRole *CLVDocumentController::graphicCommands() const
{
    return view_ ? &view_->modelRoles() : nullptr;
}

CanvasStructureRole *CLVDocumentController::canvasStructure() const
{
    return view_ ? &view_->modelRoles() : nullptr;
}

GraphicPlacementRole *CLVDocumentController::graphicPlacement() const
{
    return view_ ? &view_->modelRoles() : nullptr;
}

GraphicDuplicationRole *CLVDocumentController::graphicDuplication() const
{
    return view_ ? &view_->modelRoles() : nullptr;
}

ContainedTextRole *CLVDocumentController::containedText() const
{
    return view_ ? &view_->modelRoles() : nullptr;
}

// Parts set earlier are destroyed by the assignment, with no closing call made to them here;
// passing null takes the parts away.
void CLVDocumentController::setWindowParts(std::unique_ptr<DocumentWindowParts> parts)
{
    parts_ = std::move(parts);
}

void CLVDocumentController::shutDown()
{
    if (parts_)
        parts_->shutDown();
}

void CLVDocumentController::cleanControllerTriad()
{
    if (triadCleaned_)
        return;
    // Set before the parts are called, so a call that comes back here during their clean-up
    // returns at once.
    triadCleaned_ = true;
    if (parts_)
        parts_->cleanControllerTriad();
}

// Detaches in order: the parts, then the view, then the document. The parts are called while
// document() still answers, so they can reach the document to let go of it.
void CLVDocumentController::documentDeallocating()
{
    if (deallocated_)
        return;
    deallocated_ = true;
    if (parts_)
        parts_->documentDeallocating();
    if (view_) {
        view_->cleanControllerTriad();
        // The canvas was given plain pointers to the tablet. They are cleared here, before
        // tablet_.reset() frees it, or the canvas would be left with dangling ones.
        view_->creationHost().setCreationTablet(nullptr);
        view_->gestures().setTablet(nullptr);
    }
    tablet_.reset();
    if (document_) {
        // The undo records of hold-offs must not outlive the controller they pop.
        document_->undoManager().removeAllActionsWithTarget(this);
        // If another controller has been installed on the document in the meantime, it stays in
        // place.
        if (document_->graphicController() == this)
            document_->setGraphicController(nullptr);
    }
    document_ = nullptr;
}

// --- main window ----------------------------------------------------------------------------------

void CLVDocumentController::dcWindowBecameMain()
{
    // Changed before the selection is invalidated, so a repaint that asks windowIsMain() gets the
    // new state.
    windowIsMain_ = true;
    // A hold that was never popped ends here.
    clearHoldOffSync();
    if (view_)
        view_->invalidateGraphics(view_->selection().orderedSelectedGraphics());
    if (parts_)
        parts_->windowBecameMain();
}

// Hold-offs are not touched here; those still on the stack are cleared when the window next
// becomes main.
void CLVDocumentController::dcWindowResignedMain()
{
    windowIsMain_ = false;
    if (view_)
        view_->invalidateGraphics(view_->selection().orderedSelectedGraphics());
    if (parts_)
        parts_->windowResignedMain();
}

void CLVDocumentController::syncGDetailsDrawer()
{
    if (parts_)
        parts_->syncGDetailsDrawer();
}

void CLVDocumentController::syncLayersDrawer()
{
    if (parts_)
        parts_->syncLayersDrawer();
}

void CLVDocumentController::queueSyncGridPalette()
{
    // The palette lives above the canvas: the drawing's application host queues its sync.
    if (document_)
        if (DocumentApplicationHost *application = document_->services().application)
            application->syncGridPanel();
}

void CLVDocumentController::syncLayersMenu()
{
    if (parts_)
        parts_->syncLayersMenu();
}

void CLVDocumentController::invalidateZoomMenuView()
{
    if (parts_)
        parts_->invalidateZoomMenuView();
}

// --- hold-off -------------------------------------------------------------------------------------

void CLVDocumentController::pushWithUndoHoldOffSync(HoldOffLevel level)
{
    // The two undo-aware methods register each other: a push records a pop, and a pop records a
    // push. With nothing to undo, the level is still pushed but no record is made.
    if (document_ && document_->undoManager().canUndo())
        document_->undoManager().registerUndo(this, [this] { popWithUndoHoldOffSync(); });
    holdOff_.push(level);
}

void CLVDocumentController::popWithUndoHoldOffSync()
{
    // The base entry counts as one, so a depth below 2 means there is no push to take back.
    // Returning before the registration also keeps an unmatched pop from recording a push.
    if (holdOff_.depth() < 2)
        return;
    if (document_ && document_->undoManager().canUndo()) {
        // Read before the pop below; afterwards it would describe the entry underneath instead of
        // the one being removed.
        const HoldOffLevel replay = holdOff_.anyHoldOffSync() ? HoldOffLevel::Attributes : HoldOffLevel::None;
        document_->undoManager().registerUndo(this, [this, replay] { pushWithUndoHoldOffSync(replay); });
    }
    holdOff_.pop();
}

// --- zoom -----------------------------------------------------------------------------------------

double CLVDocumentController::zoomPercent() const
{
    // This is the view's zoom. When the document already holds a new value, the old one is
    // answered until zoomPercentChanged() has carried it over.
    return view_ ? view_->canvasGeometry().zoomPercent() : 100;
}

void CLVDocumentController::setZoomPercent(double percent)
{
    // The centre is read while the old zoom is still in force, and false asks for no undo step.
    setZoomPercentWithCenter(percent, currentScreenCenter(), false);
}

void CLVDocumentController::zoomPercentChanged()
{
    if (!view_ || !document_)
        return;
    // The zoom must be set before centring, which works from the visible size in document points.
    // A canvas 800 pixels wide shows 400 points at 200 %, so a centre at x 500 needs an origin at
    // 300; the width at 100 % would give 100.
    view_->setZoomPercent(document_->zoomPercent());
    centerOnPoint(document_->zoomCenter());
    // Follows the view's zoom change, since the sizes are computed from zoomPercent(), which reads
    // the view.
    recomputeHandles();
    if (parts_)
        parts_->zoomChanged();
}

std::optional<Rect> CLVDocumentController::clipViewBounds() const
{
    if (!view_)
        return std::nullopt;
    return view_->canvasGeometry().clipBounds();
}

void CLVDocumentController::setThemeSizeFactor(double factor)
{
    themeSizeFactor_ = factor;
    recomputeHandles();
}

void CLVDocumentController::recomputeHandles()
{
    // At 100 % a document point is one logical pixel; the device pixel ratio gives the pixels.
    minLineWidth_ = minLineWidthForZoom(zoomPercent(), view_ ? view_->devicePixelRatioF() : 1);
    // When update() answers false, the graphics keep their selected bounds. The minimum line width
    // has been renewed by then, so it follows the zoom and pixel ratio either way.
    if (!handles_.update(zoomPercent(), themeSizeFactor_) || !document_)
        return;
    // The handles are part of every selected bounds.
    for (const std::shared_ptr<CLVGraphic> &graphic : document_->graphicsForVisibleLayersIncludeGuides(true))
        graphic->setSelectedBoundsValid(false);
}

// --- scrolling ------------------------------------------------------------------------------------

Point CLVDocumentController::currentScreenCenter() const
{
    return view_ ? view_->canvasGeometry().currentScreenCenter() : kZeroPoint;
}

// Needs a view; callers test for one first. The visible size is kept and only the origin moves.
// Alignment comes first and the constraint second, so the constraint has the last word on where
// the canvas stops.
void CLVDocumentController::applyScrollOrigin(Point origin)
{
    const CanvasGeometry &geometry = view_->canvasGeometry();
    const Rect aligned = geometry.centerScanRect({origin, geometry.clipBounds().size});
    view_->setScrollOrigin(geometry.constrainBoundsRect(aligned).origin);
}

void CLVDocumentController::centerOnPoint(Point center)
{
    if (!view_)
        return;
    const Size size = view_->canvasGeometry().clipBounds().size;
    applyScrollOrigin({center.x - size.width / 2, center.y - size.height / 2});
}

void CLVDocumentController::scrollDragForWindowPosition(int edgeCode, double moveFraction)
{
    if (!view_)
        return;
    const CanvasGeometry &geometry = view_->canvasGeometry();
    const Rect bounds = geometry.clipBounds();
    Point origin = bounds.origin;
    // Codes 3 to 6 move half the fraction, 7 to 10 the fraction, 11 to 14 twice it; within each
    // group left, top, bottom, right.
    if (edgeCode >= 3 && edgeCode <= 14) {
        // Code 9 with a fraction of 0.1 over a visible area of 800 by 600 gives group 1 and side
        // 2, so the origin moves down by 60. Code 14 gives group 2 and side 3, so it moves right
        // by 160.
        const int group = (edgeCode - 3) / 4;
        const int side = (edgeCode - 3) % 4;
        const double scale = group == 0 ? 0.5 : (group == 1 ? 1.0 : 2.0);
        const double dx = scale * moveFraction * bounds.width();
        const double dy = scale * moveFraction * bounds.height();
        switch (side) {
        case 0:
            origin.x -= dx;
            break;
        case 1:
            origin.y -= dy;
            break;
        case 2:
            origin.y += dy;
            break;
        default:
            origin.x += dx;
            break;
        }
    }
    // The drawn cursors would be left behind where the content moved.
    view_->cursorTracking().clearAllCursors();
    applyScrollOrigin(origin);
}

// Only the rect's origin is used. Its size is ignored and the zoom stays as it is, so a rect taken
// at another zoom does not bring back the same visible area.
void CLVDocumentController::restoreClipViewBounds(const Rect &rect)
{
    if (view_)
        applyScrollOrigin(rect.origin);
}

// --- neighbours -----------------------------------------------------------------------------------

void CLVDocumentController::clearSelection()
{
    if (view_)
        view_->selection().clearSelection();
}

// Plain pointers in selection order that keep nothing alive: use them at once, and do not hold
// them across a change that may free the graphics.
std::vector<CLVGraphic *> CLVDocumentController::orderedSelectedGraphics() const
{
    std::vector<CLVGraphic *> graphics;
    if (!view_)
        return graphics;
    graphics.reserve(view_->selection().orderedSelectedGraphics().size());
    for (const std::shared_ptr<CLVGraphic> &graphic : view_->selection().orderedSelectedGraphics())
        graphics.push_back(graphic.get());
    return graphics;
}

void CLVDocumentController::selectGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    if (view_)
        view_->selection().selectGraphics(graphics);
}

void CLVDocumentController::killEditing()
{
    if (view_)
        view_->selection().killEditing();
}

void CLVDocumentController::providePasteboardPendingData()
{
    // The qualified name is needed: inside the class, the method of the same name hides the free
    // function.
    if (view_)
        velloran::providePasteboardPendingData(canvasContextOf(*view_));
}

void CLVDocumentController::refreshViewMenuAction()
{
    if (view_)
        view_->refreshViewMenuAction();
}

void CLVDocumentController::documentDidRevert()
{
    if (view_) {
        // The selected graphics left the drawing; forgetting them is no step to undo.
        if (document_)
            document_->undoManager().disableUndoRegistration();
        view_->selection().clearSelection();
        // Balances the disabling above. Leaving between the two would keep undo registration off
        // for later edits.
        if (document_)
            document_->undoManager().enableUndoRegistration();
        view_->setNeedsDisplay();
    }
    if (parts_)
        parts_->documentDidRevert();
}

GridPairHost *CLVDocumentController::gridPair() const
{
    return document_ && document_->gridPair() ? document_->gridPair()->gridPairHost() : nullptr;
}

void CLVDocumentController::presentError(const CLVError &error)
{
    if (!window_)
        return;
    auto *alert = new QMessageBox(QMessageBox::Warning, error.description(), error.description(), QMessageBox::Ok,
                                  window_.get());
    QString informative = error.failureReason();
    // Reason and suggestion are parted by a blank line; a suggestion without a reason stands
    // alone, with no empty lines above it.
    if (!error.recoverySuggestion().isEmpty())
        informative += (informative.isEmpty() ? QString() : QStringLiteral("\n\n")) + error.recoverySuggestion();
    alert->setInformativeText(informative);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, so the caller goes on before the user has answered. That is why the alert
    // is on the heap and deletes itself on closing; as a child of the window it also goes if the
    // window goes first.
    alert->open();
}

} // namespace velloran
