// Palettes that take graphics dragged off the canvas. While the selection is moved, a pointer over
// such a palette's drop area counts as having left the canvas, so the move turns into a drag the
// palette can take even where the palette overlaps the drawing's window.
//
// The palettes answer (CLVPanel::screenPointOverDragTarget in src/ui/panels); WindowProgram in
// src/app/ProgramServices.cpp installs that answer. Without it no palette takes such drags.
#pragma once

#include <QPoint>

#include <functional>

namespace velloran {

void setCanvasDropPaletteFunction(std::function<bool(QPoint globalPosition)> probe);
[[nodiscard]] bool hasCanvasDropPaletteFunction();
// Whether the screen point lies over the drop area of an on-screen palette that takes graphics.
[[nodiscard]] bool pointerOverCanvasDropPalette(QPoint globalPosition);

} // namespace velloran
