// What the DXF export reads of a pie besides the arc it is (centre, radii, angles): the two
// points where its sides meet the arc.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class DxfPieExportRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("DxfPieExport");
    [[nodiscard]] virtual Point startKnobPoint() const = 0;
    [[nodiscard]] virtual Point endKnob() const = 0;

protected:
    ~DxfPieExportRole() = default;
};

} // namespace velloran
