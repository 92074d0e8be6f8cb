// Loading a segment from the elements of a path, and writing it back. Segment i runs from the
// on-path point of element i to that of element i + 1; close-path elements stand for the line
// back to the start of their subpath.
#include "geometry/CLVBezSegment.h"

#include "geometry/CLVBezSegment_p.h"
#include "geometry/CLVBezSolve.h"
#include "geometry/GeometryTolerances.h"
#include "platform/BezierPath.h"

namespace velloran {

namespace {

// The point of the nearest move-to before element `before`; false when there is none.
bool segmentSubpathStart(const BezierPath &path, Index before, Point &start)
{
    for (Index k = std::min(before, path.elementCount()) - 1; k >= 0; --k) {
        Point points[3];
        if (path.elementAt(k, points) == PathElement::MoveTo) {
            start = points[0];
            return true;
        }
    }
    return false;
}

} // namespace

CLVBezSegment::CLVBezSegment(const BezierPath &path, Index segment) { loadFrom(path, segment, true); }

void CLVBezSegment::loadFromPath(const BezierPath &path, Index segment) { loadFrom(path, segment, false); }

void CLVBezSegment::loadFrom(const BezierPath &path, Index segment, bool moveBitAtZero)
{
    resetGeometry();
    dropPlacedCaches();
    lengthSearchCache_.reset();
    if (segment < 0 || segment >= path.elementCount())
        return;
    Point points[3];
    switch (path.elementAt(segment, points)) {
    case PathElement::MoveTo:
        start_ = points[0];
        loadToFromBezier(path, segment);
        if (moveBitAtZero || segment != 0)
            setMoveSeg(true);
        return;
    case PathElement::LineTo:
        start_ = points[0];
        break;
    case PathElement::CurveTo:
        start_ = points[2];
        break;
    case PathElement::QuadraticCurveTo:
        start_ = points[1];
        break;
    case PathElement::ClosePath:
        loadCloseFromBezier(path, segment);
        return;
    }
    loadToFromBezier(path, segment);
}

bool CLVBezSegment::loadEndFromElement(PathElement kind, const Point points[3])
{
    switch (kind) {
    case PathElement::MoveTo:
        // No kind: the jump to the next subpath.
        end_ = points[0];
        stateSeg_ = kSegValid | kSegMove;
        return true;
    case PathElement::LineTo:
        end_ = points[0];
        stateSeg_ = kSegValid | kSegLine;
        return true;
    case PathElement::CurveTo:
        control1_ = points[0];
        control2_ = points[1];
        end_ = points[2];
        stateSeg_ = kSegValid | kSegCubic;
        return true;
    case PathElement::QuadraticCurveTo:
        control1_ = points[0];
        end_ = points[1];
        stateSeg_ = (stateSeg_ & ~kSegKindMask) | kSegValid | kSegQuad;
        return true;
    case PathElement::ClosePath:
        break;
    }
    return false;
}

void CLVBezSegment::loadToFromBezier(const BezierPath &path, Index segment)
{
    const Index count = path.elementCount();
    // A close-path without a move-to before it is passed over; the loop ends at the path's end.
    for (Index j = segment + 1; j >= 0 && j < count; ++j) {
        Point points[3];
        if (loadEndFromElement(path.elementAt(j, points), points))
            return;
        if (segmentSubpathStart(path, j, end_)) {
            stateSeg_ = kSegValid | kSegClose;
            return;
        }
        setMoveSeg(false);
    }
}

void CLVBezSegment::loadCloseFromBezier(const BezierPath &path, Index segment)
{
    const Index count = path.elementCount();
    if (segment < 0 || segment >= count)
        return;
    if (!segmentSubpathStart(path, segment, start_))
        start_ = kZeroPoint;
    // The segment after the last element wraps round to the first.
    const Index next = segment + 1 < count ? segment + 1 : 0;
    Point points[3];
    if (!loadEndFromElement(path.elementAt(next, points), points))
        setMoveSeg(false);
    setCloseSeg(true);
}

void CLVBezSegment::appendToPath(BezierPath &path) const
{
    if (path.isEmpty())
        path.moveTo(start_);
    if (quadSeg())
        path.quadraticCurveTo(end_, control1_);
    else if (cubicSeg())
        path.curveTo(end_, control1_, control2_);
    else if (lineSeg())
        path.lineTo(end_);
    else if (moveSeg())
        path.moveTo(end_);
    else if (closeSeg()) {
        if (pointDistance(start_, end_) > kClosingLineMinLength)
            path.lineTo(end_);
    }
}

void CLVBezSegment::skipPath(BezierPath &path) const { path.moveTo(end_); }

void CLVBezSegment::loadBezier(BezierPath &path, Index index) const
{
    if (index < 0 || index >= path.elementCount())
        return;
    if (quadSeg()) {
        const Point points[2] = {control1_, end_};
        path.setElementPoints(index, points);
    } else if (cubicSeg()) {
        const Point points[3] = {control1_, control2_, end_};
        path.setElementPoints(index, points);
    } else {
        const Point points[1] = {end_};
        path.setElementPoints(index, points);
    }
}

} // namespace velloran
