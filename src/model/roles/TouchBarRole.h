// TouchBarRole: a graphic that asks for a touch bar of its own kind when it is selected, and
// takes the text colour set there. Text areas, paths holding text, groups holding text areas and
// pivot groups take it; a graphic without it asks for none and takes no text colour.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/GraphicsContextColor.h"

#include <QString>

namespace velloran {

class TouchBarRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TouchBar;

    // The touch bar kind; empty for the selection's default.
    [[nodiscard]] virtual QString preferredTouchBar() const = 0;
    virtual void touchBarSetTextColor(const GraphicsColor &color, bool withUndo) = 0;
};

} // namespace velloran
