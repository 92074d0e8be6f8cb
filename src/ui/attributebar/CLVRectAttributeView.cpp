/*
 * Lays out the rectangle's bar with the inherited install steps and returns the inherited groups,
 * with its own gap before the pin control and its own flip control.
 */
#include "ui/attributebar/CLVRectAttributeView.h"

#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"

namespace velloran {

std::optional<AttributeGroups> CLVRectAttributeView::buildAttributeGroupViews()
{
    AttributeBarRow row(height());
    installPinAndInteraction(row, AttributeBarRow::kGap);
    installTrailingItems(row);
    return rectangleGroups();
}

void CLVRectAttributeView::installFlipButtons(AttributeBarRow &row)
{
    // A flip control that already exists is kept, and nothing is placed twice.
    if (flipControl_)
        return;
    row.place(*flipSpaceBar_, AttributeBarRow::kTightGap);
    flipControl_ = makeImageControl({{"CLVAttributesBezFlip90CW", "flipPlus90MenuAction:"}});
    row.place(*flipControl_);
}

} // namespace velloran
