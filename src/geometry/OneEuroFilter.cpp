/*
 * Smooths a stream of points with a low-pass filter whose cutoff rises with speed, so slow
 * movement is steadied and fast movement lags less. The x and y axes are filtered independently,
 * each from its own previous value, derivative and time, so samples must arrive in order.
 */
#include "geometry/OneEuroFilter.h"

#include "geometry/GeometryTolerances.h"

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// Smoothing factor of a first-order low-pass filter with cutoff fc sampled every dt seconds:
// dt / (dt + tau) with the time constant tau = 1 / (2 pi fc).
double oneEuroAlpha(double cutoff, double dt)
{
    const double tau = 1.0 / (2.0 * std::numbers::pi * cutoff);
    return 1.0 / (1.0 + tau / dt);
}

double oneEuroFilterAxis(OneEuroAxis &axis, double value, double time)
{
    // A non-finite sample repeats the last output and leaves the state alone, since one NaN would
    // otherwise spread to every later result.
    if (!std::isfinite(value))
        return axis.started ? axis.lastValue : value;
    if (!axis.started) {
        axis.lastValue = value;
        axis.lastDerivative = 0;
        axis.lastTime = std::isfinite(time) ? time : 0;
        axis.started = true;
        return value;
    }
    double dt = time - axis.lastTime;
    // Repeated, backward or non-finite times would divide by zero or give a meaningless speed.
    if (!(dt > 0) || !std::isfinite(dt))
        dt = kOneEuroDefaultInterval;
    const double derivativeAlpha = oneEuroAlpha(axis.derivativeCutoff, dt);
    const double derivative =
        derivativeAlpha * (value - axis.lastValue) / dt + (1.0 - derivativeAlpha) * axis.lastDerivative;
    // At dt = 1/60, a cutoff of 1 gives alpha of about 0.09, and a cutoff of 10 about 0.51.
    const double alpha = oneEuroAlpha(axis.minimumCutoff + axis.beta * std::fabs(derivative), dt);
    const double filtered = alpha * value + (1.0 - alpha) * axis.lastValue;
    axis.lastValue = filtered;
    axis.lastDerivative = derivative;
    if (std::isfinite(time))
        axis.lastTime = time;
    return filtered;
}

} // namespace

void oneEuroFilterInit(OneEuroFilterState &state, double minimumCutoff, double beta, double derivativeCutoff)
{
    for (OneEuroAxis *axis : {&state.x, &state.y})
        *axis = OneEuroAxis{minimumCutoff, beta, derivativeCutoff};
}

Point oneEuroFilterPoint(OneEuroFilterState &state, double x, double y, double time)
{
    return {oneEuroFilterAxis(state.x, x, time), oneEuroFilterAxis(state.y, y, time)};
}

} // namespace velloran
