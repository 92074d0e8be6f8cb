// Recognising simple shapes in Bezier paths, so that paths from PDF pages, SVG files and
// converted free paths can become the program's own shape graphics: a line, an axis-aligned or
// rotated rectangle, an oval, a circle drawn with many short lines, a rounded rectangle, or a
// path whose curves are all straight. Each recogniser answers true and fills its out-parameters
// only when the path has that shape; otherwise the out-parameters are left alone. Also the
// outlines of rounded rectangles.
//
// "Closed" is pathIsClosed (a close-path, or an end within 0.5 of the start) and "curved" is
// pathIsCurved. Pk is the end point of element k.
#pragma once

#include "platform/BezierPath.h"

#include <array>
#include <cstdint>
#include <span>

namespace velloran {

struct PathSegmentRecord;

// --- tolerances ----------------------------------------------------------------------------------

// Corners and sides of an axis-aligned rectangle, and the ends and controls of an oval.
inline constexpr double kShapeRectangleTolerance = 0.001;
// Opposite sides of a rotated rectangle agree in length to this, and in direction to
// kShapeRotatedAngleTolerance radians.
inline constexpr double kShapeRotatedLengthTolerance = 0.01;
inline constexpr double kShapeRotatedAngleTolerance = 0.002;
// The joints of an oval are smooth: the middle of the two controls beside a joint lies this near
// it.
inline constexpr double kShapeOvalJointTolerance = 0.01;
// Each control of an oval lies this share of its half-axis from its end: 4/3 (sqrt 2 - 1) =
// 0.5523 for a circle's quarter, within what the programs that write such paths use.
inline constexpr double kShapeOvalMinControlShare = 0.50;
inline constexpr double kShapeOvalMaxControlShare = 0.60;
// A circle of short lines has more than this many elements, a bounds width over
// kShapeCircleMinWidth, points within kShapeCircleShare of its size from the circle and
// consecutive points closer than kShapeCircleMaxStep such shares.
inline constexpr Index kShapeCircleMinElements = 16;
inline constexpr double kShapeCircleMinWidth = 0.05;
inline constexpr double kShapeCircleShare = 0.005;
inline constexpr double kShapeCircleMaxStep = 30.0;
// Controls lie on a straight chord when their slopes differ by less than this.
inline constexpr double kShapeStraightSlopeTolerance = 0.001;
// The controls of a quarter ellipse lie this share of the radius from the rectangle's corner.
inline constexpr double kRoundedEllipseControlShare = 0.44772;

// --- rounded rectangles ----------------------------------------------------------------------

// Bits of RoundedRectDescription::kind.
inline constexpr std::uint32_t kRoundedRectRecognized = 0x1;
inline constexpr std::uint32_t kRoundedRectEqualRadii = 0x2;
inline constexpr std::uint32_t kRoundedRectConvex = 0x40;  // quarter arcs tangent to both sides
inline constexpr std::uint32_t kRoundedRectConcave = 0x80; // quarter arcs centred on the corners

struct RoundedRectDescription {
    Rect rect;                    // the rectangle the outline is cut from
    std::array<double, 4> radius; // bottom-left, bottom-right, top-right, top-left
    double tolerance = 0;         // set by the caller (the importers pass 0.02)
    std::uint32_t kind = 0;       // 65 or 67 convex, 129 or 131 concave
};

// --- recognisers ---------------------------------------------------------------------------------

// A move-to and one straight line, cubic or quadratic.
[[nodiscard]] bool checkForLineFrom(const BezierPath &path, Point &from, Point &to);
// Four axis-aligned sides (or eight, with points in the middle of each side).
[[nodiscard]] bool checkForRectangle(const BezierPath &path, Rect &rect);
// Four sides at any angle, the second a quarter turn counter-clockwise from the first (towards
// +y). The angle is the direction of the first side.
[[nodiscard]] bool checkForRotatedRectangle(const BezierPath &path, Point &center, double &width, double &height,
                                            double &angle);
// Four smooth quarter curves between the ends of the axes; the rectangle is the path's bounds.
[[nodiscard]] bool checkForOval(const BezierPath &path, Rect &rect);
// Many short lines round a circle.
[[nodiscard]] bool checkForShortSegmentCircle(const BezierPath &path, Rect &rect);
// Four sides joined by quarter curves, starting with a corner, with a side, or anywhere (from
// the path's segment records); radii and kind go into the description.
[[nodiscard]] bool checkForRoundedRectangle(const BezierPath &path, RoundedRectDescription &description);
// Every curve is straight: `linear` becomes the path with its curves replaced by lines (the path
// itself when it has none).
[[nodiscard]] bool checkForLinear(const BezierPath &path, BezierPath &linear);

// Turns straight axis-aligned cubic records into lines and deletes records of no extent, as
// rounded-rectangle recognition needs them; `count` is lowered by the deletions. True when
// anything changed.
// Only the first `count` records (at most records.size()) are read.
bool straightenAxisAlignedSegments(std::span<PathSegmentRecord> records, Index &count, double tolerance);

// --- outlines ------------------------------------------------------------------------------------

// Appends the outline of the rectangle with rounded corners, running bottom-left, top-left,
// top-right, bottom-right (radii in that order), starting on the bottom side; each corner's
// controls lie halfway between its ends and the rectangle's corner.
void addRoundedRectangle(BezierPath &path, const Rect &rect, const std::array<double, 4> &radii);
void addRoundedRectangle(BezierPath &path, const Rect &rect, double radius);
// The same with quarter ellipses of radii rx and ry at every corner.
void createRoundedEllipseRectangle(BezierPath &path, const Rect &rect, double rx, double ry);

} // namespace velloran
