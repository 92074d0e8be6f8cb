// The four bending placements of a brush: one copy of one brush path, drawn in its own brush
// space (x along the host, y across it), bent along a host path or along one of its segments
// and appended to a work path. Every placement measures the brush path against a frame: the
// brush's "along" offset is x - frame.minX, divided by the frame's width to give the fraction
// of the host taken; its "across" offset is y minus the frame's horizontal mid-line, laid along
// the host's direction turned by a quarter turn (+pi/2) in document coordinates.
//
// The work path belongs to the caller (a local of the drawing, hit test or bounds walk, so that
// one brush may be used by several threads at once); the segment placements append to it, the
// artistic placement empties it first. A frame of no width places nothing: its fractions would
// divide by zero.
#pragma once

#include "model/path/brush/BrushHost.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

namespace velloran {

// A frame narrower than this cannot give fractions along the host: nothing is placed.
inline constexpr double kBrushFrameLeastWidth = 1e-9;
// "Proportional" widens a narrower frame of its own brush path to exactly this, centred.
inline constexpr double kProportionalFrameLeastWidth = 0.01;

struct BrushGuides {
    // Fractions of the brush path's width: its rigid start cap ends at start, its rigid end
    // cap begins at end; used as given (start >= end leaves no stretching middle).
    double start = 0.2;
    double end = 0.8;
};

// "Stretch": the frame's width laid along the segment's length; across offsets keep their size.
// curveLinear: straight lines of the brush path bend with a curved segment.
void loadStretchBrushPath(BezierPath &work, const BrushHostSegment &segment, const BezierPath &brushPath, const Rect &frame,
                          bool curveLinear);

// "Artistic": the frame's width laid along the whole host (its segments, with their total
// length). Nothing without segments; one segment is the "Stretch" placement on it.
void loadArtisticBrushPath(BezierPath &work, const BrushHostPath &host, const BezierPath &brushPath,
                           const Rect &frame, bool curveLinear);

// "Proportional": "Stretch" in the brush path's own bounds (widened when narrower than
// kProportionalFrameLeastWidth), the across offsets scaled by the segment's exact width over
// the frame's, so that the stroke thickens with the segment's horizontal extent.
void loadProportionalBrushPath(BezierPath &work, const BrushHostSegment &segment, const BezierPath &brushPath,
                               bool curveLinear);

// "Stretch Between": in the brush path's own bounds, the parts before the start guide and after
// the end guide laid rigidly from the segment's ends, the middle stretched by fraction. Each
// point (control points too) is classified by its own fraction.
void loadBetweenStretchBrushPath(BezierPath &work, const BrushHostSegment &segment, const BezierPath &brushPath,
                                 const BrushGuides &guides, bool curveLinear);

} // namespace velloran
