// Plain functions over whole paths through the kernel's segments: whether one path holds every
// point of another, the sampled centre of a path and the largest distance to its samples, where
// a path crosses a rectangle (each time a dimension, connector or linked text is drawn), and
// the rebuilding of a path as an ellipse of fitted cubics (ovals and circles).
//
// They keep no state: the crossing search needs no solver objects of its own, since the edges
// of a rectangle are axis-parallel and each crossing is a root of one coordinate polynomial.
#pragma once

#include "geometry/GeometryTolerances.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

namespace velloran {

// Whether the outer path contains (clvPathContainsPoint) every point of every element of the
// inner one, control points included; yes for an inner path without elements.
[[nodiscard]] bool pathContainsPathPoints(const BezierPath &outer, const BezierPath &inner);

// The mean of the points at t = 0, 0.1, ..., 0.9 of every drawn segment of the path (jumps
// between subpaths are not drawn); the zero point when there are none. Points that are not
// finite are left out.
[[nodiscard]] Point pathSampledCenter(const BezierPath &path);
// The largest distance from the point to those same samples; 0 when there are none.
[[nodiscard]] double maxSampledDistanceToPath(const BezierPath &path, Point point);

// Where the path crosses the edges of the rectangle, walking its segments in order and trying
// the edges bottom, top, left, right (minimum y first). Each edge gives at most one crossing,
// and only strictly between its corners; the search stops at two. Answers 0, 1 or 2: one
// crossing goes to first, two go to first and second in path order. Outputs may be null.
int pathCrossingsWithRect(const BezierPath &path, const Rect &rect, Point *first, Point *second);

// Rebuilds the path as an ellipse of the given width and height about the centre: 40 cubics
// fitted through points of the ellipse, starting on the major axis, then closed. The ellipse is
// built along x, turned by the rotation (radians), by a further quarter turn when the width is
// smaller than the height, and moved to the centre; reversed changes the direction of travel.
// Sizes, centre or rotation that are not finite leave the path empty.
void buildOvalPath(BezierPath &path, bool reversed, double width, double height, Point centre, double rotation);

} // namespace velloran
