// The screens a window may stand on, as plain values, so that placement can be computed and
// tested without a display. Rectangles are in Qt's virtual-desktop coordinates (y grows
// downwards); the stored forms of the design count y upwards from the bottom of the main screen,
// and the conversions below translate at that edge only.
#pragma once

#include "platform/Geometry.h"

#include <vector>

class QScreen;

namespace velloran {

struct ScreenInfo {
    Rect frame;
    // The frame less the panels and docks of the desktop.
    Rect visibleFrame;
    double devicePixelRatio = 1;
    // Physical size in millimetres, as the display reports it (0 or nonsense on many).
    Size physicalSizeMillimetres;
    // Size in device pixels.
    Size pixelSize;
};

// The main screen first.
using ScreenList = std::vector<ScreenInfo>;

[[nodiscard]] ScreenInfo screenInfoFrom(const QScreen &screen);
// The application's screens, the primary one first.
[[nodiscard]] ScreenList currentScreens();

// A rectangle of the stored form (y upwards from the bottom of the main screen) in Qt's
// coordinates, and back. Without screens the main screen counts as 0 high at 0.
[[nodiscard]] Rect storedRectToScreen(const Rect &stored, const ScreenList &screens);
[[nodiscard]] Rect screenRectToStored(const Rect &onScreen, const ScreenList &screens);

} // namespace velloran
