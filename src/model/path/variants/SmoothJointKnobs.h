// The control-handle drag of the continuous path kinds: at a joint of two curves of the same
// kind the dragged handle moves (by the modifiers' rule of SmoothJoint.h) and the opposite handle
// turns with it; at the start of a closed subpath the closing curve's last handle is the
// opposite one. Answers false when the knob is not such a handle, for the base rule to apply.
#pragma once

#include "platform/BezierPath.h"

#include <cstdint>

namespace velloran {

class CLVBezier;

struct SmoothJointKnobDrag {
    bool handled = false;
    // The joint the handle belongs to, for the last tickled vertex.
    Index tickledVertex = 0;
};

// quadraticJoints: joints of two quadratics count as smooth too. closeReach: how near the ends
// of a closed subpath must lie to count as one joint (the half handle width).
[[nodiscard]] SmoothJointKnobDrag dragSmoothJointKnob(BezierPath &path, Index knob, Point &vector,
                                                      std::uint64_t modifierFlags, bool quadraticJoints,
                                                      double closeReach);

// The whole knob drag of a continuous kind: the smooth-joint rule where it applies (setting the
// last tickled vertex), the path graphic's own drag everywhere else.
Index smoothJointResizeByMovingKnob(CLVBezier &graphic, Index knob, Point &vector, std::uint64_t modifierFlags,
                                    bool quadraticJoints);

// The half handle width of the graphic's window, 0 without one.
[[nodiscard]] double smoothJointCloseReach(const CLVBezier &graphic);

} // namespace velloran
