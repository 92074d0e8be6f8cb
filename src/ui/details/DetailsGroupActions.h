// The actions of the group page's member controls. The member last touched on the canvas is the
// one the page describes: typing its position (or stepping it) chooses another member, the order
// buttons move it within the group and the remove button takes it out into the drawing behind the
// group. Each is one undoable step; the group's own operations register their inverses and name
// the reordering, the drawer names the rest.
#pragma once

#include "platform/Types.h"

namespace velloran {

class CLVGDetailsDrawer;
class CLVGroup;
struct DetailsFieldInput;

// The member index a typed position chooses among `count` members: the last for 0 or less (so
// that stepping below the first wraps round), position - 1 up to the count, the first beyond it.
[[nodiscard]] Index groupMemberIndexForPosition(double position, Index count);

// Whether a member may leave the group: two stay behind, and nothing is connected to the group
// (its connectors would lose their end).
[[nodiscard]] bool groupCanDropMember(const CLVGroup &group);

void groupMemberPositionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void groupSendToFrontButtonAction(CLVGDetailsDrawer &drawer);
void groupSendToBackButtonAction(CLVGDetailsDrawer &drawer);
void groupSendForwardButtonAction(CLVGDetailsDrawer &drawer);
void groupSendBackwardButtonAction(CLVGDetailsDrawer &drawer);
void groupRemoveFromButtonAction(CLVGDetailsDrawer &drawer);

} // namespace velloran
