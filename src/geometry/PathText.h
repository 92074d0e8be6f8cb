// The SVG texts of a path (path data, and the point lists of polygons and polylines) written at
// a given number of significant digits, and paths built back from point lists. The SVG writer
// and the stored forms of some graphics use these; the SVG reader uses the point-list loaders
// for polyline and polygon elements.
#pragma once

#include "platform/BezierPath.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace velloran {

// A line of path data longer than this gets a line feed before the next element's text.
inline constexpr int kSvgPathTextLineLength = 200;
// svgClosedLoadPoints leaves out a last point this near the first: the close draws that line.
inline constexpr double kSvgClosingPointDistance = 0.05;

// "M x,y", "L x,y", "C x1,y1 x2,y2 x,y", "Q x1,y1 x,y" and "z", each number by
// writeCompactNumber at `digits`; elements separated by one space, or by a line feed once the
// line exceeds kSvgPathTextLineLength characters. The move-to that ends a closed path (after its
// close-path) is not written. Empty for a path without elements.
[[nodiscard]] QString svgPathWithPrecision(const BezierPath &path, int digits);
// "x,y x,y ...": the points of the move-tos and lines up to the first close-path; nothing when
// a curve comes before it or no point is written.
[[nodiscard]] std::optional<QString> svgPolygonWithPrecision(const BezierPath &path, int digits);
// The points of every move-to and line, close-paths passed over; nothing when the path has a
// curve or no point is written.
[[nodiscard]] std::optional<QString> svgPointsWithPrecision(const BezierPath &path, int digits);

// The path becomes the polyline through the points (a move-to and lines); empty for no points.
void svgLoadPoints(BezierPath &path, std::span<const Point> points);
// The path becomes the closed polygon through the points; a last point that repeats the first
// is left to the close-path. One point gives only the move-to.
void svgClosedLoadPoints(BezierPath &path, std::span<const Point> points);

// Three points from the first six numbers (x then y of each). Fewer than six numbers change
// nothing and answer false.
bool loadPoints(std::array<Point, 3> &points, std::span<const double> numbers);
// The six numbers of three points in the same order.
[[nodiscard]] std::array<double, 6> pointsAsNumbers(const std::array<Point, 3> &points);

} // namespace velloran
