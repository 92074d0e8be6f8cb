/*
 * Applies a canvas margin change to the pages spec, the layer scales and the graphics together,
 * then refreshes the window and registers the reverse step for undo. The full-screen handlers
 * choose one of the drawing's stored margins and go through the same path, then record the
 * full-screen flag. The document, controller and view are plain pointers that cleanControllerTriad
 * clears, after which the public methods do nothing.
 */
#include "ui/window/CLVWindowDelegate.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/roles/ConnectionMoveLockRole.h"

#include <cmath>

namespace velloran {

// The controller is found through the document and the view through the controller, so either may
// be null while the document is set.
CLVWindowDelegate::CLVWindowDelegate(CLVDocument *document)
    : document_(document)
{
    controller_ = document ? CLVDocumentController::of(documentContextOf(document)->graphicController()) : nullptr;
    view_ = controller_ ? controller_->documentView() : nullptr;
}

CLVWindowDelegate::~CLVWindowDelegate()
{
    cleanControllerTriad();
}

// Runs again from the destructor, where a cleared document makes it harmless. The undo steps must
// go first, as they capture this delegate and are reached through the document.
void CLVWindowDelegate::cleanControllerTriad()
{
    // The margin undo steps call this delegate.
    if (document_)
        documentContextOf(document_)->undoManager().removeAllActionsWithTarget(this);
    document_ = nullptr;
    controller_ = nullptr;
    view_ = nullptr;
}

void CLVWindowDelegate::setNewMargin(double margin)
{
    if (!document_ || !std::isfinite(margin) || margin < 0)
        return;
    // The old margin is read before the spec is replaced; both the shift and the undo step need
    // it.
    CLVPagesSpec pages = layerDocumentContextOf(document_)->pagesSpec();
    const double oldMargin = pages.canvasMargin();
    const double delta = margin - oldMargin;
    if (!(std::fabs(delta) > kSmallestMarginChange))
        return;
    pages.setCanvasMargin(margin);
    viewSettingsOf(document_)->setPagesSpec(pages);

    // Connected graphics would be dragged along by each other's move: lock them first.
    CLVGraphic::GraphicList locked;
    // Locking takes a full pass over all layers before anything moves, since connected graphics
    // may lie on different layers. Just those that report a lock set here are kept for unlocking.
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document_)->layers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            auto *locks = graphic->role<ConnectionMoveLockRole>();
            if (locks && locks->setMoveConnectionLocksWithGraphics({}))
                locked.push_back(graphic);
        }
    }
    // Going from a margin of 20 to 50 gives a delta of 30: a scale origin at (100, 100) moves to
    // (130, 130) along with the graphics, so coordinates measured from the origin stay the same.
    for (const std::shared_ptr<CLVLayer> &layer : documentContextOf(document_)->layers()) {
        CLVScale &scale = layer->clvScale();
        scale.setOrigin({scale.origin().x + delta, scale.origin().y + delta});
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            graphic->makeBoundsValid();
            graphic->moveBy(delta, delta);
            graphic->didMoveWithVector(delta, delta);
        }
    }
    // The locks are released after the last move, and the role is known to exist because the first
    // pass found it.
    for (const std::shared_ptr<CLVGraphic> &graphic : locked)
        graphic->role<ConnectionMoveLockRole>()->clearMoveConnectionLocks();

    // The drawing is already changed at this point; without a controller just the window refresh
    // is left out.
    if (controller_) {
        if (view_)
            controller_->updateCanvasSize();
        if (DocumentWindowParts *parts = controller_->windowParts())
            parts->setViews();
        controller_->invalidateGraphicRulers();
    }
    // Undoing calls this method with the old margin, which registers the opposite step in its
    // turn.
    documentContextOf(document_)->undoManager().registerUndo(this, [this, oldMargin] { setNewMargin(oldMargin); });
    documentContextOf(document_)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Canvas Margin")));
}

void CLVWindowDelegate::switchFullScreenMargin(double margin, bool fullScreen)
{
    if (!document_)
        return;
    if (std::fabs(layerDocumentContextOf(document_)->pagesSpec().canvasMargin() - margin) > kFullScreenMarginTolerance)
        setNewMargin(margin);
    // Read afresh, because setNewMargin may have replaced the spec and an older copy would write
    // the former margin back. The flag is stored even when the margins are within the tolerance
    // and nothing moves.
    CLVPagesSpec pages = layerDocumentContextOf(document_)->pagesSpec();
    pages.setFullScreen(fullScreen);
    viewSettingsOf(document_)->setPagesSpec(pages);
}

void CLVWindowDelegate::windowDidEnterFullScreen()
{
    if (document_)
        switchFullScreenMargin(layerDocumentContextOf(document_)->pagesSpec().fullScreenCanvasMargin(), true);
}

void CLVWindowDelegate::windowDidExitFullScreen()
{
    if (document_)
        switchFullScreenMargin(layerDocumentContextOf(document_)->pagesSpec().nonFullScreenCanvasMargin(), false);
}

} // namespace velloran
