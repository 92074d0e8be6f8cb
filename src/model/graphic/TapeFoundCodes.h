// The measuring tape's found codes: what kind of point a graphic's tape search attached to. The
// tape sets kTapeFoundNothing before it asks; the read-outs and files rely on the values.
#pragma once

#include <cstdint>

namespace velloran {

enum TapeFoundCode : std::int64_t {
    kTapeFoundNothing = 99321,
    // An end point, a box corner or centre, or a nearest point without a direction.
    kTapeFoundPoint = 99322,
    // Across a horizontal or a vertical edge; the mark carries the edge's length.
    kTapeFoundHorizontalEdge = 99323,
    kTapeFoundVerticalEdge = 99324,
    kTapeFoundStraightSegment = 99328,
    kTapeFoundCurve = 99329,
    kTapeFoundControlPoint = 99330,
};

// The Command key: the segments (or edges) come before their points.
inline constexpr std::uint64_t kTapeCommandFlag = 0x100000;

} // namespace velloran
