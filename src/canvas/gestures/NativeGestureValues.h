// Qt's native rotate gesture reports its angle in degrees, positive when the fingers turn
// clockwise on screen. The gestures take an event's rotation as the trackpad's own, positive
// counter-clockwise, and subtract it from an angle that grows clockwise on the flipped canvas,
// so the sign is turned once, here, and a twist turns a graphic the way the fingers turn.
#pragma once

namespace velloran {

[[nodiscard]] constexpr double gestureRotationFromNativeDegrees(double qtDegrees)
{
    return -qtDegrees;
}

} // namespace velloran
