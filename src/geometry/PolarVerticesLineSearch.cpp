/*
 * Crosses one straight line, held as two points, with the segments of a path and keeps the
 * crossing it finds. A line has to be accepted by setIntersectLine before segmentIntersectWithPath
 * can find anything. The search writes uCut_ and intersection_ together, and one that finds
 * nothing leaves the values of the search before, so they belong to the path just searched only
 * when an index came back.
 */
#include "geometry/PolarVerticesLineSearch.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"

#include <array>

namespace velloran {

void PathLineSearch::clearIntersect()
{
    lineStart_ = lineEnd_ = intersection_ = kZeroPoint;
    hasLine_ = false;
    uCut_ = 0;
}

bool PathLineSearch::setIntersectLine(const BezierPath &line)
{
    if (line.elementCount() != 2 || line.elementAt(0) != PathElement::MoveTo
        || line.elementAt(1) != PathElement::LineTo)
        return false;
    lineStart_ = line.elementPoints(0)[0];
    lineEnd_ = line.elementPoints(1)[0];
    hasLine_ = true;
    return true;
}

Index PathLineSearch::segmentIntersectWithPath(const BezierPath &path)
{
    if (!hasLine_ || path.elementCount() < 2)
        return kNotFound;
    CLVBezSegment knife;
    knife.setStart(lineStart_);
    knife.setEnd(lineEnd_);
    knife.setLineSeg(true);
    knife.setSegValid(true);
    const SegmentCurve knifeCurve = knife.curve();
    const Rect knifeBounds = knife.quickSegBounds();

    CLVBezSegment segment;
    std::array<SegmentParameterPair, kIntersectionMaxPairs> pairs{};
    for (Index i = 0; i + 1 < path.elementCount(); ++i) {
        segment.loadFromPath(path, i);
        // A segment without a kind that is not a closing line is the jump to the next subpath.
        const bool drawn = segment.lineSeg() || segment.curved() || (segment.closeSeg() && !segment.moveSeg());
        if (!segment.segValid() || !drawn)
            continue;
        const Rect bounds = segment.quickSegBounds();
        if (!rectsIntersect(bounds, knifeBounds))
            continue;
        Index count = 0;
        CLVBezSegment::collectSegmentIntersections(knifeCurve, 0, segment.curve(),
                                                   segment.intersectionDepthWithMatchLimit(kLineSearchFlatness), pairs,
                                                   count, 0, 1, 0, 1, std::nullopt, knifeBounds, bounds);
        if (count == 0)
            continue;
        // tA runs along the line and tB along the path's segment, so the smallest tA is the
        // crossing nearest the line's start. With the pairs (0.7, 0.2) and (0.4, 0.9) the second
        // wins and uCut_ becomes 0.9.
        Index nearest = 0;
        for (Index k = 1; k < count; ++k) {
            if (pairs[std::size_t(k)].tA < pairs[std::size_t(nearest)].tA)
                nearest = k;
        }
        uCut_ = pairs[std::size_t(nearest)].tB;
        // Evaluated on the segment, not on the line, so that the point matches a cut of that
        // segment at uCut_.
        intersection_ = segment.evalAtPercentAlong(uCut_);
        return i;
    }
    return kNotFound;
}

} // namespace velloran
