// Selecting by dragging an area over the canvas: the rectangular rubber band and the free lasso.
// Each is a drag session begun on its mouse-down. While it runs the outline and the graphics it
// catches are the view's rubber-band overlay, which the canvas draws and previews the handles
// from; at the mouse-up the caught graphics join the selection, or leave it while the view's
// selectionSubtracts flag is set. With the node edit tool the rubber band also selects the
// caught graphics' nodes inside it. A press held still opens the context menu instead.
#pragma once

#include "canvas/tools/CanvasAreaTests.h"

#include <cstdint>

namespace velloran {

class CanvasContext;
struct CanvasEvent;

void rubberbandSelectWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, CanvasAreaTest test);
void freeLassoSelectWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, CanvasAreaTest test);

// Without Shift the node selection first loses every node whose graphic is not among the
// graphics or whose knob lies outside the rectangle; then each graphic adds its nodes inside it.
void rubberbandSelectNodesWithGraphics(CanvasContext &context, const CanvasAreaGraphicList &graphics, const Rect &rect,
                                       std::uint64_t modifierFlags);

// Redraws the graphics' selected bounds and those of their connected auto-dimensions.
void invalidateRubberbandGraphics(CanvasContext &context, const CanvasAreaGraphicList &graphics);

} // namespace velloran
