// Shapes that resize about their centre unless the user turns the lock off (diamonds, rotated
// shapes, rectangles drawn from the centre out) turn the centre lock on with this.
#pragma once

namespace velloran {

class CLVGraphic;

// Replaces the graphic's lock by a copy with the centre lock on; nothing when it is on already.
void turnCenterLockOn(CLVGraphic &graphic);

} // namespace velloran
