#include "model/path/brush/BrushPlacement.h"

#include "foundation/Angles.h"
#include "geometry/SegmentLengths.h"
#include "model/path/brush/BrushSpace_p.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A point of a segment by fraction of its length, offset across it: the arc-length lookup and
// the tangent on a curve (one tolerance per segment, a thousandth of its size), the chord's
// interpolation and direction on anything else.
class SegmentFractionPlacer {
public:
    SegmentFractionPlacer(CLVBezSegment &segment, bool exactBounds) : segment_(segment), curved_(segment.curved())
    {
        if (curved_) {
            const Rect box = exactBounds ? segment.segBounds() : segment.quickSegBounds();
            tolerance_ = std::max(box.width(), box.height()) / 1000;
        } else {
            chordDirection_ = angleBetweenPoints(segment.start(), segment.end());
        }
    }

    [[nodiscard]] Point at(double fraction, double across)
    {
        if (!curved_) {
            const Point s = segment_.start();
            const Point e = segment_.end();
            return placedAcross(s + (e - s) * fraction, chordDirection_, across);
        }
        double t = 0;
        const Point base = segment_.evalAtLengthFractionAlong(fraction, &t, tolerance_);
        double dx = 0;
        double dy = 0;
        segment_.computeTangentAtFractionAlong(t, dx, dy);
        return placedAcross(base, angleOfVector(dx, dy), across);
    }

    [[nodiscard]] bool curved() const { return curved_; }
    [[nodiscard]] double tolerance() const { return tolerance_; }

private:
    CLVBezSegment &segment_;
    bool curved_;
    double tolerance_ = 0;
    double chordDirection_ = 0;
};

// The along direction of a rigid cap and its normal, as unit vectors.
struct BrushCapAxes {
    Point along;
    Point across;
};

BrushCapAxes brushCapAxes(double direction)
{
    const double normal = normalizeAngle(direction + kPi / 2);
    return {{std::cos(direction), std::sin(direction)}, {std::cos(normal), std::sin(normal)}};
}

} // namespace

void loadStretchBrushPath(BezierPath &work, CLVBezSegment &segment, const BezierPath &brushPath, const Rect &frame,
                          bool curveLinear)
{
    if (!(frame.width() > kBrushFrameLeastWidth))
        return;
    SegmentFractionPlacer placer(segment, false);
    const double width = frame.width();
    walkBrushPathElements(work, brushPath, frame, curveLinear && placer.curved(),
                          [&](BrushOffsets at) { return placer.at(at.along / width, at.across); });
}

void loadArtisticBrushPath(BezierPath &work, CLVBezSegmentList &hostSegments, const BezierPath &brushPath,
                           const Rect &frame, bool curveLinear)
{
    if (hostSegments.empty())
        return;
    work.removeAllPoints();
    if (hostSegments.size() == 1) {
        loadStretchBrushPath(work, *hostSegments.front(), brushPath, frame, curveLinear);
        return;
    }
    if (!(frame.width() > kBrushFrameLeastWidth))
        return;
    const double length = totalSegmentLength(hostSegments);
    const double width = frame.width();
    walkBrushPathElements(work, brushPath, frame, curveLinear, [&](BrushOffsets at) {
        double direction = 0;
        const Point base = pointAtLengthAlongSegments(hostSegments, &direction, at.along / width * length);
        return placedAcross(base, direction, at.across);
    });
}

void loadProportionalBrushPath(BezierPath &work, CLVBezSegment &segment, const BezierPath &brushPath,
                               bool curveLinear)
{
    Rect frame = brushPath.bounds();
    if (frame.width() < kProportionalFrameLeastWidth) {
        frame.origin.x = frame.midX() - kProportionalFrameLeastWidth / 2;
        frame.size.width = kProportionalFrameLeastWidth;
    }
    SegmentFractionPlacer placer(segment, true);
    const double width = frame.width();
    const double acrossScale = segment.segBounds().width() / width;
    walkBrushPathElements(work, brushPath, frame, curveLinear && placer.curved(), [&](BrushOffsets at) {
        return placer.at(at.along / width, at.across * acrossScale);
    });
}

void loadBetweenStretchBrushPath(BezierPath &work, CLVBezSegment &segment, const BezierPath &brushPath,
                                 const BrushGuides &guides, bool curveLinear)
{
    const Rect frame = brushPath.bounds();
    const double width = frame.width();
    if (!(width > kBrushFrameLeastWidth))
        return;
    SegmentFractionPlacer placer(segment, false);
    const Point start = segment.start();
    const Point end = segment.end();
    // The caps lie along the chords from the ends to the guide points on a curve, along the
    // segment itself on a line.
    BrushCapAxes startCap;
    BrushCapAxes endCap;
    if (placer.curved()) {
        double t = 0;
        const Point startGuide = segment.evalAtLengthFractionAlong(guides.start, &t, placer.tolerance());
        const Point endGuide = segment.evalAtLengthFractionAlong(guides.end, &t, placer.tolerance());
        startCap = brushCapAxes(angleBetweenPoints(start, startGuide));
        endCap = brushCapAxes(angleBetweenPoints(endGuide, end));
    } else {
        startCap = endCap = brushCapAxes(angleBetweenPoints(start, end));
    }
    walkBrushPathElements(work, brushPath, frame, curveLinear && placer.curved(), [&](BrushOffsets at) {
        const double fraction = at.along / width;
        if (fraction <= guides.start)
            return start + startCap.along * at.along + startCap.across * at.across;
        if (fraction >= guides.end)
            return end - endCap.along * (width - at.along) + endCap.across * at.across;
        return placer.at(fraction, at.across);
    });
}

} // namespace velloran
