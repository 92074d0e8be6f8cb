// PivotPlacementRole: where a pivot group's pivot stands, for those who show and set it from
// outside (the details drawer's pivot page): the point in document coordinates and its offset
// from the group's centre in fractions of the size (-0.5 the left or top edge). The angle about
// it is PivotAngleRole's. Setting a fraction moves the pivot and the members under it so that the
// drawing stays in place; the caller invalidates and sends the change.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class PivotPlacementRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("PivotPlacement");
    [[nodiscard]] virtual Point pivotPoint() = 0;
    [[nodiscard]] virtual double pivotRefAcrossFract() const = 0;
    [[nodiscard]] virtual double pivotRefDownFract() const = 0;
    virtual void setPivotRefAcrossFract(double fraction) = 0;
    virtual void setPivotRefDownFract(double fraction) = 0;

protected:
    ~PivotPlacementRole() = default;
};

} // namespace velloran
