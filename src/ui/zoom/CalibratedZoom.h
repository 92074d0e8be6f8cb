// The calibrated zoom: the percent at which 72 document points cover one physical inch on the
// display. Displays report their physical size unreliably (virtual displays, the offscreen
// platform and many projectors answer 0 mm or nonsense), so an answer that cannot be right falls
// back to 100.
#pragma once

#include "ui/context/ScreenList.h"

#include <optional>

class QWidget;

namespace velloran {

// From the display's physical size and its size in device pixels; 100 without a display, with a
// physical side that is not positive or not finite, or when the answer is not finite or lies outside 1 to
// 48000 %.
[[nodiscard]] double calibratedZoomPercent(const std::optional<ScreenInfo> &display);
// Of the screen that shows the window; 100 without a window or a screen.
[[nodiscard]] double calibratedZoomPercentForWindow(const QWidget *window);

} // namespace velloran
