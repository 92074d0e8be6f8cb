// The system beep with which the canvas's tools refuse a click. One function, so that tests can
// count the beeps instead of hearing them.
#pragma once

#include <functional>

namespace velloran {

void canvasBeep();
// Replaces what a beep does (none: the system beep again); answers the one it replaced.
std::function<void()> setCanvasBeeper(std::function<void()> beeper);

} // namespace velloran
