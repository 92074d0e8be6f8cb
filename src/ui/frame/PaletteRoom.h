// Room among the palettes for a window that opens for the first time: the frames of the program's
// palettes that show, and the corner at which a window's frame stands clear of them inside a
// screen (clearPalettePosition of WindowPlacement.h). A window shown before keeps its own place:
// only its first opening looks for room. Main thread only.
#pragma once

#include "platform/Geometry.h"

#include <QPoint>

#include <vector>

class QWidget;

namespace velloran {

// The frames of the palettes that show (the program's top-level tool windows), the window's own
// left out.
[[nodiscard]] std::vector<Rect> shownPaletteFrames(const QWidget *except);

// The corner of the window's frame (Qt's coordinates) nearest the one given at which the frame
// lies clear of the palettes that show and inside a screen's available area; the corner given
// when it already does or when there is no such place.
[[nodiscard]] QPoint frameCornerClearOfPalettes(const QWidget &window, QPoint corner);

} // namespace velloran
