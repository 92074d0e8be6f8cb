// The row of blends: what the canvas draws, as plain outlines. Each pair of members in blend
// order writes its steps (the first member's outline first, each step's outline, line width and
// colours a fraction further towards the next member), then the last member is written as
// itself; a blend that cannot give its steps writes its members as a group does.
#pragma once

#include "formats/dxf/export/DXFEntityExport.h"

namespace velloran {

void dxfBlendEntities(CLVGraphic &graphic, DXFEntityTarget &target);

} // namespace velloran
