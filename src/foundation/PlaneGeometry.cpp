#include "foundation/PlaneGeometry.h"

#include "foundation/Angles.h"
#include "foundation/PlaneTolerances.h"

#include <algorithm>
#include <cstring>

namespace velloran {

// --- rectangles and points --------------------------------------------------------------------

Rect rectIncludingPoint(const Rect &r, Point p)
{
    if (rectContainsPoint(r, p))
        return r;
    Rect grown = r;
    if (p.x < grown.minX()) {
        grown.size.width += grown.minX() - p.x;
        grown.origin.x = p.x;
    } else if (p.x > grown.maxX()) {
        grown.size.width = p.x - grown.origin.x;
    }
    if (p.y < grown.minY()) {
        grown.size.height += grown.minY() - p.y;
        grown.origin.y = p.y;
    } else if (p.y > grown.maxY()) {
        grown.size.height = p.y - grown.origin.y;
    }
    return grown;
}

double farthestCornerDistance(Point p, const Rect &r)
{
    const Point corners[] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    double farthest = 0;
    for (const Point corner : corners)
        farthest = std::max(farthest, distanceBetweenPoints(p, corner));
    return farthest;
}

bool rectContainsRectLoosely(const Rect &outer, const Rect &inner)
{
    if (outer.isEmpty())
        return false;
    constexpr double slack = 0.001;
    return inner.minX() + slack >= outer.minX() && inner.minY() + slack >= outer.minY()
        && inner.maxX() - slack <= outer.maxX() && inner.maxY() - slack <= outer.maxY();
}

Rect thickenFlatRect(const Rect &r)
{
    const bool bothPositive = r.width() > 0 && r.height() > 0;
    const bool bothZero = r.width() == 0 && r.height() == 0;
    if (bothPositive || bothZero)
        return r;
    constexpr double thickness = 0.001;
    Rect thick = r;
    if (r.height() != 0) {
        thick.size.width = thickness;
        thick.origin.x -= thickness / 2;
    } else {
        thick.size.height = thickness;
        thick.origin.y -= thickness / 2;
    }
    return thick;
}

Rect unionRectWithLines(const Rect &a, const Rect &b)
{
    if (a == kZeroRect)
        return b;
    if (b == kZeroRect)
        return a;
    // Corner extremes: for two proper rectangles this is the platform's union, and a line or a
    // point adds its own ends instead of being dropped as empty.
    const double x0 = std::min({a.minX(), a.maxX(), b.minX(), b.maxX()});
    const double y0 = std::min({a.minY(), a.maxY(), b.minY(), b.maxY()});
    const double x1 = std::max({a.minX(), a.maxX(), b.minX(), b.maxX()});
    const double y1 = std::max({a.minY(), a.maxY(), b.minY(), b.maxY()});
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- lines ---------------------------------------------------------------------------------------

std::optional<LineIntersection> intersectLines(Point p1, Point p2, Point p3, Point p4)
{
    const double d = (p2.y - p1.y) * (p4.x - p3.x) - (p2.x - p1.x) * (p4.y - p3.y);
    // Parallel when d vanishes next to 1; callers rely on this absolute test.
    if (d + 1.0 == 1.0)
        return std::nullopt;
    const double t = ((p4.x - p3.x) * (p3.y - p1.y) - (p4.y - p3.y) * (p3.x - p1.x)) / d;
    return LineIntersection{{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)}, t < 0 || t > 1};
}

double distanceFromPointToLine(Point p, Point a, Point b)
{
    const double length = distanceBetweenPoints(a, b);
    if (length <= kLinePointTolerance)
        return 0;
    return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
}

PerpendicularFoot perpendicularFootOnLine(Point p, Point a, Point b)
{
    PerpendicularFoot result;
    result.distance = distanceFromPointToLine(p, a, b);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (distanceBetweenPoints(a, b) <= kLinePointTolerance) {
        // No line: the point is its own foot, outside unless it lies within the tiny span.
        result.foot = p;
        result.outside = p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)
            || p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y);
        return result;
    }
    // The foot is p moved by the distance along the normal that leads to the line; projecting p
    // onto the line finds the same point, and keeps it exactly on horizontal and vertical lines
    // so that the span test does not fail by a rounding error.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
    result.foot = {a.x + t * dx, a.y + t * dy};
    result.outside = t < 0 || t > 1;
    return result;
}

