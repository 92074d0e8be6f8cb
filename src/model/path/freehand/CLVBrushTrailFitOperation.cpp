/*
 * Runs one trail's fit and publishes its completion through a flag guarded by a mutex, with a
 * condition variable to wake waiting threads.
 */
#include "model/path/freehand/CLVBrushTrailFitOperation.h"

#include "model/path/CLVBrushTrail.h"

namespace velloran {

CLVBrushTrailFitOperation::CLVBrushTrailFitOperation(std::shared_ptr<CLVBrushTrail> trail) : trail_(std::move(trail)) {}

bool CLVBrushTrailFitOperation::fitFinished() const
{
    const std::lock_guard lock(fitMutex_);
    return fitFinished_;
}

bool CLVBrushTrailFitOperation::waitForFit(std::chrono::steady_clock::duration limit)
{
    std::unique_lock lock(fitMutex_);
    // The predicate covers early wake-ups and a fit that finished before the wait began.
    return fitCondition_.wait_for(lock, limit, [this] { return fitFinished_; });
}

void CLVBrushTrailFitOperation::runFit()
{
    if (trail_)
        trail_->callFitBrushTrial();
    // Reached without a trail too, so waiters are still released.
    markFitFinished();
}

void CLVBrushTrailFitOperation::markFitFinished()
{
    {
        const std::lock_guard lock(fitMutex_);
        fitFinished_ = true;
    }
    fitCondition_.notify_all();
}

} // namespace velloran
