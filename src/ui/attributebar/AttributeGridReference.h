// The grid reference chosen in an attribute view's snap menu, applied to the selection: each
// selected graphic gets a new grid reference of the position (its user-defined point kept),
// swapped in with undo, and, when one of the drawing's grids snaps, the selection is snapped by
// the new references within the same step, "Change Grid Reference". A graphic whose reference
// already has the position is left alone; nothing changed names no step.
//
// Stands in for the grid-reference palette until it comes with the snapping subsystem.
#pragma once

#include "attributes/GridRefPositions.h"

#include <QStringList>

namespace velloran {

class CLVDocumentView;

// Answers whether any graphic changed.
bool applyGridReferencePosition(CLVDocumentView &canvas, GridRefPosition position);
// The localised names of positions Top Left to Last Point, as the snap menus offer them.
[[nodiscard]] const QStringList &gridRefPositionsAttributeView();

} // namespace velloran
