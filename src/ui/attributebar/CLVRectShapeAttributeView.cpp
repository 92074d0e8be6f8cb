/*
 * Builds and loads a bar whose interaction control starts with a centre pin. The build places the
 * widgets in a row first and collects the groups last, because rectangleGroups() reads member
 * pointers that the install steps fill in. Loading turns the focus graphic's centre lock and group
 * mode into the state of the control's six segments.
 */
#include "ui/attributebar/CLVRectShapeAttributeView.h"

#include "attributes/CLVLock.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/InteractiveModeRole.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"

#include <QLabel>

namespace velloran {

void CLVRectShapeAttributeView::installPinAndInteraction(AttributeBarRow &row, double gapBeforeControl)
{
    // These views place no arrow pop-up.
    arrowButton_->hide();
    row.place(*strokeButton_);
    row.place(*lineWeightButton_);
    installLockControl(row, gapBeforeControl);
    // The order here fixes the segment numbers that loadInteractionLevel() uses: 0 is the pin, 1
    // edit, 2 uniform scale, 3 freeze, 4 free transform and 5 pivot. Moving or inserting an entry
    // means changing the numbers there too.
    interactionControl_ = makeImageControl({{"CLVAttributesLinePinCenter", "lockCenterGraphicAction:"},
                                            {"CLVAttributesBezEditEdit", "interactiveEditGraphicAction:"},
                                            {"CLVAttributesBezEditUniform", "interactiveUniformScaleGraphicAction:"},
                                            {"CLVAttributesBezEditFreeze", "interactiveFreezeGraphicAction:"},
                                            {"CLVAttributesBezEditTransform", "interactiveFreeTransformAction:"},
                                            {"CLVAttributesBezEditPivot", "interactivePivotction:"}});
    row.place(*interactionControl_);
}

AttributeGroups CLVRectShapeAttributeView::rectangleGroups() const
{
    return {groupOf({strokeButton_}),
            groupOf({lineWeightButton_}),
            groupOf({lockSpaceBar_, lockTitle_, lockControl_, interactionControl_}),
            groupOf({sendSpaceBar_, sendControl_}),
            groupOf({flipSpaceBar_, flipControl_, orientButton_}),
            groupOf({convertSpaceBar_, convertButton_, smoothControl_}),
            groupOf({snapSpaceBar_, snapButton_})};
}

std::optional<AttributeGroups> CLVRectShapeAttributeView::buildAttributeGroupViews()
{
    AttributeBarRow row(height());
    installPinAndInteraction(row, AttributeBarRow::kTightGap);
    installTrailingItems(row);
    return rectangleGroups();
}

void CLVRectShapeAttributeView::loadInteractionLevel()
{
    if (!interactionControl_)
        return;
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    const CLVLock *lock = focus ? focus->clvLock().get() : nullptr;
    // Without a focus graphic or a lock, the pin shows as not selected.
    interactionControl_->setSelectedForSegment(lock && lock->centerLock(), 0);
    const auto *interactive = focus ? focus->role<InteractiveModeRole>() : nullptr;
    // The fallback mode decides nothing, since the tests below look at the null role first. No
    // focus graphic also ends there: the pin is enabled and segment 1 selected.
    const InteractiveGroupMode mode = interactive ? interactive->interactiveMode() : InteractiveGroupMode::Interactive;
    // A graphic that is no interactive group and a uniform-scale group keep the pin; a scale or
    // scale-edit group has no segment here.
    bool pinEnabled = !interactive || mode == InteractiveGroupMode::UniformScale;
    // -1 matches no segment, so a group in a mode not listed below shows no level selected.
    int selected = -1;
    if (!interactive)
        selected = 1;
    else if (mode == InteractiveGroupMode::UniformScale)
        selected = 2;
    else if (mode == InteractiveGroupMode::Freeze)
        selected = 3;
    else if (mode == InteractiveGroupMode::FreeTransform)
        selected = 4;
    else if (mode == InteractiveGroupMode::Pivot)
        selected = 5;
    // Enabling segment 0 also sets every later segment.
    interactionControl_->setEnabledForSegment(pinEnabled, 0);
    // Starts at 1 because segment 0 shows the lock, set above. Each level is written, on or off,
    // so the previous graphic's level is cleared: a frozen group sets 3 and clears 1, 2, 4 and 5.
    for (int segment = 1; segment < 6; ++segment)
        interactionControl_->setSelectedForSegment(segment == selected, segment);
}

} // namespace velloran
