/*
 * Lets a caller that holds a document view use the drag session's node replacement: the view leads
 * to its canvas context, whose drag host carries out the replacement.
 */
#include "canvas/nodes/CanvasNodeTracking.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasDragHost.h"
#include "canvas/nodes/CanvasNodeDragSession.h"

namespace velloran {

std::vector<std::shared_ptr<CLVGraphic>> replaceNodeGraphicsByCopies(CLVDocumentView &view,
                                                                     const std::vector<std::shared_ptr<CLVGraphic>> &owners)
{
    const std::shared_ptr<CanvasDragHost> host = canvasContextOf(view).dragHost();
    return replaceNodeGraphicsByCopies(*host, owners);
}

} // namespace velloran
