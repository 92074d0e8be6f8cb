// TangentSnappingRole: snapping tangent to a graphic's curves and along the extension of its
// straight pieces. Paths take it (CLVBezier and the kinds built on it, each with its own
// answers), groups (group/GroupSnapping: the members' paths) and crops (the masked members'
// paths). A graphic that answers none offers no tangent and no extension. A new kind with curves
// of its own derives from it and answers it from roleFor; every answer defaults to none.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "model/graphic/GraphicRole.h"
#include "platform/BezierPath.h"

#include <vector>

namespace velloran {

class CLVBezSegment;

class TangentSnappingRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TangentSnapping;

    // Adds the paths along which tangents are checked.
    virtual void loadPathsForTangentCheck(std::vector<BezierPath> &) const {}
    [[nodiscard]] virtual bool acceptsTangentSnapRefine() const { return false; }
    // 0 when no straight piece at the reference point gives a tangent to the point (1 or 2 name
    // the end of the loaded segment that does).
    [[nodiscard]] virtual Index loadTangentCheckAngle(double *, const CLVBezSegment *, Point, Index, Point)
    {
        return 0;
    }
    // Loads the segment along which a drag from the point extends the graphic; NO when none.
    [[nodiscard]] virtual bool loadExtendCheckSegment(CLVBezSegment &, Point *, Point, double) { return false; }

protected:
    ~TangentSnappingRole() = default;
};

} // namespace velloran
