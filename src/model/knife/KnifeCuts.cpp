/*
 * Cuts, welds and edits the vertices of a path by rebuilding it element by element into new paths;
 * the path passed in is left as it was. The public edits find the subpath they touch, copy it out
 * as a path of its own, shift the cut's index to that copy, run the matching subpath routine and
 * put the other subpaths back round the answer in their old order. Segment k runs from element k
 * to element k + 1, so a cut on segment k looks up its subpath by element k + 1, while a vertex is
 * looked up by its own element.
 */
#include "model/knife/KnifeCuts.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/CLVBezSolve.h"
#include "geometry/PathElementAppend.h"

#include <array>
#include <optional>

namespace velloran {

namespace {

// A half-open range of element indices in the whole path. Subtracting first from a whole-path
// index gives the index in the copy made by cutExtract.
struct CutSubpath {
    Index first = 0; // its move-to (or first element)
    Index end = 0;   // one past its last element (its close, when closed)
    bool closed = false;
};

// Each subpath with at least one drawing element; the lone move-to a close leaves behind is none.
std::vector<CutSubpath> cutSubpaths(const BezierPath &path)
{
    // For move, line, line, close, move, line this gives {0, 4, closed} and {4, 6, open}. The
    // close belongs to the subpath it ends, and the move-to after it opens the next one. Each pass
    // advances by at least one element, so the loop ends.
    std::vector<CutSubpath> subpaths;
    const Index n = path.elementCount();
    Index i = 0;
    while (i < n) {
        CutSubpath sub{i, i, false};
        Index j = i + 1;
        while (j < n && path.elementAt(j) != PathElement::MoveTo && path.elementAt(j) != PathElement::ClosePath)
            ++j;
        if (j < n && path.elementAt(j) == PathElement::ClosePath) {
            sub.closed = true;
            ++j;
        }
        sub.end = j;
        if (sub.end - sub.first > 1)
            subpaths.push_back(sub);
        i = j;
    }
    return subpaths;
}

void cutCopyElement(BezierPath &to, const BezierPath &from, Index index)
{
    Point points[3];
    const PathElement kind = from.elementAt(index, points);
    pathAppendElement(to, kind, std::span<const Point>(points, 3));
}

// The subpath alone, built as the path builder builds it (a closed one ends with close, move-to).
BezierPath cutExtract(const BezierPath &path, const CutSubpath &sub)
{
    BezierPath alone;
    for (Index i = sub.first; i < sub.end; ++i)
        cutCopyElement(alone, path, i);
    return alone;
}

void cutAppendWhole(BezierPath &to, const BezierPath &path, const CutSubpath &sub)
{
    for (Index i = sub.first; i < sub.end; ++i)
        cutCopyElement(to, path, i);
}

void cutAppendPath(BezierPath &to, const BezierPath &piece)
{
    // The builder folds a close's trailing move-to into the next subpath's move-to.
    for (Index i = 0; i < piece.elementCount(); ++i)
        cutCopyElement(to, piece, i);
}

// The subpath holding the segment that ends at element `element`; none outside the path.
std::optional<std::size_t> cutSubpathHolding(const std::vector<CutSubpath> &subpaths, Index element)
{
    // The first element counts as inside, so that a subpath's starting vertex can be found for
    // removal. The lone move-to after a final close lies in no range and gives no subpath.
    for (std::size_t i = 0; i < subpaths.size(); ++i) {
        if (element > subpaths[i].first && element < subpaths[i].end)
            return i;
        if (element == subpaths[i].first)
            return i;
    }
    return std::nullopt;
}

// The point where an element leaves the pen. A close carries no point of its own and gives a
// default Point, so its end has to be taken from the subpath's start instead.
Point cutElementEnd(const BezierPath &path, Index index)
{
    Point points[3];
    switch (path.elementAt(index, points)) {
    case PathElement::MoveTo:
    case PathElement::LineTo:
        return points[0];
    case PathElement::CurveTo:
        return points[2];
    case PathElement::QuadraticCurveTo:
        return points[1];
    case PathElement::ClosePath:
        break;
    }
    return {};
}

bool cutSubpathIsClosed(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == PathElement::ClosePath)
            return true;
    }
    return false;
}

