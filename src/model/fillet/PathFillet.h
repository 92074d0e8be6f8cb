// Rounding (fillet, type 0) or cutting off (chamfer, type 1) the corners of paths. The corner
// geometry is the segment kernel's; these decide which segments meet, which way each runs and
// how the pieces are strung together. Two consecutive parallel segments give no corner: that
// corner stays sharp and the walk carries on with the next one.
#pragma once

#include "model/graphic/CLVGraphic.h"

namespace velloran {

class CLVBezier;

// Every corner of the outline taken as closed, the one at its first point included: the marker
// circles (one per fillet corner, when asked) in corner order, then one new path.
[[nodiscard]] CLVGraphic::GraphicList closedPathFilletWithRadius(CLVBezier &bezier, double radius, int type,
                                                                 bool addCircles);
// Every inner corner of the outline taken as open; its two ends keep their places.
[[nodiscard]] CLVGraphic::GraphicList pathFilletWithRadius(CLVBezier &bezier, double radius, int type, bool addCircles);
// The same walk on a bare path: the open path with every inner corner rounded or cut off; empty
// for a path without segments. The graphics whose corners are not a path's own (walls) build
// their results from it.
[[nodiscard]] BezierPath openPathFillet(const BezierPath &path, double radius, int type);
// The corner where two paths meet, at their nearest ends: one new graphic running along the
// receiver, through the corner and on along the other; the arc's centre is written to
// circleCenter for a fillet. None when either path has no segments or the ends are parallel.
[[nodiscard]] std::shared_ptr<CLVBezier> filletWithGraphic(CLVBezier &receiver, CLVBezier &other, double radius,
                                                           int type, Point *circleCenter);
// The corner between the last and the first segment of a path whose ends nearly meet, in the
// path itself: it then starts at the old last segment's start and is closed.
void filetStartToEndWithRadius(CLVBezier &bezier, double radius, int type, Point *center);
// The construction circle that marks a fillet: radius r about the arc's centre, a thin red line
// and no fill, in the source's document.
[[nodiscard]] std::shared_ptr<CLVBezier> filletConstructionCircle(const CLVBezier &source, Point centre, double radius);

} // namespace velloran
