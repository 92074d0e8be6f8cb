/*
 * Turns paths into flat arrays of segment records and back, and bounds the extremes of single
 * curve coordinates. The builders share one walk over the elements, which fills an open record
 * until it holds a drawable segment and then starts the next; they differ in closing tolerance and
 * in how they treat the buffer and empty paths. The writer replays records by their flags, so
 * those flags carry the subpath structure in both directions. The bound functions are separate
 * from this: they take plain coordinate values and run a capped halving search, with upper bounds
 * found as lower bounds of negated values.
 */
#include "geometry/PathSegmentRecord.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The extremum searches halve at most this deep and visit at most this many halves per call.
constexpr int kExtremumMaxDepth = 48;
constexpr int kExtremumMaxVisits = 4096;

// The builders' shared walk. A move-to right after a close-path, to the subpath start, is the
// one closePath() adds (and the current point a Quartz close leaves behind): it leaves no trace,
// so a line after a close continues from the start without starting a record of its own.
Index recordsFromPath(std::vector<PathSegmentRecord> &buffer, const BezierPath &path, double closeDistance,
                      std::vector<Index> *recordOfElement = nullptr)
{
    const Index elements = path.elementCount();
    // An element opens at most one record and buffer[0] is written even without elements, so this
    // size is enough. Growing up front also keeps the `record` pointers good during the loop.
    if (buffer.size() < static_cast<std::size_t>(elements + 1))
        buffer.resize(static_cast<std::size_t>(elements + 1));
    std::size_t current = 0;
    Index count = 1;
    buffer[0] = {};
    Point subpathStart;
    Point pen;
    Point p[3];
    for (Index i = 0; i < elements; ++i) {
        const PathElement kind = path.elementAt(i, p);
        PathSegmentRecord *record = &buffer[current];
        // Noted as the open record for now; the entry is corrected below if the element starts a
        // new record or leaves none.
        if (recordOfElement)
            recordOfElement->push_back(Index(current));
        // A record that is not yet valid is still open, so consecutive move-tos overwrite the same
        // one and the last of them counts.
        if (record->flags & kPathSegmentValid) {
            if (kind == PathElement::MoveTo && (record->flags & kPathSegmentCloses)
                && pointDistance(p[0], subpathStart) < closeDistance) {
                if (recordOfElement)
                    recordOfElement->back() = kNotFound;
                continue;
            }
            // For (0,0), (10,0), (10,10) and a close, the close is far from the start and becomes
            // a third record. With a line back to (0,0) before it, that line is the third record
            // and is just marked. Both give three.
            if (kind == PathElement::ClosePath && pointDistance(record->end, subpathStart) < closeDistance) {
                record->flags |= kPathSegmentCloses;
                continue;
            }
            record = &buffer[++current];
            ++count;
            if (recordOfElement)
                recordOfElement->back() = Index(current);
            *record = {};
            record->start = record->end = pen;
        }
        switch (kind) {
        case PathElement::MoveTo:
            record->flags |= kPathSegmentStartsSubpath;
            record->start = record->end = subpathStart = p[0];
            break;
        case PathElement::LineTo:
            record->end = p[0];
            record->flags |= kPathSegmentLine | kPathSegmentValid;
            break;
        case PathElement::CurveTo:
            record->control1 = p[0];
            record->control2 = p[1];
            record->end = p[2];
            record->flags |= kPathSegmentCubic | kPathSegmentValid;
            break;
        case PathElement::ClosePath:
            record->end = subpathStart;
            record->flags |= kPathSegmentCloses | kPathSegmentValid;
            break;
        case PathElement::QuadraticCurveTo:
            record->control1 = p[0];
            record->end = p[1];
            record->flags |= kPathSegmentQuadratic | kPathSegmentValid;
            break;
        }
        pen = record->end;
    }
    return count;
}

