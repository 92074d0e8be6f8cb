#include "geometry/StrokeBounds.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/GeometryTolerances.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace velloran {

namespace {

constexpr int kCapRound = 1, kCapSquare = 2; // 0 is butt
constexpr int kJoinMiter = 0, kJoinRound = 1;

// Records beyond what the path's elements make: room for the builder's first record and more.
constexpr Index kStrokeExtraRecords = 3;

struct StrokeBox {
    double minX, minY, maxX, maxY;
    double e;

    // A point beyond the box moves the bound to it plus the tolerance.
    void growOut(double x, double y)
    {
        if (x < minX)
            minX = x - e;
        if (x > maxX)
            maxX = x + e;
        if (y < minY)
            minY = y - e;
        if (y > maxY)
            maxY = y + e;
    }
    [[nodiscard]] bool holds(Point p, double inset) const
    {
        return p.x - inset >= minX && p.x + inset <= maxX && p.y - inset >= minY && p.y + inset <= maxY;
    }
};

bool strokeIsCubic(const PathSegmentRecord &r) { return r.flags & kPathSegmentCubic; }
bool strokeIsQuadratic(const PathSegmentRecord &r) { return !strokeIsCubic(r) && (r.flags & kPathSegmentQuadratic); }
bool strokeIsCurve(const PathSegmentRecord &r) { return r.flags & (kPathSegmentCubic | kPathSegmentQuadratic); }

bool strokeFiniteRecord(const PathSegmentRecord &r)
{
    return isFinitePoint(r.start) && isFinitePoint(r.end) && (!strokeIsCurve(r) || isFinitePoint(r.control1))
        && (!strokeIsCubic(r) || isFinitePoint(r.control2));
}

double strokeLength(Point v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// --- extents of ends and joins --------------------------------------------------------------------

// How far the stroke reaches from an end point towards each side.
struct EndExtent {
    double minusX, plusX, minusY, plusY;
};

EndExtent strokeUniformExtent(double v) { return {v, v, v, v}; }

// The two corners h to either side of the end, across the direction of travel.
EndExtent strokePerpendicularExtent(Point direction, double h)
{
    const double x = h * std::fabs(direction.y), y = h * std::fabs(direction.x);
    return {x, x, y, y};
}

// An open end. `outward` points away from the stroke: along the travel at the end, against it at
// the start. Without a direction (a record of no length) the end counts as a disc, and a square
// cap as a square of any orientation.
EndExtent strokeCapExtent(int cap, bool usable, Point direction, Point outward, double h)
{
    if (!usable)
        return strokeUniformExtent(cap == kCapSquare ? kStrokeCornerReach * h : h);
    EndExtent extent = strokePerpendicularExtent(direction, h);
    if (cap == kCapRound) {
        // A half disc facing outwards: the full radius on the sides it faces.
        if (outward.x <= 0)
            extent.minusX = h;
        if (outward.x >= 0)
            extent.plusX = h;
        if (outward.y <= 0)
            extent.minusY = h;
        if (outward.y >= 0)
            extent.plusY = h;
        return extent;
    }
    if (cap == kCapSquare) {
        extent.minusX += h * std::max(-outward.x, 0.0);
        extent.plusX += h * std::max(outward.x, 0.0);
        extent.minusY += h * std::max(-outward.y, 0.0);
        extent.plusY += h * std::max(outward.y, 0.0);
    }
    return extent;
}

// A join as far as this record's side of it goes: its own corners across its tangent there (a
// miter tip is added separately; a bevel's outer edge runs between the two records' corners).
EndExtent strokeJoinExtent(int join, bool usable, Point direction, double h)
{
    if (join == kJoinRound || !usable)
        return strokeUniformExtent(h);
    return strokePerpendicularExtent(direction, h);
}

void strokeGrowWithExtent(StrokeBox &box, Point p, const EndExtent &extent)
{
    box.growOut(p.x - extent.minusX, p.y - extent.minusY);
    box.growOut(p.x + extent.plusX, p.y + extent.plusY);
}

// --- tangents -------------------------------------------------------------------------------------

// The true direction of travel at an end: a control that coincides with its end point hands the
// direction on to the next point. False when the record has no length at all.
bool strokeUnit(Point v, Point &unit)
{
    const double length = strokeLength(v);
    if (!(length > kAngleDirectionTolerance))
        return false;
    unit = v * (1 / length);
    return true;
}

bool strokeArrivalDirection(const PathSegmentRecord &r, Point &unit)
{
    if (strokeIsCubic(r) && (strokeUnit(r.end - r.control2, unit) || strokeUnit(r.end - r.control1, unit)))
        return true;
    if (strokeIsQuadratic(r) && strokeUnit(r.end - r.control1, unit))
        return true;
    return strokeUnit(r.end - r.start, unit);
}

bool strokeDepartureDirection(const PathSegmentRecord &r, Point &unit)
{
    if (strokeIsCurve(r) && strokeUnit(r.control1 - r.start, unit))
        return true;
    if (strokeIsCubic(r) && strokeUnit(r.control2 - r.start, unit))
        return true;
    return strokeUnit(r.end - r.start, unit);
}

// --- the outermost point of a curve's stroke -------------------------------------------------------

// A curve as a cubic (quadratics raised to the same curve).
struct StrokeCubic {
    Point p[4];
};

StrokeCubic strokeCubicOf(const PathSegmentRecord &r)
{
    if (strokeIsCubic(r))
        return {{r.start, r.control1, r.control2, r.end}};
    return {{r.start, r.start + (r.control1 - r.start) * (2.0 / 3), r.end + (r.control1 - r.end) * (2.0 / 3), r.end}};
}

double strokeCoordinate(Point p, int axis) { return axis == 0 ? p.x : p.y; }

void strokeHalve(const StrokeCubic &c, StrokeCubic &left, StrokeCubic &right)
{
    const auto mid = [](Point a, Point b) { return Point{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; };
    const Point a = mid(c.p[0], c.p[1]), b = mid(c.p[1], c.p[2]), d = mid(c.p[2], c.p[3]);
    const Point ab = mid(a, b), bd = mid(b, d), m = mid(ab, bd);
    left = {{c.p[0], a, ab, m}};
    right = {{m, bd, d, c.p[3]}};
}

// sign · coordinate + h · |the unit normal's component on the axis| at t: the farthest the
// stroke's body reaches on that side at that point of the curve.
double strokeOffsetValue(const StrokeCubic &c, double t, int axis, double sign, double h)
{
    const double u = 1 - t;
    const Point point =
        c.p[0] * (u * u * u) + c.p[1] * (3 * t * u * u) + c.p[2] * (3 * t * t * u) + c.p[3] * (t * t * t);
    const Point d = (c.p[1] - c.p[0]) * (u * u) + (c.p[2] - c.p[1]) * (2 * t * u) + (c.p[3] - c.p[2]) * (t * t);
    const double length = strokeLength(d);
    double value = sign * strokeCoordinate(point, axis);
    if (length > 0)
        value += h * std::fabs(strokeCoordinate(d, 1 - axis)) / length;
    return value;
}

// The largest |unit normal component on the axis| over a piece. Its tangents are positive
// combinations of the differences of its control points, so they lie in the narrowest arc of
// directions holding those differences; an arc of half a turn or more (a cusp may lie inside)
// allows any direction. The arc is found by cross products alone: its end rays are the pair
// (A, B), B counter-clockwise of A by less than half a turn, with every difference between them.
double strokeNormalReach(const StrokeCubic &c, int axis)
{
    const auto cross = [](Point a, Point b) { return a.x * b.y - a.y * b.x; };
    Point d[3];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const Point v = c.p[i + 1] - c.p[i];
        if (v.x != 0 || v.y != 0)
            d[n++] = v;
    }
    if (n == 0)
        return 1;
    int a = -1, b = -1;
    for (int i = 0; i < n && a < 0; ++i) {
        for (int j = 0; j < n && a < 0; ++j) {
            if (!(cross(d[i], d[j]) > 0))
                continue;
            bool holdsAll = true;
            for (int k = 0; k < n; ++k)
                holdsAll = holdsAll && cross(d[i], d[k]) >= 0 && cross(d[k], d[j]) >= 0;
            if (holdsAll)
                a = i, b = j;
        }
    }
    if (a < 0) {
        // No such pair: one ray when all point the same way, else half a turn or more.
        for (int k = 1; k < n; ++k)
            if (!(cross(d[0], d[k]) == 0 && d[0].x * d[k].x + d[0].y * d[k].y > 0))
                return 1;
        a = b = 0;
    }
    const Point first = d[a], last = d[b];
    // The normal's y component is the tangent's x component, and the other way round. An arc
    // whose end rays lie on either side of the x axis passes through +x or -x (it is shorter than
    // half a turn), where the normal is vertical; on any other arc the reach is largest at an end.
    const double across1 = axis == 1 ? first.y : first.x, across2 = axis == 1 ? last.y : last.x;
    if (across1 * across2 <= 0)
        return 1;
    const double along1 = axis == 1 ? first.x : first.y, along2 = axis == 1 ? last.x : last.y;
    return std::max(std::fabs(along1) / strokeLength(first), std::fabs(along2) / strokeLength(last));
}

double strokeHullExtreme(const StrokeCubic &c, int axis, double sign)
{
    double m = sign * strokeCoordinate(c.p[0], axis);
    for (int i = 1; i < 4; ++i)
        m = std::max(m, sign * strokeCoordinate(c.p[i], axis));
    return m;
}

// An upper bound, at most e above it, of the farthest the curve's stroke body reaches on one
// side. Branch and bound over halves: a piece can reach no farther than its hull plus h times
// its normal reach, and pieces that cannot beat the best point found by more than e are dropped.
double strokeOffsetExtreme(const StrokeCubic &curve, int axis, double sign, double h, double e)
{
    const auto upper = [&](const StrokeCubic &c) {
        return strokeHullExtreme(c, axis, sign) + h * strokeNormalReach(c, axis);
    };
    double best = std::max({strokeOffsetValue(curve, 0, axis, sign, h), strokeOffsetValue(curve, 1, axis, sign, h),
                            strokeOffsetValue(curve, 0.5, axis, sign, h)});
    double capped = -std::numeric_limits<double>::infinity();
    struct Item {
        StrokeCubic c;
        int depth;
    };
    Item stack[kStrokeOffsetMaxDepth + 2];
    int top = 0;
    stack[top++] = {curve, 0};
    int pieces = 0;
    while (top > 0) {
        const Item item = stack[--top];
        const double bound = upper(item.c);
        if (!(bound > best + e))
            continue;
        if (item.depth >= kStrokeOffsetMaxDepth || ++pieces > kStrokeOffsetMaxPieces) {
            capped = std::max(capped, bound);
            continue;
        }
        StrokeCubic left, right;
        strokeHalve(item.c, left, right);
        best = std::max(best, strokeOffsetValue(left, 1, axis, sign, h));
        stack[top++] = {right, item.depth + 1};
        stack[top++] = {left, item.depth + 1};
    }
    return std::max(best + e, capped);
}

// Grows the box to the outermost points of a curve's stroke body, on the sides its hull can
// reach at all.
void strokeGrowWithCurveBody(StrokeBox &box, const PathSegmentRecord &r, double h)
{
    const StrokeCubic curve = strokeCubicOf(r);
    double *sides[4] = {&box.maxX, &box.minX, &box.maxY, &box.minY};
    for (int side = 0; side < 4; ++side) {
        const int axis = side / 2;
        const double sign = side % 2 == 0 ? 1.0 : -1.0;
        const double current = sign * *sides[side];
        if (!(strokeHullExtreme(curve, axis, sign) + h > current))
            continue;
        // The control points often lie far beyond the curve: its own extreme, found to within
        // the tolerance, usually settles it without the search.
        double v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = sign * strokeCoordinate(curve.p[i], axis);
        double extreme = std::max(v[0], v[3]);
        if (v[1] > extreme || v[2] > extreme)
            cubicUpperBound(extreme, v[0], v[1], v[2], v[3], box.e);
        if (!(extreme + h > current))
            continue;
        const double reach = strokeOffsetExtreme(curve, axis, sign, h, box.e);
        if (reach > current)
            *sides[side] = sign * reach;
    }
}

// --- the passes -----------------------------------------------------------------------------------

// Curve extrema beyond the end values, widened by c (the half width when the line is drawn).
void strokeGrowWithCurveExtrema(StrokeBox &box, const PathSegmentRecord &r, double c)
{
    for (int axis = 0; axis < 2; ++axis) {
        double &low = axis == 0 ? box.minX : box.minY;
        double &high = axis == 0 ? box.maxX : box.maxY;
        const double a = strokeCoordinate(r.start, axis), b = strokeCoordinate(r.control1, axis);
        const double d = strokeCoordinate(r.end, axis);
        const double lowEnd = std::min(a, d), highEnd = std::max(a, d);
        if (strokeIsCubic(r)) {
            const double c2 = strokeCoordinate(r.control2, axis);
            if (b < lowEnd || c2 < lowEnd) {
                double bound = low + c;
                cubicLowerBound(bound, a, b, c2, d, box.e);
                low = std::min(low, bound - c);
            }
            if (b > highEnd || c2 > highEnd) {
                double bound = high - c;
                cubicUpperBound(bound, a, b, c2, d, box.e);
                high = std::max(high, bound + c);
            }
        } else {
            if (b < lowEnd) {
                double bound = low + c;
                quadraticLowerBound(bound, a, b, d, box.e);
                low = std::min(low, bound - c);
            }
            if (b > highEnd) {
                double bound = high - c;
                quadraticUpperBound(bound, a, b, d, box.e);
                high = std::max(high, bound + c);
            }
        }
    }
}

struct StrokeSettings {
    int cap;
    int join;
    double h;
    double miterLimit;
    double reach; // a record whose points lie this far inside the box cannot reach its edges
    bool miters;
};

// The miter tip at the vertex where `in` arrives and `out` departs, when the join draws one.
void strokeGrowWithMiterTip(StrokeBox &box, const PathSegmentRecord &in, const PathSegmentRecord &out,
                            const StrokeSettings &s)
{
    Point u1, u2;
    if (!strokeArrivalDirection(in, u1) || !strokeDepartureDirection(out, u2))
        return;
    // With u1 and u2 the unit directions, the miter reaches 1 / sin(half the angle between the
    // legs) half widths, 2 / |u1 + u2|, along the outer bisector u1 - u2.
    const double sum = strokeLength(u1 + u2);
    const Point outer = u1 - u2;
    const double outerLength = strokeLength(outer);
    if (!(sum > 0) || !(outerLength > 0))
        return;
    const double ratio = 2 / sum;
    if (!(ratio > 1) || !(ratio <= s.miterLimit))
        return;
    const Point tip = in.end + outer * (ratio * s.h / outerLength);
    box.growOut(tip.x, tip.y);
}

// The record that departs from the end of record k, or -1 at an open end. Records of no length
// have no direction and hand the join on to the next record of the subpath; a closed subpath of
// one record joins its end to its own start.
Index strokeJoinPartner(std::span<const PathSegmentRecord> records, Index k, Index first, Index last, bool closed)
{
    Index partner = k;
    for (Index step = first; step <= last; ++step) {
        if (partner < last)
            ++partner;
        else if (closed)
            partner = first;
        else
            return -1;
        Point unit;
        const PathSegmentRecord &candidate = records[static_cast<std::size_t>(partner)];
        if (strokeFiniteRecord(candidate) && strokeDepartureDirection(candidate, unit))
            return partner;
    }
    return -1;
}

void strokeVisitRecord(StrokeBox &box, std::span<const PathSegmentRecord> records, Index k, Index first, Index last,
                       bool closed, const StrokeSettings &s)
{
    const PathSegmentRecord &r = records[static_cast<std::size_t>(k)];
    if (!strokeFiniteRecord(r))
        return;
    const double h = s.h;
    // Records that cannot reach the box's edges.
    if (box.holds(r.start, s.reach) && box.holds(r.end, s.reach)
        && (!strokeIsCurve(r) || (box.holds(r.control1, h) && (!strokeIsCubic(r) || box.holds(r.control2, h)))))
        return;

    Point startDirection, endDirection;
    const bool startUsable = strokeDepartureDirection(r, startDirection);
    const bool endUsable = strokeArrivalDirection(r, endDirection);

    const bool openStart = k == first && !closed;
    const bool openEnd = k == last && !closed;
    strokeGrowWithExtent(box, r.start,
                         openStart ? strokeCapExtent(s.cap, startUsable, startDirection, startDirection * -1, h)
                                   : strokeJoinExtent(s.join, startUsable, startDirection, h));
    strokeGrowWithExtent(box, r.end,
                         openEnd ? strokeCapExtent(s.cap, endUsable, endDirection, endDirection, h)
                                 : strokeJoinExtent(s.join, endUsable, endDirection, h));
    if (strokeIsCurve(r))
        strokeGrowWithCurveBody(box, r, h);
    if (s.miters && !openEnd && !box.holds(r.end, s.reach)) {
        const Index partner = strokeJoinPartner(records, k, first, last, closed);
        if (partner >= 0)
            strokeGrowWithMiterTip(box, r, records[static_cast<std::size_t>(partner)], s);
    }
}

} // namespace

Rect pathSegmentsStrokeBounds(std::span<const PathSegmentRecord> records, bool drawsLine, unsigned cap,
                              unsigned join, double halfWidth, double miterLimit, double tolerance, const Rect &start)
{
    const double e = std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0;
    const double h = std::isfinite(halfWidth) && halfWidth > 0 ? halfWidth : 0;
    const Index count = static_cast<Index>(records.size());

    // The starting rectangle carries the same margin as every point added later, so that taking
    // the margin off again leaves it where it was.
    Rect origin = start;
    if (!isFinitePoint(origin.origin) || !std::isfinite(origin.width()) || !std::isfinite(origin.height())) {
        origin = kZeroRect;
        for (const PathSegmentRecord &r : records) {
            if (strokeFiniteRecord(r)) {
                origin = {r.start, kZeroSize};
                break;
            }
        }
    }
    origin = rectStandardized(origin);
    StrokeBox box{origin.minX() - e, origin.minY() - e, origin.maxX() + e, origin.maxY() + e, e};

    // 1. End points.
    bool anyCurve = false;
    for (const PathSegmentRecord &r : records) {
        if (!strokeFiniteRecord(r))
            continue;
        box.growOut(r.start.x, r.start.y);
        box.growOut(r.end.x, r.end.y);
        anyCurve = anyCurve || strokeIsCurve(r);
    }
    // 2. The margin comes off: the box now holds the end points exactly.
    box.minX += e, box.minY += e, box.maxX -= e, box.maxY -= e;
    // 3. Curve extrema beyond the end values. A drawn line thinner than the tolerance widens them
    // by its half width; a wider one gets the exact reach of each curve's stroke in step 4,
    // which is tighter where the curve's extremum lies at an end.
    if (anyCurve) {
        const double c = drawsLine && !(h > e) ? h : 0;
        for (const PathSegmentRecord &r : records)
            if (strokeIsCurve(r) && strokeFiniteRecord(r))
                strokeGrowWithCurveExtrema(box, r, c);
    }
    // 4. Stroke ends and joins.
    if (drawsLine && h > e && count > 0) {
        StrokeSettings s;
        s.cap = clampCapJoinStyle(static_cast<int>(cap));
        s.join = clampCapJoinStyle(static_cast<int>(join));
        s.h = h;
        s.miterLimit = std::isfinite(miterLimit) ? miterLimit : 0;
        s.miters = s.join == kJoinMiter && s.miterLimit > 1;
        const double joinReach = s.join == kJoinRound ? h : s.miters ? s.miterLimit * h : kStrokeCornerReach * h;
        const double capReach = s.cap == kCapSquare ? kStrokeCornerReach * h : h;
        const bool onlyOpenRecord = count == 1 && !(records[0].flags & kPathSegmentCloses);
        s.reach = onlyOpenRecord ? capReach : std::max(joinReach, capReach);

        // Subpaths: from a record that starts one (or follows a closing record) to the record
        // that closes it or comes before the next start.
        for (Index first = 0; first < count;) {
            Index last = first;
            while (last + 1 < count && !(records[static_cast<std::size_t>(last)].flags & kPathSegmentCloses)
                   && !(records[static_cast<std::size_t>(last + 1)].flags & kPathSegmentStartsSubpath))
                ++last;
            const bool closed = records[static_cast<std::size_t>(last)].flags & kPathSegmentCloses;
            for (Index k = first; k <= last; ++k)
                strokeVisitRecord(box, records, k, first, last, closed, s);
            first = last + 1;
        }
    }
    // 5. The box as a rectangle; a drawn line keeps at least its own width.
    Rect result{box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY};
    if (drawsLine && result.width() < e)
        result = {result.midX() - h, result.origin.y, 2 * h, result.height()};
    if (drawsLine && result.height() < e)
        result = {result.origin.x, result.midY() - h, result.width(), 2 * h};
    return result;
}

Rect strokeBoundsWithDrawsLine(const BezierPath &path, bool drawsLine, double lineWidth, unsigned cap, unsigned join,
                               double miterLimit)
{
    if (path.isEmpty())
        return kZeroRect;
    std::vector<PathSegmentRecord> records(static_cast<std::size_t>(path.elementCount() + kStrokeExtraRecords));
    const Index count = pathSegmentsFromBezierPath(records, path);
    const double halfWidth = std::isfinite(lineWidth) && lineWidth > 0 ? lineWidth / 2 : 0;
    return pathSegmentsStrokeBounds(std::span(records.data(), static_cast<std::size_t>(count)), drawsLine, cap, join,
                                    halfWidth, miterLimit, kStrokeBoundsTolerance, {records[0].start, kZeroSize});
}

} // namespace velloran
