// The property list of a drawing's grid pair, as the drawing file holds it under "CLVGrids": what
// clients reading a drawing's grids see: the list of the drawing's own pair
// (model/grids/CLVGridPair), which reads and writes the same keys.
//
//   pair   {"MajorGrid", "MinorGrid", "SnapEnds", "SnapGuidelines", "SoftSnap", "DynamicSnapGrid",
//           "SnapDrawing", "SnapRadiusGrid", "GuidesLayer", "SnapSound"}
//   grid   {"GridRGB" (a colour dictionary), "GridSpacingX", "GridSpacingY", "ShowsGrid",
//           "PrintsGrid", "SnapsToGrid", "LinkGridToRulers", "GridAboveGraphics", "PrintLineWidth"}
//
// Numbers are number text at the default precision, flags "YES" and "NO".
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

class CLVDocument;

// The factory pair: a one-inch major grid (Display P3 140/255, 182/255, 1 at 0.6), a minor grid
// of a quarter inch, nothing shown, printed or snapped, soft snapping of three knob half-widths,
// and no snap sound.
[[nodiscard]] PlistDictionary factoryGridPairPropertyList();
// The drawing's pair as it would be stored: the shared default with what the drawing stored read
// over it, key by key, so an older file that left a key out answers the default for it.
[[nodiscard]] PlistDictionary gridPairPropertyList(const CLVDocument &document);

} // namespace velloran
