#include "canvas/CLVDocumentController.h"

#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <QMainWindow>

namespace velloran {

CLVDocumentController::CLVDocumentController(CLVDocument *document)
    : document_(document), window_(std::make_unique<QMainWindow>())
{
    view_ = new CLVDocumentView(window_.get());
    window_->setCentralWidget(view_);
    view_->setController(this, document_);
    if (document_) {
        document_->setGraphicController(this);
        view_->setZoomPercent(document_->zoomPercent() > 0 ? document_->zoomPercent() : 100);
    }
    recomputeHandles();
}

CLVDocumentController::~CLVDocumentController()
{
    cleanControllerTriad();
}

GraphicViewHost *CLVDocumentController::graphicView() const
{
    return view_;
}

void CLVDocumentController::cleanControllerTriad()
{
    if (view_)
        view_->cleanControllerTriad();
    if (document_) {
        // The undo records of hold-offs must not outlive the controller they pop.
        document_->undoManager().removeAllActionsWithTarget(this);
        if (document_->graphicController() == this)
            document_->setGraphicController(nullptr);
    }
    document_ = nullptr;
}

// --- hold-off -------------------------------------------------------------------------------------

void CLVDocumentController::pushWithUndoHoldOffSync(HoldOffLevel level)
{
    holdOff_.push(level);
    if (document_ && document_->undoManager().canUndo())
        document_->undoManager().registerUndo(this, [this] { popWithUndoHoldOffSync(); });
}

void CLVDocumentController::popWithUndoHoldOffSync()
{
    holdOff_.pop();
}

// --- zoom -----------------------------------------------------------------------------------------

double CLVDocumentController::zoomPercent() const
{
    return view_ ? view_->canvasGeometry().zoomPercent() : 100;
}

void CLVDocumentController::setZoomPercent(double percent)
{
    setZoomPercentWithCenter(percent, currentScreenCenter(), false);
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
    view_->clearAllCursors();
    applyScrollOrigin(origin);
}

void CLVDocumentController::restoreClipViewBounds(const Rect &rect)
{
    if (view_)
        applyScrollOrigin(rect.origin);
}

// --- neighbours -----------------------------------------------------------------------------------

void CLVDocumentController::clearSelection()
{
    if (view_)
        view_->clearSelection();
}

void CLVDocumentController::killEditing()
{
    if (view_)
        view_->killEditing();
}

void CLVDocumentController::refreshViewMenuAction()
{
    if (view_)
        view_->refreshViewMenuAction();
}

} // namespace velloran
