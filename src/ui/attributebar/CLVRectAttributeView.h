// The attribute bar's view for a rectangle and its descendants (squares, ovals and circles,
// rounded and radius rectangles, diamonds, grid rectangles): the rectangle shape view with a
// single quarter-turn button where the others have five flip buttons.
#pragma once

#include "ui/attributebar/CLVRectShapeAttributeView.h"

namespace velloran {

class CLVRectAttributeView : public CLVRectShapeAttributeView {
public:
    using CLVRectShapeAttributeView::CLVRectShapeAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVRectAttributeView"); }

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;
    void installFlipButtons(AttributeBarRow &row) override;
};

} // namespace velloran
