// IconSetRole: a graphic that may stand for a named icon set in the library. Groups take it
// (exactly a rectangle and a text area, the text naming the set); a graphic without it names no
// icon set.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <QString>

namespace velloran {

class IconSetRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::IconSet;

    [[nodiscard]] virtual bool possibleIconSetSpecifier() const = 0;
    // Empty when the graphic is no icon-set specifier.
    [[nodiscard]] virtual QString nameIconSet() const = 0;
};

} // namespace velloran