PerpendicularFoot perpendicularFootWithSide(Point p, Point a, Point b)
{
    PerpendicularFoot result = perpendicularFootOnLine(p, a, b);
    if (!result.outside) {
        // The +90-degree side (from +x towards +y) is where the cross product is positive; the
        // sign test agrees with comparing directions and has no blind spot near the line.
        result.side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0;
    }
    return result;
}

// --- integers and bytes -----------------------------------------------------------------------

void reduceFractionByHalving(Index &numerator, Index &denominator)
{
    if (numerator <= 0 || denominator < 2)
        return;
    const double value = double(numerator) / double(denominator);
    // Each pass halves the denominator, so at most 63 passes.
    while (true) {
        const Index halfNumerator = numerator / 2;
        const Index halfDenominator = denominator / 2;
        if (halfNumerator <= 0 || halfDenominator < 2)
            return;
        if (std::fabs(double(halfNumerator) / double(halfDenominator) - value) > 0.000005)
            return;
        numerator = halfNumerator;
        denominator = halfDenominator;
    }
}

int integerLog2(std::uint64_t n)
{
    int halvings = 0;
    while (n > 1) {
        n /= 2;
        ++halvings;
    }
    return halvings;
}

Index wrapIndex(Index index, Index count)
{
    if (count <= 0)
        return 0;
    if (index < 0) {
        // A whole multiple of the count below zero wraps to 0, not to count.
        const Index wrapped = count + index % count;
        return wrapped == count ? 0 : wrapped;
    }
    return index >= count ? index % count : index;
}

std::uint32_t readBigEndian32(QByteArrayView bytes, Index offset)
{
    if (offset < 0 || offset > bytes.size() - 4)
        return 0;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data()) + offset;
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
}

std::uint16_t readBigEndian16(QByteArrayView bytes, Index offset)
{
    if (offset < 0 || offset > bytes.size() - 2)
        return 0;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data()) + offset;
    return std::uint16_t((b[0] << 8) | b[1]);
}

void clearBytes(void *bytes, std::size_t length)
{
    if (bytes && length > 0)
        std::memset(bytes, 0, length);
}

// --- transform structures ---------------------------------------------------------------------

bool transformsAreEqual(const AffineTransform &a, const AffineTransform &b)
{
    return transformsNear(a, b, kTransformTolerance);
}

bool transformIsNotIdentity(const AffineTransform &t)
{
    return std::fabs(t.m21) > kTransformTolerance || std::fabs(t.m12) > kTransformTolerance
        || std::fabs(t.tX) > kTransformTolerance || std::fabs(t.tY) > kTransformTolerance
        || std::fabs(t.m11 - 1) > kTransformTolerance || std::fabs(t.m22 - 1) > 0.001;
}

bool transformScalesUnevenly(const AffineTransform &t)
{
    const double x = std::fabs(t.m11);
    const double y = std::fabs(t.m22);
    return std::fabs(x - y) > kTransformTolerance && x + y > kTransformTolerance;
}

bool transformHasShearOrRotation(const AffineTransform &t)
{
    return std::fabs(t.m12) > kTransformTolerance || std::fabs(t.m21) > kTransformTolerance;
}

TransformScales transformScalesAndRotation(const AffineTransform &t)
{
    return {std::hypot(t.m11, t.m12), std::hypot(t.m21, t.m22), signedDegreesFromRadians(angleOfVector(t.m11, t.m12))};
}

} // namespace velloran
