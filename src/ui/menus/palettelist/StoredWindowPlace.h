// Window places in the form the palette states store them: the frame's lower-left corner, y
// counted upwards from the bottom of the main screen (WindowFrames.h converts). Used by the
// capture and apply of the palettes and of the font, colour and spelling panels.
//
// Main thread only.
#pragma once

#include "platform/Geometry.h"

class QWidget;

namespace velloran {

// Wayland lets no client place its windows, nor tell where they are: there the stored places
// are neither read from windows nor applied to them.
[[nodiscard]] bool platformPlacesPalettes();

// The window frame's origin in the stored form.
[[nodiscard]] Point storedFrameOrigin(const QWidget &window);
// The top-left corner, in Qt's coordinates, of the window's frame standing at a stored origin.
[[nodiscard]] Point screenTopLeftOfStoredOrigin(const QWidget &window, Point storedOrigin);

// Moves a top-level window's frame to a stored origin; a place off every screen gives way to the
// fallback origin (also stored form), as palettes are placed, and the whole frame comes inside
// its screen's available area. Nothing where windows cannot be placed.
void moveWindowToStoredOrigin(QWidget &window, Point storedOrigin, Point storedFallback);

} // namespace velloran
