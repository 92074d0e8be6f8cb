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
    // The width and height of the given bounds; and with the angle in degrees (the angle knob).
    kTapeFoundBoundsSize = 99325,
    kTapeFoundSizeAndAngle = 99326,
    kTapeFoundAngle = 99327,
    // A radius and an angle from a centre.
    kTapeFoundRadiusAndAngle = 99331,
    // The function curves' own measures: cycles, phase, amplitude (from the base line), sigma,
    // shift, the X Min and X Max handles, the knee, and X and Y in the shape's own axes.
    kTapeFoundCycles = 99332,
    kTapeFoundPhase = 99333,
    kTapeFoundAmplitude = 99334,
    kTapeFoundSigma = 99335,
    kTapeFoundShift = 99336,
    kTapeFoundXMin = 99337,
    kTapeFoundXMax = 99338,
    kTapeFoundKnee = 99339,
    kTapeFoundOwnAxes = 99340,
};

// The Command key: the segments (or edges) come before their points.
inline constexpr std::uint64_t kTapeCommandFlag = 0x100000;

} // namespace velloran
