// Positions measured by arc length along a list of segments laid end to end (jumps between
// subpaths count with their own length): the total, the point and direction at a distance,
// the pieces of one dash, and an outline with a gap between two length fractions.
#pragma once

#include "geometry/CLVBezSegment.h"

namespace velloran {

// The sum of the segments' lengths; 0 for an empty list.
[[nodiscard]] double totalSegmentLength(const CLVBezSegmentList &segments);

// The point at `distance` from the start of the list (the last segment's end beyond the total;
// the zero point for an empty list). `angle`, when given, receives the direction there.
[[nodiscard]] Point pointAtLengthAlongSegments(const CLVBezSegmentList &segments, double *angle, double distance);

// Appends to `output` the pieces of the list covering [start, start + dashLength]: cut pieces
// as new segments, segments lying wholly inside the dash as they are. Nothing for an empty
// list, a negative start or a negative dash length.
void appendDashSegments(const CLVBezSegmentList &segments, CLVBezSegmentList &output, double start,
                        double dashLength, double tolerance);

// Appends to `output` the closed outline without the part between length fractions a and b:
// from b forward through the outline's start to a when a < b, else from b to a.
void segmentsOutsideGap(const CLVBezSegmentList &segments, CLVBezSegmentList &output, double a, double b);

} // namespace velloran
