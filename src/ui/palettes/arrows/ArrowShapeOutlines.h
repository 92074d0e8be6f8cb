// What counts as an outline the arrows palette takes: outlines arrive from other processes
// (drops, pastes) and from files, so one with a coordinate that is not a finite number, or with
// more elements than any head needs, counts as no outline at all.
#pragma once

#include "platform/BezierPath.h"
#include "ui/palettes/arrows/ArrowShapeOutlineData.h"

namespace velloran {

// More than one element, at most kArrowShapeOutlineMaxElements, every point finite.
[[nodiscard]] bool arrowShapeOutlineIsUsable(const BezierPath &outline);

} // namespace velloran