// A solved piece as the element that draws it, ending at `end`.
void cutAppendPiece(BezierPath &to, const CLVBezSegment &piece, Point end)
{
    // The piece's own kind decides the element, not the kind of the segment it was cut from. The
    // end is passed separately so that a caller can put it exactly on the cut point.
    if (piece.lineSeg())
        to.lineTo(end);
    else if (piece.quadSeg())
        to.quadraticCurveTo(end, piece.control1());
    else
        to.curveTo(end, piece.control1(), piece.control2());
}

// Copies the elements from `from` on: drawing elements as they are, a move-to as a line-to, and
// the first close ends the copy.
void cutCopyRest(BezierPath &to, const BezierPath &path, Index from)
{
    for (Index i = from; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        // Stopping here also keeps the move-to that follows a close from being turned into a line
        // by the branch below.
        if (kind == PathElement::ClosePath) {
            to.closePath();
            return;
        }
        if (kind == PathElement::MoveTo)
            to.lineTo(path.elementPoints(i)[0]);
        else
            cutCopyElement(to, path, i);
    }
}

// The merge of segment a (ending at the vertex) and segment b (starting there).
void cutAppendMerge(BezierPath &to, const CLVBezSegment &a, const CLVBezSegment &b)
{
    const bool curved = (a.segValid() && a.curved()) || (b.segValid() && b.curved());
    if (!curved) {
        to.lineTo(b.end());
        return;
    }
    // If the two segments each count as half of the merged one, 2/3 along a is 1/3 of the whole
    // (1/2 × 2/3), and 1/3 along b is 2/3 of it (1/2 + 1/6). The four sample points are thus
    // spread evenly over the new cubic.
    const CLVBezSegmentPtr merged = CLVBezSegment::bezSegmentForStart(a.evalAtPercentAlong(0), a.evalAtPercentAlong(2.0 / 3),
                                                                      b.evalAtPercentAlong(1.0 / 3), b.evalAtPercentAlong(1));
    to.curveTo(b.end(), merged->control1(), merged->control2());
}

// Expects a single subpath with a local segment index. Take the closed square (0,0), (10,0),
// (10,10), (0,10) cut on segment 0 at (5,0). The head is (0,0), (5,0); the tail is (5,0), (10,0),
// (10,10), (0,10), (0,0). Welding puts the head after the tail, which gives one open outline from
// (5,0) round to (5,0).
SlicedPaths sliceSubpath(const BezierPath &path, const KnifeCut &cut)
{
    const Index n = path.elementCount();
    const Index k = cut.cutSegment;
    const Point p = cut.cutPoint;
    const bool closed = cutSubpathIsClosed(path);
    SlicedPaths pieces;
    BezierPath &head = pieces.head;
    BezierPath &tail = pieces.tail;
    head.moveTo(cutElementEnd(path, 0));
    for (Index i = 1; i <= k && i < n; ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind != PathElement::MoveTo && kind != PathElement::ClosePath)
            cutCopyElement(head, path, i);
    }
    const CLVBezSegment segment(path, k);
    tail.moveTo(p);
    if (segment.segValid() && segment.quadSeg()) {
        CLVBezSolve solve(&segment);
        solve.cutAtPercentAlong(cut.uCut, true);
        head.quadraticCurveTo(p, solve.control1());
        solve.cutAtPercentAlong(cut.uCut, false);
        tail.quadraticCurveTo(solve.end(), solve.control1());
    } else if (segment.segValid() && segment.cubicSeg()) {
        // The solver may hand back a line or a quadratic for part of a cubic. A lead piece that is
        // neither is made to end on p itself, where the tail's move-to stands.
        CLVBezSolve solve(&segment);
        solve.cutAtPercentAlong(cut.uCut, true);
        if (const CLVBezSegmentPtr &lead = solve.solutionBezSegment())
            cutAppendPiece(head, *lead, lead->lineSeg() || lead->quadSeg() ? lead->end() : p);
        solve.cutAtPercentAlong(cut.uCut, false);
        if (const CLVBezSegmentPtr &trail = solve.solutionBezSegment())
            cutAppendPiece(tail, *trail, trail->end());
    } else {
        head.lineTo(p);
        // A closed subpath ends with close, move-to, so segment n - 3 is the closing side; in the
        // square above n is 6 and that is segment 3. Its end is the start point, which the loop
        // below adds from the trailing move-to, so adding it here would double that point.
        if (!(closed && k >= n - 3))
            tail.lineTo(segment.end());
    }
    // Element k + 1 ended the cut segment and is already drawn, so copying resumes at k + 2. The
    // trailing move-to of a closed subpath becomes the line home, which stands in for the close
    // that is left out.
    for (Index i = k + 2; i < n; ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::MoveTo)
            tail.lineTo(path.elementPoints(i)[0]);
        else if (kind != PathElement::ClosePath)
            cutCopyElement(tail, path, i);
    }
    // The tail ends at the subpath's start and the head begins there, so the weld can drop the
    // head's move-to without leaving a gap.
    if (closed) {
        pieces.head = weldPaths(head, tail);
        pieces.tail = BezierPath();
        pieces.welded = true;
    }
    return pieces;
}

