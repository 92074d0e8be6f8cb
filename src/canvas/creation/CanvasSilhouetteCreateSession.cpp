/*
 * Extends the freehand session at both ends of a stroke: the tool is held before the stroke
 * starts, and the finished stroke is offered for merging before the session closes.
 */
#include "canvas/creation/CanvasSilhouetteCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandCreation.h"
#include "model/path/freehand/SilhouetteAccretion.h"

namespace velloran {

void CanvasSilhouetteCreateSession::beginWithEvent(const CanvasEvent &event)
{
    // The silhouette tool stays chosen, so that the next stroke can grow this one.
    if (FreehandToolHost *host = freehandToolHost()) {
        host->setHoldButtonOnUse(true);
        host->externalDoubleClick();
    }
    CanvasFreehandCreateSession::beginWithEvent(event);
}

void CanvasSilhouetteCreateSession::mouseUp(const CanvasEvent &event)
{
    if (isFinished())
        return;
    bool accepted = finishStrokeAt(event);
    CanvasContext *context = sessionContext();
    CLVDocument *document = context ? context->document() : nullptr;
    // Only an accepted stroke is merged. The merge's result then replaces accepted and decides
    // whether the new graphic joins; without a document or host the stroke's own result stands.
    if (FreehandToolHost *host = freehandToolHost(); accepted && document && host)
        accepted = accreteSilhouette(sessionGraphic(), *document, *host, true, true);
    finishSessionAccepted(accepted);
}

} // namespace velloran
