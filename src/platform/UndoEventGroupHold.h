// Holding the automatic undo groups open across events, for a gesture that reaches the drawing
// one event at a time (a drag in the colour panel applies a colour on every mouse move): while a
// hold lasts, the automatic group of any undo manager (UndoManager.h) is not closed when control
// returns to the event loop, so the whole gesture becomes one step. When the last hold ends, each
// group kept open is closed.
//
// Holds are counted; an explicit undo or redo still closes the group first. Main thread only.
// Implemented in UndoManager.cpp; used by the colour panel (SharedColorPanel.cpp).
#pragma once

namespace velloran {

void holdUndoEventGroups();
// Nothing when no hold is in force.
void releaseUndoEventGroups();
[[nodiscard]] bool undoEventGroupsAreHeld();

} // namespace velloran
