#include "geometry/CLVBezSegment.h"
#include "geometry/CurveFitting.h"
#include "geometry/GeometryTolerances.h"

#include <array>
#include <cmath>

namespace velloran {

void loadWithFunction(CLVBezSegment &segment, const std::function<double(double)> &function, Point start, Point end,
                      double startSlope, double endSlope)
{
    const double x0 = start.x, y0 = start.y, x1 = end.x, y1 = end.y;
    const double s0 = startSlope, s1 = endSlope;

    // The x at half the arc length, estimated by the polyline through 33 samples.
    const double w = (x1 - x0) / kFitFunctionIntervals;
    std::array<double, kFitFunctionIntervals> lengths{};
    double previousY = y0;
    for (int i = 1; i <= kFitFunctionIntervals; ++i) {
        const double y = function(x0 + i * w);
        lengths[i - 1] = std::sqrt((y - previousY) * (y - previousY) + w * w);
        previousY = y;
    }
    const double total = CLVBezSegment::totalLengthWithIntervalValues(lengths);
    const double xm = x0 + w * CLVBezSegment::intervalForPercent(0.5, lengths, total);
    const double ym = function(xm);

    // The cubic at t = 1/2 is (P0 + 3 P1 + 3 P2 + P3) / 8. Its x fixes the sum of the control
    // x values; with the controls on the end tangents, its y is linear in c1x, and the equation
    // for y = ym is well conditioned only when the tangents are far from parallel.
    const double controlXSum = (8.0 * xm - x0 - x1) / 3.0;
    double c1x = (2.0 * x0 + x1) / 3.0;
    if (std::fabs(s0 - s1) > kFitFunctionSlopeDifference) {
        c1x = (8.0 * ym / 3.0 - 4.0 * y0 / 3.0 - 4.0 * y1 / 3.0 + (s0 + s1 / 3.0) * x0 + 4.0 * s1 * x1 / 3.0
               - 8.0 * s1 * xm / 3.0)
            / (s0 - s1);
    }
    const double c2x = controlXSum - c1x;

    segment.setStart(start);
    segment.setControl1({c1x, y0 + s0 * (c1x - x0)});
    segment.setControl2({c2x, y1 + s1 * (c2x - x1)});
    segment.setEnd(end);
    segment.setCubicSeg(true);
    segment.setSegValid(true);
    segment.clearSegment();
}

} // namespace velloran
