// Canvas events as the creation steps of the path kinds read them: presses with their click
// count, releases, moves and drags of the viewport, keys and modifier changes of the view, and
// the pen's pressure from tablet events, mapped by the canvas's event adapter, so that a double
// click, Backspace (127) and the keypad Enter (3) arrive as everywhere else on the canvas.
#pragma once

#include "canvas/context/CanvasEvent.h"
#include "model/path/BezierCreationHost.h"

#include <optional>

namespace velloran {

// A canvas event as the creation steps see it; none for the kinds they never read.
[[nodiscard]] std::optional<CreationEvent> creationEventOf(const CanvasEvent &event, double pressure);

} // namespace velloran
