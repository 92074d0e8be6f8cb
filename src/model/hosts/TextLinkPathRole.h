// TextLinkPathRole: the connector along which a text area's text flows on into the next area.
// It belongs to the two areas it links: it is copied only with both of them, kept out of the
// connections that grouping and ungrouping record, and carried along when its areas move.
// Answered by the text library's link path and every kind built on it.
#pragma once

#include "model/graphic/ConnectionTargetEnds.h"
#include "model/graphic/GraphicRole.h"

namespace velloran {

class TextLinkPathRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("TextLinkPath");
    // The link's ends: spot 0 holds the area the text comes from, spot 1 the one it flows into.
    [[nodiscard]] virtual ConnectionTargetEnds textLinkEnds() const = 0;

protected:
    ~TextLinkPathRole() = default;
};

} // namespace velloran