// Lower extremum bound of a cubic's values (halving by de Casteljau: the halves' control values
// come closer to the curve with every level, so the search ends once no half can dip below the
// bound any more). The left half is searched recursively, the right one in the loop.
void cubicLowerSearch(double &bound, double a, double b, double c, double d, double e, int depth, int &visits)
{
    for (;; ++depth) {
        const double l0 = (a + b) / 2, l1 = (c + d) / 2, h = (b + c) / 2;
        const double m0 = (l0 + h) / 2, m1 = (h + l1) / 2, mid = (m0 + m1) / 2;
        // `mid` lies on the curve, so the bound ends at most `e` below the minimum, and the extra
        // `e` prunes halves that could gain less than that. For 0, -3, -3, 0 with e = 0.01, mid is
        // -2.25 and the bound -2.26; no inner control value is lower, so one pass is enough.
        if (mid < bound)
            bound = mid - e;
        // `visits` is shared by reference across the recursion, so the budget covers the whole
        // search. Once it is spent, each pending half settles for its control values instead of
        // splitting.
        const bool capped = depth >= kExtremumMaxDepth || --visits <= 0;
        if (l0 < bound || m0 < bound) {
            if (capped)
                bound = std::min({bound, a, l0, m0});
            else
                cubicLowerSearch(bound, a, l0, m0, mid, e, depth + 1, visits);
        }
        // Testing the inner control values is enough: the ends of a half are points already at or
        // above the bound, given that it came in no higher than both end values.
        if (!(m1 < bound || l1 < bound))
            return;
        if (capped) {
            bound = std::min({bound, m1, l1, d});
            return;
        }
        // Continue with the right half: mid, m1, l1 and the unchanged d.
        a = mid, b = m1, c = l1;
    }
}

void quadraticLowerSearch(double &bound, double a, double b, double c, double e, int depth, int &visits)
{
    // Same search as for the cubic, but a half has one inner control value to test: l on the left,
    // r on the right.
    for (;; ++depth) {
        const double l = (a + b) / 2, r = (b + c) / 2, mid = (l + r) / 2;
        if (mid < bound)
            bound = mid - e;
        const bool capped = depth >= kExtremumMaxDepth || --visits <= 0;
        if (l < bound) {
            if (capped)
                bound = std::min({bound, a, l});
            else
                quadraticLowerSearch(bound, a, l, mid, e, depth + 1, visits);
        }
        if (!(r < bound))
            return;
        if (capped) {
            bound = std::min({bound, r, c});
            return;
        }
        a = mid, b = r;
    }
}

} // namespace

std::optional<BezierPath> cgPathFromBezierPath(const BezierPath &path)
{
    if (path.isEmpty())
        return std::nullopt;
    BezierPath copy; // the elements alone, without the stroke settings
    copy.appendPath(path);
    return copy;
}

Index pathSegmentsFromBezierPath(std::vector<PathSegmentRecord> &buffer, const BezierPath &path)
{
    // The buffer is left untouched here, and it may be longer than the answer in general, so
    // callers must go by the returned count; records beyond it can be left over from earlier use.
    if (path.isEmpty())
        return 0;
    return recordsFromPath(buffer, path, kPathSegmentBezierCloseDistance);
}

Index pathSegmentsFromBezierPath(std::vector<PathSegmentRecord> &buffer, const BezierPath &path,
                                 std::vector<Index> &recordOfElement)
{
    recordOfElement.clear();
    if (path.isEmpty())
        return 0;
    recordOfElement.reserve(std::size_t(path.elementCount()));
    return recordsFromPath(buffer, path, kPathSegmentBezierCloseDistance, &recordOfElement);
}

Index pathSegmentsFromCGPath(std::vector<PathSegmentRecord> &buffer, const BezierPath &path)
{
    // There is no check for an empty path: the walk then clears buffer[0] and answers 1.
    const Index count = recordsFromPath(buffer, path, kPathSegmentCGCloseDistance);
    buffer.resize(static_cast<std::size_t>(count));
    return count;
}

