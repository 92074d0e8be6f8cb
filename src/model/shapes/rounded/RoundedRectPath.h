// The four-radius rounded rectangle outline, written into any path. Views draw their rounded
// frames with it and the gradient bursts make their rounded outline with it; the radius
// rectangle builds its own outline with the same walk and circular corners.
//
// The walk: moveto the point where corner 0's arc meets the top side, then for corners 1, 2, 3
// and 0 a side to the corner's first tangent point and, when the corner's radius is above 0, the
// corner's arc to its second tangent point; then closepath. Corners are numbered clockwise on
// screen (y grows downwards) from the top-left: 0 (x, y), 1 (x + w, y), 2 (x + w, y + h),
// 3 (x, y + h). Every side is a cubic with its controls at the thirds of its chord, a straight
// segment stored as a curve. A radius of 0 or less leaves the arc out and both sides end at the
// corner point: four radii of 0 give 6 elements, four above 0 give 10.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <array>

namespace velloran {

// How each corner arc places its two control points, measured from its tangent points.
enum class RoundedCornerStyle : std::uint8_t {
    // Half the radius towards the corner point (the plain routine's arcs).
    HalfRadius,
    // 0.55228 of the radius towards the corner point: a quarter circle.
    Circular,
    // Half the radius from the side into the rectangle: the arc bows inwards round the corner.
    Concave,
};

// The control distance of a cubic quarter circle of radius 1.
inline constexpr double kQuarterCircleControlFactor = 0.55228;

// Appends the walk above, from the moveto to the last side or arc, to the path with the radii as
// given; the caller closes it (after reversing it, for a reversed outline). Nothing is limited,
// so radii that overfill a side make that side run backwards.
void appendRoundedRectOutline(BezierPath &path, const std::array<double, 4> &radii, const Rect &rect,
                              RoundedCornerStyle style);

// Replaces the path's contents by the closed outline with half-radius arcs. The radii are
// trusted: callers pass radii that fit the rectangle.
void loadRoundedRectPath(BezierPath &path, double radius0, double radius1, double radius2, double radius3,
                         const Rect &rect);

// The walks of the corners drawn straight, from the same moveto, corner by corner; the caller
// closes them. A corner of size 0 (or a side of no length) adds no segment, so four radii of 0
// give the plain rectangle of four sides.
// - Cut: one straight line across each corner, from the point ri before it to the point ri after.
// - Notched: a square bite of side ri out of each corner, two lines through the inside point.
void appendCutCornerOutline(BezierPath &path, const std::array<double, 4> &radii, const Rect &rect);
void appendNotchedCornerOutline(BezierPath &path, const std::array<double, 4> &radii, const Rect &rect);

// The sides and cuts of a cut-corner outline with these radii, as snapping lines: 0 top, 1 right,
// 2 bottom, 3 left (each between its cuts, going round), 4 to 7 the cuts of corners 1, 2, 3 and
// 0; any other index gives line 0. Orientation segment i is line 4 + i.
void cutCornerOutlineLine(const Rect &rect, const std::array<double, 4> &radii, Index index, Point *a, Point *b);

} // namespace velloran