BezierPath dropVertexFromSubpath(const BezierPath &path, Index v)
{
    const Index n = path.elementCount();
    const bool closed = cutSubpathIsClosed(path);
    BezierPath result;
    // An open outline simply begins one vertex later, and its first segment goes with the vertex.
    // A line of two points leaves only a move-to.
    if (v == 0 && !closed) {
        if (n < 2)
            return path;
        result.moveTo(cutElementEnd(path, 1));
        cutCopyRest(result, path, 2);
        return result;
    }
    if (v == 0) {
        Index closeIndex = n - 1;
        while (closeIndex > 0 && path.elementAt(closeIndex) != PathElement::ClosePath)
            --closeIndex;
        const Point start = cutElementEnd(path, 0);
        const Point e1 = cutElementEnd(path, 1);
        // R is the segment that brings the outline back to its start: the element before the
        // close when it ends there, else the close's own straight segment.
        const bool explicitReturn = closeIndex >= 2 && cutElementEnd(path, closeIndex - 1) == start;
        // Without vertex 0 the square (0,0), (10,0), (10,10), (0,10) has no explicit return, so R
        // is the close at element 4. The result starts at (10,0), copies elements 2 and 3, then
        // merges segment 3 with segment 0 into a line back to (10,0), and closes. With R at
        // element 1 or less there are no two separate sides to merge, and the path comes back
        // unchanged.
        const Index rElement = explicitReturn ? closeIndex - 1 : closeIndex;
        if (rElement <= 1)
            return path;
        result.moveTo(e1);
        for (Index i = 2; i < rElement; ++i)
            cutCopyElement(result, path, i);
        const CLVBezSegment r(path, rElement - 1);
        const CLVBezSegment s(path, 0);
        cutAppendMerge(result, r, s);
        result.closePath();
        return result;
    }
    result.moveTo(cutElementEnd(path, 0));
    for (Index i = 1; i < v && i < n; ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind != PathElement::MoveTo && kind != PathElement::ClosePath)
            cutCopyElement(result, path, i);
    }
    // The last vertex of an open outline has no segment after it to merge with, so the outline
    // just ends one vertex earlier.
    if (v >= n - 1)
        return result;
    const CLVBezSegment a(path, v - 1);
    const CLVBezSegment b(path, v);
    if (path.elementAt(v + 1) == PathElement::ClosePath) {
        // The vertex before the close: the close itself now draws the merged side home.
        result.closePath();
        return result;
    }
    // The merge draws up to element v + 1, hence the copy from v + 2. In (0,0), (5,5), (10,0),
    // dropping vertex 1 leaves one line from (0,0) to (10,0).
    cutAppendMerge(result, a, b);
    cutCopyRest(result, path, v + 2);
    return result;
}

BezierPath insertVertexInSubpath(const BezierPath &path, const KnifeCut &cut)
{
    const Index n = path.elementCount();
    const Index k = cut.cutSegment;
    if (n < 2)
        return path;
    BezierPath result;
    result.moveTo(cutElementEnd(path, 0));
    for (Index i = 1; i <= k && i < n; ++i) {
        if (path.elementAt(i) != PathElement::ClosePath)
            cutCopyElement(result, path, i);
    }
    if (k + 1 < n) {
        const CLVBezSegment segment(path, k);
        if (segment.segValid() && segment.curved()) {
            // Both pieces are cut from the same original segment at the same parameter, the
            // leading one first, since the second continues from where the first ends.
            CLVBezSolve solve(&segment);
            for (const bool lead : {true, false}) {
                solve.cutAtPercentAlong(cut.uCut, lead);
                if (const CLVBezSegmentPtr &piece = solve.solutionBezSegment())
                    cutAppendPiece(result, *piece, piece->end());
            }
        } else {
            result.lineTo(cut.cutPoint);
            // A vertex on the closing side: the close draws the rest of it.
            if (path.elementAt(k + 1) == PathElement::ClosePath) {
                result.closePath();
                return result;
            }
            result.lineTo(segment.end());
        }
    }
    // The subpath stands alone here, so the only move-to beyond element 0 is the one after its
    // close, and the break comes before it.
    for (Index i = k + 2; i < n; ++i) {
        if (path.elementAt(i) == PathElement::ClosePath) {
            result.closePath();
            break;
        }
        cutCopyElement(result, path, i);
    }
    return result;
}

