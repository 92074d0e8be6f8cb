// Palettes and panels stand above every drawing window of the program and above no other
// program's window. They are tool windows of no parent, which Qt marks on X11 as transient for a
// hidden window of the program; window managers that keep such windows above only windows they
// manage (openbox) let a click on a drawing window bury them. Each is made transient for the
// front drawing window instead, as it shows and whenever another drawing window becomes the
// front one: every window manager keeps a transient window above the window it is transient for.
// Qt's own transient parents are left alone, so a sheet on a drawing window does not block the
// palettes; only what the window manager reads changes.
//
// Main thread only. Outside X11 it does nothing.
#pragma once

class QWidget;

namespace velloran {

// Installed once by the program on the application.
void keepPalettesAboveDrawingWindows();

// Whether the window is one that this keeps above the drawing windows: a shown top-level tool
// window with no parent widget.
[[nodiscard]] bool isFreePaletteWindow(const QWidget &window);

} // namespace velloran
