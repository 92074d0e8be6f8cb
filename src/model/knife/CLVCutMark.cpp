/*
 * Keeps one knife crossing on a graphic, lets a pending mark take over a freshly found one, moves
 * two marks onto the point where their segments meet, and snaps a mark to a vertex. The drawing
 * methods read the same state: cutVertex_ picks the shape, intersectMark_ the size and the added
 * X. Segment and parameter must be set before two marks are moved together, since the curves are
 * evaluated from those and not from the cut point.
 */
#include "model/knife/CLVCutMark.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "model/graphic/CLVGraphic.h"
#include "model/knife/CLVKnife.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Marks this close are on the same crossing already.
constexpr double kCutMarkSamePoint = 0.0005;
// Tangents whose cross product is this small are parallel.
constexpr double kCutMarkParallel = 1e-7;
// Floor for the difference step, which is divided by; a step of exactly zero would otherwise leave
// no tangent to compute.
constexpr double kCutMarkMinimumDeltaU = 1e-4;
constexpr double kCutMarkVertexSnap = 1.2;
constexpr double kCutMarkIntersectGrowth = 0.35;

} // namespace

bool CLVCutMark::mergeWithCutMark(const CLVCutMark &other, double acceptDistance)
{
    if (!needsRecut_ || distanceBetweenPoints(cutPoint_, other.cutPoint_) >= acceptDistance)
        return false;
    // intersectMark_ is not taken over. Clearing needsRecut_ makes further merges fail until the
    // flag is set again.
    graphicToCut_ = other.graphicToCut_;
    cutPoint_ = other.cutPoint_;
    cutSegment_ = other.cutSegment_;
    uCut_ = other.uCut_;
    cutVertex_ = other.cutVertex_;
    needsRecut_ = false;
    return true;
}

void CLVCutMark::intersectWithCutMark(CLVCutMark &other, double deltaU, double otherDeltaU, Index iterations)
{
    // Each pass is one step; the loop stands for the recursion, bounded by the count.
    for (; iterations > 0; --iterations) {
        const double before = distanceBetweenPoints(cutPoint_, other.cutPoint_);
        if (before <= kCutMarkSamePoint) {
            intersectMark_ = true;
            return;
        }
        const std::optional<BezierPath> pathA = graphicToCut_ ? graphicToCut_->bezPath() : std::nullopt;
        const std::optional<BezierPath> pathB = other.graphicToCut_ ? other.graphicToCut_->bezPath() : std::nullopt;
        if (!pathA || !pathB)
            return;
        const CLVBezSegment sa(*pathA, cutSegment_);
        const CLVBezSegment sb(*pathB, other.cutSegment_);
        const double ua = uCut_;
        const double ub = other.uCut_;
        const Point pa = sa.evalAtPercentAlong(ua);
        // A central difference over the parameter: the tangent is in units per whole segment, so
        // the steps below come out in u.
        const Point ta = (1 / (2 * deltaU)) * (sa.evalAtPercentAlong(ua + deltaU) - sa.evalAtPercentAlong(ua - deltaU));
        const Point pb = sb.evalAtPercentAlong(ub);
        const Point tb = (1 / (2 * otherDeltaU))
            * (sb.evalAtPercentAlong(ub + otherDeltaU) - sb.evalAtPercentAlong(ub - otherDeltaU));
        const double k = ta.y * tb.x - ta.x * tb.y;
        if (std::fabs(k) <= kCutMarkParallel)
            return;
        // Solves pa + da * ta = pb + db * tb, the meeting point of the two tangent lines. k is the
        // determinant, hence the parallel test before dividing.
        const double da = ((pa.x - pb.x) * tb.y - (pa.y - pb.y) * tb.x) / k;
        const double db = ((pa.x - pb.x) * ta.y - (pa.y - pb.y) * ta.x) / k;
        uCut_ = std::clamp(ua + da, 0.0, 1.0);
        other.uCut_ = std::clamp(ub + db, 0.0, 1.0);
        cutPoint_ = sa.evalAtPercentAlong(uCut_);
        other.cutPoint_ = sb.evalAtPercentAlong(other.uCut_);
        // The next difference spans half the last step: da = 0.02 gives 0.01, so the tangents
        // become more local as the marks close in.
        deltaU = std::max(std::fabs(da) / 2, kCutMarkMinimumDeltaU);
        otherDeltaU = std::max(std::fabs(db) / 2, kCutMarkMinimumDeltaU);
        if (distanceBetweenPoints(cutPoint_, other.cutPoint_) >= before)
            return;
    }
}

void CLVCutMark::checkForCutVertex()
{
    cutVertex_ = -1;
    const std::optional<BezierPath> path = graphicToCut_ ? graphicToCut_->bezPath() : std::nullopt;
    if (!path || path->elementCount() < 2)
        return;
    // The first vertex within reach wins, even if a later one is nearer. Segment and parameter
    // stay as they were.
    for (Index i = 0; i < path->elementCount(); ++i) {
        if (!knifeAcceptsDropVertex(*graphicToCut_, i) || path->elementAt(i) == PathElement::ClosePath)
            continue;
        const Point vertex = path->elementPoints(i).back();
        if (distanceBetweenPoints(vertex, cutPoint_) < kCutMarkVertexSnap) {
            cutVertex_ = i;
            cutPoint_ = vertex;
            return;
        }
    }
}

Rect CLVCutMark::cutMarkRect(double h) const
{
    const double w = 4.5 * h;
    const double height = 3.5 * h;
    Rect rect{{cutPoint_.x - w / 2, cutPoint_.y - height / 2}, {w, height}};
    // With h = 2 the plain mark is 9 by 7; grow is then 3.15 and the result 15.3 by 13.3 about the
    // same centre.
    if (intersectMark_) {
        const double grow = kCutMarkIntersectGrowth * w;
        rect = {{rect.origin.x - grow, rect.origin.y - grow}, {rect.size.width + 2 * grow, rect.size.height + 2 * grow}};
    }
    return rect;
}

void CLVCutMark::loadCutMarkPath(BezierPath &path, double h) const
{
    const Rect rect = cutMarkRect(h);
    if (cutVertex_ != -1)
        path.appendRect(rect);
    else
        path.appendOval(rect);
    if (intersectMark_) {
        const double w = rect.size.width;
        path.moveTo(rect.origin);
        path.lineTo(rect.origin + Point{w, w});
        path.moveTo(rect.origin + Point{0, w});
        path.lineTo(rect.origin + Point{w, 0});
    }
}

} // namespace velloran
