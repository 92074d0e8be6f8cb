// The shapes being drawn let the snaps go through the view's ShapeCreationHost; the snaps themselves
// are canvas/snapping/CanvasSnaps.

#include "canvas/CLVDocumentView.h"

#include "canvas/snapping/CanvasSnaps.h"

namespace velloran {

void CLVDocumentView::clearSnaps()
{
    snaps_->clearSnaps();
}

} // namespace velloran
