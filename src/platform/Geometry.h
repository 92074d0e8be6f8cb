// Point, size and rectangle values with the semantics the drawing code was designed on:
// exact comparison with ==, nearness only through functions that take a tolerance, and the
// empty-rectangle rules spelled out by name (a rectangle with no positive width or height
// meets nothing and vanishes from unions).
#pragma once

#include <cmath>
#include <optional>

class QPointF;
class QRectF;
class QSizeF;
class QString;
class QStringView;

namespace velloran {

struct Point {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(const Point &, const Point &) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
    friend constexpr Point operator*(double s, Point a) { return {a.x * s, a.y * s}; }
};

struct Size {
    double width = 0;
    double height = 0;

    friend constexpr bool operator==(const Size &, const Size &) = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    [[nodiscard]] constexpr double minX() const { return origin.x; }
    [[nodiscard]] constexpr double minY() const { return origin.y; }
    [[nodiscard]] constexpr double maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr double maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr double midX() const { return origin.x + size.width * 0.5; }
    [[nodiscard]] constexpr double midY() const { return origin.y + size.height * 0.5; }
    [[nodiscard]] constexpr double width() const { return size.width; }
    [[nodiscard]] constexpr double height() const { return size.height; }
    [[nodiscard]] constexpr Point center() const { return {midX(), midY()}; }

    // No positive width or no positive height (NaN counts as empty).
    [[nodiscard]] constexpr bool isEmpty() const { return !(size.width > 0) || !(size.height > 0); }

    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

inline constexpr Point kZeroPoint{};
inline constexpr Size kZeroSize{};
inline constexpr Rect kZeroRect{};

// --- nearness -------------------------------------------------------------------------------

[[nodiscard]] inline bool pointsNear(Point a, Point b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
[[nodiscard]] bool rectsNear(const Rect &a, const Rect &b, double tolerance);
[[nodiscard]] inline double pointDistance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
[[nodiscard]] inline bool isFinitePoint(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// --- rectangles ------------------------------------------------------------------------------

// Makes a rectangle from two opposite corners, whatever their order.
[[nodiscard]] Rect rectFromPoints(Point a, Point b);
// Width and height made non-negative, keeping the same area.
[[nodiscard]] Rect rectStandardized(const Rect &r);
// Half-open: the minimum edges are inside, the maximum edges outside; empty rectangles hold nothing.
[[nodiscard]] bool rectContainsPoint(const Rect &r, Point p);
// The inner rectangle is not empty and lies within the outer one, edges included.
[[nodiscard]] bool rectContainsRect(const Rect &outer, const Rect &inner);
// False when either is empty or they only touch along an edge.
[[nodiscard]] bool rectsIntersect(const Rect &a, const Rect &b);
// The common part, or the zero rectangle when they do not intersect.
[[nodiscard]] Rect rectIntersection(const Rect &a, const Rect &b);
// The smallest rectangle holding both; an empty rectangle is ignored, two empty give zero.
[[nodiscard]] Rect rectUnion(const Rect &a, const Rect &b);
// Moves each edge inwards by dx and dy (outwards for negative values).
[[nodiscard]] Rect rectInset(const Rect &r, double dx, double dy);
[[nodiscard]] Rect rectOffset(const Rect &r, double dx, double dy);
// Smallest rectangle with whole-number edges holding r; zero for an empty rectangle.
[[nodiscard]] Rect rectIntegral(const Rect &r);

// --- stored text forms ------------------------------------------------------------------------

// Read "{x, y}", "{w, h}" and "{{x, y}, {w, h}}" as the stored files hold them. Lenient in the
// same way as the readers the files were written for: separators and braces may be missing or
// spaced oddly, missing numbers read as zero, and text that is not a number reads as zero.
[[nodiscard]] Point pointFromString(QStringView text);
[[nodiscard]] Size sizeFromString(QStringView text);
[[nodiscard]] Rect rectFromString(QStringView text);

// --- Qt conversions (drawing only) ------------------------------------------------------------

[[nodiscard]] QPointF toQPointF(Point p);
[[nodiscard]] QSizeF toQSizeF(Size s);
[[nodiscard]] QRectF toQRectF(const Rect &r);
[[nodiscard]] Point fromQPointF(const QPointF &p);
[[nodiscard]] Rect fromQRectF(const QRectF &r);

} // namespace velloran
