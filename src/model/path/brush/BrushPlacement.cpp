/*
 * Bends a brush path onto a host by giving the shared element walk a function that maps each brush
 * offset to a document point. The placements differ in that function: it takes a fraction of one
 * segment, a distance along the whole host, a fraction with scaled across offsets, or a rigid cap
 * near either end. They all divide by the frame's width, so each one rejects or widens a narrow
 * frame before walking.
 */
#include "model/path/brush/BrushPlacement.h"

#include "foundation/Angles.h"
#include "model/path/brush/BrushSpace_p.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A point of a segment by fraction of its length, offset across it along the segment's
// direction there.
Point placedOnSegment(const BrushHostSegment &segment, double fraction, double across)
{
    double direction = 0;
    const Point base = segment.pointAtFraction(fraction, &direction);
    return placedAcross(base, direction, across);
}

// The along direction of a rigid cap and its normal, as unit vectors.
struct BrushCapAxes {
    Point along;
    Point across;
};

// Direction 0 gives along (1, 0) and across (0, 1), the same quarter turn as placedAcross.
BrushCapAxes brushCapAxes(double direction)
{
    const double normal = normalizeAngle(direction + kPi / 2);
    return {{std::cos(direction), std::sin(direction)}, {std::cos(normal), std::sin(normal)}};
}

} // namespace

void loadStretchBrushPath(BezierPath &work, const BrushHostSegment &segment, const BezierPath &brushPath, const Rect &frame,
                          bool curveLinear)
{
    if (!(frame.width() > kBrushFrameLeastWidth))
        return;
    const double width = frame.width();
    // Lines are bent only on a curved segment; on a straight one the mapping keeps them straight,
    // so extra controls would gain nothing.
    walkBrushPathElements(work, brushPath, frame, curveLinear && segment.curved(),
                          [&](BrushOffsets at) { return placedOnSegment(segment, at.along / width, at.across); });
}

void loadArtisticBrushPath(BezierPath &work, const BrushHostPath &host, const BezierPath &brushPath,
                           const Rect &frame, bool curveLinear)
{
    if (host.isEmpty())
        return;
    // The segment placement below only appends, so the emptying has to come before the one-segment
    // branch.
    work.removeAllPoints();
    if (host.segments().size() == 1) {
        loadStretchBrushPath(work, host.segments().front(), brushPath, frame, curveLinear);
        return;
    }
    if (!(frame.width() > kBrushFrameLeastWidth))
        return;
    const double length = host.length();
    const double width = frame.width();
    // Unlike the segment placements this does not ask whether the host is curved, since a host of
    // several straight segments still turns at its joints. With width 40 and host length 200, an
    // along offset of 10 lands at distance 50.
    walkBrushPathElements(work, brushPath, frame, curveLinear, [&](BrushOffsets at) {
        double direction = 0;
        const Point base = host.pointAtDistance(at.along / width * length, &direction);
        return placedAcross(base, direction, at.across);
    });
}

void loadProportionalBrushPath(BezierPath &work, const BrushHostSegment &segment, const BezierPath &brushPath,
                               bool curveLinear)
{
    Rect frame = brushPath.bounds();
    if (frame.width() < kProportionalFrameLeastWidth) {
        // midX must be read before the width changes, or the centre would shift. A frame 0.004
        // wide centred on x = 5 becomes 4.995 to 5.005.
        frame.origin.x = frame.midX() - kProportionalFrameLeastWidth / 2;
        frame.size.width = kProportionalFrameLeastWidth;
    }
    const double width = frame.width();
    // A segment 50 wide under a brush path 100 wide halves the across offsets; a vertical line has
    // width 0 and flattens them all onto the segment.
    const double acrossScale = segment.exactWidth() / width;
    walkBrushPathElements(work, brushPath, frame, curveLinear && segment.curved(), [&](BrushOffsets at) {
        return placedOnSegment(segment, at.along / width, at.across * acrossScale);
    });
}

void loadBetweenStretchBrushPath(BezierPath &work, const BrushHostSegment &segment, const BezierPath &brushPath,
                                 const BrushGuides &guides, bool curveLinear)
{
    const Rect frame = brushPath.bounds();
    const double width = frame.width();
    if (!(width > kBrushFrameLeastWidth))
        return;
    const Point start = segment.start();
    const Point end = segment.end();
    // The caps lie along the chords from the ends to the guide points on a curve, along the
    // segment itself on a line.
    BrushCapAxes startCap;
    BrushCapAxes endCap;
    if (segment.curved()) {
        const Point startGuide = segment.pointAtFraction(guides.start, nullptr);
        const Point endGuide = segment.pointAtFraction(guides.end, nullptr);
        startCap = brushCapAxes(angleBetweenPoints(start, startGuide));
        endCap = brushCapAxes(angleBetweenPoints(endGuide, end));
    } else {
        startCap = endCap = brushCapAxes(angleBetweenPoints(start, end));
    }
    walkBrushPathElements(work, brushPath, frame, curveLinear && segment.curved(), [&](BrushOffsets at) {
        const double fraction = at.along / width;
        // Caps keep offsets in brush units. With width 100 and guides 0.2 and 0.8, along 10 lies
        // 10 units from the start, along 95 lies 5 units before the end, and along 50 falls at
        // half the segment's length. The start test comes first, so it wins where the guides
        // overlap.
        if (fraction <= guides.start)
            return start + startCap.along * at.along + startCap.across * at.across;
        if (fraction >= guides.end)
            return end - endCap.along * (width - at.along) + endCap.across * at.across;
        return placedOnSegment(segment, fraction, at.across);
    });
}

} // namespace velloran
