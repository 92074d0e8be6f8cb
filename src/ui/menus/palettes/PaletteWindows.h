// Showing and hiding a palette's window for the menu commands. A palette's window is made only
// when it is shown: asking whether a palette shows never makes it.
#pragma once

namespace velloran {

class CLVWindowController;

// The palette's window has been made and shows.
[[nodiscard]] bool paletteWindowVisible(CLVWindowController &controller);
// Closes a visible palette, else shows it.
void togglePaletteWindow(CLVWindowController &controller);
// Shows a hidden palette; a visible one only comes to the front.
void focusPaletteWindow(CLVWindowController &controller);
// Ends the sheets (window-modal dialogs) the palette's window runs, answering them as cancelled.
void endPaletteSheets(CLVWindowController &controller);

} // namespace velloran
