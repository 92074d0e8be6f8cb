/*
 * Finds where a measuring tape attaches on a path, a straight piece or an outline, and answers
 * through the caller's point, mark and found code. segmentTapePoint and controlTapePoint each test
 * one segment and write only on a hit. pathTapePoint runs them on TapeQuery copies, in the order
 * the flags ask for, and copies the winner back; straightTapePoint hands segmentTapePoint a
 * one-line path; outlineTapePoint keeps its own running best. The radius is an exclusive limit in
 * all of them, and a null point or found pointer ends a search at once, while the mark may be
 * null.
 */
#include "model/path/snapping/PathTapeSearch.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"

#include <cmath>

namespace velloran {

namespace {

// The nearest-point search on a curve resolves to this fraction of the tape's radius.
constexpr double kTapeCurveResolutionFraction = 0.05;
// A segment's end counts as its nearest point this close to a parameter of 0 or 1.
constexpr double kTapeEndParameter = 1e-9;

// Copies of the query that a Command search fills before the winner is written back.
struct TapeQuery {
    // Starts as the pointer position and becomes the attached point on a hit.
    Point point;
    TapeMarkInfo mark;
    std::int64_t found = kTapeFoundNothing;
};

void tapeSetDirection(TapeMarkInfo *markInfo, Point direction)
{
    // A caller may want only the point and the code, so a missing mark is no error.
    if (!markInfo)
        return;
    // The other fields of the mark keep their values; CLVBezier::tapePoint fills xPoint and yPoint
    // after a hit.
    markInfo->width = direction.x;
    markInfo->height = direction.y;
}

// The unit vector from a to b; zero when they coincide.
Point tapeUnitDirection(Point a, Point b)
{
    const double length = distanceBetweenPoints(a, b);
    // Written as a negation so that a NaN length also gives the zero vector instead of a division.
    // From (0,0) to (3,4) the length is 5 and the result (0.6, 0.8).
    if (!(length > 0))
        return kZeroPoint;
    return {(b.x - a.x) / length, (b.y - a.y) / length};
}

// A jump between subpaths is valid but has no kind: nothing lies on it.
bool tapeSegmentHasGeometry(const CLVBezSegment &segment)
{
    return segment.segValid() && (segment.lineSeg() || segment.curved());
}

bool tapeSegmentWorthSearching(const CLVBezSegment &segment, Point point, double radius)
{
    // The negative insets grow the bounds by the radius, which rules out distant segments before
    // the costlier nearest-point search.
    return tapeSegmentHasGeometry(segment)
           && rectContainsPoint(rectInset(segment.quickSegBounds(), -radius, -radius), point);
}

// Searches one segment in the walk's order for the flags: without Command a curve's control
// points before the curve itself.
void tapeSearchSegmentControlsFirst(TapeQuery &query, double radius, const CLVBezSegment &segment)
{
    if (segment.curved()) {
        controlTapePoint(&query.point, &query.mark, radius, &query.found, segment);
        // Without this return the curve search below could overwrite the control point just found.
        if (query.found != kTapeFoundNothing)
            return;
    }
    segmentTapePoint(&query.point, &query.mark, radius, &query.found, segment);
}

} // namespace

void segmentTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                      const CLVBezSegment &segment)
{
    if (!point || !found || !tapeSegmentHasGeometry(segment) || !(radius > 0))
        return;
    double t = 0;
    // The curve search gets a tolerance that scales with the radius: a radius of 8 gives 0.4.
    const double distance = segment.curved()
                                ? segment.distanceToPoint2(*point, t, radius * kTapeCurveResolutionFraction)
                                : segment.distanceToPoint(*point, 0, t);
    // The negation also turns away a NaN distance.
    if (!(distance < radius))
        return;
    // Checked before anything is written, so a point that cannot be evaluated leaves the caller's
    // values alone.
    const Point nearest = segment.evalAtPercentAlong(t);
    if (!isFinitePoint(nearest))
        return;
    *point = nearest;
    // Ends are tested before the kind of segment, so the end of a horizontal edge is reported as a
    // plain point and the mark keeps its old direction.
    if (t <= kTapeEndParameter || t >= 1 - kTapeEndParameter) {
        *found = kTapeFoundPoint;
        return;
    }
    if (segment.curved()) {
        double dx = 0;
        double dy = 0;
        segment.computeTangentAtFractionAlong(t, dx, dy);
        // The derivative's length depends on the curve's parametrisation, so only its direction is
        // kept. Where it vanishes there is no direction to give, and the hit is reported as a
        // plain point.
        const Point tangent = tapeUnitDirection(kZeroPoint, {dx, dy});
        *found = tangent == kZeroPoint ? kTapeFoundPoint : kTapeFoundCurve;
        tapeSetDirection(markInfo, tangent);
        return;
    }
    // The comparisons with zero are exact, so a slightly tilted line counts as an ordinary
    // straight segment. From (0,0) to (-30,0) the mark gets (30, 0), without the sign; from (0,0)
    // to (3,-4) it gets (3, -4) unchanged.
    const Point vector = segment.end() - segment.start();
    if (vector.y == 0) {
        *found = kTapeFoundHorizontalEdge;
        tapeSetDirection(markInfo, {std::fabs(vector.x), 0});
    } else if (vector.x == 0) {
        *found = kTapeFoundVerticalEdge;
        tapeSetDirection(markInfo, {0, std::fabs(vector.y)});
    } else {
        *found = kTapeFoundStraightSegment;
        tapeSetDirection(markInfo, vector);
    }
}

void controlTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                      const CLVBezSegment &segment)
{
    if (!point || !found || !segment.curved())
        return;
    // The first control point wins whenever it is in reach, even if the second is nearer to the
    // pointer.
    if (distanceBetweenPoints(*point, segment.control1()) < radius) {
        *point = segment.control1();
        tapeSetDirection(markInfo, tapeUnitDirection(segment.start(), segment.control1()));
        *found = kTapeFoundControlPoint;
        return;
    }
    // A quadratic has a single control point.
    if (segment.cubicSeg() && distanceBetweenPoints(*point, segment.control2()) < radius) {
        *point = segment.control2();
        // The second handle is anchored at the segment's end, so its direction runs from there and
        // not from the start.
        tapeSetDirection(markInfo, tapeUnitDirection(segment.end(), segment.control2()));
        *found = kTapeFoundControlPoint;
    }
}

void pathTapePoint(const BezierPath &path, Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags)
{
    if (!point || !found || path.elementCount() < 2 || !(radius > 0))
        return;
    if (!rectContainsPoint(rectInset(path.controlPointBounds(), -radius, -radius), *point))
        return;
    const Index n = path.elementCount();
    const bool command = (flags & kTapeCommandFlag) != 0;
    // The found code is also the loop's stop condition: a code already set on entry means no
    // search at all, and the first segment that yields a hit ends the walk.
    for (Index i = 0; i < n && *found == kTapeFoundNothing; ++i) {
        const CLVBezSegment segment(path, i);
        if (!tapeSegmentWorthSearching(segment, *point, radius))
            continue;
        // Each segment works on a fresh copy because the comparison below measures both candidates
        // from the untouched pointer position.
        TapeQuery query{*point, markInfo ? *markInfo : TapeMarkInfo{}, *found};
        if (!command) {
            tapeSearchSegmentControlsFirst(query, radius, segment);
        } else {
            segmentTapePoint(&query.point, &query.mark, radius, &query.found, segment);
            if (query.found == kTapeFoundNothing) {
                controlTapePoint(&query.point, &query.mark, radius, &query.found, segment);
            } else if (i + 1 < n) {
                // At a vertex both neighbouring segments find it: the strictly nearer one wins.
                const CLVBezSegment next(path, i + 1);
                // The loop condition guarantees that the code copied here is kTapeFoundNothing, so
                // any other value afterwards means the next segment was hit. With a radius of 5, a
                // hit 3 away on this segment loses to one 1 away on the next. Later segments are
                // not compared.
                TapeQuery second{*point, markInfo ? *markInfo : TapeMarkInfo{}, *found};
                if (tapeSegmentWorthSearching(next, *point, radius))
                    segmentTapePoint(&second.point, &second.mark, radius, &second.found, next);
                if (second.found != kTapeFoundNothing
                    && distanceBetweenPoints(*point, second.point) < distanceBetweenPoints(*point, query.point))
                    query = second;
            }
        }
        // The caller's values change only below this point, once a winner is known.
        if (query.found == kTapeFoundNothing)
            continue;
        *point = query.point;
        if (markInfo)
            *markInfo = query.mark;
        *found = query.found;
    }
}