void appendPathSegmentsToBezierPath(BezierPath &path, std::span<const PathSegmentRecord> records)
{
    // `start` is written just for records that start a subpath; others continue from the current
    // point, so changing their `start` has no effect here. A closing line has no kind flag and is
    // drawn by closePath() alone.
    for (const PathSegmentRecord &r : records) {
        if (r.flags & kPathSegmentStartsSubpath)
            path.moveTo(r.start);
        if (r.flags & kPathSegmentLine)
            path.lineTo(r.end);
        else if (r.flags & kPathSegmentCubic)
            path.curveTo(r.end, r.control1, r.control2);
        else if (r.flags & kPathSegmentQuadratic)
            path.quadraticCurveTo(r.end, r.control1);
        if (r.flags & kPathSegmentCloses)
            path.closePath();
    }
}

Point pathSegmentPointAt(const PathSegmentRecord &r, double t)
{
    const double s = 1 - t;
    if (r.flags & kPathSegmentCubic)
        return r.start * (s * s * s) + r.control1 * (3 * t * s * s) + r.control2 * (3 * t * t * s)
            + r.end * (t * t * t);
    if (r.flags & kPathSegmentQuadratic)
        return r.start * (s * s) + r.control1 * (2 * t * s) + r.end * (t * t);
    return r.start * s + r.end * t;
}

void setCubicPathSegmentThroughPoints(PathSegmentRecord &r, Point p0, Point p1, Point p2, Point p3)
{
    r.start = p0;
    // These controls solve the cubic for p1 at t = 1/3 and p2 at t = 2/3. Evenly spaced values 0,
    // 1, 2, 3 give controls 1 and 2, a straight line.
    r.control1 = (p0 * -5 + p1 * 18 - p2 * 9 + p3 * 2) * (1.0 / 6);
    r.control2 = (p0 * 2 - p1 * 9 + p2 * 18 - p3 * 5) * (1.0 / 6);
    r.end = p3;
    // Flags are added, not replaced. A record that was a line must have its line flag cleared by
    // the caller, because appendPathSegmentsToBezierPath tests that flag first.
    r.flags |= kPathSegmentCubic | kPathSegmentValid;
}

void setQuadPathSegmentThroughPoints(PathSegmentRecord &r, Point p0, Point p1, Point p2)
{
    r.start = p0;
    // At t = 1/2 the curve is p0/4 + control1/2 + p2/4, which this makes equal to p1: values 0, 1,
    // 0 give a control of 2. control2 keeps its old value.
    r.control1 = p1 * 2 - (p0 + p2) * 0.5;
    r.end = p2;
    r.flags |= kPathSegmentQuadratic | kPathSegmentValid;
}

void cubicLowerBound(double &bound, double a, double b, double c, double d, double tolerance)
{
    int visits = kExtremumMaxVisits;
    cubicLowerSearch(bound, a, b, c, d, tolerance, 0, visits);
}

void cubicUpperBound(double &bound, double a, double b, double c, double d, double tolerance)
{
    // The mirror image: the lower bound of the negated values.
    double negated = -bound;
    int visits = kExtremumMaxVisits;
    // The tolerance keeps its sign, since outward is downward in the mirrored values: 0, 3, 3, 0
    // with 0.01 gives -2.26 here and 2.26 after negating back.
    cubicLowerSearch(negated, -a, -b, -c, -d, tolerance, 0, visits);
    bound = -negated;
}

void quadraticLowerBound(double &bound, double a, double b, double c, double tolerance)
{
    int visits = kExtremumMaxVisits;
    quadraticLowerSearch(bound, a, b, c, tolerance, 0, visits);
}

void quadraticUpperBound(double &bound, double a, double b, double c, double tolerance)
{
    double negated = -bound;
    int visits = kExtremumMaxVisits;
    quadraticLowerSearch(negated, -a, -b, -c, tolerance, 0, visits);
    bound = -negated;
}

} // namespace velloran
