// Union, difference and intersection of two outlines.
#include "geometry/PathCombine.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathIntersection.h"
#include "geometry/PathIntersection_p.h"
#include "geometry/PathQueries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

bool combineTinySegment(const CLVBezSegment &segment)
{
    const Rect raw = segment.quickSegBoundsRaw();
    return raw.width() < kCombineEqualPointTolerance && raw.height() < kCombineEqualPointTolerance;
}

bool combineSamePoint(Point a, Point b)
{
    return pointDistance(a, b) <= kCombineEqualPointTolerance;
}

// Each cut segment gives way to its pieces, appended at the end of the list; then segments
// without extent go.
void combineSplitList(CLVBezSegmentList &list)
{
    CLVBezSegmentList pieces;
    std::erase_if(list, [&pieces](const CLVBezSegmentPtr &segment) {
        if (segment->splitFractionsAlong().empty())
            return false;
        for (CLVBezSegmentPtr &piece : segment->splitAtFractions())
            pieces.push_back(std::move(piece));
        return true;
    });
    list.insert(list.end(), std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    std::erase_if(list, [](const CLVBezSegmentPtr &segment) { return !segment || combineTinySegment(*segment); });
}

// Whether two segments run the same course. Straight ones need only their ends to meet (either
// way round); where a curve is involved the controls pair up in the direction the ends do, or,
// failing that, points at a quarter, a half and three quarters lie together.
bool combineSegmentsCoincide(const CLVBezSegment &a, const CLVBezSegment &f)
{
    const bool forward = combineSamePoint(a.start(), f.start()) && combineSamePoint(a.end(), f.end());
    const bool backward = combineSamePoint(a.start(), f.end()) && combineSamePoint(a.end(), f.start());
    if (!forward && !backward)
        return false;
    if (a.isLinear() && f.isLinear())
        return true;
    if (forward && combineSamePoint(a.control1(), f.control1()) && combineSamePoint(a.control2(), f.control2()))
        return true;
    if (backward && combineSamePoint(a.control1(), f.control2()) && combineSamePoint(a.control2(), f.control1()))
        return true;
    for (double t : {0.25, 0.5, 0.75}) {
        if (!combineSamePoint(a.evalAtPercentAlong(t), f.evalAtPercentAlong(forward ? t : 1.0 - t)))
            return false;
    }
    return true;
}

// Edges both outlines have: each goes from A's list to the result once; B's copies go.
void combineMoveSharedEdges(CLVBezSegmentList &listA, CLVBezSegmentList &listB, CLVBezSegmentList &result)
{
    std::erase_if(listA, [&](const CLVBezSegmentPtr &a) {
        const auto removed = std::erase_if(listB, [&a](const CLVBezSegmentPtr &f) { return combineSegmentsCoincide(*a, *f); });
        if (removed == 0)
            return false;
        result.push_back(a);
        return true;
    });
}

// The point beside the segment's middle, on its left (side +1) or right (side -1).
Point combineSideProbe(const CLVBezSegment &segment, double side)
{
    const Point middle = segment.evalAtPercentAlong(0.5);
    double angle = segment.tangentAtFractionAlong(0.5, nullptr) + side * std::numbers::pi / 2;
    angle = std::fmod(angle, 2 * std::numbers::pi);
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return {middle.x + kCombineSideProbeDistance * std::cos(angle), middle.y + kCombineSideProbeDistance * std::sin(angle)};
}

// A shared edge stays on the boundary of the result only where the two shapes lie as the
// operation needs: on the same side for a union, on opposite sides for a difference.
void combineFilterSharedEdges(CLVBezSegmentList &result, const BezierPath &a, const BezierPath &b, CombineKeep keep)
{
    const bool isUnion = !keep.insideA && !keep.insideB;
    const bool isDifference = !keep.insideA && keep.insideB;
    if (!isUnion && !isDifference)
        return;
    std::erase_if(result, [&](const CLVBezSegmentPtr &segment) {
        const Point probe = combineSideProbe(*segment, 1.0);
        const bool insideA = clvPathContainsPoint(a, probe);
        const bool insideB = clvPathContainsPoint(b, probe);
        return isUnion ? insideA != insideB : insideA == insideB;
    });
}

// A non-zero outline that overlaps itself has edges with its own interior on both sides; a
// union drops them.
void combineDropSelfOverlap(CLVBezSegmentList &list, const BezierPath &outline)
{
    if (outline.windingRule() != WindingRule::NonZero)
        return;
    std::erase_if(list, [&outline](const CLVBezSegmentPtr &segment) {
        return clvPathContainsPoint(outline, combineSideProbe(*segment, 1.0))
            && clvPathContainsPoint(outline, combineSideProbe(*segment, -1.0));
    });
}

} // namespace

