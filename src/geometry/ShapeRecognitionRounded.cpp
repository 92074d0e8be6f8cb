// Rounded rectangles: recognising them (from elements that start with a corner or with a side,
// or from segment records that may start anywhere) and building their outlines.
#include "geometry/ShapeRecognition.h"

#include "geometry/PathSegmentRecord.h"
#include "geometry/ShapeRecognition_p.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The points of elements 0 to 8 (controls of curves, end points of all).
struct RoundedElements {
    Point p[9];
    Point c1[9];
    Point c2[9];

    explicit RoundedElements(const BezierPath &path)
    {
        for (Index k = 0; k < std::min<Index>(path.elementCount(), 9); ++k) {
            p[k] = pointAtBezierIndex(path, k);
            if (path.elementAt(k) == PathElement::CurveTo) {
                c1[k] = path.elementPoints(k)[0];
                c2[k] = path.elementPoints(k)[1];
            }
        }
    }
};

// A corner from a to b whose horizontal and vertical extents agree: that extent.
std::optional<double> roundedCornerRadius(Point a, Point b, double e)
{
    const double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    if (!shapeNear(dx, dy, e))
        return std::nullopt;
    return (dx + dy) / 2;
}

// Fills radii, rectangle and kind of convex corners; false when some corner is not round.
bool roundedFinish(RoundedRectDescription &d, const Point (&corners)[4][2], Point from, Point to, double e)
{
    std::array<double, 4> radii{};
    for (int k = 0; k < 4; ++k) {
        const std::optional<double> r = roundedCornerRadius(corners[k][0], corners[k][1], e);
        if (!r)
            return false;
        radii[static_cast<std::size_t>(k)] = *r;
    }
    d.radius = radii;
    d.rect = rectFromPoints(from, to);
    const bool equal = std::all_of(radii.begin() + 1, radii.end(), [&](double r) { return shapeNear(r, radii[0], e); });
    d.kind = kRoundedRectRecognized | kRoundedRectConvex | (equal ? kRoundedRectEqualRadii : 0);
    return true;
}

// Move-to on a vertical side, then corner, side, corner, side, corner, side, corner.
bool roundedStartingWithCorner(const BezierPath &path, RoundedRectDescription &d, double e)
{
    for (Index k = 1; k <= 7; ++k) {
        if (!shapeKind(path, k, k % 2 ? PathElement::CurveTo : PathElement::LineTo))
            return false;
    }
    const RoundedElements el(path);
    const auto &p = el.p, &c1 = el.c1, &c2 = el.c2;
    const bool sides = shapeNear(p[2].y, p[1].y, e) && shapeNear(p[4].x, p[3].x, e) && shapeNear(p[6].y, p[5].y, e)
        && shapeNear(p[7].x, p[0].x, e);
    // Every corner's controls lie on the lines of its two sides.
    const bool controls = shapeNear(c1[1].x, p[0].x, e) && shapeNear(c2[1].y, p[1].y, e)
        && shapeNear(c1[3].y, p[2].y, e) && shapeNear(c2[3].x, p[4].x, e) && shapeNear(c1[5].x, p[4].x, e)
        && shapeNear(c2[5].y, p[6].y, e) && shapeNear(c1[7].y, p[6].y, e) && shapeNear(c2[7].x, p[0].x, e);
    if (!sides || !controls || !shapeOnlyClosingTail(path, 8, e))
        return false;
    const Point corners[4][2] = {{p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}, {p[6], p[7]}};
    return roundedFinish(d, corners, {p[0].x, p[2].y}, {p[4].x, p[6].y}, e);
}

// Move-to on a horizontal side, then side, corner, side, corner, side, corner, side, corner
// back to the start.
bool roundedStartingWithSide(const BezierPath &path, RoundedRectDescription &d, double e)
{
    if (path.elementCount() < 9)
        return false;
    for (Index k = 1; k <= 8; ++k) {
        if (!shapeKind(path, k, k % 2 ? PathElement::LineTo : PathElement::CurveTo))
            return false;
    }
    const RoundedElements el(path);
    const auto &p = el.p, &c1 = el.c1, &c2 = el.c2;
    const bool sides = shapeNear(p[1].y, p[0].y, e) && shapeNear(p[3].x, p[2].x, e) && shapeNear(p[5].y, p[4].y, e)
        && shapeNear(p[7].x, p[6].x, e) && shapeNearPoint(p[8], p[0], e);
    const bool controls = shapeNear(c1[2].y, p[1].y, e) && shapeNear(c2[2].x, p[3].x, e)
        && shapeNear(c1[4].x, p[3].x, e) && shapeNear(c2[4].y, p[5].y, e) && shapeNear(c1[6].y, p[5].y, e)
        && shapeNear(c2[6].x, p[7].x, e) && shapeNear(c1[8].x, p[7].x, e) && shapeNear(c2[8].y, p[0].y, e);
    if (!sides || !controls || !shapeOnlyClosingTail(path, 9, e))
        return false;
    const Point corners[4][2] = {{p[7], p[8]}, {p[1], p[2]}, {p[3], p[4]}, {p[5], p[6]}};
    return roundedFinish(d, corners, {p[3].x, p[1].y}, {p[7].x, p[5].y}, e);
}

