// The template part of HatchWalk.h.
#pragma once

#include <cmath>

namespace velloran {

template <class LineFunction>
void walkHatchLines(Index count, const HatchLineStepper &stepper, Point start, double theta, Point offset,
                    LineFunction &&line)
{
    // The far point starts this far along the first line.
    constexpr double kHatchFarPointDistance = 100;
    Point base = start;
    Point far = start + Point{std::cos(theta), std::sin(theta)} * kHatchFarPointDistance;
    for (Index j = 0; j < count; ++j) {
        const HatchLineEnds ends = stepper.endsFrom(base, far);
        line(ends);
        far = ends.end + offset;
        base = base + offset;
    }
}

} // namespace velloran
