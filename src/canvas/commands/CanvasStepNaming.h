// Naming a command's undo step. A command that changed nothing has no step of its own, and naming
// then would rename the user's previous step: the name goes only to a step being built.
#pragma once

class QString;

namespace velloran {

class UndoManager;

void nameRegisteredStep(UndoManager &undo, const QString &name);

} // namespace velloran
