#include "ui/details/DetailsGroupActions.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"

#include <cmath>

namespace velloran {

namespace {

CLVGroup *focusGroup(const CLVGDetailsDrawer &drawer)
{
    return dynamic_cast<CLVGroup *>(drawer.focusGraphicWithClass(kCLVGroupClassName));
}

// One of the group's reordering operations on the member the page shows; the group registers
// the inverse and names the step.
void sendTickledMember(CLVGDetailsDrawer &drawer, void (CLVGroup::*send)())
{
    CLVGroup *group = focusGroup(drawer);
    if (!group || !drawer.document())
        return;
    (group->*send)();
    drawer.syncGDetailsDrawer();
}

} // namespace

Index groupMemberIndexForPosition(double position, Index count)
{
    // The position is a whole number; a fraction is cut off as the field reads integers.
    const double whole = std::trunc(position);
    if (!(whole > 0))
        return count - 1;
    if (whole <= double(count))
        return Index(whole) - 1;
    return 0;
}

bool groupCanDropMember(const CLVGroup &group)
{
    return group.memberCount() >= 3 && group.connectedGraphics().empty();
}

void groupMemberPositionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVGroup *group = focusGroup(drawer);
    if (!group || group->memberCount() == 0)
        return;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = group->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Group Member"));
    // The position the field shows: the index plus one.
    edit.currentValue = [group] { return double(group->lastTickledMember() + 1); };
    // An entry that chooses the member already shown (0 on the last one, say) changes nothing.
    edit.accepts = [group](double position) {
        return groupMemberIndexForPosition(position, group->memberCount()) != group->lastTickledMember();
    };
    edit.apply = [group](double position) {
        group->setLastTickledMember(groupMemberIndexForPosition(position, group->memberCount()));
        group->didChange();
    };
    edit.reloadAfterChange = true;
    performDetailsFieldEdit(drawer, input, groupMemberPositionTextFieldAction, edit);
}

void groupSendToFrontButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledToFront);
}

void groupSendToBackButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledToBack);
}

void groupSendForwardButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledForward);
}

void groupSendBackwardButtonAction(CLVGDetailsDrawer &drawer)
{
    sendTickledMember(drawer, &CLVGroup::sendLastTickledBackward);
}

void groupRemoveFromButtonAction(CLVGDetailsDrawer &drawer)
{
    CLVGroup *group = focusGroup(drawer);
    CLVDocument *document = drawer.document();
    if (!group || !document || !groupCanDropMember(*group))
        return;
    // The group may go from the selection; it stays alive through the step.
    const std::shared_ptr<CLVGraphic> held = group->weak_from_this().lock();
    drawer.invalidateGraphic(*group);
    group->dropLastTickled();
    document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Drop Group Member")));
    drawer.syncGDetailsDrawer();
}

} // namespace velloran
