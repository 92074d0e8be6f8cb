// Deleting the selected graphics, and inserting graphics at a key index of a layer.
#pragma once

#include "platform/Types.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;
class CanvasCommandFrame;
class CanvasContext;

using CanvasGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// Some selected graphic has no delete lock and lies on an unlocked layer.
[[nodiscard]] bool anyGraphicsCanDelete(const CanvasContext &canvas);
// Deletes the deletable selected graphics across their layers ("Delete"); beeps when none is.
void deleteGraphicsAction(CanvasContext &canvas);
// Deletes one graphic of a layer whatever its locks (the caller weighed them) as "Delete".
void deleteTopLevelGraphic(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic);
// The removal bracket of Delete around the graphics in the caller's frame; with honourLocks,
// locked ones stay.
void deleteGraphicsInFrame(CanvasCommandFrame &frame, const CanvasGraphicList &graphics, bool honourLocks);
// Each through the document's removal, in the list's order.
void removeGraphics(CanvasContext &canvas, const CanvasGraphicList &graphics);
// Inserts the graphics, in their order upwards, at the index of the layer (the active one when
// none), never between a shape and its contained text; names no step, does not flush.
void insertGraphicsAtKeyIndex(CanvasContext &canvas, const CanvasGraphicList &graphics, Index keyIndex,
                              CLVLayer *layer = nullptr);
// The same into the active layer as one set: the layer is renumbered once and one undo takes the
// set out again, so an array of many copies costs in step with their number.
void insertPreparedGraphicsAtKeyIndex(CanvasContext &canvas, const CanvasGraphicList &graphics, Index keyIndex);
// While the layers drawer is open: posts "ColorSpaceChange" now and again on undo and redo.
void syncColorSpaceWithUndo(CanvasContext &canvas);
// A diagnostic (Control-D): the active layer's graphics, described, in the program's log between
// "dumpStart" and "dumpEnd".
void dumpGraphicsLongForm(const CanvasContext &canvas);

} // namespace velloran
