// RectangleFrameRole: a shape drawn inside a defining rectangle, whose outline is built anew from
// a rectangle (the rectangle, and every shape built on it: squares, ovals, circles, diamonds, the
// radius and rounded rectangles). Whoever sets a shape's size or its parameters from outside (the
// details drawer's fields) rebuilds the outline through it, between the invalidation and the
// change notice, without asking what kind the shape is.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class RectangleFrameRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("RectangleFrame");
    // The shape's own outline builder: the outline in the rectangle, in place, with no change
    // notice and the bounds caches left to the caller.
    virtual void bezCreateWithRect(const Rect &rect) = 0;

protected:
    ~RectangleFrameRole() = default;
};

} // namespace velloran
