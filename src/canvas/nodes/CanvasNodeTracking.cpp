#include "canvas/nodes/CanvasNodeTracking.h"

#include "canvas/CanvasViewDragHost.h"
#include "canvas/nodes/CanvasNodeDragSession.h"

namespace velloran {

std::vector<std::shared_ptr<CLVGraphic>> replaceNodeGraphicsByCopies(CLVDocumentView &view,
                                                                     const std::vector<std::shared_ptr<CLVGraphic>> &owners)
{
    CanvasViewDragHost host(view);
    return replaceNodeGraphicsByCopies(host, owners);
}

} // namespace velloran
