// Crossings of two paths and the overlap of two shapes.
#include "geometry/PathIntersection.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/PathIntersection_p.h"
#include "geometry/PathQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// The nearest distance from p to the outline, at the precision of point queries on paths.
double overlapOutlineDistance(const CLVBezSegmentList &outline, Point p)
{
    double best = std::numeric_limits<double>::infinity();
    for (const CLVBezSegmentPtr &segment : outline)
        best = std::min(best, segment->distanceToPoint(p, kPathOverlapDistancePrecision));
    return best;
}

// Whether a shape lies within another: none of its pieces (cut where the outlines cross or
// touch) lies outside the other shape, except along the other's outline.
bool overlapShapeWithin(const CLVBezSegmentList &segments, const BezierPath &other,
                        const CLVBezSegmentList &otherSegments)
{
    CLVBezSegmentList outside;
    bezUnionSortSegments(segments, outside, other, false);
    return std::all_of(outside.begin(), outside.end(), [&](const CLVBezSegmentPtr &piece) {
        return overlapOutlineDistance(otherSegments, piece->evalAtPercentAlong(0.5)) < kPathOverlapTouchDistance;
    });
}

// The piece of the segment between parameters t0 and t1, of the segment's own kind: the
// curve through points at equal parameter steps is exactly the sub-curve.
CLVBezSegmentPtr overlapSubSegment(const CLVBezSegment &segment, double t0, double t1)
{
    const auto at = [&](double t) { return segment.evalAtPercentAlong(t); };
    if (segment.cubicSeg()) {
        const double step = (t1 - t0) / 3.0;
        return CLVBezSegment::bezSegmentForStart(at(t0), at(t0 + step), at(t0 + 2.0 * step), at(t1));
    }
    if (segment.quadSeg())
        return CLVBezSegment::bezSegmentForStart(at(t0), at((t0 + t1) * 0.5), at(t1));
    auto piece = std::make_shared<CLVBezSegment>();
    piece->setStart(at(t0));
    piece->setEnd(at(t1));
    piece->setLineSeg(true);
    piece->setSegValid(true);
    return piece;
}

// The pieces between the segment's recorded split fractions. Each piece is cut from the whole
// segment at its own parameters, so that a nearly straight curve is cut where the crossings
// were found (cutting piece after piece would turn such a curve's pieces into lines with other
// parameters). As when splitting at fractions, cuts within kSplitFractionNearStart of either end
// make no piece of their own.
CLVBezSegmentList overlapPieces(const CLVBezSegment &segment)
{
    std::vector<double> cuts;
    for (double t : segment.splitFractionsAlong()) {
        if (t >= kSplitFractionNearStart && t < kSplitFractionNearEnd)
            cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    CLVBezSegmentList pieces;
    double previous = 0;
    for (double t : cuts) {
        pieces.push_back(overlapSubSegment(segment, previous, t));
        previous = t;
    }
    pieces.push_back(overlapSubSegment(segment, previous, 1.0));
    return pieces;
}

} // namespace

void intersect(const BezierPath &path, const BezierPath &other, const std::optional<Rect> &watchBox,
               CLVIntersectionSpec &intersections, double precision)
{
    const std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(path, watchBox);
    const std::optional<CLVBezSegmentList> otherSegments = CLVBezSegment::segmentsForPath(other, watchBox);
    if (!segments || !otherSegments || segments->empty())
        return;
    for (const CLVBezSegmentPtr &a : *segments) {
        for (const CLVBezSegmentPtr &b : *otherSegments)
            a->findIntersections(*b, precision, watchBox, intersections, false, false);
    }
}

