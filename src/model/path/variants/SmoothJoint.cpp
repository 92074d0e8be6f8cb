/*
 * Works out new handle positions from vectors measured from the vertex: dragSmoothJointHandle
 * settles the dragged handle first, then smoothJointOpposite turns the other one against that
 * result.
 */
#include "model/path/variants/SmoothJoint.h"

#include "platform/ModifierFlags.h"

#include <cmath>

namespace velloran {

namespace {

double smoothJointLength(Point p)
{
    return std::hypot(p.x, p.y);
}

} // namespace

Point smoothJointOpposite(Point vertex, Point handle, Point opposite)
{
    const Point arm = handle - vertex;
    const double armLength = smoothJointLength(arm);
    // The negated test also catches a NaN length, and it keeps a zero divisor out of the division
    // below.
    if (!(armLength > 0))
        return opposite;
    const double keep = pointDistance(vertex, opposite);
    return vertex - arm * (keep / armLength);
}

SmoothJointDrag dragSmoothJointHandle(Point vertex, Point handle, Point opposite, Point vector,
                                      std::uint64_t modifierFlags)
{
    const Point arm = handle - vertex;
    const Point moved = arm + vector;
    Point newHandle = handle + vector;
    const double armLength = smoothJointLength(arm);
    const double movedLength = smoothJointLength(moved);
    // Control wins when both keys are down. With arm (3, 0) and drag (0, 4), moved is 5 long:
    // Control gives (5, 0), Command (1.8, 2.4).
    if ((modifierFlags & kControlKeyModifierFlag) && armLength > 0)
        newHandle = vertex + arm * (movedLength / armLength);
    else if ((modifierFlags & kCommandKeyModifierFlag) && movedLength > 0)
        newHandle = vertex + moved * (armLength / movedLength);
    return {newHandle, smoothJointOpposite(vertex, newHandle, opposite), newHandle - handle};
}

} // namespace velloran
