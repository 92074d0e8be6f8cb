/*
 * Treats a list of segments as one long line and turns lengths along it into points and cuts. Each
 * walk adds up segment lengths until it reaches the segment holding the wanted length, then
 * converts the remainder into a curve parameter, because equal parameter steps are not equal
 * lengths on a curve. The dash and gap functions append to their output without clearing it, and
 * can place the input's own segment objects there, so both lists may share segments.
 */
#include "geometry/SegmentLengths.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSolve.h"
#include "geometry/GeometryTolerances.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Searches along one segment resolve to a thousandth of its size.
double lengthsSearchTolerance(const CLVBezSegment &segment)
{
    const Rect bounds = segment.quickSegBounds();
    return std::max(bounds.width(), bounds.height()) * kPointAlongRelativeTolerance;
}

// The parameter at a length fraction of the segment.
double lengthsParameterAt(CLVBezSegment &segment, double fraction, double tolerance)
{
    double t = 0;
    (void)segment.evalAtLengthFractionAlong(fraction, &t, tolerance);
    return t;
}

// With `lead` set the piece before t is kept, otherwise the piece after it.
CLVBezSegmentPtr lengthsPiece(CLVBezSegment &segment, double t, bool lead)
{
    CLVBezSolve solve(&segment);
    solve.cutAtPercentAlong(t, lead);
    return solve.solutionBezSegment();
}

// Divides the segment where the length `along` (from its start) falls.
CLVBezSegmentList lengthsDivideAtLength(CLVBezSegment &segment, double along)
{
    const double length = segment.segmentLength();
    double t = 0;
    // A segment without length has no fraction to search for, so t stays 0 there.
    if (length > 0)
        t = std::clamp(segment.bezFractForLength(along, lengthsSearchTolerance(segment), kLengthFractionRegressLimit),
                       0.0, 1.0);
    return segment.divideAtFraction(t);
}

} // namespace

double totalSegmentLength(const CLVBezSegmentList &segments)
{
    double total = 0;
    for (const CLVBezSegmentPtr &segment : segments)
        total += segment->segmentLength();
    return total;
}

Point pointAtLengthAlongSegments(const CLVBezSegmentList &segments, double *angle, double distance)
{
    if (segments.empty())
        return kZeroPoint;
    double total = 0;
    double length = 0;
    // After the loop `found`, `length` and `total` all belong to the same segment, and `total` is
    // the length up to its end. A distance beyond the list never breaks out and leaves the last
    // segment here.
    CLVBezSegment *found = nullptr;
    for (const CLVBezSegmentPtr &segment : segments) {
        found = segment.get();
        length = found->segmentLength();
        total += length;
        if (total >= distance)
            break;
    }
    // How far back from the segment's end the distance lies, as a share of the segment.
    const double back = length > kPointAlongMinPieceLength && total - distance > kPointAlongMinPieceLength
        ? (total - distance) / length
        : 0.0;
    // With segments of 10 and 20 and a distance of 15, total is 30, back is 15 / 20 = 0.75, and
    // the point is taken at 0.25 of the second segment. The upper limit of 1 sends a negative
    // distance to the start of the first segment.
    const double share = std::min(back, 1.0);
    double t = 0;
    const Point point = found->evalAtLengthFractionAlong(1.0 - share, &t, lengthsSearchTolerance(*found));
    if (angle) {
        if (found->curved()) {
            double dx = 0, dy = 0;
            found->computeTangentAtFractionAlong(t, dx, dy);
            *angle = angleOfVector(dx, dy);
        } else {
            *angle = angleBetweenPoints(found->start(), found->end());
        }
    }
    return point;
}

void appendDashSegments(const CLVBezSegmentList &segments, CLVBezSegmentList &output, double start,
                        double dashLength, double tolerance)
{
    // Written as negated comparisons so that NaN is turned away together with negative values.
    if (segments.empty() || !(start >= 0) || !(dashLength >= 0))
        return;
    const std::size_t count = segments.size();
    std::size_t index = 0;
    double before = 0; // total length of the segments before `index`
    while (index < count) {
        // Pass over the segments that end at or before the dash's start.
        double length = segments[index]->segmentLength();
        double through = before + length;
        // A segment ending exactly at the start is passed over too. Once the loop ends, before <=
        // start < through holds, so `length` is above zero and the divisions by it below give a
        // fraction from 0 up to 1.
        while (!(through > start)) {
            before = through;
            if (++index == count)
                return;
            length = segments[index]->segmentLength();
            through = before + length;
        }
        CLVBezSegment &segment = *segments[index];
        // With two segments of 10, a start of 4 and a dash of 3, the first is cut at 0.4, which
        // leaves a rest of 6, and the rest is cut at 3 / 6 to give the piece from 4 to 7.
        if (through > start + dashLength) {
            // The dash ends within this segment.
            const double t = lengthsParameterAt(segment, (start - before) / length, tolerance);
            CLVBezSegmentPtr rest = lengthsPiece(segment, t, false);
            // The cut is only as exact as the tolerance, so the rest is measured again. If it
            // turns out no longer than the dash it is used whole, and what is left of the dash
            // goes on into the next segment.
            const double restLength = rest->segmentLength();
            if (dashLength < restLength) {
                const double t2 = lengthsParameterAt(*rest, dashLength / restLength, tolerance);
                output.push_back(lengthsPiece(*rest, t2, true));
                return;
            }
            output.push_back(rest);
            if (index + 1 == count || !(dashLength > restLength))
                return;
            dashLength -= restLength;
        } else if (start > before) {
            // The dash starts inside this segment and runs past its end.
            const double t = lengthsParameterAt(segment, (start - before) / length, tolerance);
            CLVBezSegmentPtr rest = lengthsPiece(segment, t, false);
            dashLength -= rest->segmentLength();
            output.push_back(std::move(rest));
        } else {
            output.push_back(segments[index]);
            dashLength -= length;
        }
        // A dash used up exactly at a segment's end leaves no empty piece behind.
        if (!(dashLength > 0))
            return;
        // The remaining dash begins where this segment ended, so the next one is used from its own
        // start. With segments of 10, a start of 8 and a dash of 5, the first pass gives 2 and the
        // second the first 3 of the next segment.
        start = through;
        before = through;
        ++index;
    }
}