void straightTapePoint(Point a, Point b, Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                       std::uint64_t flags)
{
    if (!point || !found || !(radius > 0))
        return;
    // An end in reach beats a nearer spot on the piece. For (0,0) to (10,0), radius 5 and pointer
    // (3,1), the end (0,0) is about 3.16 away and wins, although (3,0) is only 1 away. With
    // Command the result is (3,0) as a horizontal edge of length 10.
    if ((flags & kTapeCommandFlag) == 0) {
        const double toA = distanceBetweenPoints(*point, a);
        const double toB = distanceBetweenPoints(*point, b);
        if (toA < radius || toB < radius) {
            *point = toA <= toB ? a : b;
            *found = kTapeFoundPoint;
            return;
        }
    }
    // segmentTapePoint needs a CLVBezSegment, which is built from a path; segment 0 of this one
    // runs from a to b.
    BezierPath piece;
    piece.moveTo(a);
    piece.lineTo(b);
    segmentTapePoint(point, markInfo, radius, found, CLVBezSegment(piece, 0));
}

void outlineTapePoint(const BezierPath &path, Point *point, TapeMarkInfo *markInfo, double radius,
                      std::int64_t *found)
{
    if (!point || !found || path.elementCount() < 2 || !(radius > 0))
        return;
    // Serves as both the limit and the shortest distance so far. Starting at the radius keeps hits
    // strictly inside it, and on equal distances the earlier segment stays.
    double best = radius;
    Point nearest;
    Point tangent;
    // There is no early exit, since a later segment may be nearer.
    for (Index i = 0; i < path.elementCount(); ++i) {
        const CLVBezSegment segment(path, i);
        if (!tapeSegmentWorthSearching(segment, *point, radius))
            continue;
        double t = 0;
        const double distance = segment.curved()
                                    ? segment.distanceToPoint2(*point, t, radius * kTapeCurveResolutionFraction)
                                    : segment.distanceToPoint(*point, 0, t);
        const Point candidate = segment.evalAtPercentAlong(t);
        if (!(distance < best) || !isFinitePoint(candidate))
            continue;
        best = distance;
        nearest = candidate;
        // The chord gives the direction of a straight segment; a curve replaces it with its
        // tangent at t.
        double dx = segment.end().x - segment.start().x;
        double dy = segment.end().y - segment.start().y;
        if (segment.curved())
            segment.computeTangentAtFractionAlong(t, dx, dy);
        tangent = tapeUnitDirection(kZeroPoint, {dx, dy});
    }
    // An unchanged best means that no segment qualified, and nothing is written.
    if (!(best < radius))
        return;
    *point = nearest;
    *found = tangent == kZeroPoint ? kTapeFoundPoint : kTapeFoundCurve;
    // A straight segment of the outline also gets the curve code and a unit direction, unlike in
    // segmentTapePoint.
    tapeSetDirection(markInfo, tangent);
}

} // namespace velloran
