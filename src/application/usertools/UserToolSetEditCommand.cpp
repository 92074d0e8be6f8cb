#include "application/usertools/UserToolSetEditCommand.h"

#include "platform/UndoManager.h"

#include <utility>

namespace velloran {

bool UserToolSetEditCommand::differ(const CLVUserTools &before, const CLVUserTools &after)
{
    return !before.targetMatches(after) || before.topLeftCornerUserTools() != after.topLeftCornerUserTools();
}

bool UserToolSetEditCommand::perform(CLVUserTools &set, UndoManager &undo, const QString &stepName,
                                     const Change &change, const std::function<void()> &changed)
{
    if (!change)
        return false;
    CLVUserTools before = set;
    change(set);
    if (!differ(before, set))
        return false;
    // A step of its own, whatever else the same event registered.
    undo.beginUndoGrouping();
    registerRestore(set, undo, std::move(before), changed);
    undo.setActionName(stepName);
    undo.endUndoGrouping();
    if (changed)
        changed();
    return true;
}

void UserToolSetEditCommand::registerRestore(CLVUserTools &set, UndoManager &undo, CLVUserTools state,
                                             std::function<void()> changed)
{
    // Run by undo (and then by redo): puts the kept state back and keeps the one it replaced for
    // the way back.
    undo.registerUndo(&set, [&set, &undo, state = std::move(state), changed = std::move(changed)] {
        CLVUserTools replaced = set;
        set = state;
        const std::function<void()> told = changed;
        registerRestore(set, undo, std::move(replaced), told);
        if (told)
            told();
    });
}

} // namespace velloran
