// Painting order of the selection. Graphics move within their own layers; a shape and its
// contained text stay together; send-locked graphics are skipped. Each command is one named undo
// step and offers itself to the Edit menu's Repeat.
#pragma once

#include "canvas/commands/CanvasSendFlags.h"

#include <memory>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

// Which moves would change something for the selection as it is now (the menu preparation keeps
// them until the next one).
[[nodiscard]] CanvasSendFlags workOutSendFlags(const CanvasContext &canvas);
// Send To Front / Send To Back: the selection to the top or the bottom of its layers.
void sendToFront(CanvasContext &canvas);
void sendToBack(CanvasContext &canvas);
// Send Forward / Send Backward: each selected graphic one place up or down.
void sendForward(CanvasContext &canvas);
void sendBackward(CanvasContext &canvas);
// Send Selection Front / Back / Forward / Backward: the others gather round the frontmost (front,
// forward) or backmost (back, backward) selected graphic; fewer than two selected beep.
void sendSelectionFront(CanvasContext &canvas);
void sendSelectionBack(CanvasContext &canvas);
void sendSelectionForward(CanvasContext &canvas);
void sendSelectionBackward(CanvasContext &canvas);
// Reverse Order: swaps the first and last, second and second-last... of pairs on one layer.
void sendReverseOrder(CanvasContext &canvas);
// Whether the arrange palette and the user tools may offer the moves for these graphics.
[[nodiscard]] bool canSendToFrontWithGraphics(const CanvasContext &canvas,
                                              const std::vector<std::shared_ptr<CLVGraphic>> &graphics);
[[nodiscard]] bool canSendToBackWithGraphics(const CanvasContext &canvas,
                                             const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

} // namespace velloran
