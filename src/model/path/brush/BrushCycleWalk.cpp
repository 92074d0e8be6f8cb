// Walking the cycle piece along the host: drawing builds one line of the repeated pieces, the
// hit test measures each placed piece segment near the point, the bounds gather every placed
// point. Pieces whose segments run backwards or straight across still move the walk on (by a
// tenth of the distance walked), and no walk takes more than kBrushWalkStepLimit steps.
#include "model/path/brush/BrushCycle.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/CLVIntersectionSpec.h"
#include "geometry/PathQueries.h"
#include "model/path/brush/BrushSpace_p.h"

#include <cmath>

namespace velloran {

namespace {

// Below this share of the distance walked a piece segment's extent moves the walk on by a
// tenth of that distance instead: a finer share for drawing, a coarser one for measuring.
constexpr double kCycleDrawingLeastAdvance = 1.0 / 5000;
constexpr double kCycleMeasureLeastAdvance = 1.0 / 500;

struct CycleControls {
    Point first;
    Point second;
};

// A cubic's controls, or those of the cubic a quadratic is.
CycleControls cycleCubicControls(const CLVBezSegment &segment)
{
    if (segment.quadSeg()) {
        const Point q = segment.control1();
        return {segment.start() + (q - segment.start()) * (2.0 / 3), segment.end() + (q - segment.end()) * (2.0 / 3)};
    }
    return {segment.control1(), segment.control2()};
}

class CycleHostPlacer {
public:
    explicit CycleHostPlacer(const BrushHostPath &host) : host_(host) {}
    [[nodiscard]] Point at(double distance, double across) const
    {
        double direction = 0;
        const Point base = host_.pointAtDistance(distance, &direction);
        return placedAcross(base, direction, across);
    }

private:
    const BrushHostPath &host_;
};

// The straight jump to the next subpath: marked as a move and of no drawing kind (the first
// segment of each subpath carries the move bit too, but with its kind).
bool cycleSegmentIsJump(const CLVBezSegment &segment)
{
    return segment.moveSeg() && (segment.stateSeg() & CLVBezSegment::kSegKindMask) == 0;
}

double cycleAdvance(const CLVBezSegment &segment, double walked, double leastShare)
{
    const double extent = segment.end().x - segment.start().x;
    return extent < walked * leastShare ? walked / 10 : extent;
}

// The lead piece of a curved piece segment cut where it crosses the vertical line at x, or
// none when it does not cross it.
CLVBezSegmentPtr cycleSegmentCutAt(const CLVBezSegment &segment, double x)
{
    const CLVBezSegmentPtr work = segment.copy();
    work->setSplitFractionsAlong({});
    const Rect quick = work->quickSegBounds();
    const Rect box = rectInset(quick, -quick.width(), -quick.height());
    CLVBezSegment cutLine;
    cutLine.setStart({x, box.minY()});
    cutLine.setEnd({x, box.maxY()});
    cutLine.setLineSeg(true);
    cutLine.setSegValid(true);
    CLVIntersectionSpec crossings;
    work->findCrossOverIntersections(cutLine, (quick.width() + quick.height()) * 0.0005, box, crossings, false, true);
    if (crossings.intersectionCount() == 0 || work->splitFractionsAlong().empty())
        return nullptr;
    CLVBezSegmentList pieces = work->divideAtFraction(work->splitFractionsAlong().front());
    return pieces.size() >= 2 ? pieces.front() : nullptr;
}

} // namespace

BrushWalkResult cycleBrushLine(const CLVBezSegmentList &piece, const BrushHostPath &host, BezierPath &line)
{
    BrushWalkResult walk;
    const double hostLength = host.length();
    line.removeAllPoints();
    if (piece.empty() || host.isEmpty())
        return walk;
    const CycleHostPlacer placer(host);
    line.moveTo(placer.at(0, piece.front()->start().y));
    double walked = 0;
    std::size_t index = 0;
    while (hostLength > walked + kBrushShortestHost) {
        if (walk.copies >= kBrushWalkStepLimit) {
            walk.stoppedAtLimit = true;
            break;
        }
        ++walk.copies;
        const CLVBezSegment &segment = *piece[index];
        const double advance = cycleAdvance(segment, walked, kCycleDrawingLeastAdvance);
        const double reach = walked + advance;
        if (cycleSegmentIsJump(segment) && index != 0) {
            walked = reach;
            line.moveTo(placer.at(walked, segment.end().y));
        } else if (segment.closeSeg()) {
            line.closePath();
        } else if (segment.curved()) {
            CLVBezSegmentPtr cut = reach > hostLength ? cycleSegmentCutAt(segment, segment.start().x + hostLength - walked) : nullptr;
            const CLVBezSegment &laid = cut ? *cut : segment;
            const double x0 = laid.start().x;
            const CycleControls controls = cycleCubicControls(laid);
            line.curveTo(placer.at(walked + laid.end().x - x0, laid.end().y),
                         placer.at(walked + controls.first.x - x0, controls.first.y),
                         placer.at(walked + controls.second.x - x0, controls.second.y));
            walked = reach;
        } else {
            if (reach <= hostLength)
                line.lineTo(placer.at(reach, segment.end().y));
            else
                line.lineTo(placer.at(hostLength, segment.evalAtPercentAlong((advance - (reach - hostLength)) / advance).y));
            walked = reach;
        }
        index = (index + 1) % piece.size();
    }
    return walk;
}

bool cycleBrushLineIsClose(const CLVBezSegmentList &piece, const BrushHostPath &host, Point point, double tolerance,
                           BrushWalkResult *walk)
{
    const double hostLength = host.length();
    BrushWalkResult steps;
    const auto done = [&](bool hit) {
        if (walk)
            *walk = steps;
        return hit;
    };
    if (piece.empty() || host.isEmpty())
        return done(false);
    const CycleHostPlacer placer(host);
    Point previous = placer.at(0, piece.front()->start().y);
    CLVBezSegment scratch;
    double walked = 0;
    std::size_t index = 0;
    while (hostLength > walked + kBrushShortestHost) {
        if (steps.copies >= kBrushWalkStepLimit) {
            steps.stoppedAtLimit = true;
            break;
        }
        ++steps.copies;
        const CLVBezSegment &segment = *piece[index];
        const double advance = cycleAdvance(segment, walked, kCycleMeasureLeastAdvance);
        const Point end = placer.at(walked + advance, segment.end().y);
        Rect near(previous.x - tolerance, previous.y - tolerance, 2 * tolerance, 2 * tolerance);
        near = rectIncludingPoint(near, end);
        BezierPath curve;
        if (segment.curved()) {
            const CycleControls controls = cycleCubicControls(segment);
            const double x0 = segment.start().x;
            const Point first = placer.at(walked + controls.first.x - x0, controls.first.y);
            const Point second = placer.at(walked + controls.second.x - x0, controls.second.y);
            near = rectIncludingPoint(rectIncludingPoint(near, first), second);
            curve.moveTo(previous);
            curve.curveTo(end, first, second);
        }
        if (point.x >= near.minX() && point.x <= near.maxX() && point.y >= near.minY() && point.y <= near.maxY()) {
            if (segment.curved() ? minimumDistanceToPoint(curve, point, scratch) <= tolerance
                                 : distanceFromPointToLine(point, previous, end) < tolerance)
                return done(true);
        }
        previous = end;
        walked += advance;
        index = (index + 1) % piece.size();
    }
    return done(false);
}

Rect cycleBrushLineBounds(const CLVBezSegmentList &piece, const BrushHostPath &host, BrushWalkResult *walk)
{
    const double hostLength = host.length();
    BrushWalkResult steps;
    if (piece.empty() || host.isEmpty()) {
        if (walk)
            *walk = steps;
        return {};
    }
    const CycleHostPlacer placer(host);
    const Point start = placer.at(0, piece.front()->start().y);
    Rect bounds(start.x - 1, start.y - 1, 2, 2);
    double walked = 0;
    std::size_t index = 0;
    while (hostLength > walked + kBrushShortestHost) {
        if (steps.copies >= kBrushWalkStepLimit) {
            steps.stoppedAtLimit = true;
            break;
        }
        ++steps.copies;
        const CLVBezSegment &segment = *piece[index];
        const double advance = cycleAdvance(segment, walked, kCycleMeasureLeastAdvance);
        if (segment.curved() && !(cycleSegmentIsJump(segment) && index != 0)) {
            const CycleControls controls = cycleCubicControls(segment);
            const double x0 = segment.start().x;
            bounds = rectIncludingPoint(bounds, placer.at(walked + controls.first.x - x0, controls.first.y));
            bounds = rectIncludingPoint(bounds, placer.at(walked + controls.second.x - x0, controls.second.y));
        }
        bounds = rectIncludingPoint(bounds, placer.at(walked + advance, segment.end().y));
        walked += advance;
        index = (index + 1) % piece.size();
    }
    for (const Point p : host.definingPoints())
        bounds = rectIncludingPoint(bounds, p);
    if (walk)
        *walk = steps;
    return bounds;
}

} // namespace velloran
