// What a path asks of the text area contained in it for the paragraph palette: the paragraph
// settings of the text being edited, and setting new ones while the text's own tab stops stay.
// A text area takes this role beside CLVGraphic and answers it from roleFor; the path asks
// role<ContainedParagraphRole>(), and a contained text without the role has no paragraph
// settings to show.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "model/archive/CLVParagraph.h"

namespace velloran {

class ContainedParagraphRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ContainedParagraph;
    [[nodiscard]] virtual CLVParagraph graphicParagraph() const = 0;
    virtual void setRespectingTabsGraphicParagraph(const CLVParagraph &paragraph) = 0;

protected:
    ~ContainedParagraphRole() = default;
};

} // namespace velloran