void segmentsOutsideGap(const CLVBezSegmentList &segments, CLVBezSegmentList &output, double a, double b)
{
    // NaN has to be caught first, since std::clamp would let it through.
    if (segments.empty() || std::isnan(a) || std::isnan(b))
        return;
    a = std::clamp(a, 0.0, 1.0);
    b = std::clamp(b, 0.0, 1.0);
    const std::size_t count = segments.size();
    // starts[i] is the length before segment i, and the extra last entry is the total.
    std::vector<double> starts(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i)
        starts[i + 1] = starts[i] + segments[i]->segmentLength();
    const double total = starts[count];
    const double lengthA = a * total;
    const double lengthB = b * total;
    CLVBezSegmentList head;
    CLVBezSegmentList tail;
    const auto copyOf = [](const CLVBezSegmentPtr &segment) { return std::make_shared<CLVBezSegment>(*segment); };

    if (a < b) {
        // Keep [0, A] as the head and [B, total] as the tail; the tail comes first.
        std::size_t i = 0;
        while (i < count && starts[i + 1] <= lengthA)
            head.push_back(copyOf(segments[i++]));
        // Reached for instance when the total length is 0: there is nothing to cut, and copies of
        // all segments are appended.
        if (i == count) {
            output.insert(output.end(), head.begin(), head.end());
            return;
        }
        CLVBezSegmentPtr current;
        // The length at which `current` begins. When A and B fall within one segment, `current` is
        // the part after A, so B is measured from A: with A at 2 and B at 6 the rest is cut at 4.
        double currentStart = lengthA;
        CLVBezSegmentList cut = lengthsDivideAtLength(*segments[i], lengthA - starts[i]);
        if (cut.size() == 2) {
            head.push_back(cut[0]);
            current = cut[1];
        }
        if (!current || starts[i + 1] <= lengthB) {
            // Pass over what ends at or before B and cut the segment that holds it.
            for (++i; i < count && starts[i + 1] <= lengthB; ++i) {
            }
            if (i < count) {
                current = segments[i];
                currentStart = starts[i];
            } else {
                current.reset();
            }
        }
        if (current) {
            // For four sides of 10 with a = 0.125 and b = 0.625, A is 5 and B is 25. The head is 0
            // to 5, the third side is cut at 25 - 20 = 5, and the tail is 25 to 30 followed by the
            // fourth side.
            CLVBezSegmentList cutB = lengthsDivideAtLength(*current, lengthB - currentStart);
            if (cutB.size() == 2)
                tail.push_back(cutB[1]);
            for (++i; i < count; ++i)
                tail.push_back(copyOf(segments[i]));
        }
    } else {
        // Keep [B, A].
        std::size_t j = 0;
        // The bound on j + 1 keeps j on the last segment when B equals the total.
        while (j + 1 < count && starts[j + 1] <= lengthB)
            ++j;
        CLVBezSegmentList cutB = lengthsDivideAtLength(*segments[j], lengthB - starts[j]);
        const CLVBezSegmentPtr rest = cutB.size() == 2 ? cutB[1] : nullptr;
        if (lengthA > starts[j + 1]) {
            if (rest)
                head.push_back(rest);
            for (std::size_t k = j + 1; k < count; ++k) {
                if (starts[k + 1] < lengthA) {
                    // Whole segments are shared with the input here, whereas the branch above
                    // copies them.
                    head.push_back(segments[k]);
                    continue;
                }
                CLVBezSegmentList cutA = lengthsDivideAtLength(*segments[k], lengthA - starts[k]);
                if (cutA.size() == 2)
                    head.push_back(cutA[0]);
                break;
            }
        } else if (rest) {
            CLVBezSegmentList cutA = lengthsDivideAtLength(*rest, lengthA - lengthB);
            if (cutA.size() == 2)
                head.push_back(cutA[0]);
        }
    }
    // In the branch that keeps [B, A] the tail is empty, so this order matters only when the kept
    // part runs through the outline's start.
    output.insert(output.end(), tail.begin(), tail.end());
    output.insert(output.end(), head.begin(), head.end());
}

} // namespace velloran
