// SnappingRole: the guide tests a graphic runs against its own points while it is the graphic
// being dragged or edited (a path's vertex lines up with its other vertices). Path kinds take it
// (CLVBezier and the kinds built on it; lines turn the slanted test off, paths add their own
// segments' directions); other graphics answer none and snap to other graphics only. A new
// kind that snaps to itself takes the role and answers it from roleFor.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVSnap;

class SnappingRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Snapping;

    // Horizontal, vertical and slanted guide tests against the graphic's own points.
    virtual void hGuideIntraTest(CLVSnap &snap) = 0;
    virtual void vGuideIntraTest(CLVSnap &snap) = 0;
    virtual void oGuideIntraTest(CLVSnap &snap) = 0;

protected:
    ~SnappingRole() = default;
};

} // namespace velloran
