// A wide DXF polyline as CAD programs draw it: each segment a band as wide as its first vertex's
// start width at its start and that vertex's end width at its end (a bulged segment an arc of a
// band), the bands joined at their vertices by mitres, filled and never outlined. Built in the
// polyline's own coordinates (DXF axes, y up), where a bulge is the tangent of a quarter of its
// arc's angle, positive counter-clockwise.
#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace velloran {

struct DXFBandVertex {
    Point point;
    double startWidth = 0;
    double endWidth = 0;
    // Of the segment from this vertex to the next.
    double bulge = 0;
};

// The pieces of the band, each a closed outline turning counter-clockwise, so that a non-zero
// fill of them all draws their union: a piece per straight segment, several along an arc, and
// one at each vertex where two segments meet at an angle, filling the outer corner to the mitre
// (cut square across where the mitre would reach past four half widths). Segments of no width
// at either end and segments of no length give none.
[[nodiscard]] std::vector<std::vector<Point>> dxfPolylineBandPieces(const std::vector<DXFBandVertex> &vertices,
                                                                   bool closed);

// Whether the vertices give any segment a width.
[[nodiscard]] bool dxfPolylineHasWidth(const std::vector<DXFBandVertex> &vertices);

} // namespace velloran
