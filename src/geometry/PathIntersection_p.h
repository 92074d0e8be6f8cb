// Private to the path intersection: cutting two outlines where they cross.
#pragma once

#include "geometry/CLVBezSegment.h"

namespace velloran {

class CLVIntersectionSpec;

// Runs the combine search over every pair of segments (the first list outside) within the box,
// adding the crossing and touching points to `crossings` and recording on both segments the
// parameters to cut at. Each crossing the search found is then moved to where the two outlines
// really cross, onto a neighbouring segment when it lies beyond a segment's end.
void overlapCutOutlines(const CLVBezSegmentList &segments, const CLVBezSegmentList &otherSegments, const Rect &box,
                        CLVIntersectionSpec &crossings);

} // namespace velloran
