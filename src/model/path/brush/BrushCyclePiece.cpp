// Cutting the cycle piece out of the first brush path: from where the path crosses the start
// line to where it comes back to that height nearest the end line, so that consecutive pieces
// join without a step.
#include "model/path/brush/BrushCycle.h"

#include "geometry/CLVIntersectionSpec.h"

#include <cmath>
#include <limits>
#include <optional>

namespace velloran {

namespace {

CLVBezSegment cycleProbeLine(Point from, Point to)
{
    CLVBezSegment probe;
    probe.setStart(from);
    probe.setEnd(to);
    probe.setLineSeg(true);
    probe.setSegValid(true);
    return probe;
}

// The crossings of a copy of the segment with the probe: the copy holds their split fractions.
struct CycleCrossings {
    CLVBezSegmentPtr segment;
    CLVIntersectionSpec points;
};

CycleCrossings cycleCrossings(const CLVBezSegment &segment, CLVBezSegment &probe, double limit, const Rect &watchBox)
{
    CycleCrossings found{std::make_shared<CLVBezSegment>(segment), {}};
    found.segment->setSplitFractionsAlong({});
    found.segment->findCrossOverIntersections(probe, limit, watchBox, found.points, false, true);
    return found;
}

// The start cut: the first segment that starts or ends on the start line, or crosses it from
// left to right. Answers the index of the segment the piece starts in, or -1.
Index cutCyclePieceStart(const CLVBezSegmentList &segments, double startX, double tolerance, const Rect &box,
                         CLVBezSegmentList &piece, double &startHeight)
{
    const Index count = Index(segments.size());
    for (Index i = 0; i < count; ++i) {
        const CLVBezSegment &segment = *segments[std::size_t(i)];
        if (std::fabs(segment.start().x - startX) <= tolerance) {
            piece.push_back(segment.copy());
            startHeight = segment.start().y;
            return i;
        }
        if (std::fabs(segment.end().x - startX) <= tolerance) {
            if (i + 1 < count) {
                piece.push_back(segments[std::size_t(i + 1)]->copy());
                startHeight = segment.end().y;
                return i + 1;
            }
            ++i;
            continue;
        }
        if (segment.start().x < startX && startX < segment.end().x) {
            CLVBezSegment probe = cycleProbeLine({startX, -box.height() / 2}, {startX, box.height() / 2});
            CycleCrossings crossings = cycleCrossings(segment, probe, tolerance, box);
            if (crossings.points.intersectionCount() > 0 && !crossings.segment->splitFractionsAlong().empty()) {
                const CLVBezSegmentList halves =
                    crossings.segment->divideAtFraction(crossings.segment->splitFractionsAlong().front());
                if (halves.size() == 2) {
                    piece.push_back(halves[1]);
                    startHeight = crossings.points.intersectionWithIndex(0).y;
                    return i;
                }
            }
        }
    }
    return -1;
}

// The end cut: scanning back from the last segment for the crossing of the start height
// nearest the end line from the left. The segments between are taken whole. A crossing in the
// start segment itself cuts the start piece rather than the whole segment.
void cutCyclePieceEnd(const CLVBezSegmentList &segments, Index startIndex, double endX, double startHeight,
                      double tolerance, const Rect &box, CLVBezSegmentList &piece)
{
    for (Index j = Index(segments.size()) - 1; j >= startIndex; --j) {
        const CLVBezSegment &segment = j == startIndex ? *piece.front() : *segments[std::size_t(j)];
        if (!(segment.start().x < endX))
            continue;
        CLVBezSegment probe = cycleProbeLine({endX, startHeight}, {segment.start().x, startHeight});
        CycleCrossings crossings = cycleCrossings(segment, probe, tolerance, box);
        const std::vector<double> &fractions = crossings.segment->splitFractionsAlong();
        if (crossings.points.intersectionCount() == 0 || fractions.empty())
            continue;
        // In the start piece, its own start is no end: the piece would be empty.
        const double leastX = j == startIndex ? segment.start().x + tolerance : -std::numeric_limits<double>::infinity();
        std::optional<double> cut;
        double cutX = leastX;
        for (double fraction : fractions) {
            const double x = crossings.segment->evalAtPercentAlong(fraction).x;
            if (x > cutX) {
                cut = fraction;
                cutX = x;
            }
        }
        if (!cut)
            continue;
        const CLVBezSegmentList halves = crossings.segment->divideAtFraction(*cut);
        if (halves.size() < 2)
            continue;
        if (j == startIndex) {
            piece.front() = halves[0];
            return;
        }
        for (Index k = startIndex + 1; k < j; ++k)
            piece.push_back(segments[std::size_t(k)]->copy());
        piece.push_back(halves[0]);
        return;
    }
}

void scaleCyclePiece(CLVBezSegmentList &piece, const CyclePieceSettings &settings, double hostLength)
{
    const double startX = piece.front()->start().x;
    const double width = piece.back()->end().x - startX;
    double scale = settings.xScale;
    if (settings.sync && width > 0) {
        const double length = width * scale;
        double count = length > 0 ? std::floor((hostLength + length / 2) / length) : 1;
        if (!(count >= 1))
            count = 1;
        scale = hostLength / count / width;
    }
    const bool across = std::fabs(settings.yScale - 1) > 0.001;
    const auto scaled = [&](Point p) {
        return Point{(p.x - startX) * scale, across ? p.y * settings.yScale : p.y};
    };
    for (const CLVBezSegmentPtr &segment : piece) {
        segment->setStart(scaled(segment->start()));
        segment->setEnd(scaled(segment->end()));
        if (segment->curved()) {
            segment->setControl1(scaled(segment->control1()));
            segment->setControl2(scaled(segment->control2()));
        }
        segment->clearSegment();
    }
}

} // namespace

CLVBezSegmentList cutCycleBrushPiece(const BezierPath &brushPath, const CyclePieceSettings &settings, double hostLength)
{
    CLVBezSegmentList piece;
    const Rect bounds = brushPath.bounds();
    if (!(bounds.width() > kCycleBrushPathLeastExtent && bounds.height() > kCycleBrushPathLeastExtent))
        return piece;
    const double s = settings.startFraction;
    const double e = settings.endFraction;
    if (!(0 <= s && s < e && e <= 1))
        return piece;
    const BezierPath work =
        brushPath.transformed(AffineTransform::translation(-bounds.minX(), -(bounds.minY() + bounds.height() / 2)));
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(work);
    if (!segments)
        return piece;
    const Rect box(0, -bounds.height() / 2, bounds.width(), bounds.height());
    const double tolerance = bounds.height() * 0.001;
    double startHeight = 0;
    const Index startIndex = cutCyclePieceStart(*segments, s * bounds.width(), tolerance, box, piece, startHeight);
    if (startIndex < 0)
        return piece;
    cutCyclePieceEnd(*segments, startIndex, e * bounds.width(), startHeight, tolerance, box, piece);
    scaleCyclePiece(piece, settings, hostLength);
    return piece;
}

} // namespace velloran
