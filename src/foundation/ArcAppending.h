// Circular arcs appended to a path without the tiny pieces that the platform's arc can end with
// (its last piece takes whatever sweep is left, however small), the splicing of an arc's curves
// onto another path, and the clean-up of such pieces. The SVG path-data parser builds its
// elliptical arcs through these, and so do the shapes that draw arcs. They keep no state, so
// the loading threads may call them.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

namespace velloran {

// Splicing passes over an arc curve that ends this close to the curve spliced before it.
inline constexpr double kArcSpliceRepeatTolerance = 0.005;
// The limit of the arc appenders is this share of the radius.
inline constexpr double kArcDegenerateShare = 0.008;

// Appends the cubic and quadratic curves of arc to path: the first one as it is, each later one
// only when its end lies more than kArcSpliceRepeatTolerance from the end of the curve appended
// before it; other elements are passed over. When path ends with a close, it first moves to the
// point of arc's leading move or line. Nothing happens when arc has fewer than two elements or
// path has none.
void spliceAnArcPath(BezierPath &path, const BezierPath &arc);

// The platform's arc (degrees, as BezierPath::appendArc takes them), then, when it left a piece
// ending within kArcDegenerateShare x radius of the piece before, the path cleaned at that limit.
void clvAppendBezierPathWithArcWithCenter(BezierPath &path, Point center, double radius, double startDegrees,
                                          double endDegrees, bool clockwise);
// The counter-clockwise form.
void clvAppendBezierPathWithArcWithCenter(BezierPath &path, Point center, double radius, double startDegrees,
                                          double endDegrees);

// From element preAppendElementCount - 1 on, whether a line or curve ends within limit of the end
// of the line or curve before it in the same subpath. False for paths of at most three elements
// or a count before the append of at most one.
[[nodiscard]] bool hasDegenerateSegmentsWithLimit(const BezierPath &path, double limit, Index preAppendElementCount);

// Rebuilds the path element by element: an element followed by a move, line or curve ending
// within limit of its own end takes that end and the follower is left out; a cubic whose controls
// lie within limit of its two ends becomes a line. Close-paths stay.
void cleanDegenerateSegmentsWithLimit(BezierPath &path, double limit);

} // namespace velloran