bool roundedIsCurve(const PathSegmentRecord &r) { return r.flags & (kPathSegmentCubic | kPathSegmentQuadratic); }

// A quadratic's one control stands for both.
Point roundedControl2(const PathSegmentRecord &r) { return r.flags & kPathSegmentCubic ? r.control2 : r.control1; }

// From the path's segment records, wherever the outline starts.
bool roundedFromRecords(const BezierPath &path, RoundedRectDescription &d, double e)
{
    std::vector<PathSegmentRecord> records;
    Index count = pathSegmentsFromBezierPath(records, path);
    if (count != 8)
        return false;
    straightenAxisAlignedSegments(records, count, e);
    if (count != 8 || !(records[0].flags & kPathSegmentStartsSubpath)
        || !shapeNearPoint(records[7].end, records[0].start, e))
        return false;
    // Sides and corners by turns.
    const int firstSide = roundedIsCurve(records[0]) ? 1 : 0;
    for (int k = 0; k < 8; ++k) {
        if (roundedIsCurve(records[static_cast<std::size_t>(k)]) != ((k - firstSide) % 2 != 0))
            return false;
    }
    const auto side = [&](int k) -> const PathSegmentRecord & { return records[static_cast<std::size_t>(firstSide + 2 * k)]; };
    const auto horizontal = [&](int k) { return shapeNear(side(k).start.y, side(k).end.y, e); };
    const auto vertical = [&](int k) { return shapeNear(side(k).start.x, side(k).end.x, e); };
    // Opposite sides (0 and 2, 1 and 3) are both horizontal or both vertical.
    const int firstHorizontal = horizontal(0) && horizontal(2) && vertical(1) && vertical(3) ? 0
        : vertical(0) && vertical(2) && horizontal(1) && horizontal(3)                      ? 1
                                                                                             : -1;
    if (firstHorizontal < 0)
        return false;
    const PathSegmentRecord &h0 = side(firstHorizontal), &h1 = side(firstHorizontal + 2);
    const PathSegmentRecord &v0 = side(1 - firstHorizontal), &v1 = side(3 - firstHorizontal);
    const double left = std::min(v0.start.x, v1.start.x), right = std::max(v0.start.x, v1.start.x);
    const double bottom = std::min(h0.start.y, h1.start.y), top = std::max(h0.start.y, h1.start.y);
    const Point cornerPoints[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};

    // Each corner curve goes to the corner whose two edge lines hold its two ends; corners are
    // tried bottom-left, bottom-right, top-right, top-left, each taken once.
    const PathSegmentRecord *corner[4] = {};
    for (int k = 0; k < 4; ++k) {
        const PathSegmentRecord &curve = records[static_cast<std::size_t>(1 - firstSide + 2 * k)];
        bool matched = false;
        for (int c = 0; c < 4 && !matched; ++c) {
            const Point K = cornerPoints[c];
            const bool fits = (shapeNear(curve.start.x, K.x, e) && shapeNear(curve.end.y, K.y, e))
                || (shapeNear(curve.start.y, K.y, e) && shapeNear(curve.end.x, K.x, e));
            if (fits && !corner[c]) {
                corner[c] = &curve;
                matched = true;
            }
        }
        if (!matched)
            return false;
    }
    // Convex corners have their controls on the corner's edge lines; concave ones (arcs about
    // the corner) have each control straight across from its own end.
    const auto convex = [&](int c) {
        const PathSegmentRecord &r = *corner[c];
        const Point K = cornerPoints[c], a = r.control1, b = roundedControl2(r);
        return (shapeNear(a.x, K.x, e) && shapeNear(b.y, K.y, e)) || (shapeNear(a.y, K.y, e) && shapeNear(b.x, K.x, e));
    };
    const auto concave = [&](int c) {
        const PathSegmentRecord &r = *corner[c];
        const Point a = r.control1, b = roundedControl2(r);
        const auto across = [&](Point q, Point end) { return shapeNear(q.x, end.x, e) || shapeNear(q.y, end.y, e); };
        return across(a, r.start) && across(b, r.end);
    };
    std::uint32_t shape = 0;
    if (convex(0) && convex(1) && convex(2) && convex(3))
        shape = kRoundedRectConvex;
    else if (concave(0) && concave(1) && concave(2) && concave(3))
        shape = kRoundedRectConcave;
    else
        return false;
    std::array<double, 4> radii{};
    for (int c = 0; c < 4; ++c) {
        const PathSegmentRecord &r = *corner[c];
        radii[static_cast<std::size_t>(c)] = (std::fabs(r.end.x - r.start.x) + std::fabs(r.end.y - r.start.y)) / 2;
    }
    const bool equal = std::all_of(radii.begin() + 1, radii.end(), [&](double r) { return shapeNear(r, radii[0], e); });
    d.radius = radii;
    d.rect = rectFromPoints({left, bottom}, {right, top});
    d.kind = kRoundedRectRecognized | shape | (equal ? kRoundedRectEqualRadii : 0);
    return true;
}

} // namespace

