// The hand tool of the main tool palette: with Option it pans the canvas after the hand; else a
// press drags the selection, first adding the graphic under the pointer (or, with Command and
// two or more selected, first taking the one under the pointer out of the selection).
#pragma once

namespace velloran {

class CanvasContext;
struct CanvasEvent;

void selectAndMoveWithEvent(CanvasContext &context, const CanvasEvent &mouseDown);
// The canvas follows the pointer until the button goes up.
void panWithEvent(CanvasContext &context, const CanvasEvent &mouseDown);

} // namespace velloran
