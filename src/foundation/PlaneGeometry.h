// Plain functions over points, rectangles, lines, paths and transform structures that every
// graphic, tool and exporter calls. They keep no state and use small fixed tolerances so that
// nearly degenerate input behaves predictably. Angles are radians as in Angles.h.
#pragma once

#include "foundation/PlaneTolerances.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace velloran {

// --- rectangles and points --------------------------------------------------------------------

[[nodiscard]] inline double distanceBetweenPoints(Point p, Point q) { return std::hypot(q.x - p.x, q.y - p.y); }
[[nodiscard]] inline double rectDiagonalLength(const Rect &r) { return std::sqrt(r.width() * r.width() + r.height() * r.height()); }
// Origin at the smaller coordinates, size the absolute differences.
[[nodiscard]] inline Rect rectFromTwoPoints(Point p, Point q) { return rectFromPoints(p, q); }
// Unchanged when it contains p (far edges open); otherwise grown on the side or sides p lies
// beyond, just far enough to reach it.
[[nodiscard]] Rect rectIncludingPoint(const Rect &r, Point p);
[[nodiscard]] double farthestCornerDistance(Point p, const Rect &r);
// False for an outer rectangle without positive width and height; otherwise whether the inner
// one, shrunk by 0.001 on every side, lies within the outer one, edges included.
[[nodiscard]] bool rectContainsRectLoosely(const Rect &outer, const Rect &inner);
// A line-like rectangle (one side zero, the other not) made 0.001 thick about its line, so that
// intersection tests that ignore empty rectangles still see it.
[[nodiscard]] Rect thickenFlatRect(const Rect &r);
// Union in which the all-zero rectangle is ignored and a line or point contributes its corners
// rather than vanishing as the platform's union would make it.
[[nodiscard]] Rect unionRectWithLines(const Rect &a, const Rect &b);

// --- lines ---------------------------------------------------------------------------------------

struct LineIntersection {
    Point point;
    // The crossing lies off the segment p1-p2.
    bool outside = false;
};

// Crossing of the infinite lines p1-p2 and p3-p4; nothing when they are parallel.
[[nodiscard]] std::optional<LineIntersection> intersectLines(Point p1, Point p2, Point p3, Point p4);
// Perpendicular distance from p to the infinite line through a and b; 0 when a and b are no
// further apart than kLinePointTolerance.
[[nodiscard]] double distanceFromPointToLine(Point p, Point a, Point b);

struct PerpendicularFoot {
    double distance = 0;
    Point foot;
    // The foot lies beyond a or b.
    bool outside = false;
    // Set only by perpendicularFootWithSide when the foot lies within the segment: true when p
    // lies on the side of the line's direction plus 90 degrees.
    std::optional<bool> side;
};

[[nodiscard]] PerpendicularFoot perpendicularFootOnLine(Point p, Point a, Point b);
[[nodiscard]] PerpendicularFoot perpendicularFootWithSide(Point p, Point a, Point b);

// --- integers and bytes -----------------------------------------------------------------------

// Halves both while the fraction stays within 0.000005 of its first value, the numerator stays
// positive and the denominator at least 2 (8/16 becomes 1/2, 3/8 stays).
void reduceFractionByHalving(Index &numerator, Index &denominator);
// How often n can be halved before it is 1 or less.
[[nodiscard]] int integerLog2(std::uint64_t n);
// An index wrapped into [0, count); 0 when the count is not positive.
[[nodiscard]] Index wrapIndex(Index index, Index count);
// The unsigned big-endian value at the offset; 0 when the bytes do not reach that far.
[[nodiscard]] std::uint32_t readBigEndian32(QByteArrayView bytes, Index offset);
[[nodiscard]] std::uint16_t readBigEndian16(QByteArrayView bytes, Index offset);
void clearBytes(void *bytes, std::size_t length);
// Line cap and join styles as the outline computations take them: 1 and 2 kept, all else 0.
[[nodiscard]] constexpr int clampCapJoinStyle(int style) { return style == 1 || style == 2 ? style : 0; }

// --- paths ---------------------------------------------------------------------------------------

// The area the path encloses with its overlaps resolved by the rule; 0 for a path of at most
// one element.
[[nodiscard]] double pathEnclosedArea(const BezierPath &path, WindingRule rule);
// Moves the on-path point of one element (the end point of a curve); nothing for an index
// outside the path or a close element.
void setPathElementEndPoint(BezierPath &path, Index index, Point point);

// --- transform structures ---------------------------------------------------------------------

[[nodiscard]] constexpr AffineTransform identityTransformStruct() { return AffineTransform::identity(); }
// Mirrors about the rectangle's horizontal centre line.
[[nodiscard]] constexpr AffineTransform flipTransformForRect(const Rect &r)
{
    return {1, 0, 0, -1, 0, 2 * r.minY() + r.height()};
}
// All six coefficients within the transform tolerance.
[[nodiscard]] bool transformsAreEqual(const AffineTransform &a, const AffineTransform &b);
// m22 is compared with 1 at 0.001, the rest at the transform tolerance.
[[nodiscard]] bool transformIsNotIdentity(const AffineTransform &t);
[[nodiscard]] bool transformScalesUnevenly(const AffineTransform &t);
[[nodiscard]] bool transformHasShearOrRotation(const AffineTransform &t);

struct TransformScales {
    double xScale = 1;
    double yScale = 1;
    // Direction of the image of the x axis, in (-180, 180].
    double rotationDegrees = 0;
};

[[nodiscard]] TransformScales transformScalesAndRotation(const AffineTransform &t);

} // namespace velloran
