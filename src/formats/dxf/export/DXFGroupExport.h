// The rows of groups: a group writes its members in painting order, each with its arrow heads,
// and ties every entity a member wrote to the group's GROUP object by a reactor; the free
// transform and pivot groups write their single member's copy under their transform.
#pragma once

#include "formats/dxf/export/DXFEntityExport.h"

namespace velloran {

void dxfGroupEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfFreeTransformGroupEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfPivotGroupEntities(CLVGraphic &graphic, DXFEntityTarget &target);

} // namespace velloran
