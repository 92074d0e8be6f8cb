// One change of a tool set as one step of an undo manager: the set as it stood before is kept
// (a set copies cheaply, sharing its tools) and the step swaps it back on undo, the changed set
// again on redo. A change that leaves the set as it was (the same name, counts, cells and
// corner) makes no step, so a tool tip typed again or the minus button on an empty cell leave
// nothing to undo.
//
// The set must outlive every step registered on it; the owner of both removes the steps
// (removeAllActionsWithTarget with the set) before the set goes. After a change, undo and redo,
// changed() is told, so that the editor redraws what the set now holds.
//
// Main thread only, as the undo manager and the set are.
#pragma once

#include "application/usertools/CLVUserTools.h"

#include <QString>

#include <functional>

namespace velloran {

class UndoManager;

class UserToolSetEditCommand {
public:
    using Change = std::function<void(CLVUserTools &set)>;

    // Applies the change to the set; when anything changed, registers the step under that
    // name and tells changed. Answers whether a step was made.
    static bool perform(CLVUserTools &set, UndoManager &undo, const QString &stepName, const Change &change,
                        const std::function<void()> &changed = {});

    // Whether two states of a set differ in what the user edits (the name, the counts, the
    // cells, the palette's corner).
    [[nodiscard]] static bool differ(const CLVUserTools &before, const CLVUserTools &after);

private:
    static void registerRestore(CLVUserTools &set, UndoManager &undo, CLVUserTools state,
                                std::function<void()> changed);
};

} // namespace velloran
