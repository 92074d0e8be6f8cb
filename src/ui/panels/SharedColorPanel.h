// The application's one colour panel (CLVColorPanel): the system's colour chooser and the web and
// CSS page, kept open beside the drawings, as the font panel is. The Colors toolbar item and
// Text > Font > Show Colors bring it forward.
// While a colour well is active it is the panel's target and takes each colour chosen; without
// one, each choice goes up the responder chain as "changeColor:" for the text being edited.
// What a drag in the panel (mouse button held) applies on its way is one undo step
// (UndoEventGroupHold.h).
//
// Main thread only.
#pragma once


namespace velloran {

class CLVColorPanel;
class CLVColorWell;

// The panel, made hidden on first use and kept for the run: a tool window, not modal; its chooser
// is not the desktop's own dialog, with an alpha control and no buttons.
[[nodiscard]] CLVColorPanel &sharedColorPanel();
// The panel when it was made; none before its first use (asking does not make it).
[[nodiscard]] CLVColorPanel *existingColorPanel();
// Shows the panel when hidden and brings it to the front.
void orderFrontColorPanel();

// The well that takes the panel's choices (CLVColorWell::colorPanelTarget); none sends them up the
// responder chain.
[[nodiscard]] CLVColorWell *colorPanelTarget();

} // namespace velloran
