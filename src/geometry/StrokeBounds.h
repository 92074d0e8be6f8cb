// The bounds of a path's stroked outline, to within a fixed tolerance and without building the
// outline: a graphic's drawn bounds must hold its stroke tightly, which the control-point
// bounds (too loose for curves, blind to width, caps, joins and miters) do not. Used for the
// exact bounds of path graphics, text bubbles, rotators, wall lines, arrow heads and ruler marks.
//
// The path is turned into segment records, then three passes run over them: end points, curve
// extrema, and stroke ends and joins, where every record that cannot reach the box's edges is
// rejected by a handful of comparisons. The result holds the whole stroke and lies at most about
// the tolerance beyond it; at a cusp of a curve, where the direction is undefined, the stroke is
// taken to reach the half width in every direction.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "geometry/PathSegmentRecord.h"
#include "platform/Geometry.h"

#include <span>

namespace velloran {

class BezierPath;

// The zero rectangle for a path without elements. A line width that is not a positive number
// counts as 0. A path whose line is not drawn gets the tight bounds of its curves. Cap and join
// are numbered as the platform numbers them (cap 0 butt, 1 round, 2 square; join 0 miter, 1
// round, 2 bevel); other values count as 0.
[[nodiscard]] Rect strokeBoundsWithDrawsLine(const BezierPath &path, bool drawsLine, double lineWidth, unsigned cap,
                                             unsigned join, double miterLimit);

// The computation over records, starting from the given rectangle (the callers above pass a
// zero-size one at the first record's start). Records are taken as they are: the valid flag is
// not consulted, so a trailing lone move-to counts as a zero-length piece with round ends.
// Records with coordinates that are not finite are left out. When the line is drawn and a side
// comes out narrower than the tolerance, it becomes the line width, centred on the old centre.
[[nodiscard]] Rect pathSegmentsStrokeBounds(std::span<const PathSegmentRecord> records, bool drawsLine,
                                            unsigned cap, unsigned join, double halfWidth, double miterLimit,
                                            double tolerance, const Rect &start);

} // namespace velloran
