// How a group's drawn bounds learn the area its shadow covers. The group's shadow is drawn from an
// outline of the members that the group drawing code builds; that code installs the function that
// measures it. Until one is installed a group's shadow adds nothing to its drawn bounds.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class CLVGroup;

// The rectangle the group's shadow covers; the zero rectangle when the shadow is off.
using GroupShadowBoundsFunction = Rect (*)(CLVGroup &group);

// Main thread only; none puts back the default, which answers the zero rectangle.
void setGroupShadowBoundsFunction(GroupShadowBoundsFunction function);
[[nodiscard]] Rect shadowBoundsOfGroup(CLVGroup &group);

} // namespace velloran
