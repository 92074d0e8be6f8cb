// Intersections of whole paths: every crossing point of two outlines (snapping, the measuring
// tape, wall joints), and the overlap of two closed shapes as a new path (clipping paths of PDF
// import). The overlap cuts both outlines at their crossings, keeps the pieces of each that lie
// inside the other shape, and welds the kept pieces back into a path; both steps are offered on
// their own as well.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "geometry/GeometryTolerances.h"
#include "platform/BezierPath.h"

#include <optional>

namespace velloran {

class CLVIntersectionSpec;

// Adds to `intersections` every crossing of the two paths' segments inside the watch box (all
// of them without one), the receiver's segments in the outer order; nothing is sorted or merged.
// `precision` is the flatness to which curves are halved.
void intersect(const BezierPath &path, const BezierPath &other, const std::optional<Rect> &watchBox,
               CLVIntersectionSpec &intersections, double precision);

// The part of the plane inside both shapes, as a new path; nothing when the shapes do not
// overlap or either path is empty. Inside means the containment test of the path's winding rule.
[[nodiscard]] std::optional<BezierPath> intersectWithPath(const BezierPath &path, const BezierPath &other);

// Appends to `destination` each segment, or each piece between its recorded split fractions,
// whose midpoint lies inside `referencePath` exactly when `keepInside` is set.
void bezUnionSortSegments(const CLVBezSegmentList &segments, CLVBezSegmentList &destination,
                          const BezierPath &referencePath, bool keepInside);

// Chains the segments greedily, end to nearest end (reversing pieces as needed), into a new
// path, and empties the list. A gap of kWeldChainDistance or more starts a new subpath. The
// polygon flag says whether every piece is straight; the closed flag whether one chain came back
// to its start and was closed. Nothing for an empty list (the flags are then left alone).
[[nodiscard]] std::optional<BezierPath> bezWeldSegments(CLVBezSegmentList &segments, bool *polygonResult,
                                                        bool *truelyClosed);
// The same with another gap limit: ends closer than gapLimit continue the chain.
[[nodiscard]] std::optional<BezierPath> bezWeldSegments(CLVBezSegmentList &segments, bool *polygonResult,
                                                        bool *truelyClosed, double gapLimit);

} // namespace velloran