// Runs an edit of one subpath and puts the other subpaths back round its answer.
template <class Edit>
BezierPath cutEditSubpath(const BezierPath &path, Index touchedElement, Index *localIndex, Edit edit)
{
    const std::vector<CutSubpath> subpaths = cutSubpaths(path);
    const std::optional<std::size_t> touched = cutSubpathHolding(subpaths, touchedElement);
    if (!touched)
        return path;
    // The index must be made local before edit runs: the callers' lambdas hold the same variable
    // by reference and read it only when called.
    const CutSubpath &sub = subpaths[*touched];
    *localIndex -= sub.first;
    BezierPath result;
    for (std::size_t i = 0; i < *touched; ++i)
        cutAppendWhole(result, path, subpaths[i]);
    cutAppendPath(result, edit(cutExtract(path, sub)));
    for (std::size_t i = *touched + 1; i < subpaths.size(); ++i)
        cutAppendWhole(result, path, subpaths[i]);
    return result;
}

} // namespace

BezierPath weldPaths(const BezierPath &first, const BezierPath &second)
{
    // The result starts where the second path starts. Nothing checks that the second ends where
    // the first begins: the first one's opening element is drawn from wherever the second ends, so
    // the caller must pass pieces that meet there. A first path of one element or none adds
    // nothing.
    BezierPath welded = second;
    if (first.elementCount() > 1 && first.elementAt(0) == PathElement::MoveTo) {
        for (Index i = 1; i < first.elementCount(); ++i) {
            const PathElement kind = first.elementAt(i);
            if (kind == PathElement::MoveTo || kind == PathElement::ClosePath)
                break;
            cutCopyElement(welded, first, i);
        }
    }
    return welded;
}

SlicedPaths slicePathWithKnife(const BezierPath &path, const KnifeCut &cut)
{
    const std::vector<CutSubpath> subpaths = cutSubpaths(path);
    const std::optional<std::size_t> touched = cutSubpathHolding(subpaths, cut.cutSegment + 1);
    if (!touched || cut.cutSegment < 0)
        return {path, BezierPath(), false};
    const CutSubpath &sub = subpaths[*touched];
    KnifeCut local = cut;
    local.cutSegment -= sub.first;
    const SlicedPaths cutPieces = sliceSubpath(cutExtract(path, sub), local);
    SlicedPaths pieces;
    pieces.welded = cutPieces.welded;
    for (std::size_t i = 0; i < *touched; ++i)
        cutAppendWhole(pieces.head, path, subpaths[i]);
    cutAppendPath(pieces.head, cutPieces.head);
    // After a weld everything belongs to one result, so the later subpaths follow the welded
    // outline in the head; the tail appended next is then empty and adds nothing.
    BezierPath &after = pieces.welded ? pieces.head : pieces.tail;
    cutAppendPath(after, cutPieces.tail);
    for (std::size_t i = *touched + 1; i < subpaths.size(); ++i)
        cutAppendWhole(after, path, subpaths[i]);
    return pieces;
}

BezierPath dropVertexFromPath(const BezierPath &path, Index vertex)
{
    if (vertex < 0 || vertex >= path.elementCount())
        return path;
    Index local = vertex;
    return cutEditSubpath(path, vertex, &local, [&local](const BezierPath &alone) { return dropVertexFromSubpath(alone, local); });
}

BezierPath insertVertexInPath(const BezierPath &path, const KnifeCut &cut)
{
    if (cut.cutSegment < 0 || cut.cutSegment + 1 >= path.elementCount())
        return path;
    Index local = cut.cutSegment;
    return cutEditSubpath(path, cut.cutSegment + 1, &local, [&local, &cut](const BezierPath &alone) {
        KnifeCut localCut = cut;
        localCut.cutSegment = local;
        return insertVertexInSubpath(alone, localCut);
    });
}

} // namespace velloran
