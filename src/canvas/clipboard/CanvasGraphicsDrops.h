// Graphics dragged from another drawing window (or copied there and dragged as data) dropped on
// the canvas: they go into the active layer where the dragged picture was let go, are selected,
// and the step is named "Drop from another drawing". The canvas's drag destination
// (CanvasDropDestination.h) hands it drags whose first kind is a graphics copy.
//
// Where the picture was let go: the drag carries the vector from the dragged graphics' visible
// bottom-left corner to the mouse-down point, so that corner lands at the drop point less that
// vector; without it the corner lands at the drop point.
//
// Graphics with transfer rules (TransferApplication.h) are sized, stripped, converted and
// wrapped by them first, and keep them. A single graphic whose rules carry properties only
// inserts nothing: its properties go onto the graphic under the drop point. A copy without
// graphics that carries a library's arrange tool runs that tool at the drop (ArrangeToolDrops.h).
#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

class QMimeData;

namespace velloran {

class CLVDocumentView;
class CLVGraphic;

// With the drawing's grids snapping, every graphic moved by the vector that snaps the first one's
// reference point to the grid, connector ends following.
void snapDroppedGraphicsToGrid(CLVDocumentView &view, const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

// Inserts the graphics the data holds as described above; false, with nothing changed, when it
// holds none the document can read.
bool dropGraphicsOnCanvas(CLVDocumentView &view, const QMimeData &data, Point point);

} // namespace velloran
