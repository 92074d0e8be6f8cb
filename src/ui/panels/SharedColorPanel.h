// The application's one colour panel: the system's colour chooser kept open beside the drawings,
// as the font panel is. The Colors toolbar item and Text > Font > Show Colors bring it forward.
//
// Main thread only.
#pragma once

class QColorDialog;

namespace velloran {

// The panel, made hidden on first use and kept for the run.
[[nodiscard]] QColorDialog &sharedColorPanel();
// The panel when it was made; none before its first use (asking does not make it).
[[nodiscard]] QColorDialog *existingColorPanel();
// Shows the panel when hidden and brings it to the front.
void orderFrontColorPanel();

} // namespace velloran
