// CornerRadiiRole: the four stored corner radii of a rectangle with rounded corners (the radius
// rectangle and the kinds built on it, the rounded rectangle among them), and the corner last
// touched on the canvas. Corners are numbered 0 to 3 as the outline visits them; every access
// clamps the number. The setters only store: the caller rebuilds the outline
// (RectangleFrameRole) and sends the change.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

namespace velloran {

class CornerRadiiRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("CornerRadii");
    [[nodiscard]] virtual double cornerRadiusAt(int corner) const = 0;
    virtual void setCornerRadiusAt(double radius, int corner) = 0;
    // The same radius at every corner.
    virtual void setEveryCornerRadius(double radius) = 0;
    // The corner last touched on the canvas, as stored (a file may hold one beyond the corners).
    [[nodiscard]] virtual Index tickledCorner() const = 0;
    virtual void setTickledCorner(Index corner) = 0;

protected:
    ~CornerRadiiRole() = default;
};

} // namespace velloran
