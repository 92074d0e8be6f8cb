// A group drawn at an opacity below 1 lays its members down together and then fades them as one.
// Taken apart, the members must show as they did: each takes the opacity itself where that draws
// the same (a group multiplies it into its own opacity; a graphic painting one plain colour, with
// nothing of its own over it, fades that colour), and only when no two members overlap, since
// overlapping members faded one by one would show through each other. Any other group keeps its
// members, and the command says why.
#pragma once

#include <memory>

namespace velloran {

class CLVGroup;
class UndoManager;

// Whether every member of the group can take its opacity and show as it did inside it; always
// true for an opaque group.
[[nodiscard]] bool groupOpacityFoldsIntoMembers(const CLVGroup &group);
// Moves the group's opacity into its members, registering each member's old state on the undo
// manager when there is one; the group itself is left as it is. Call only when it folds.
void foldGroupOpacityIntoMembers(const CLVGroup &group, UndoManager *undo);

} // namespace velloran
