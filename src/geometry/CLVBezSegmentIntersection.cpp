// Where two segments cross. Straight pairs are solved directly; a curve is halved to a depth
// chosen from its own flatness, together with the other segment, pruning with quick bounds at
// every level, and the chords of the finest pieces are intersected. All halving happens on the
// stack: a search allocates nothing but the points it reports.
#include "geometry/CLVBezSegment.h"

#include "geometry/CLVIntersectionSpec.h"
#include "geometry/GeometryTolerances.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kIntersectionLn4 = 1.3862943611198906;

struct IntersectionSearch {
    std::span<SegmentParameterPair> pairs;
    Index &pairCount;
    const std::optional<Rect> &watchBox;
    long visits = 0;
};

// A curve as it enters one level: its two halves when it still has depth, else itself.
struct IntersectionPieces {
    SegmentCurve curves[2];
    Rect bounds[2];
    double ranges[3];
    int count = 1;
};

void intersectionPieces(const SegmentCurve &c, int depth, double t0, double t1, const Rect &bounds,
                        IntersectionPieces &pieces)
{
    pieces.ranges[0] = t0;
    pieces.ranges[1] = pieces.ranges[2] = t1;
    if (depth <= 0) {
        pieces.curves[0] = c;
        pieces.bounds[0] = bounds;
        pieces.count = 1;
        return;
    }
    halveSegmentCurve(c, pieces.curves[0], pieces.curves[1]);
    pieces.bounds[0] = segmentCurveQuickBounds(pieces.curves[0]);
    pieces.bounds[1] = segmentCurveQuickBounds(pieces.curves[1]);
    pieces.ranges[1] = (t0 + t1) * 0.5;
    pieces.count = 2;
}

void intersectionCollect(IntersectionSearch &search, const SegmentCurve &a, int depthA, const SegmentCurve &b,
                         int depthB, double a0, double a1, double b0, double b1, const Rect &boundsA,
                         const Rect &boundsB)
{
    // Once the pairs are full no leaf adds anything, so the rest of the tree need not be seen.
    if (search.pairCount >= static_cast<Index>(search.pairs.size()) || ++search.visits > kIntersectionMaxVisits)
        return;
    if (search.watchBox && !(rectsIntersect(*search.watchBox, boundsA) && rectsIntersect(*search.watchBox, boundsB)))
        return;

    if (depthA > 0 || depthB > 0) {
        IntersectionPieces pa, pb;
        intersectionPieces(a, depthA, a0, a1, boundsA, pa);
        intersectionPieces(b, depthB, b0, b1, boundsB, pb);
        const int nextA = depthA > 0 ? depthA - 1 : depthA;
        const int nextB = depthB > 0 ? depthB - 1 : depthB;
        // Pairs in the order (A1, B1), (A2, B1), (A1, B2), (A2, B2).
        for (int j = 0; j < pb.count; ++j) {
            for (int i = 0; i < pa.count; ++i) {
                if (rectsIntersect(pa.bounds[i], pb.bounds[j]))
                    intersectionCollect(search, pa.curves[i], nextA, pb.curves[j], nextB, pa.ranges[i],
                                        pa.ranges[i + 1], pb.ranges[j], pb.ranges[j + 1], pa.bounds[i], pb.bounds[j]);
            }
        }
        return;
    }

    // A leaf: the two chords.
    const Point d = a.end - a.start;
    const Point e = b.end - b.start;
    const Point w = b.start - a.start;
    const double det = d.y * e.x - d.x * e.y;
    if (!(std::fabs(det) >= kParallelDeterminant))
        return;
    const double s = (e.x * w.y - e.y * w.x) / det;
    const double u = (d.x * w.y - d.y * w.x) / det;
    if (!(s >= 0 && s <= 1 && u >= 0 && u <= 1))
        return;
    search.pairs[static_cast<std::size_t>(search.pairCount++)] = {a0 + s * (a1 - a0), b0 + u * (b1 - b0)};
}

