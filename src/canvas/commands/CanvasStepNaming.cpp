/*
 * Names the open undo group; with no group open it does nothing.
 */
#include "canvas/commands/CanvasStepNaming.h"

#include "platform/UndoManager.h"

namespace velloran {

void nameRegisteredStep(UndoManager &undo, const QString &name)
{
    if (undo.groupingLevel() > 0)
        undo.setActionName(name);
}

} // namespace velloran
