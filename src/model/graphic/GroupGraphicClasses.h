// The graphic classes of the core itself besides CLVGraphic: the groups, put in the registry of
// graphic classes when it is made, as every drawing may hold them whatever kinds a program links.
#pragma once

#include <span>

namespace velloran {

struct CLVGraphicClass;

// "CLVGroup", "CLVCrop", "CLVFrame", the interactive and placement groups, the join, weld,
// bind group and blend, parents before their subclasses.
[[nodiscard]] std::span<const CLVGraphicClass *const> groupGraphicClasses();

} // namespace velloran
