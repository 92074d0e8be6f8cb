// Vertex editing of a path: segment types, drop, delete, remove, halve, swap. Every edit
// rebuilds the path from a copy so that the result is always in the platform's form.
#include "geometry/PathEditing.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/PathElementCopy_p.h"
#include "geometry/PathQueries.h"
#include "geometry/SegmentLengths.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

bool editIsDrawing(PathElement kind)
{
    return kind == PathElement::LineTo || kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo;
}

bool editIsCurve(PathElement kind) { return kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo; }

// Rebuilds `path` from its elements, handing each index to `visit`, which appends whatever
// stands in for that element and answers how many elements it consumed (at least 1).
template <typename Visit>
void editRebuild(BezierPath &path, Visit visit)
{
    const BezierPath source = path;
    BezierPath result = pathEmptyCopy(source);
    const Index count = source.elementCount();
    for (Index j = 0; j < count;)
        j += std::max<Index>(1, visit(result, source, j));
    path = std::move(result);
}

// Copies every element but `index`, where `replace` appends the replacement and answers how
// many elements it consumed.
template <typename Replace>
void editRebuildAt(BezierPath &path, Index index, Replace replace)
{
    editRebuild(path, [&](BezierPath &result, const BezierPath &source, Index j) -> Index {
        if (j != index) {
            pathCopyElement(result, source, j);
            return 1;
        }
        return replace(result, source);
    });
}

void editAppendCubic(BezierPath &path, Point control1, Point control2, Point end) { path.curveTo(end, control1, control2); }

// A cubic or quadratic piece as its own kind.
void editAppendCurvePiece(BezierPath &path, const CLVBezSegment &piece)
{
    if (piece.quadSeg())
        path.quadraticCurveTo(piece.end(), piece.control1());
    else
        editAppendCubic(path, piece.control1(), piece.control2(), piece.end());
}

} // namespace

// --- segment types -----------------------------------------------------------------------------

BezSegType bezSegTypeAtIndex(const BezierPath &path, Index index)
{
    const Index count = path.elementCount();
    if (index < 0 || index >= count)
        return BezSegType::Join;
    Point points[3];
    const PathElement kind = path.elementAt(index, points);
    if (kind == PathElement::ClosePath)
        return BezSegType::Close;
    if (kind == PathElement::MoveTo)
        return index == 0 ? BezSegType::Start : BezSegType::Join;
    if (index == 0)
        return kind == PathElement::LineTo ? BezSegType::Line : BezSegType::Join;

    // Nearness scales with the drawing: half a percent of the path's extent on each axis.
    const Rect bounds = path.bounds();
    const double toleranceX = kSegTypeBoundsFraction * bounds.width();
    const double toleranceY = kSegTypeBoundsFraction * bounds.height();
    const auto near = [&](Point a, Point b) {
        return std::fabs(a.x - b.x) <= toleranceX && std::fabs(a.y - b.y) <= toleranceY;
    };
    const auto shortFrom = [](Point a, Point b) { return pointDistance(a, b) < kSegTypeShortDistance; };
    const Point start = pointAtBezierIndex(path, index - 1);

    switch (kind) {
    case PathElement::LineTo:
        return shortFrom(start, points[0]) && near(points[0], start) ? BezSegType::ZeroLine : BezSegType::Line;
    case PathElement::CurveTo: {
        const Point c1 = points[0], c2 = points[1], end = points[2];
        if ((shortFrom(start, c1) || shortFrom(c2, end)) && near(c2, end))
            return near(c1, start) && near(end, start) ? BezSegType::ZeroCurve : BezSegType::Stutter;
        return CLVBezSegment(path, index - 1).isLinear() ? BezSegType::Linear : BezSegType::Curve;
    }
    case PathElement::QuadraticCurveTo: {
        const Point control = points[0], end = points[1];
        if ((shortFrom(start, control) || shortFrom(control, end)) && near(control, end))
            return near(control, start) && near(end, start) ? BezSegType::ZeroQuadratic
                                                            : BezSegType::StutterQuadratic;
        return CLVBezSegment(path, index - 1).isLinear() ? BezSegType::Linear : BezSegType::Quadratic;
    }
    default:
        return BezSegType::Join;
    }
}

bool dropOnlyAtIndex(const BezierPath &path, Index index)
{
    return index <= 0 || index + 1 >= path.elementCount() || path.elementAt(index) == PathElement::MoveTo;
}

// --- edits ---------------------------------------------------------------------------------------

