// The grid-reference palette as the attribute bar drives it: a grid reference names which point
// of a graphic lands on the grid (GridRefPosition). The snap pop-ups point the palette at the focus
// graphic's reference and ask it to apply a new position to the selection.
//
// Implemented by the default here, which swaps the new reference into each selected graphic through
// the palettes' undoable swap (CLVGraphicPanel::swapImmutableObject); the snapping subsystem's
// Align to Grid palette (palettes/gridref) is told to show what the bar chose.
#pragma once

#include "attributes/GridRefPositions.h"

#include <memory>

namespace velloran {

class CanvasContext;
class CLVGridRef;

class GridReferencePalette {
public:
    virtual ~GridReferencePalette() = default;

    // The reference new ones are derived from; none: the shared default.
    virtual void setPanelTarget(std::shared_ptr<const CLVGridRef> target) = 0;
    [[nodiscard]] virtual std::shared_ptr<const CLVGridRef> panelTarget() const = 0;
    // Swaps the reference into every selected graphic of the canvas, undoably, and makes it the
    // target; with nothing selected it becomes the reference for new graphics. When the drawing's
    // grid snaps, the graphics whose position changed are then snapped by the new reference, in
    // the same step. Names no step.
    virtual void applyGridRef(CanvasContext &canvas, std::shared_ptr<const CLVGridRef> gridRef) = 0;
    // A reference of the position, derived from the target (its point kept), applied as one step
    // named "Change Grid Reference".
    virtual void gridRefPositionAction(CanvasContext &canvas, GridRefPosition position) = 0;
};

// The palette the bar drives.
[[nodiscard]] GridReferencePalette &gridReferencePalette();

} // namespace velloran
