// The snap toggles of Format > Grid and the snapping of the selection onto a grid, over the
// canvas's context. The toggles flip a switch of the drawing's grid pair, keep the choice for new
// drawings (the canvas's snap memory, CanvasSnaps::snapMemory) and post "GridDidChange"; they
// change settings, not graphics: no undo, no step name. Snapping the selection moves graphics
// with undo; move-locked graphics stay. Without a drawing or a grid pair each does nothing and
// each question answers false.
#pragma once

#include "canvas/snapping/CanvasSnapMemory.h"
#include "model/hosts/GridPairHost.h"

namespace velloran {

class CanvasContext;

void toggleSnapSwitch(CanvasContext &canvas, SnapSwitch which);
void toggleGridSnaps(CanvasContext &canvas, GridPairGrid grid);
void toggleGridShows(CanvasContext &canvas, GridPairGrid grid);
[[nodiscard]] bool snapSwitchOn(const CanvasContext &canvas, SnapSwitch which);
[[nodiscard]] bool gridSnapsOn(const CanvasContext &canvas, GridPairGrid grid);
[[nodiscard]] bool gridShowsOn(const CanvasContext &canvas, GridPairGrid grid);
// Moves each selected graphic's grid reference point onto that grid, whatever its snapping
// switch says, soft snap off meanwhile ("Snap To Major Grid", "Snap To Minor Grid").
void snapSelectionToGrid(CanvasContext &canvas, GridPairGrid grid);
// Snaps the selection with the grids as they are set; names nothing.
void snapGraphics(CanvasContext &canvas);

} // namespace velloran