bool checkForRoundedRectangle(const BezierPath &path, RoundedRectDescription &description)
{
    const Index count = path.elementCount();
    if (count < 9 || count > 11 || !pathIsClosed(path) || !pathIsCurved(path)
        || !shapeKind(path, 0, PathElement::MoveTo))
        return false;
    const double e = description.tolerance;
    RoundedRectDescription found = description;
    if (roundedStartingWithCorner(path, found, e) || roundedStartingWithSide(path, found, e)
        || roundedFromRecords(path, found, e)) {
        description = found;
        return true;
    }
    return false;
}

bool straightenAxisAlignedSegments(std::span<PathSegmentRecord> records, Index &count, double tolerance)
{
    const double e = tolerance;
    count = std::clamp<Index>(count, 0, static_cast<Index>(records.size()));
    bool changed = false;
    for (Index i = 0; i < count;) {
        PathSegmentRecord &r = records[static_cast<std::size_t>(i)];
        const double dx = r.end.x - r.start.x, dy = r.end.y - r.start.y;
        bool remove = false;
        if (r.flags & kPathSegmentCubic) {
            // Along the chord's main axis both controls must lie beyond the tolerance from the
            // start, and on the chord's line (slopes against that axis).
            const bool yMain = std::fabs(dy) > std::fabs(dx);
            const auto along = [yMain](Point p) { return yMain ? p.y : p.x; };
            const auto across = [yMain](Point p) { return yMain ? p.x : p.y; };
            const double chordAlong = along(r.end) - along(r.start);
            const double chordSlope = (across(r.end) - across(r.start)) / chordAlong;
            const auto onChord = [&](Point c) {
                const double cAlong = along(c) - along(r.start);
                return std::fabs(cAlong) > e
                    && std::fabs((across(c) - across(r.start)) / cAlong - chordSlope) < kShapeStraightSlopeTolerance;
            };
            const auto nearStart = [&](Point c) {
                return std::fabs(along(c) - along(r.start)) <= e
                    && (yMain || std::fabs(across(c) - across(r.start)) <= e);
            };
            if (std::fabs(chordAlong) > e && onChord(r.control1) && onChord(r.control2)) {
                r.flags = (r.flags & ~kPathSegmentCubic) | kPathSegmentLine;
                r.control1 = r.control2 = kZeroPoint;
                changed = true;
            } else if (std::fabs(chordAlong) <= e && nearStart(r.control1) && nearStart(r.control2)) {
                remove = true;
            }
        } else if (!(std::hypot(dx, dy) >= e)) {
            remove = true;
        }
        if (!remove) {
            ++i;
            continue;
        }
        std::copy(records.begin() + i + 1, records.begin() + count, records.begin() + i);
        --count;
        changed = true;
    }
    return changed;
}

// --- outlines ------------------------------------------------------------------------------------

namespace {

// The outline with corner controls at `share` of each radius from the rectangle's corner,
// radii given per corner as (horizontal, vertical) pairs.
void roundedOutline(BezierPath &path, const Rect &rect, const std::array<Point, 4> &radii, double share)
{
    const double x = rect.minX(), y = rect.minY(), w = rect.width(), h = rect.height();
    const Point corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    // Where each corner's curve starts and ends, running bottom-left, top-left, top-right,
    // bottom-right.
    const Point from[4] = {{x + radii[0].x, y}, {x, y + h - radii[1].y}, {x + w - radii[2].x, y + h}, {x + w, y + radii[3].y}};
    const Point to[4] = {{x, y + radii[0].y}, {x + radii[1].x, y + h}, {x + w, y + h - radii[2].y}, {x + w - radii[3].x, y}};
    path.moveTo(from[0]);
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            path.lineTo(from[k]);
        const Point K = corners[k];
        path.curveTo(to[k], K + (from[k] - K) * share, K + (to[k] - K) * share);
    }
    path.closePath();
}

} // namespace

void addRoundedRectangle(BezierPath &path, const Rect &rect, const std::array<double, 4> &radii)
{
    std::array<Point, 4> pairs;
    for (std::size_t k = 0; k < 4; ++k)
        pairs[k] = {radii[k], radii[k]};
    roundedOutline(path, rect, pairs, 0.5);
}

void addRoundedRectangle(BezierPath &path, const Rect &rect, double radius)
{
    addRoundedRectangle(path, rect, std::array<double, 4>{radius, radius, radius, radius});
}

void createRoundedEllipseRectangle(BezierPath &path, const Rect &rect, double rx, double ry)
{
    const Point r{rx, ry};
    roundedOutline(path, rect, {r, r, r, r}, kRoundedEllipseControlShare);
}

} // namespace velloran