std::optional<BezierPath> intersectWithPath(const BezierPath &path, const BezierPath &other)
{
    if (path.isEmpty() || other.isEmpty())
        return std::nullopt;
    const Rect bounds = thickenFlatRect(path.bounds());
    const Rect otherBounds = thickenFlatRect(other.bounds());
    const Rect common = rectIntersection(bounds, otherBounds);
    const bool otherHoldsBounds = rectContainsRect(otherBounds, bounds);
    const bool holdsOtherBounds = rectContainsRect(bounds, otherBounds);
    if (!otherHoldsBounds && !holdsOtherBounds
        && !(common.width() > kPathOverlapMinExtent && common.height() > kPathOverlapMinExtent))
        return std::nullopt;

    const std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(path);
    const std::optional<CLVBezSegmentList> otherSegments = CLVBezSegment::segmentsForPath(other);
    if (!segments || !otherSegments || segments->empty() || otherSegments->empty())
        return std::nullopt;

    // Cut both outlines where they cross; each segment records where it was cut.
    CLVIntersectionSpec crossings;
    overlapCutOutlines(*segments, *otherSegments, common, crossings);

    // Nested shapes answer the inner one whole. Bounds alone cannot tell: a square inside a
    // circle's bounds may poke out of the circle.
    if (otherHoldsBounds && overlapShapeWithin(*segments, other, *otherSegments))
        return path;
    if (holdsOtherBounds && overlapShapeWithin(*otherSegments, path, *segments))
        return other;
    // Outlines that neither cross nor nest belong to shapes that lie apart.
    if (crossings.intersectionCount() < 2)
        return std::nullopt;
    CLVBezSegmentList kept;
    bezUnionSortSegments(*segments, kept, other, true);
    bezUnionSortSegments(*otherSegments, kept, path, true);
    return bezWeldSegments(kept, nullptr, nullptr);
}

void bezUnionSortSegments(const CLVBezSegmentList &segments, CLVBezSegmentList &destination,
                          const BezierPath &referencePath, bool keepInside)
{
    const auto judge = [&](const CLVBezSegmentPtr &piece) {
        if (piece && clvPathContainsPoint(referencePath, piece->evalAtPercentAlong(0.5)) == keepInside)
            destination.push_back(piece);
    };
    for (const CLVBezSegmentPtr &segment : segments) {
        if (segment->splitFractionsAlong().empty()) {
            judge(segment);
            continue;
        }
        for (const CLVBezSegmentPtr &piece : overlapPieces(*segment))
            judge(piece);
    }
}

std::optional<BezierPath> bezWeldSegments(CLVBezSegmentList &segments, bool *polygonResult, bool *truelyClosed)
{
    return bezWeldSegments(segments, polygonResult, truelyClosed, kWeldChainDistance);
}

std::optional<BezierPath> bezWeldSegments(CLVBezSegmentList &segments, bool *polygonResult, bool *truelyClosed,
                                          double gapLimit)
{
    CLVBezSegmentList remaining;
    remaining.swap(segments);
    std::erase(remaining, nullptr);
    if (remaining.empty())
        return std::nullopt;

    BezierPath path;
    CLVBezSegmentPtr last = remaining.front();
    remaining.erase(remaining.begin());
    const Point start = last->start();
    path.moveTo(start);
    last->appendToPath(path);
    bool polygon = !last->curved();
    bool closed = false;
    bool singleChain = true;

    while (!remaining.empty()) {
        // The piece with an end nearest to where the chain stands; earlier pieces, and a
        // piece's start over its end, win ties.
        const Point end = last->end();
        std::size_t nearest = 0;
        bool nearestAtEnd = false;
        double distance = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            const double toStart = pointDistance(end, remaining[i]->start());
            const double toEnd = pointDistance(end, remaining[i]->end());
            if (toStart < distance) {
                distance = toStart;
                nearest = i;
                nearestAtEnd = false;
            }
            if (toEnd < distance) {
                distance = toEnd;
                nearest = i;
                nearestAtEnd = true;
            }
        }
        CLVBezSegmentPtr piece = remaining[nearest];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(nearest));

        if (distance < gapLimit) {
            if (piece->curved())
                polygon = false;
            if (nearestAtEnd)
                piece->reverseSegment();
            if (!remaining.empty()) {
                piece->appendToPath(path);
            } else if (singleChain && pointDistance(piece->end(), start) < gapLimit) {
                closed = true;
                // A straight last piece is drawn by the close-path.
                if (piece->curved())
                    piece->appendToPath(path);
                path.closePath();
            } else {
                piece->appendToPath(path);
            }
        } else {
            polygon = false;
            singleChain = false;
            path.moveTo(piece->start());
            piece->appendToPath(path);
        }
        last = std::move(piece);
    }
    if (polygonResult)
        *polygonResult = polygon;
    if (truelyClosed)
        *truelyClosed = closed;
    return path;
}

} // namespace velloran
