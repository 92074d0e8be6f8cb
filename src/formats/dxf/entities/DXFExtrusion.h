// The plane an entity is written in (its object coordinate system): the extrusion direction of
// codes 210, 220 and 230 and the plane's x and y axes by the format's arbitrary axis rule. A
// mirrored entity (a circle, arc, polyline, insert or text mirrored in a CAD program, or inside a
// mirrored block) comes in the plane (0, 0, -1), whose x axis runs the other way: its points are
// taken into the drawing's plane, seen from above, and its angles and turning senses with them.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class DXFExtrusion {
public:
    // The drawing's own plane (0, 0, 1).
    DXFExtrusion() = default;
    // The plane of the direction; a direction of no length, or not finite, is the drawing's.
    DXFExtrusion(double x, double y, double z);

    // Whether the plane is the drawing's own, so that nothing needs converting.
    [[nodiscard]] bool isDrawingPlane() const { return drawingPlane_; }
    // The point of the plane (its elevation z) in the drawing's plane.
    [[nodiscard]] Point world(double x, double y, double z = 0) const;
    // The direction of an angle (radians, counter-clockwise in the plane) in the drawing's plane.
    [[nodiscard]] double worldAngle(double radians) const;
    // Whether the plane is seen from below, so that its counter-clockwise is clockwise.
    [[nodiscard]] bool mirrors() const { return mirrors_; }
    // The height of the plane's normal over the drawing's plane: -1 for a mirrored plane, 1 for
    // the drawing's own.
    [[nodiscard]] double normalZ() const { return n_[2]; }

private:
    double ax_[3] = {1, 0, 0};
    double ay_[3] = {0, 1, 0};
    double n_[3] = {0, 0, 1};
    bool drawingPlane_ = true;
    bool mirrors_ = false;
};

} // namespace velloran
