// The application's one font panel: Qt's font dialog kept open beside the drawings. Text > Font >
// Show Fonts toggles it; each font chosen goes to the front drawing as "changeFont:".
//
// Main thread only.
#pragma once

class QFontDialog;

namespace velloran {

// The panel, made hidden on first use and kept for the run.
[[nodiscard]] QFontDialog &sharedFontPanel();
// The panel when it was made; none before its first use (asking does not make it).
[[nodiscard]] QFontDialog *existingFontPanel();

} // namespace velloran
