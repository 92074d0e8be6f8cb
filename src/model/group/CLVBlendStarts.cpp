// Where each member's outline begins and which way it runs, so that the steps between two members
// turn one outline into the other without folding through themselves. Point i of one member's
// segment list meets point i of the next member's, so two closed outlines that run opposite ways
// cross in every step whatever their starts, and two that begin a quarter turn apart shrink
// towards their centre half way. A closed member that runs against the first member in blend
// order is walked backwards from its start; a new blend gives each member the start that lies
// closest, along the whole outline, to the member before it.
#include "model/group/CLVBlend.h"

#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// Points compared along two outlines when a start is chosen; enough to tell turns of a
// sixteenth apart on any outline.
constexpr int kBlendStartSamples = 64;
// At most this many starts are tried per member, spread evenly over its segments.
constexpr std::int64_t kBlendStartCandidateLimit = 256;
// Outlines whose ends are this close count as closed.
constexpr double kBlendClosedTolerance = 0.001;

bool segmentsClosed(const CLVBezSegmentList &segments)
{
    return segments.size() >= 2
           && distanceBetweenPoints(segments.front()->start(), segments.back()->end()) <= kBlendClosedTolerance;
}

// Twice the signed area of the control polygon: its sign is the outline's direction of travel,
// which is what the polygon of a Bezier outline shares with the outline itself.
double segmentsWinding(const CLVBezSegmentList &segments)
{
    double sum = 0;
    const auto add = [&sum](Point p, Point q) { sum += p.x * q.y - q.x * p.y; };
    for (const CLVBezSegmentPtr &segment : segments) {
        if (segment->cubicSeg()) {
            add(segment->start(), segment->control1());
            add(segment->control1(), segment->control2());
            add(segment->control2(), segment->end());
        } else if (segment->quadSeg()) {
            add(segment->start(), segment->control1());
            add(segment->control1(), segment->end());
        } else {
            add(segment->start(), segment->end());
        }
    }
    return sum;
}

// The outline's points at evenly spaced fractions of its length from its start, each segment's
// length fraction taken as its curve parameter, as the alignment cuts them.
std::vector<Point> samplesAlong(const CLVBezSegmentList &segments)
{
    std::vector<double> lengths;
    lengths.reserve(segments.size());
    double total = 0;
    for (const CLVBezSegmentPtr &segment : segments) {
        const double length = segment->segmentLength();
        lengths.push_back(std::isfinite(length) && length > 0 ? length : 0);
        total += lengths.back();
    }
    std::vector<Point> samples;
    if (segments.empty() || !(total > 0))
        return samples;
    samples.reserve(kBlendStartSamples);
    std::size_t k = 0;
    double before = 0;
    for (int i = 0; i < kBlendStartSamples; ++i) {
        const double at = total * i / kBlendStartSamples;
        while (k + 1 < segments.size() && before + lengths[k] < at) {
            before += lengths[k];
            ++k;
        }
        const double u = lengths[k] > 0 ? std::clamp((at - before) / lengths[k], 0.0, 1.0) : 0;
        samples.push_back(segments[k]->evalAtPercentAlong(u));
    }
    return samples;
}

Point centroidOf(const std::vector<Point> &points)
{
    Point sum = kZeroPoint;
    for (const Point &p : points) {
        sum.x += p.x;
        sum.y += p.y;
    }
    const double n = points.empty() ? 1 : double(points.size());
    return {sum.x / n, sum.y / n};
}

} // namespace

double CLVBlend::blendSegmentsWinding(const BezierPath &path)
{
    const CLVBezSegmentList segments = blendSegments(path, 0);
    return segmentsClosed(segments) ? segmentsWinding(segments) : 0;
}

CLVBezSegmentList CLVBlend::blendSegments(const BezierPath &path, std::int64_t start, double referenceWinding)
{
    CLVBezSegmentList segments = blendSegments(path, start);
    if (referenceWinding == 0 || !segmentsClosed(segments))
        return segments;
    const double winding = segmentsWinding(segments);
    if (winding == 0 || (winding > 0) == (referenceWinding > 0))
        return segments;
    // Backwards from the same start point: the last segment, reversed, comes first.
    std::reverse(segments.begin(), segments.end());
    for (const CLVBezSegmentPtr &segment : segments)
        segment->reverseSegment();
    return segments;
}

std::int64_t CLVBlend::closestBlendStart(const CLVBezSegmentList &previous, const BezierPath &path,
                                         double referenceWinding)
{
    const std::vector<Point> target = samplesAlong(previous);
    const std::int64_t count = bezSegmentCount(path);
    if (target.empty() || count < 2 || !segmentsClosed(blendSegments(path, 0)))
        return 0;
    const Point targetCentre = centroidOf(target);
    const std::int64_t stride = std::max<std::int64_t>(1, (count + kBlendStartCandidateLimit - 1) / kBlendStartCandidateLimit);
    std::int64_t best = 0;
    double bestCost = std::numeric_limits<double>::infinity();
    for (std::int64_t start = 0; start < count; start += stride) {
        const std::vector<Point> samples = samplesAlong(blendSegments(path, start, referenceWinding));
        if (samples.size() != target.size())
            continue;
        // Compared about their own centres, so that a member far from the one before it still
        // picks the start that matches it in shape.
        const Point centre = centroidOf(samples);
        double cost = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double dx = (samples[i].x - centre.x) - (target[i].x - targetCentre.x);
            const double dy = (samples[i].y - centre.y) - (target[i].y - targetCentre.y);
            cost += dx * dx + dy * dy;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = start;
        }
    }
    return best;
}

double CLVBlend::blendReferenceWinding() const
{
    for (const std::shared_ptr<CLVGraphic> &member : sortedBlendArray()) {
        if (const std::optional<BezierPath> path = memberDrawingPath(*member))
            return blendSegmentsWinding(*path);
    }
    return 0;
}

void CLVBlend::chooseBlendStarts()
{
    // Records go by the members that draw, as the drawing pass pairs them.
    std::vector<BezierPath> paths;
    for (const std::shared_ptr<CLVGraphic> &member : sortedBlendArray()) {
        if (std::optional<BezierPath> path = memberDrawingPath(*member))
            paths.push_back(std::move(*path));
    }
    padBlendSpecRecs();
    std::vector<CLVBlendSpecRec> &records = blendSpec_.blendSpecRecs();
    if (paths.size() < 2 || records.empty())
        return;
    const double reference = blendSegmentsWinding(paths.front());
    CLVBezSegmentList previous = blendSegments(paths.front(), records.front().blendStart(), reference);
    for (std::size_t k = 1; k < paths.size() && k < records.size(); ++k) {
        const std::int64_t start = closestBlendStart(previous, paths[k], reference);
        records[k].setBlendStart(start);
        previous = blendSegments(paths[k], start, reference);
    }
    clearBlendPathCache();
}

} // namespace velloran
