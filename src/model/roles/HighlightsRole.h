// HighlightsRole: whether a graphic shows highlights the user may clear: a path's highlighted
// vertices (CLVBezier and every path kind), a text area's spelling and find marks (CLVTextArea and
// every text kind), a group's text members' (CLVGroup). Every other graphic answers none, which
// reads as no highlights. A new kind that shows highlights derives from the interface and
// answers RoleId::Highlights.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class HighlightsRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Highlights;

    [[nodiscard]] virtual bool anyHighlights() const = 0;

protected:
    ~HighlightsRole() = default;
};

// Whether the graphic (any graphic, role or none) shows highlights.
template <class Graphic>
[[nodiscard]] bool graphicHasHighlights(const Graphic &graphic)
{
    const HighlightsRole *highlights = graphic.template role<HighlightsRole>();
    return highlights && highlights->anyHighlights();
}

} // namespace velloran
