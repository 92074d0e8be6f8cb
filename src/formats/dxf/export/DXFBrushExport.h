// A brushed path as DXF, as the canvas draws it: each of the brush's placed copies along the
// drawn outline as a path of its own (outline and fill) in the style its brush path is painted
// with; the bare host line, which is not drawn, is not written.
#pragma once

#include "platform/BezierPath.h"

namespace velloran {

class CLVBrush;
class CLVGraphic;
struct DXFEntityTarget;

// The first copy's entity answers for the graphic (its tag, its GROUP lists); each later copy
// takes a new tag. Nothing when the brush lays no copy.
void dxfBrushedPathEntities(CLVGraphic &graphic, const CLVBrush &brush, const BezierPath &drawn, DXFEntityTarget &target);

} // namespace velloran
