// What a path offers the measuring tape and the guide snapping: its own geometry rather than its
// bounding box. The tape finds the nearest point of a segment, an end or a control point with the
// direction there; the guides get every element point besides the box's corners and centre, and
// the dragged path lines its point up with its own other points.
#include "model/path/CLVBezier.h"

#include "geometry/PathQueries.h"
#include "model/graphic/CLVSnap.h"
#include "model/path/snapping/PathTapeSearch.h"

#include <cmath>

namespace velloran {

namespace {

// The box's guide points: four corners and the centre.
constexpr Index kBoxGuidePoints = 5;
// Kinds of guide points: the box's corners clockwise from the origin and its centre; a path's
// first and last element point; its other element points; a line-up with the path's own point.
constexpr Index kGuideKindBoxCorners[4] = {4, 5, 6, 7};
constexpr Index kGuideKindBoxCenter = 2;
constexpr Index kGuideKindPathEnd = 8;
constexpr Index kGuideKindPathInner = 3;
constexpr std::int32_t kGuideKindOwnPoint = 9;
// Points this close to the dragged point are the point itself.
constexpr double kGuideOwnPointTolerance = 0.001;
// Offsets closer than this are a tie, which the nearer point wins.
constexpr double kGuideTieTolerance = 0.0005;

bool guidePointInLimit(const Rect &limit, Point p)
{
    return limit == kZeroRect || rectContainsPoint(limit, p);
}

} // namespace

std::int64_t CLVBezier::prepareEditingCursorTapePoint(Point, TapeMarkInfo *markInfo)
{
    if (markInfo)
        *markInfo = TapeMarkInfo();
    return kTapeCursorStateNone;
}

void CLVBezier::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                          std::uint64_t flags)
{
    Point foundPoint = point;
    const std::int64_t before = found ? *found : kTapeFoundNothing;
    bezPathTapePoint(&foundPoint, markInfo, radius, found, flags);
    if (found && *found != before && markInfo) {
        markInfo->xPoint = foundPoint.x;
        markInfo->yPoint = foundPoint.y;
    }
}

void CLVBezier::bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                 std::uint64_t flags)
{
    pathTapePoint(bezPath_, point, markInfo, radius, found, flags);
}

Index CLVBezier::guidelinePoints() const
{
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    return kBoxGuidePoints + (snapPath ? snapPath->elementCount() : 0);
}

Point CLVBezier::guideLinePointWithIndex(Index index, CLVSnap *)
{
    if (index < kBoxGuidePoints)
        return boundsGuidelinePoint(hiddenBounds(), index);
    const std::optional<BezierPath> snapPath = bezPathForSnapping();
    const Index k = index - kBoxGuidePoints;
    if (!snapPath || k >= snapPath->elementCount())
        return hiddenBounds().origin;
    return pointAtBezierIndex(*snapPath, k);
}

Index CLVBezier::snapFoundWithIndex(Index index)
{
    if (index >= 0 && index < 4)
        return kGuideKindBoxCorners[index];
    if (index == 4)
        return kGuideKindBoxCenter;
    if (index < 0)
        return kGuideKindBoxCorners[0];
    return index == kBoxGuidePoints || index == guidelinePoints() - 1 ? kGuideKindPathEnd : kGuideKindPathInner;
}

void CLVBezier::hGuideIntraTest(CLVSnap &snap)
{
    lineUpWithOwnPoints(snap, true);
}

void CLVBezier::vGuideIntraTest(CLVSnap &snap)
{
    lineUpWithOwnPoints(snap, false);
}

void CLVBezier::lineUpWithOwnPoints(CLVSnap &snap, bool alongX)
{
    const Point reference = snap.snapReference();
    const Rect limit = snap.limitBounds();
    double delta = snap.snapDelta();
    const Index n = guidelinePoints();
    for (Index i = 0; i < n; ++i) {
        const Point p = guideLinePointWithIndex(i, &snap);
        const Index kind = snapFoundWithIndex(i);
        if (!guidePointInLimit(limit, p) || pointDistance(p, snap.callingPoint()) <= kGuideOwnPointTolerance
            || (kind != kGuideKindPathEnd && kind != kGuideKindPathInner))
            continue;
        const double e = alongX ? std::fabs(p.x - reference.x) : std::fabs(p.y - reference.y);
        if (!(e < delta + kGuideTieTolerance))
            continue;
        const double distance = pointDistance(reference, p);
        const bool tie = std::fabs(e - delta) < kGuideTieTolerance;
        if (snap.snapFound() && tie && !(snap.callDistance() > distance))
            continue;
        snap.setSnapDelta(e);
        snap.setSnapPoint(p);
        snap.setCallDistance(distance);
        snap.setSnapFound(kGuideKindOwnPoint);
        delta = e;
    }
}

} // namespace velloran