void dropElementAtIndex(BezierPath &path, Index index)
{
    const Index count = path.elementCount();
    if (index < 0 || index >= count)
        return;
    editRebuildAt(path, index, [&](BezierPath &result, const BezierPath &source) -> Index {
        const PathElement kind = source.elementAt(index);
        if (index > 0 && editIsDrawing(kind))
            return 1;
        if (kind == PathElement::ClosePath)
            return index == count - 2 ? 2 : 1;
        // A subpath start: the subpath now starts where the next element ends.
        if (index + 1 < count) {
            result.moveTo(pointAtBezierIndex(source, index + 1));
            return 2;
        }
        return 1;
    });
}

void deleteElementAtIndex(BezierPath &path, Index index)
{
    const Index count = path.elementCount();
    if (index <= 0 || index >= count)
        return;
    const PathElement kind = path.elementAt(index);
    if (kind == PathElement::LineTo) {
        editRebuildAt(path, index, [](BezierPath &, const BezierPath &) -> Index { return 1; });
        return;
    }
    // Only two curves meeting at the vertex can become one.
    if (!editIsCurve(kind) || index + 1 >= count || !editIsCurve(path.elementAt(index + 1)))
        return;
    editRebuildAt(path, index, [&](BezierPath &result, const BezierPath &source) -> Index {
        Point first[3], second[3];
        source.elementAt(index, first);
        const PathElement nextKind = source.elementAt(index + 1, second);
        // The outer controls of the two curves (a quadratic's only control stands in for the
        // missing one) carry the tangents at the two remaining ends.
        const Point control2 = nextKind == PathElement::CurveTo ? second[1] : second[0];
        const Point end = nextKind == PathElement::CurveTo ? second[2] : second[1];
        editAppendCubic(result, first[0], control2, end);
        return 2;
    });
}

void removeElementAtIndex(BezierPath &path, Index index)
{
    const Index count = path.elementCount();
    if (index <= 0 || index + 1 >= count || !editIsDrawing(path.elementAt(index)))
        return;
    const PathElement nextKind = path.elementAt(index + 1);
    if (nextKind == PathElement::MoveTo)
        return; // the vertex ends its subpath: there is no second segment to merge with
    const CLVBezSegmentList segments{std::make_shared<CLVBezSegment>(path, index - 1),
                                     std::make_shared<CLVBezSegment>(path, index)};
    const double length = totalSegmentLength(segments);
    const std::array<Point, 4> through{segments[0]->start(),
                                       pointAtLengthAlongSegments(segments, nullptr, length / 3.0),
                                       pointAtLengthAlongSegments(segments, nullptr, 2.0 * length / 3.0),
                                       segments[1]->end()};
    CLVBezSegment merged;
    merged.loadBezSegmentForPoints(through);
    editRebuildAt(path, index, [&](BezierPath &result, const BezierPath &) -> Index {
        editAppendCubic(result, merged.control1(), merged.control2(), merged.end());
        // The closing segment was merged in, but the subpath stays closed.
        if (nextKind == PathElement::ClosePath)
            result.closePath();
        return 2;
    });
}

void halveElementAtIndex(BezierPath &path, Index index)
{
    const Index count = path.elementCount();
    if (index <= 0 || index >= count)
        return;
    const PathElement kind = path.elementAt(index);
    if (kind == PathElement::LineTo) {
        editRebuildAt(path, index, [&](BezierPath &result, const BezierPath &source) -> Index {
            const Point start = pointAtBezierIndex(source, index - 1);
            const Point end = source.elementPoints(index)[0];
            result.lineTo((start + end) * 0.5);
            result.lineTo(end);
            return 1;
        });
    } else if (editIsCurve(kind)) {
        const auto segment = std::make_shared<CLVBezSegment>(path, index - 1);
        const CLVBezSegmentList pieces = segment->splitIntoSegments(2);
        if (pieces.size() != 2 || !pieces[0] || !pieces[1])
            return;
        editRebuildAt(path, index, [&](BezierPath &result, const BezierPath &) -> Index {
            editAppendCurvePiece(result, *pieces[0]);
            editAppendCurvePiece(result, *pieces[1]);
            return 1;
        });
    }
}

