/*
 * Removes chosen vertices and control points by turning the path into segment records, marking
 * those the knobs touch, and rewriting the record buffer subpath by subpath. Marking is a separate
 * first pass because one deleted vertex concerns both the segment that ends there and the one that
 * leaves it. The rewrite then trims marked ends, merges across marked inner vertices and clears
 * the marks. The records left at the front of the buffer become the new path; there is no result
 * when no subpath changed.
 */
#include "geometry/PathNodeDeletion.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr Index kFirstKnob = 9;
// Marks kept in the records' user bits while the deletion works.
constexpr std::uint32_t kStartMark = 0x01000000;
constexpr std::uint32_t kControl1Mark = 0x02000000;
constexpr std::uint32_t kControl2Mark = 0x04000000;
constexpr std::uint32_t kEndMark = 0x08000000;
constexpr std::uint32_t kControlMarks = kControl1Mark | kControl2Mark;
constexpr std::uint32_t kKindFlags = kPathSegmentLine | kPathSegmentCubic | kPathSegmentQuadratic;

Point midpoint(Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
bool isCubic(const PathSegmentRecord &r) { return (r.flags & kPathSegmentCubic) != 0; }

void makeLine(PathSegmentRecord &r)
{
    r.flags = (r.flags & ~kKindFlags) | kPathSegmentLine;
    r.control1 = Point{};
    r.control2 = Point{};
}

// Changes the kind only: the caller has to set both control points afterwards, as a former line
// has none of its own.
void makeCubic(PathSegmentRecord &r)
{
    r.flags = (r.flags & ~kKindFlags) | kPathSegmentCubic;
}

// Marks the records of the knobs' nodes; answers whether any node was marked.
bool markNodes(std::span<PathSegmentRecord> records, std::span<const Index> recordOf, const BezierPath &path,
               std::span<const Index> knobs)
{
    const Index n = path.elementCount();
    const Index m = Index(records.size());
    bool marked = false;
    Point points[3];
    for (const Index knob : knobs) {
        // With n = 5, knob 16 gives d = 7: element 2 in the second band of n, so its first control
        // point.
        const Index d = knob - kFirstKnob;
        if (d < 0 || d >= 3 * n)
            continue;
        const Index element = d % n;
        // Records are counted apart from elements, so the element index must not be used on them
        // directly; an element without a record is skipped.
        const Index r = recordOf[std::size_t(element)];
        if (r == kNotFound || r >= m)
            continue;
        const PathElement kind = path.elementAt(element, points);
        if (d < n) {
            if (kind == PathElement::MoveTo) {
                if (records[std::size_t(r)].flags & kPathSegmentValid) {
                    records[std::size_t(r)].flags |= kStartMark;
                    marked = true;
                }
            } else if (kind != PathElement::ClosePath) {
                records[std::size_t(r)].flags |= kEndMark;
                marked = true;
                // The segment leaving the vertex, when it continues the same subpath.
                if (r + 1 < m && !(records[std::size_t(r)].flags & kPathSegmentCloses)
                    && !(records[std::size_t(r + 1)].flags & kPathSegmentStartsSubpath))
                    records[std::size_t(r + 1)].flags |= kStartMark;
            }
        } else if (d < 2 * n) {
            // A quadratic has a single control point, so it answers to the first-control knobs
            // only; the second ones need a cubic.
            if (kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo) {
                records[std::size_t(r)].flags |= kControl1Mark;
                marked = true;
            }
        } else if (kind == PathElement::CurveTo) {
            records[std::size_t(r)].flags |= kControl2Mark;
            marked = true;
        }
    }
    return marked;
}

// R takes over the segments up to S: R's end becomes S's end, the control points by the marks.
void mergeInto(PathSegmentRecord &r, const PathSegmentRecord &s)
{
    const std::uint32_t rMarks = r.flags & kControlMarks;
    const std::uint32_t sMarks = s.flags & kControlMarks;
    const Point rMid = midpoint(r.control1, r.control2);
    const Point sMid = midpoint(s.control1, s.control2);
    const Point newEnd = s.end;
    if (!isCubic(r)) {
        if (sMarks) {
            const Point c1 = (sMarks & kControl1Mark) ? r.start : s.control1;
            const Point c2 = (sMarks & kControl2Mark) ? s.start : s.control2;
            makeCubic(r);
            r.control1 = c1;
            r.control2 = c2;
        }
    } else if (!isCubic(s)) {
        if (sMarks == kControlMarks) {
            makeLine(r);
        } else {
            if (sMarks & kControl1Mark)
                r.control1 = r.control2;
            if (sMarks & kControl2Mark)
                r.control2 = s.start;
        }
    } else if (rMarks == kControlMarks && sMarks == kControlMarks) {
        makeLine(r);
    } else if (rMarks == 0) {
        if (sMarks == 0) {
            // Each side contributes the middle of its two controls: R with (0, 10), (10, 10) and S
            // with (20, 10), (30, 10) give (5, 10) and (25, 10).
            r.control1 = rMid;
            r.control2 = sMid;
        } else if (sMarks == kControl1Mark) {
            r.control1 = rMid;
            r.control2 = s.control2;
        } else if (sMarks == kControl2Mark) {
            r.control1 = rMid;
            r.control2 = s.control1;
        }
        // Both of S's controls gone: R's control points stay.
    } else if (rMarks == kControl1Mark || rMarks == kControl2Mark) {
        // The control R still has must end up as the first one. If its second was deleted, the
        // survivor is already there; the other place is then filled from S.
        if (rMarks == kControl1Mark)
            r.control1 = r.control2;
        if (sMarks == 0)
            r.control2 = sMid;
        else if (sMarks == kControl1Mark)
            r.control2 = s.control2;
        else if (sMarks == kControl2Mark)
            r.control2 = s.control1;
        else
            r.control2 = newEnd;
    } else { // R lost both controls, S keeps at least one
        if (sMarks == 0) {
            r.control1 = s.control1;
            r.control2 = s.control2;
        } else if (sMarks == kControl1Mark) {
            r.control1 = s.control2;
            r.control2 = s.end;
        } else {
            r.control1 = r.start;
            r.control2 = s.control1;
        }
    }
    r.end = newEnd;
    // S's record disappears, so its closing flag has to move to R, or no record would mark the
    // closure any more.
    r.flags |= s.flags & kPathSegmentCloses;
}

// A segment whose control points alone were deleted: each falls onto its own vertex; both gone
// make a line.
void dropControls(PathSegmentRecord &r)
{
    const std::uint32_t marks = r.flags & kControlMarks;
    if (marks == kControlMarks && isCubic(r))
        makeLine(r);
    else if (marks & kControl2Mark)
        r.control2 = r.end;
    else if (marks & kControl1Mark)
        r.control1 = r.start;
}

// One subpath's records [first, last) deleted in place, written from `out` on; answers where the
// next subpath's records go.
std::size_t deleteInSubpath(std::span<PathSegmentRecord> records, std::size_t first, std::size_t last, std::size_t out,
                            bool &changed)
{
    std::size_t a = first;
    std::size_t b = last;
    // Kept aside because the first record may be trimmed, and whichever record then leads has to
    // carry the flag.
    const std::uint32_t startsFlag = records[first].flags & kPathSegmentStartsSubpath;
    const bool marked = std::any_of(records.begin() + std::ptrdiff_t(first), records.begin() + std::ptrdiff_t(last),
                                    [](const PathSegmentRecord &r) { return (r.flags & kPathSegmentUserBits) != 0; });
    // A deleted first vertex has nothing before it to merge with, so its segment is dropped whole,
    // as are the following ones while their start is deleted too.
    while (a < b && (records[a].flags & kStartMark))
        ++a;
    // Likewise from the back. Afterwards the last kept record has no end mark, which is what lets
    // the merge below read a following record without checking first.
    while (b > a && (records[b - 1].flags & kEndMark))
        --b;
    // Example: for A-B-C without B and C, the second record goes and then the first, leaving a ==
    // b.
    if (!marked || a == b) {
        // Untouched, or nothing would be left: the subpath stays as it was.
        for (std::size_t k = first; k < last; ++k, ++out) {
            records[out] = records[k];
            records[out].flags &= ~kPathSegmentUserBits;
        }
        return out;
    }
    changed = true;
    records[a].flags |= startsFlag;
    // For A-B-C-D without B and C, the record A-B has an end mark and absorbs B-C, whose end is
    // marked too, then C-D, whose end is not; one record from A to D is written.
    for (std::size_t k = a; k < b;) {
        PathSegmentRecord r = records[k];
        ++k;
        if (r.flags & kEndMark) {
            // Absorb the following segments while each absorbed one's end was deleted too.
            for (;;) {
                const PathSegmentRecord &s = records[k];
                ++k;
                mergeInto(r, s);
                if (!(s.flags & kEndMark) || k >= b)
                    break;
            }
        } else if (r.flags & kControlMarks) {
            dropControls(r);
        }
        r.flags &= ~kPathSegmentUserBits;
        // Each written record used up at least one that was read, so out stays behind k and
        // nothing is overwritten before it is read.
        records[out++] = r;
    }
    return out;
}

} // namespace

std::optional<BezierPath> pathDeletingNodes(const BezierPath &path, std::span<const Index> knobs,
                                            std::vector<PathSegmentRecord> &buffer)
{
    std::vector<Index> recordOf;
    const Index count = pathSegmentsFromBezierPath(buffer, path, recordOf);
    if (count <= 0)
        return std::nullopt;
    const std::span<PathSegmentRecord> records(buffer.data(), std::size_t(count));
    if (!markNodes(records, recordOf, path, knobs))
        return std::nullopt;
    std::size_t out = 0;
    std::size_t first = 0;
    bool changed = false;
    while (first < records.size()) {
        std::size_t last = first + 1;
        while (last < records.size() && !(records[last].flags & kPathSegmentStartsSubpath))
            ++last;
        out = deleteInSubpath(records, first, last, out, changed);
        first = last;
    }
    // One changed subpath is enough for a result; the untouched ones were copied along and are
    // part of it.
    if (!changed)
        return std::nullopt;
    BezierPath result;
    appendPathSegmentsToBezierPath(result, records.first(out));
    return result;
}

} // namespace velloran
