// The geometry the radial, conic and burst gradient kinds share between drawing and SVG output:
// what the fill needs of its host graphic, the sides and corners of the bounds that sector rays
// meet, and the strip count of a blend sector's run.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <array>

namespace velloran {

// What a gradient needs of the graphic it fills, beside the outline: the graphic's centre and
// its bounds. Made by the graphic (model/graphic/GradientFillToGraphic) or by a caller that
// draws a fill on its own (swatches, tests), where the outline's bounds stand in.
struct GradientHostGeometry {
    Point nativeCenter;
    Rect hiddenBounds;

    [[nodiscard]] static GradientHostGeometry fromOutline(const BezierPath &outline)
    {
        const Rect bounds = outline.bounds();
        return {bounds.center(), bounds};
    }
};

// Sides of a rectangle (the canvas y axis points down): right x + w, bottom y + h, left x, top y.
enum class GradientRectSide : int { Right = 0, Bottom = 1, Left = 2, Top = 3 };

// A rectangle seen from a centre: its corners K0 (x, y), K1 (x + w, y), K2 (x + w, y + h),
// K3 (x, y + h) and the angle from the centre to each.
struct GradientRectCorners {
    std::array<Point, 4> corners;
    std::array<double, 4> angles;

    GradientRectCorners(const Rect &rect, Point centre);
};

// The side a ray from the centre at the angle (0 to 2π) leaves the rectangle by.
[[nodiscard]] GradientRectSide rectSideForAngle(const GradientRectCorners &rect, double theta);
// Where the ray from the centre at the angle meets the line of the side.
[[nodiscard]] Point rectSideIntersection(const GradientRectCorners &rect, GradientRectSide side, double theta,
                                         Point centre);
// The corner two sides share; the zero point for opposite sides.
[[nodiscard]] Point cornerBetweenRectSides(GradientRectSide a, GradientRectSide b, const GradientRectCorners &rect);

// One pie sector from the centre to where the rays at two angles leave the rectangle.
struct GradientSector {
    Point start;  // on the first ray
    Point end;    // on the second ray
    Point corner; // the shared corner when the rays leave by different sides
    bool oneSide = true;
};
// Fills the path with the closed polygon centre, start, (corner), end; both angles normalised
// first.
GradientSector buildGradientSector(BezierPath &path, const GradientRectCorners &rect, Point centre, double theta1,
                                   double theta2);

// The strips of one blend sector: trunc(walk radius / (chord / 4)), 4 below 5, at most 5000.
[[nodiscard]] int conicBlendStripCount(double walkRadius, double chord);

} // namespace velloran
