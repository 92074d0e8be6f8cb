// The Bezier path value: a flat array of elements with their points, the stroke settings kept
// on a path, and cached facts. Copies share their data until one of them changes, so undo can
// keep the old path for nothing.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>
#include <span>
#include <vector>

class QPainterPath;

namespace velloran {

struct AffineTransform;

// Numbered as stored: 0 move-to, 1 line-to, 2 cubic curve-to, 3 close-path, 4 quadratic curve-to.
enum class PathElement : std::uint8_t {
    MoveTo = 0,
    LineTo = 1,
    CurveTo = 2,
    ClosePath = 3,
    QuadraticCurveTo = 4,
};

enum class WindingRule : std::uint8_t { NonZero = 0, EvenOdd = 1 };
enum class LineCap : std::uint8_t { Butt = 0, Round = 1, Square = 2 };
enum class LineJoin : std::uint8_t { Miter = 0, Round = 1, Bevel = 2 };

// Points an element carries: one for move and line, three for a cubic (control 1, control 2,
// end), two for a quadratic (control, end), none for close-path.
[[nodiscard]] constexpr int pathElementPointCount(PathElement kind)
{
    switch (kind) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        return 1;
    case PathElement::CurveTo:
        return 3;
    case PathElement::QuadraticCurveTo:
        return 2;
    case PathElement::ClosePath:
        return 0;
    }
    return 0;
}

// Several threads may read copies of one path at once (the cached facts are filled without a
// data race); a single path object is changed by one thread at a time.
class BezierPath {
public:
    BezierPath();
    BezierPath(const BezierPath &);
    BezierPath(BezierPath &&) noexcept;
    BezierPath &operator=(const BezierPath &);
    BezierPath &operator=(BezierPath &&) noexcept;
    ~BezierPath();

    [[nodiscard]] static BezierPath withRect(const Rect &rect);
    [[nodiscard]] static BezierPath withOval(const Rect &rect);
    [[nodiscard]] static BezierPath fromQPainterPath(const QPainterPath &path);

    // --- elements -------------------------------------------------------------------------
    [[nodiscard]] Index elementCount() const;
    [[nodiscard]] bool isEmpty() const { return elementCount() == 0; }
    // An index outside the path answers ClosePath with no points; nothing is read out of bounds.
    [[nodiscard]] PathElement elementAt(Index index) const;
    // Valid until the path next changes.
    [[nodiscard]] std::span<const Point> elementPoints(Index index) const;
    // Copies the element's points into points[0..2] and answers its kind.
    PathElement elementAt(Index index, Point points[3]) const;
    // Replaces the element's points; extra points are ignored, missing ones leave the old ones.
    void setElementPoints(Index index, std::span<const Point> points);
    // Some element is a cubic or a quadratic curve.
    [[nodiscard]] bool hasCurves() const;
    // How many elements are cubic or quadratic curves.
    [[nodiscard]] Index curveCount() const;
    [[nodiscard]] bool hasQuadratics() const;
    // The end of the last element (the subpath start after a close-path); zero when empty.
    [[nodiscard]] Point currentPoint() const;

    // --- building -------------------------------------------------------------------------
    // As on the platform, closePath appends a close-path and then a move-to to the subpath's
    // start, so a closed path ends with those two elements (an oval has seven). A moveTo right
    // after them replaces that move-to; closePath with nothing drawn since does nothing.
    // Drawing elements in an empty path start it with a move-to to the zero point.
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void quadraticCurveTo(Point end, Point control);
    void closePath();
    void appendPath(const BezierPath &other);
    // Move to the origin, lines to (maxX, minY), (maxX, maxY), (minX, maxY), close.
    void appendRect(const Rect &rect);
    // Move to (maxX, midY), four cubic quarters through (midX, maxY), (minX, midY), (midX, minY)
    // and back, close.
    void appendOval(const Rect &rect);
    // Angles in degrees, counter-clockwise in a y-up frame when clockwise is false; joins the
    // current point to the arc's start with a line, or moves there in an empty path. The arc
    // runs the short way round modulo 360 in the given direction (equal angles: no arc); a
    // difference of 360 or more in that direction draws one full circle.
    void appendArc(Point center, double radius, double startDegrees, double endDegrees, bool clockwise = false);
    // The arc of the given radius tangent to the lines current point -> p1 and p1 -> p2, joined
    // to the current point by a line; parallel legs or a radius that is not positive give a line
    // to p1.
    void appendArcFromPoint(Point p1, Point p2, double radius);
    void removeAllPoints();
    // Room for this many more elements and points, so that a path of known length is built
    // without growing its storage step by step.
    void reserveElements(Index elements, Index points);

