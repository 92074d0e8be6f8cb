// Turning a whole path into segments: either by walking its elements once, closing every
// subpath with a line of its own, or per index, where segment i belongs to element i.
#include "geometry/CLVBezSegment.h"

#include "geometry/GeometryTolerances.h"
#include "geometry/PathElementCopy_p.h"
#include "platform/BezierPath.h"

namespace velloran {

namespace {

// Builds a valid segment of one kind and leaves the move and close bits alone, so a caller that
// needs one sets it afterwards. Control points the kind has no use for are passed in as zero.
CLVBezSegmentPtr segmentListMake(Point start, Point control1, Point control2, Point end, std::uint32_t kind)
{
    auto segment = std::make_shared<CLVBezSegment>();
    segment->setStart(start);
    segment->setControl1(control1);
    segment->setControl2(control2);
    segment->setEnd(end);
    segment->setLineSeg(kind == CLVBezSegment::kSegLine);
    if (kind == CLVBezSegment::kSegCubic)
        segment->setCubicSeg(true);
    else if (kind == CLVBezSegment::kSegQuad)
        segment->setQuadSeg(true);
    segment->setSegValid(true);
    return segment;
}

} // namespace

// The result tells three cases apart: no value for a path without elements, an empty list for a
// lone element or a path that does not open with a move-to, and otherwise the drawn segments that
// pass the box. A move-to adds nothing to the list, so after a jump to another subpath list
// positions no longer match element indexes.
std::optional<CLVBezSegmentList> CLVBezSegment::segmentsForPath(const BezierPath &path,
                                                                const std::optional<Rect> &watchBox)
{
    const Index count = path.elementCount();
    if (count == 0)
        return std::nullopt;
    CLVBezSegmentList segments;
    segments.reserve(static_cast<std::size_t>(count));
    if (count == 1 || path.elementAt(0) != PathElement::MoveTo)
        return segments;

    // The box picks whole segments by their quick bounds and clips nothing. A rejected segment
    // still advances the current point, because the cases below update it outside this lambda.
    const auto emit = [&](CLVBezSegmentPtr segment) {
        if (!watchBox || rectsIntersect(segment->quickSegBounds(), *watchBox))
            segments.push_back(std::move(segment));
    };
    Point subpathStart = pathElementOwnPoint(path, 0);
    Point current = subpathStart;
    for (Index i = 1; i < count; ++i) {
        Point points[3];
        switch (path.elementAt(i, points)) {
        case PathElement::MoveTo:
            subpathStart = current = points[0];
            break;
        case PathElement::LineTo:
            emit(segmentListMake(current, kZeroPoint, kZeroPoint, points[0], kSegLine));
            current = points[0];
            break;
        case PathElement::CurveTo:
            emit(segmentListMake(current, points[0], points[1], points[2], kSegCubic));
            current = points[2];
            break;
        case PathElement::QuadraticCurveTo:
            emit(segmentListMake(current, points[0], kZeroPoint, points[1], kSegQuad));
            current = points[1];
            break;
        case PathElement::ClosePath: {
            // A run of close-paths counts as one; otherwise the second would add a line from the
            // subpath's start to itself.
            while (i + 1 < count && path.elementAt(i + 1) == PathElement::ClosePath)
                ++i;
            // The closing line goes out at once. Drawing after a close-path without a move-to
            // starts again from the subpath's start, where the close left the current point.
            auto closing = segmentListMake(current, kZeroPoint, kZeroPoint, subpathStart, kSegLine);
            // The closing segment is a line and a close at once. Move (0,0), line (10,0), line
            // (10,10), close gives three segments, the last from (10,10) back to (0,0). It is made
            // even when it has no length.
            closing->setCloseSeg(true);
            emit(std::move(closing));
            current = subpathStart;
            break;
        }
        }
    }
    return segments;
}

std::optional<CLVBezSegmentList> CLVBezSegment::segmentsForPath(const BezierPath &path)
{
    return segmentsForPath(path, std::nullopt);
}

std::optional<CLVBezSegmentList> CLVBezSegment::segmentsForPath(const BezierPath &path, Index withStart)
{
    std::optional<CLVBezSegmentList> segments = segmentsForPath(path);
    // Only a closed path is rotated: on an open one the last segment does not lead on to the
    // first.
    if (segments && withStart != 0 && pathEffectivelyClosed(path))
        return orderSegments(*segments, withStart);
    return segments;
}

// Rotates the list so that segment withStart comes first: with 1, [a, b, c, d] becomes [b, c, d,
// a]. A zero, negative or too large start returns the order unchanged. The result shares its
// segment objects with the input, so a change to one shows in both lists.
CLVBezSegmentList CLVBezSegment::orderSegments(const CLVBezSegmentList &segments, Index withStart)
{
    const auto size = static_cast<Index>(segments.size());
    if (withStart <= 0 || withStart >= size)
        return segments;
    CLVBezSegmentList ordered;
    ordered.reserve(segments.size());
    ordered.insert(ordered.end(), segments.begin() + withStart, segments.end());
    ordered.insert(ordered.end(), segments.begin(), segments.begin() + withStart);
    return ordered;
}

bool CLVBezSegment::pathEffectivelyClosed(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count < 2)
        return false;
    // The last element but one is checked too, because a close-path can be followed by a final
    // move-to.
    if (path.elementAt(count - 2) == PathElement::ClosePath || path.elementAt(count - 1) == PathElement::ClosePath)
        return true;
    // Without a close-path, ends nearer than half the line width count as joined: at width 4 a gap
    // of 1.9 is closed and a gap of 2 is not. At width zero even coinciding ends fail the strict
    // comparison.
    return pointDistance(pathElementOwnPoint(path, count - 1), pathElementOwnPoint(path, 0))
        < path.lineWidth() * 0.5;
}

