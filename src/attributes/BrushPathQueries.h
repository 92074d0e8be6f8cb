// Questions the brush palette's views ask of brush paths: names that tell placeholder sets
// apart, and where an outline crosses a vertical or horizontal probe (the inspection view's
// guide and cycle marks ride on them).
#pragma once

#include "attributes/CLVBrushPath.h"
#include "platform/Geometry.h"

#include <vector>

namespace velloran {

class BezierPath;

// A start or end of a segment this close to the probe's x is on it.
inline constexpr double kBrushCrossingEndTolerance = 0.0002;

// Every set after the first of several equal names is replaced, in place, by a copy under the
// name uniqueName gives it against the names of all the other sets.
void makeBrushPathsNamesUnique(std::vector<CLVBrushPathsPtr> &sets);

// Where the outline crosses the vertical line at x: the y and the direction there (radians).
// Segments are walked in order; an end on the line is taken and the walk goes on, a crossing
// inside a segment (found with the limit, watched within the frame) ends it. False when
// nothing was found (the outputs then untouched).
bool pathCrossingAtX(const BezierPath &path, double *y, double *direction, double x, double limit, const Rect &frame);
// Where the outline, walked from its last segment back, first crosses the horizontal line at
// the height between x and a segment's start (left of x): the largest crossing x and the
// direction there.
bool pathCrossingAtHeight(const BezierPath &path, double *crossX, double *direction, double x, double height, double limit,
                          const Rect &frame);

} // namespace velloran
