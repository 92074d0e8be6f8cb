// HandleRectRole: a graphic whose handles are not all the usual square. Asked by
// CLVGraphic::handleRectAtPoint with the usual square; the kind answers the rectangle it draws
// and hit-tests instead. Connectors take it, so that the handle of an end lying on a selected
// graphic's handle stays visible beside it.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class HandleRectRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("HandleRect");
    [[nodiscard]] virtual Rect handleRectForPoint(Point point, const Rect &usual) const = 0;

protected:
    ~HandleRectRole() = default;
};

} // namespace velloran
