// The canvas's hit tests over its on-screen selectable graphics with the window's tolerances
// (the rules are in CanvasHitTest), the ruler query and the unlocking of graphics for a move.

#include "canvas/CLVDocumentView.h"

#include "attributes/CLVLock.h"
#include "canvas/CanvasHitTest.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

CLVDocumentView::GraphicList CLVDocumentView::graphicsUnderPoint(Point point)
{
    const double distance = controller_ ? controller_->graphicHitDistance() : 16;
    return velloran::graphicsUnderPoint(onScreen_->selectableGraphicsOnScreen(), point, distance);
}

CLVDocumentView::GraphicList CLVDocumentView::selCheckGraphicsUnderPoint(Point point)
{
    const double distance = controller_ ? controller_->graphicHitDistance() : 16;
    return velloran::selCheckGraphicsUnderPoint(onScreen_->selectableGraphicsOnScreen(), point, distance);
}

std::shared_ptr<CLVGraphic> CLVDocumentView::sortOutHitGraphicAtPoint(Point point, bool extending,
                                                                      const GraphicList &graphicsUnderPoint,
                                                                      const CLVGraphic *knobGraphic,
                                                                      std::uint64_t modifierFlags) const
{
    const double halfHandle = controller_ ? controller_->graphicHalfHandleWidth() : 4;
    return velloran::sortOutHitGraphicAtPoint(point, extending, graphicsUnderPoint, knobGraphic, modifierFlags, halfHandle);
}

bool CLVDocumentView::shouldCheckRuler() const
{
    if (selection_.selectedGraphics().empty())
        return creatingGraphic_ != nullptr;
    int masters = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection_.selectedGraphics()) {
        if (graphic->isMasterGraphic() && ++masters == 2)
            return false;
    }
    return masters == 1;
}

void CLVDocumentView::unlockGraphics(const GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const std::shared_ptr<const CLVLock> old = graphic->clvLock();
        if (!old || (!old->moveLock() && !old->deleteLock()))
            continue;
        CLVMutableLock unlocked(*old);
        unlocked.setMoveLock(false);
        unlocked.setDeleteLock(false);
        graphic->swapLock(std::make_shared<const CLVLock>(unlocked), old);
        graphic->didChange();
        graphic->generateAllBounds();
    }
}

} // namespace velloran
