// Block clipping: a clipped INSERT names its spatial filter through its extension dictionary
// ("ACAD_FILTER", then "SPATIAL"), whose boundary keeps part of what the block draws. The
// boundary is in the block's own coordinates (those its entities are written in), so it moves,
// turns and scales with the insert.
#pragma once

#include "formats/dxf/DXFLinePair.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class DXFObjectSection;

// The boundary of the insert's spatial filter in the block's DXF coordinates: two points are
// the corners of a rectangle (given as four), more a polygon. None when the insert has no
// extension dictionary, the dictionaries or the filter are missing, the filter's clipping is
// off (71 is 0), or the boundary encloses nothing.
[[nodiscard]] std::vector<Point> dxfInsertClipBoundary(const DXFPairList &insertPairs, const DXFObjectSection &objects);

// The block's graphic shown only inside the boundary (document points, where the graphic is
// built): a Fixed crop group of the graphic and the boundary as its crop path, both tagged.
// The graphic itself for an empty boundary.
[[nodiscard]] std::shared_ptr<CLVGraphic> dxfClippedBlockGraphic(std::shared_ptr<CLVGraphic> graphic,
                                                                 const std::vector<Point> &boundary);

} // namespace velloran