// Both ranges closed: rectangles that only touch along an edge overlap here.
bool intersectionRectsOverlapClosed(const Rect &a, const Rect &b)
{
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

// The crossover and combine variants look at a pair only when both segments reach the box,
// edges included.
bool intersectionBothReachBox(const Rect &box, const CLVBezSegment &a, const CLVBezSegment &b)
{
    return intersectionRectsOverlapClosed(box, a.quickSegBounds())
        && intersectionRectsOverlapClosed(box, b.quickSegBounds());
}

struct StraightCrossing {
    double tA = 0;
    double tB = 0;
};

// Where the lines through two straight segments cross, as parameters on both; false when they
// are parallel.
bool intersectionStraightCrossing(const CLVBezSegment &a, const CLVBezSegment &b, StraightCrossing &crossing)
{
    const Point dA = a.end() - a.start();
    const Point dB = b.end() - b.start();
    const Point w = b.start() - a.start();
    const double det = dA.y * dB.x - dA.x * dB.y;
    if (!(std::fabs(det) >= kParallelDeterminant))
        return false;
    crossing.tA = (dB.x * w.y - dB.y * w.x) / det;
    const double detB = dB.y * dA.x - dB.x * dA.y;
    crossing.tB = (dA.x * (a.start().y - b.start().y) - dA.y * (a.start().x - b.start().x)) / detB;
    return true;
}

bool intersectionWithin(double t, double low, double high) { return t >= low && t <= high; }

// The shared vertex of consecutive segments: the end of the first meeting the start of the
// second.
bool intersectionAtSharedVertex(double tA, double tB) { return tA > kBlockEndParameter && tB < kBlockStartParameter; }

} // namespace

int CLVBezSegment::intersectionDepthWithMatchLimit(double limit) const
{
    const SegmentCurve c = curve();
    if (!c.isCurve() || !(limit > 0))
        return 0;
    Point first, second;
    if (c.kind == SegmentKind::Cubic) {
        first = c.control2 - 2.0 * c.control1 + c.start;
        second = c.end - 2.0 * c.control2 + c.control1;
    } else {
        first = c.control1 - c.start;
        second = c.end - c.control1;
    }
    const double m = std::max({std::fabs(first.x), std::fabs(first.y), std::fabs(second.x), std::fabs(second.y)});
    if (!(m > limit))
        return 0;
    // Each halving divides the second differences by four.
    const double halvings = std::floor(std::log(m / limit) / kIntersectionLn4) + 1.0;
    if (!(halvings < kIntersectionMaxDepth))
        return kIntersectionMaxDepth;
    return std::max(0, static_cast<int>(halvings));
}

void CLVBezSegment::collectSegmentIntersections(const SegmentCurve &a, int depthA, const SegmentCurve &b, int depthB,
                                                std::span<SegmentParameterPair> pairs, Index &pairCount, double a0,
                                                double a1, double b0, double b1, const std::optional<Rect> &watchBox,
                                                const Rect &boundsA, const Rect &boundsB)
{
    IntersectionSearch search{pairs, pairCount, watchBox};
    intersectionCollect(search, a, std::clamp(depthA, 0, kIntersectionMaxDepth), b,
                        std::clamp(depthB, 0, kIntersectionMaxDepth), a0, a1, b0, b1, boundsA, boundsB);
}

namespace {

// Reports a crossing at tA on a and, with loadSplits, records the parameters to cut both at.
void intersectionRecord(CLVBezSegment &a, CLVBezSegment &b, double tA, double tB, CLVIntersectionSpec &intersections,
                        bool loadSplits)
{
    intersections.addIntersection(a.evalAtPercentAlong(tA));
    if (loadSplits) {
        a.addSplit(tA);
        b.addSplit(tB);
    }
}

// The curved search shared by the three variants.
void intersectionSearchCurves(CLVBezSegment &a, CLVBezSegment &b, double limit, const std::optional<Rect> &watchBox,
                              CLVIntersectionSpec &intersections, bool blockEndStart, bool loadSplits)
{
    const auto pairs = intersections.segmentIntersectionCleanData();
    Index count = 0;
    CLVBezSegment::collectSegmentIntersections(a.curve(), a.intersectionDepthWithMatchLimit(limit), b.curve(),
                                               b.intersectionDepthWithMatchLimit(limit), pairs, count, 0, 1, 0, 1,
                                               watchBox, a.quickSegBounds(), b.quickSegBounds());
    for (Index i = 0; i < count; ++i) {
        const SegmentParameterPair pair = pairs[static_cast<std::size_t>(i)];
        if (blockEndStart && intersectionAtSharedVertex(pair.tA, pair.tB))
            continue;
        intersectionRecord(a, b, pair.tA, pair.tB, intersections, loadSplits);
    }
}

} // namespace