Index CLVBezSegment::numSegmentsForPath(const BezierPath &path) { return bezSegmentCount(path); }

Index bezSegmentCount(const BezierPath &path)
{
    const Index count = path.elementCount();
    if (count <= 1)
        return 0;
    // Each element after the first ends one segment, except a last element that follows a
    // close-path: move, line, line, close, move has five elements but three segments.
    if (path.elementAt(count - 2) != PathElement::ClosePath)
        return count - 1;
    // Must come before the lookup at count - 3, which would be a negative index here.
    if (count == 2)
        return 0;
    Point points[3];
    if (path.elementAt(count - 3, points) != PathElement::CurveTo)
        return count - 2;
    // A curve that already ends where the subpath starts leaves its closing line without length.
    if (pointDistance(points[2], pathElementOwnPoint(path, count - 1)) < kZeroClosingLineLength)
        return count - 3;
    return count - 2;
}

// Unlike segmentsForPath, this keeps the jumps between subpaths as segments, so list index i stays
// tied to element i. A count of zero is reported as no value, never as an empty list.
std::optional<CLVBezSegmentList> bezSegmentsOfPath(const BezierPath &path)
{
    const Index count = bezSegmentCount(path);
    if (count == 0)
        return std::nullopt;
    CLVBezSegmentList segments;
    segments.reserve(static_cast<std::size_t>(count));
    for (Index i = 0; i < count; ++i)
        segments.push_back(std::make_shared<CLVBezSegment>(path, i));
    return segments;
}

// Discards what the caller's list held and returns the number of segments kept, not the number in
// the path.
Index CLVBezSegment::loadCurvedSegments(CLVBezSegmentList &segments, const BezierPath &path, const Rect &watchBox)
{
    segments.clear();
    const Index count = bezSegmentCount(path);
    for (Index i = 0; i < count; ++i) {
        auto segment = std::make_shared<CLVBezSegment>(path, i);
        // Jumps between subpaths have no kind, so every curve kept here is real geometry,
        // the first curve of each subpath included (it carries the move bit).
        if (segment->curved() && rectsIntersect(segment->quickSegBounds(), watchBox))
            segments.push_back(std::move(segment));
    }
    return static_cast<Index>(segments.size());
}

} // namespace velloran
