// A graphic's fill as a HATCH: a solid colour, a gradient (its kind's angle, shape and centring
// under the layer's axis directions) or a hatch pattern, bounded by the graphic's outline entity
// and tied to it both ways (the outline names the HATCH among its reactors, the HATCH names the
// outline as its source). A pattern fill is never written. dxfEntityLoadHatch is declared with
// the protocol (DXFEntityExport.h).
#pragma once

#include "formats/dxf/export/DXFExportMapping.h"

namespace velloran {

class CLVGradientFill;
class DXFHatchEntity;

// The gradient fields of a gradient HATCH.
void loadDXFHatch(const CLVGradientFill &gradient, DXFHatchEntity &hatch, const DXFExportMapping &layer);

} // namespace velloran
