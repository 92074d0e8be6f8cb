// The actions of the group page's member controls. The member last touched on the canvas is the
// one the page describes: typing its position (or stepping it) chooses another member, the order
// buttons move it within the group and the remove button takes it out into the drawing behind the
// group. Each is one undoable step; the group's own operations register their inverses and name
// the reordering, the drawer names the rest.
#pragma once

#include "platform/Types.h"

#include <QString>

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

namespace velloran {

// --- sizes and the edit mode ---
// A group's width or height about its centre, an interactive group's about the anchor its pin
// (or centre lock) names, both uniform kinds scaling both ways for an interactive. The smallest
// size is 4 handle half widths: a group no larger than that is refused with a beep, an entry below
// it gives it, and a larger negative entry mirrors the group (undone by mirroring back). A group's
// size typed within the scale's tolerance is still applied, as no step of its own.
void groupWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void groupHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void interactiveWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void interactiveHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The edit mode the localised name says ("Free", "Rigid", "Fixed", "Solid"), as "Change Group Edit
// Detail"; another name, or the mode in force, changes nothing.
void loadGroupEdit(CLVGDetailsDrawer &drawer, const QString &modeName);

} // namespace velloran
