// Smoothing of pointer samples while a freehand stroke is drawn: the 1-euro filter (Casiez,
// Roussel and Vogel, 2012), an adaptive low-pass filter whose cutoff rises with the pointer's
// speed, so that slow strokes lose their jitter and fast strokes do not lag.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

struct OneEuroAxis {
    double minimumCutoff = 0; // Hz at rest
    double beta = 0;          // how fast the cutoff rises with speed
    double derivativeCutoff = 0;
    double lastValue = 0; // last filtered value
    double lastDerivative = 0;
    double lastTime = 0; // seconds
    bool started = false;
};

// One filter per axis, x first.
struct OneEuroFilterState {
    OneEuroAxis x;
    OneEuroAxis y;
};

// Gives both axes the three constants and clears the rest.
void oneEuroFilterInit(OneEuroFilterState &state, double minimumCutoff, double beta, double derivativeCutoff);

// The filtered point for a sample taken at `time` seconds. The first sample passes unchanged.
// A time stamp that does not advance is taken as 1/120 second after the last. A coordinate
// that is not finite leaves its axis as it was and answers the last filtered value (the sample
// itself before the first finite one), so one bad sample cannot poison the rest of the stroke.
[[nodiscard]] Point oneEuroFilterPoint(OneEuroFilterState &state, double x, double y, double time);

} // namespace velloran
