// Where alerts and sheets open: on the window they concern, above the palettes. Palettes are tool
// windows that window managers keep above the program's other windows; an alert that belongs to
// no window would open behind them, in the middle of the screen.
//
// Main thread only.
#pragma once

class QWidget;

namespace velloran {

class MainWindows;

// The window an alert concerns when its caller names none: the active window when that is a
// drawing window or another window of the program's own (not a palette), else the main drawing
// window of the windows; none without either.
[[nodiscard]] QWidget *alertParentWindow(const MainWindows *windows);

// Keeps the program's modal alerts and sheets above its palettes: installed once on the
// application, it raises a modal window when it shows and again when a palette shows or is
// stacked while the modal window is up. On X11 an alert that blocks the whole program stands
// for the whole program to the window manager, which keeps palettes above the windows of one
// drawing.
void keepModalWindowsAbovePalettes();
// Raises the modal window that is up, if any (after the palettes were stacked).
void raiseModalWindowAbovePalettes();

} // namespace velloran
