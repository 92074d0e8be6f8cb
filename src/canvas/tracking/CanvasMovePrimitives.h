// Moving graphics on the canvas, and choosing which graphics a drag of the selection moves.
// The primitives serve every command that moves graphics (the move of the selection, nudging,
// alignment, the transform palette, the automation interface): each moves by a vector,
// repaints what moved, and registers the exact inverse as undo.
//
// The canvas may be null (an undo that runs after its window closed): the graphics still move,
// and only the repainting is skipped.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

using CanvasGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// Moves each graphic without a move lock by the vector, the host group (when given) told of each
// change; nothing when the host has a move lock. Posts "GraphicDidChange" with the document
// unless the controller holds off size syncs. Registers nothing.
void moveSelectedGraphics(CanvasContext *canvas, const CanvasGraphicList &graphics, Point vector, CLVGraphic *host);
// Moves by to - from and registers itself, with the points exchanged, as the undo.
void undoMoveSelectedGraphics(CanvasContext *canvas, const CanvasGraphicList &graphics, Point from, Point to,
                              const std::shared_ptr<CLVGraphic> &host);
// One graphic, by to - from, unless it has a move lock; registers its undo.
void moveGraphic(CanvasContext *canvas, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to);
void moveGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to);
// The undo form: moves whatever its lock, with the grids' snapping off around the move.
void undoMoveGraphic(CanvasContext *canvas, const std::shared_ptr<CLVGraphic> &graphic, Point from, Point to);

// Connector ends among the graphics keep to the graphics moving with them. The first answers
// whether any graphic locked an end.
bool setMoveConnectionLocksWithGraphics(const CanvasGraphicList &graphics);
void clearMoveConnectionLocksWithGraphics(const CanvasGraphicList &graphics);

// The same list when no graphic has a move lock, else those without one, in order.
[[nodiscard]] CanvasGraphicList cleanLockedWithSelections(const CanvasGraphicList &graphics);
// The list followed by each text link whose two linked text areas both move.
[[nodiscard]] CanvasGraphicList includeBridgedTextLinks(const CanvasGraphicList &graphics);
// With guides on their own snapping layer while another layer is active: a selection holding
// guide lines moves only the guide lines of the first one's kind (the others are deselected),
// and *anyGuides says so.
[[nodiscard]] CanvasGraphicList cleanGuides(CanvasContext &canvas, const CanvasGraphicList &graphics, bool *anyGuides);
// What a drag of the selection from the view point moves: one member of a lone selected group
// (unless Option is held), otherwise the selection without the text areas whose containers move
// them; locked graphics leave the list unless includeLocked.
[[nodiscard]] CanvasGraphicList groupModifiedSelectedGraphics(CanvasContext &canvas, Point viewPoint,
                                                              std::uint64_t modifierFlags, bool includeLocked);
// The lone selected group when the drag moves one of its members; null otherwise.
[[nodiscard]] std::shared_ptr<CLVGraphic> groupHostGraphic(CanvasContext &canvas, Point viewPoint,
                                                           std::uint64_t modifierFlags);

} // namespace velloran
