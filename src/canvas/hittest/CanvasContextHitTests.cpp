/*
 * Supplies the hit tests on plain graphic lists with what a canvas context knows: its selectable
 * graphics on screen, the window's tolerances and the gradient adjuster. The tolerances come from
 * the document's window controller, with fixed defaults when there is no document or no
 * controller. Unlocking stands apart and changes the graphics' locks.
 */
#include "canvas/hittest/CanvasContextHitTests.h"

#include "attributes/CLVLock.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"

namespace velloran {

namespace {

const DocumentControllerHost *controllerOf(const CanvasContext &context)
{
    const CLVDocument *document = context.document();
    return document ? documentContextOf(document)->graphicController() : nullptr;
}

} // namespace

double canvasHitDistance(const CanvasContext &context)
{
    const DocumentControllerHost *controller = controllerOf(context);
    return controller ? controller->graphicHitDistance() : 16;
}

double canvasHalfHandleWidth(const CanvasContext &context)
{
    const DocumentControllerHost *controller = controllerOf(context);
    return controller ? controller->graphicHalfHandleWidth() : 4;
}

HitGraphicList graphicsUnderPoint(CanvasContext &context, Point point)
{
    return graphicsUnderPoint(context.onScreen().selectableGraphicsOnScreen(), point, canvasHitDistance(context));
}

HitGraphicList selCheckGraphicsUnderPoint(CanvasContext &context, Point point)
{
    // The adjuster may be null, in which case no gradient knob counts as a hit.
    return selCheckGraphicsUnderPoint(context.onScreen().selectableGraphicsOnScreen(), point, canvasHitDistance(context),
                                      context.services().gradientAdjuster);
}

std::shared_ptr<CLVGraphic> sortOutHitGraphicAtPoint(const CanvasContext &context, Point point, bool extending,
                                                     const HitGraphicList &graphicsUnderPoint,
                                                     const CLVGraphic *knobGraphic, std::uint64_t modifierFlags)
{
    return sortOutHitGraphicAtPoint(point, extending, graphicsUnderPoint, knobGraphic, modifierFlags,
                                    canvasHalfHandleWidth(context));
}

void unlockGraphics(const HitGraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const std::shared_ptr<const CLVLock> old = graphic->clvLock();
        // Graphics with neither lock are passed over, so they get no lock swap and no change
        // notice.
        if (!old || (!old->moveLock() && !old->deleteLock()))
            continue;
        // The shared lock is const, so a copy is edited and swapped in. Starting from the old lock
        // keeps its other settings, and the old one is handed over with it.
        CLVMutableLock unlocked(*old);
        unlocked.setMoveLock(false);
        unlocked.setDeleteLock(false);
        graphic->swapLock(std::make_shared<const CLVLock>(unlocked), old);
        graphic->didChange();
        graphic->generateAllBounds();
    }
}

} // namespace velloran
