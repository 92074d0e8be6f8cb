// What instant alpha asks of a bitmap image: the colour under a point becomes the colour to
// remove, each step grows the transparent region of similar colour for a tolerance, and the end
// applies the result as the image's own undo step. The image graphic takes this role beside
// CLVGraphic (whose acceptsInstantAlpha answers yes) and answers it from roleFor; the canvas asks
// role<InstantAlphaRole>().
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class InstantAlphaRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::InstantAlpha;
    virtual void beginInstantAlphaWithPoint(Point point) = 0;
    // One growth step for the tolerance (0 to 1 of the image's mean side); whether the region
    // has stopped growing.
    virtual bool iterateInstantAlpha(double tolerance) = 0;
    virtual void endInstantAlphaSession() = 0;
    // Shows every pixel the finished sessions cleared again, as one undo step.
    virtual void removeInstantAlpha() = 0;

protected:
    ~InstantAlphaRole() = default;
};

} // namespace velloran