void CLVBezSegment::findIntersections(CLVBezSegment &other, double limit, const std::optional<Rect> &watchBox,
                                      CLVIntersectionSpec &intersections, bool blockEndStart, bool loadSplits)
{
    if (watchBox && !(rectsIntersect(*watchBox, quickSegBounds()) && rectsIntersect(*watchBox, other.quickSegBounds())))
        return;
    if (curved() || other.curved()) {
        intersectionSearchCurves(*this, other, limit, watchBox, intersections, blockEndStart, loadSplits);
        return;
    }
    StraightCrossing crossing;
    if (!intersectionStraightCrossing(*this, other, crossing)
        || (blockEndStart && intersectionAtSharedVertex(crossing.tA, crossing.tB)))
        return;
    // Only the receiver's range is tested: this variant also reports where the other's line
    // meets the receiver, which extending a path to another relies on.
    if (!intersectionWithin(crossing.tA, kCrossingEndMargin, 1.0 - kCrossingEndMargin))
        return;
    intersectionRecord(*this, other, crossing.tA, crossing.tB, intersections, loadSplits);
}

void CLVBezSegment::findCrossOverIntersections(CLVBezSegment &other, double limit, const Rect &watchBox,
                                               CLVIntersectionSpec &intersections, bool blockEndStart, bool loadSplits)
{
    if (!intersectionBothReachBox(watchBox, *this, other))
        return;
    if (!blockEndStart) {
        // End points that touch the other's end points count whatever loadSplits says.
        for (const auto &[point, fraction] : {std::pair{start_, 0.0}, std::pair{end_, 1.0}}) {
            if (pointDistance(point, other.start_) < limit || pointDistance(point, other.end_) < limit) {
                intersections.addIntersection(point);
                addSplit(fraction);
            }
        }
    }
    if (curved() || other.curved()) {
        intersectionSearchCurves(*this, other, limit, watchBox, intersections, blockEndStart, loadSplits);
        return;
    }
    if (!(pointDistance(start_, end_) > limit))
        return;
    StraightCrossing crossing;
    if (!intersectionStraightCrossing(*this, other, crossing)
        || (blockEndStart && intersectionAtSharedVertex(crossing.tA, crossing.tB)))
        return;
    // A crossing at the receiver's very end snaps to that end, provided the other segment
    // really reaches it.
    const bool otherReaches = intersectionWithin(crossing.tB, -kCrossingEndMargin, 1.0 + kCrossingEndMargin);
    if (std::fabs(crossing.tA) < kCrossingEndMargin || std::fabs(crossing.tA - 1.0) < kCrossingEndMargin) {
        if (otherReaches) {
            const bool atStart = std::fabs(crossing.tA) < kCrossingEndMargin;
            intersections.addIntersection(atStart ? start_ : end_);
            addSplit(atStart ? 0.0 : 1.0);
        }
        return;
    }
    if (!(crossing.tA > 0 && crossing.tA < 1))
        return;
    if (!intersectionWithin(crossing.tB, kCrossingEndMargin, 1.0 - kCrossingEndMargin))
        return;
    intersections.addIntersection(evalAtPercentAlong(crossing.tA));
    if (loadSplits)
        addSplit(crossing.tA);
}

void CLVBezSegment::findCombineIntersections(CLVBezSegment &other, double limit, const Rect &watchBox,
                                             CLVIntersectionSpec &intersections, bool blockEndStart, bool loadSplits)
{
    if (!intersectionBothReachBox(watchBox, *this, other))
        return;
    if (!blockEndStart) {
        for (const auto &[point, fraction] : {std::pair{start_, 0.0}, std::pair{end_, 1.0}}) {
            const bool nearOtherStart = pointDistance(point, other.start_) < limit;
            if (nearOtherStart || pointDistance(point, other.end_) < limit) {
                intersections.addIntersection(point);
                addSplit(fraction);
                other.addSplit(nearOtherStart ? 0.0 : 1.0);
            }
        }
    }
    if (curved() || other.curved()) {
        intersectionSearchCurves(*this, other, limit, watchBox, intersections, blockEndStart, loadSplits);
        return;
    }
    StraightCrossing crossing;
    if (!intersectionStraightCrossing(*this, other, crossing)
        || (blockEndStart && intersectionAtSharedVertex(crossing.tA, crossing.tB)))
        return;
    if (!intersectionWithin(crossing.tA, -kCrossingEndMargin, 1.0 + kCrossingEndMargin)
        || !intersectionWithin(crossing.tB, -kCrossingEndMargin, 1.0 + kCrossingEndMargin))
        return;
    intersectionRecord(*this, other, crossing.tA, crossing.tB, intersections, loadSplits);
}

} // namespace velloran
