// The attribute bar's view for one rectangle-framed chart shape (a flowchart or chart shape drawn
// in a rectangle frame), and the base of the rectangle view. It is the Bezier view without the
// arrow pop-up, whose interaction control has a centre pin in front of five interaction levels
// (no button for a plain scale group).
#pragma once

#include "ui/attributebar/CLVBezierAttributeView.h"

namespace velloran {

class CLVRectShapeAttributeView : public CLVBezierAttributeView {
public:
    using CLVBezierAttributeView::CLVBezierAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVRectShapeAttributeView"); }

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;
    // The centre lock on segment 0 and F's interaction level on segments 1 to 5; in an
    // interactive group other than a uniform-scale one the pin is disabled.
    void loadInteractionLevel() override;
    // The lock group with the pin-and-interaction control, the gap before that control given.
    void installPinAndInteraction(AttributeBarRow &row, double gapBeforeControl);
    [[nodiscard]] AttributeGroups rectangleGroups() const;
};

} // namespace velloran