void swapBezSeg(BezierPath &path, const CLVBezSegment &segment, Index segmentIndex)
{
    const Index count = path.elementCount();
    if (segmentIndex < 0 || segmentIndex + 1 >= count)
        return;
    // The move-to after a close-path is the path's own: closing always writes one, so a drawing
    // segment in its place would add an element and shift every later segment index, and the
    // swap could not be undone by swapping back.
    const bool drawing = segment.lineSeg() || segment.curved();
    if (drawing && path.elementAt(segmentIndex) == PathElement::ClosePath)
        return;
    // The closing segment a path gave out (no kind of its own) goes back as a close-path, not
    // as the line appendToPath writes for segment lists, so that swapping it back restores the
    // closed subpath exactly.
    const bool closing = segment.closeSeg() && !drawing && !segment.moveSeg();
    const BezierPath source = path;
    BezierPath result = pathEmptyCopy(source);
    result.moveTo(segmentIndex == 0 ? segment.start() : pointAtBezierIndex(source, 0));
    for (Index j = 1; j < count; ++j) {
        if (j != segmentIndex + 1)
            pathCopyElement(result, source, j);
        else if (closing)
            result.closePath();
        else
            segment.appendToPath(result);
    }
    path = std::move(result);
}

// --- lines and curves ----------------------------------------------------------------------------

BezierPath promoteToCurved(const BezierPath &path)
{
    BezierPath result = pathEmptyCopy(path);
    Point current, subpathStart;
    // The straight cubic from `current` to `end`: controls at a third and two thirds.
    const auto straightCubic = [&](Point end) {
        const Point third = (end - current) * (1.0 / 3.0);
        editAppendCubic(result, current + third, end - third, end);
        current = end;
    };
    const Index count = path.elementCount();
    for (Index j = 0; j < count; ++j) {
        Point points[3];
        const PathElement kind = path.elementAt(j, points);
        switch (kind) {
        case PathElement::MoveTo:
            result.moveTo(points[0]);
            current = subpathStart = points[0];
            break;
        case PathElement::LineTo:
            straightCubic(points[0]);
            break;
        case PathElement::ClosePath:
            if (pointDistance(current, subpathStart) > kPromoteClosingDistance)
                straightCubic(subpathStart);
            result.closePath();
            current = subpathStart;
            break;
        case PathElement::CurveTo:
        case PathElement::QuadraticCurveTo:
            pathAppendElement(result, kind, points);
            current = pointAtBezierIndex(path, j);
            break;
        }
    }
    return result;
}

bool isHybrid(const BezierPath &path)
{
    const Index count = path.elementCount();
    for (Index j = 1; j < count; ++j) {
        if (editIsCurve(path.elementAt(j)) && CLVBezSegment(path, j - 1).isLinear())
            return true;
    }
    return false;
}

bool anyLineToElements(const BezierPath &path)
{
    const Index count = path.elementCount();
    for (Index j = 1; j + 1 < count; ++j) {
        if (path.elementAt(j) == PathElement::LineTo)
            return true;
    }
    return false;
}

void makeHybrid(BezierPath &path)
{
    editRebuild(path, [](BezierPath &result, const BezierPath &source, Index j) -> Index {
        if (j > 0 && source.elementAt(j) == PathElement::CurveTo && CLVBezSegment(source, j - 1).isLinear())
            result.lineTo(pointAtBezierIndex(source, j));
        else
            pathCopyElement(result, source, j);
        return 1;
    });
}

// --- splitting -----------------------------------------------------------------------------------

namespace {

unsigned editHighestOrder(const BezierPath &path)
{
    bool quadratic = false;
    for (Index j = 0; j < path.elementCount(); ++j) {
        const PathElement kind = path.elementAt(j);
        if (kind == PathElement::CurveTo)
            return 2;
        quadratic = quadratic || kind == PathElement::QuadraticCurveTo;
    }
    return quadratic ? 1 : 0;
}

} // namespace

std::vector<BezierPath> splitAtVertex(const BezierPath &path, Index vertex, unsigned *highestOrderA,
                                      unsigned *highestOrderB)
{
    const Index count = path.elementCount();
    if (count <= 2 || vertex < 0 || vertex >= count)
        return {};
    BezierPath first = pathEmptyCopy(path);
    for (Index j = 0; j <= vertex; ++j)
        pathCopyElement(first, path, j);
    BezierPath second = pathEmptyCopy(path);
    second.moveTo(pointAtBezierIndex(path, vertex));
    for (Index j = vertex + 1; j < count; ++j) {
        if (path.elementAt(j) != PathElement::ClosePath)
            pathCopyElement(second, path, j);
    }
    if (highestOrderA)
        *highestOrderA = editHighestOrder(first);
    if (highestOrderB)
        *highestOrderB = editHighestOrder(second);
    return {std::move(first), std::move(second)};
}

} // namespace velloran
