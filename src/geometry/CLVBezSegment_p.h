// Private to the segment code: what several of the segment's implementation files share.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "geometry/GeometryTolerances.h"

#include <array>

namespace velloran {

struct CLVBezSegment::LengthSearchCache {
    // Node n of the halving tree (the segment itself is 1, the halves of n are 2n and 2n + 1)
    // keeps its length at index n; -1 until measured. Only the first levels are kept: deeper
    // pieces are short and nearly straight, and measure in two passes of the chord sums.
    static constexpr int kNodeCount = 2 << kLengthSearchCachedLevels;
    std::array<double, kNodeCount> lengths;

    LengthSearchCache() { lengths.fill(-1.0); }
};

// A new valid segment of the curve's kind (a curve without kind becomes a line), with neither
// the move nor the close bit.
[[nodiscard]] inline CLVBezSegmentPtr segmentFromCurve(const SegmentCurve &curve)
{
    auto segment = std::make_shared<CLVBezSegment>();
    segment->setStart(curve.start);
    segment->setControl1(curve.control1);
    segment->setControl2(curve.control2);
    segment->setEnd(curve.end);
    switch (curve.kind) {
    case SegmentKind::Cubic:
        segment->setCubicSeg(true);
        break;
    case SegmentKind::Quadratic:
        segment->setQuadSeg(true);
        break;
    default:
        segment->setLineSeg(true);
        break;
    }
    segment->setSegValid(true);
    return segment;
}

} // namespace velloran
