// The measuring tape's search of a path: the point it attaches to near the pointer (on a segment,
// at an end or on a control point) with the direction there, and the found code that tells the
// tape's read-outs what kind of point it is. The tape sets the code to "nothing found" before it
// asks; a search that finds nothing leaves point, mark and code as they were.
//
// The mark record's first two fields (width and height) carry the direction: a straight
// segment's vector, a curve's unit tangent, or the unit direction of a control handle from its
// anchor to the control point; a horizontal or vertical segment carries its length.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/TapeFoundCodes.h"

#include <cstdint>

namespace velloran {

class BezierPath;
class CLVBezSegment;

// The nearest point of one segment strictly closer than the radius to the pointer, with the code
// of its kind: an end of the segment is a plain point; a horizontal or vertical straight segment
// gives its edge code and length, any other straight one its vector, a curve its unit tangent.
void segmentTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                      const CLVBezSegment &segment);
// The curve's first control point, else its second, when strictly closer than the radius to the
// pointer: the point becomes it, the mark the unit direction of its handle, the code
// kTapeFoundControlPoint.
void controlTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                      const CLVBezSegment &segment);
// The walk over the path's segments: nothing outside the control-point bounds grown by the
// radius or below two elements. Without Command a curve's control points are tried before the
// curve and the first hit wins; with Command the segment comes first, and a hit is compared with
// the next segment's, the strictly nearer one winning (the earlier on a tie).
void pathTapePoint(const BezierPath &path, Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags);
// The straight piece from a to b: without Command an end strictly within the radius first (the
// nearer end), then the piece itself; with Command only the piece's nearest point.
void straightTapePoint(Point a, Point b, Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                       std::uint64_t flags);
// A generated curved outline (an ellipse): the nearest point of all its segments strictly within
// the radius, with the unit tangent there (kTapeFoundCurve), even at a joint between segments.
void outlineTapePoint(const BezierPath &path, Point *point, TapeMarkInfo *markInfo, double radius,
                      std::int64_t *found);

} // namespace velloran