    // --- facts ----------------------------------------------------------------------------
    // Bounds of every point, control points included. Points with NaN or infinite coordinates
    // are left out; no point at all gives the zero rectangle, a lone move-to a zero-size one.
    [[nodiscard]] Rect controlPointBounds() const;
    // Bounds of the curve itself (curve extrema, not control points), with the same rules.
    [[nodiscard]] Rect bounds() const;
    // Under the path's own winding rule, every subpath closed. Boundary points follow the
    // half-open rule of rectangles (an axis-aligned square holds its minimum edges, not its
    // maximum ones); a NaN point is never inside.
    [[nodiscard]] bool containsPoint(Point p) const;
    [[nodiscard]] bool containsPointWithRule(Point p, WindingRule rule) const;

    // --- transforms and copies ------------------------------------------------------------
    void transform(const AffineTransform &t);
    [[nodiscard]] BezierPath transformed(const AffineTransform &t) const;
    // Curves replaced by lines deviating at most `flatness` from them, but never more than 1024
    // lines per curve (the finest a flatness of zero or less gets).
    [[nodiscard]] BezierPath flattened(double flatness) const;
    [[nodiscard]] BezierPath flattened() const { return flattened(flatness()); }

    // --- stroke settings ------------------------------------------------------------------
    [[nodiscard]] double lineWidth() const;
    void setLineWidth(double width);
    [[nodiscard]] LineCap lineCapStyle() const;
    void setLineCapStyle(LineCap cap);
    [[nodiscard]] LineJoin lineJoinStyle() const;
    void setLineJoinStyle(LineJoin join);
    [[nodiscard]] double miterLimit() const;
    void setMiterLimit(double limit);
    // The miter limit of paths made from now on, process-wide (10 until set); a limit below 1
    // or not finite is refused. Paths already made keep theirs.
    [[nodiscard]] static double defaultMiterLimit();
    static void setDefaultMiterLimit(double limit);
    [[nodiscard]] double flatness() const;
    void setFlatness(double flatness);
    [[nodiscard]] WindingRule windingRule() const;
    void setWindingRule(WindingRule rule);
    [[nodiscard]] const std::vector<double> &dashPattern() const;
    [[nodiscard]] double dashPhase() const;
    void setLineDash(std::vector<double> pattern, double phase);

    // --- drawing --------------------------------------------------------------------------
    [[nodiscard]] QPainterPath toQPainterPath() const;
    // The same into `out`, which is emptied first and keeps its storage for the elements.
    void toQPainterPath(QPainterPath &out) const;
    // A number that names the path's elements and winding rule: copies share it, and a change of
    // either gives the path a number no path had before (a change of the stroke settings keeps
    // it). What is drawn from the path can be kept by it (PainterPathCache). Zero for a path that
    // never held anything.
    [[nodiscard]] std::uint64_t contentStamp() const;

    // Same elements, points and stroke settings.
    friend bool operator==(const BezierPath &a, const BezierPath &b);
    // The same elements in the same order, each point within `tolerance` on either axis; the
    // stroke settings are not compared.
    [[nodiscard]] bool sameElementsWithin(const BezierPath &other, double tolerance) const;

    struct Data;

private:
    Data &detach();
    // The same, for a change of the elements or the winding rule: the path's content stamp moves.
    Data &detachElements();
    std::shared_ptr<Data> d_;
};

} // namespace velloran