bool combineBoundsOverlap(const Rect &a, const Rect &b)
{
    const double e = kCombineEqualPointTolerance;
    return a.minX() < b.minX() + b.width() + e && a.minX() + a.width() > b.minX() - e && a.minY() < b.minY() + b.height() + e
        && a.minY() + a.height() > b.minY() - e;
}

Rect combineWatchBox(const Rect &a, const Rect &b)
{
    const double e = kCombineEqualPointTolerance;
    const double x = std::max(a.minX(), b.minX());
    const double y = std::max(a.minY(), b.minY());
    const double right = std::min(a.minX() + a.width(), b.minX() + b.width());
    const double bottom = std::min(a.minY() + a.height(), b.minY() + b.height());
    return {x - e, y - e, right - x + 2 * e, bottom - y + 2 * e};
}

bool combineOutlinesCross(const CLVBezSegmentList &a, const CLVBezSegmentList &b, const Rect &box)
{
    CLVIntersectionSpec crossings;
    for (const CLVBezSegmentPtr &sa : a) {
        for (const CLVBezSegmentPtr &sb : b) {
            sa->findCombineIntersections(*sb, kCombineIntersectionPrecision, box, crossings, false, false);
            if (crossings.intersectionCount() > 0)
                return true;
        }
    }
    return false;
}

bool combineCanDifference(const BezierPath &a, const Rect &boundsA, const BezierPath &b, const Rect &boundsB)
{
    const double x = std::max(boundsA.minX(), boundsB.minX());
    const double y = std::max(boundsA.minY(), boundsB.minY());
    const Rect overlap{x, y, std::min(boundsA.minX() + boundsA.width(), boundsB.minX() + boundsB.width()) - x,
                       std::min(boundsA.minY() + boundsA.height(), boundsB.minY() + boundsB.height()) - y};
    if (!(overlap.width() > kCombineDifferenceMinOverlap && overlap.height() > kCombineDifferenceMinOverlap))
        return false;
    const std::optional<CLVBezSegmentList> segmentsA = CLVBezSegment::segmentsForPath(a);
    const std::optional<CLVBezSegmentList> segmentsB = CLVBezSegment::segmentsForPath(b);
    if (!segmentsA || !segmentsB || segmentsA->empty() || segmentsB->empty())
        return false;
    if (combineOutlinesCross(*segmentsA, *segmentsB, overlap))
        return true;
    return clvPathContainsPoint(a, segmentsB->front()->start()) || clvPathContainsPoint(b, segmentsA->front()->start());
}

CombineResult combineOutlines(const BezierPath &a, const BezierPath &b, CombineKeep keep, const Rect &watchBox,
                              double gapLimit)
{
    CombineResult result;
    std::optional<CLVBezSegmentList> listA = CLVBezSegment::segmentsForPath(a);
    std::optional<CLVBezSegmentList> listB = CLVBezSegment::segmentsForPath(b);
    if (!listA || !listB || listA->empty() || listB->empty())
        return result;

    // Cut both outlines where they cross, each crossing refined to where they really meet.
    CLVIntersectionSpec crossings;
    overlapCutOutlines(*listA, *listB, watchBox, crossings);

    CLVBezSegmentList kept;
    if (crossings.intersectionCount() < 2) {
        kept = std::move(*listA);
        kept.insert(kept.end(), listB->begin(), listB->end());
    } else {
        combineSplitList(*listA);
        combineSplitList(*listB);
        combineMoveSharedEdges(*listA, *listB, kept);
        if (!kept.empty())
            combineFilterSharedEdges(kept, a, b, keep);
        if (!keep.insideA && !keep.insideB) {
            combineDropSelfOverlap(*listA, a);
            combineDropSelfOverlap(*listB, b);
        }
        bezUnionSortSegments(*listA, kept, b, keep.insideA);
        bezUnionSortSegments(*listB, kept, a, keep.insideB);
    }
    // Closing lines of no length included: they would only break the chain.
    std::erase_if(kept, [](const CLVBezSegmentPtr &segment) { return combineTinySegment(*segment); });
    if (kept.empty())
        return result;
    result.path = bezWeldSegments(kept, &result.straight, &result.closed, gapLimit);
    return result;
}

} // namespace velloran
