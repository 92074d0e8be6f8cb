// Block clipping: a clipped INSERT names its spatial filter through its extension dictionary
// ("ACAD_FILTER", then "SPATIAL"), whose boundary keeps part of what the block draws (or, for an
// inverted clip, hides it). The boundary is in the block's own coordinates (those its entities
// are written in), so it moves, turns and scales with the insert.
#pragma once

#include "formats/dxf/DXFLinePair.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class DXFObjectSection;

// An insert's clip in the block's DXF coordinates: the boundary (two points are the corners of
// a rectangle, given as four; more a polygon), and whether it is inverted, hiding what lies
// inside it and showing the rest. A filter is inverted when its own extension dictionary holds
// the "ACAD_XREC_ROUNDTRIP" record with an "ACAD_INVERTEDCLIP_ROUNDTRIP" section; the hole is
// then the smaller of the filter's boundary and that section's polygon, as writers put the
// frame round the hole in either.
struct DXFInsertClip {
    std::vector<Point> boundary;
    bool inverted = false;
};

// No boundary when the insert has no extension dictionary, the dictionaries or the filter are
// missing, the filter's clipping is off (71 is 0), or the boundary encloses nothing.
[[nodiscard]] DXFInsertClip dxfInsertClip(const DXFPairList &insertPairs, const DXFObjectSection &objects);

// The block's graphic shown only inside the boundary (document points, where the graphic is
// built), or only outside it when inverted: a Fixed crop group of the graphic and the crop path,
// both tagged. The crop path of an inverted clip is the graphic's visible bounds with the
// boundary (cut to them) as a hole, so that the insert reaches as far as its block. The graphic
// itself for an empty boundary, or an inverted one that leaves the graphic whole.
[[nodiscard]] std::shared_ptr<CLVGraphic> dxfClippedBlockGraphic(std::shared_ptr<CLVGraphic> graphic,
                                                                 const std::vector<Point> &boundary, bool inverted = false);

} // namespace velloran
