// The canvas's hit tests over its on-screen selectable graphics with the window's tolerances: the
// rules of CanvasHitTest.h applied to what a canvas context shows, for tools and sessions that
// hold only the context. Also the unlocking of graphics that a move takes along.
#pragma once

#include "canvas/hittest/CanvasHitTest.h"

namespace velloran {

class CanvasContext;

// The window's hit distance (16 without a window controller) and half knob width (4).
[[nodiscard]] double canvasHitDistance(const CanvasContext &context);
[[nodiscard]] double canvasHalfHandleWidth(const CanvasContext &context);

// The plain and the selection hit test over the selectable graphics on screen.
[[nodiscard]] HitGraphicList graphicsUnderPoint(CanvasContext &context, Point point);
[[nodiscard]] HitGraphicList selCheckGraphicsUnderPoint(CanvasContext &context, Point point);
// The graphic a click means among those under the point, with the window's half knob width.
[[nodiscard]] std::shared_ptr<CLVGraphic> sortOutHitGraphicAtPoint(const CanvasContext &context, Point point,
                                                                   bool extending,
                                                                   const HitGraphicList &graphicsUnderPoint,
                                                                   const CLVGraphic *knobGraphic,
                                                                   std::uint64_t modifierFlags);

// Clears the move and delete locks of the graphics for a move, with undo.
void unlockGraphics(const HitGraphicList &graphics);

} // namespace velloran
