// GraphicUrlRole: a graphic that carries a link, which a double click with the link modifier
// opens. A graphic without it carries none.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <QString>

namespace velloran {

class GraphicUrlRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("GraphicUrl");

    // Empty for no link.
    [[nodiscard]] virtual QString graphicURL() const = 0;
};

} // namespace velloran
