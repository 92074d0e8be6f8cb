// The background fit of one brush trail. The operation shares its trail with the stroke, so a
// stroke that stops waiting may drop the trail while the fit still runs; the worker touches that
// trail only. fitFinished() and waitForFit() may be called from any thread.
#pragma once

#include "model/document/DocOperationQueue.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace velloran {

class CLVBrushTrail;

class CLVBrushTrailFitOperation : public DocOperation {
public:
    explicit CLVBrushTrailFitOperation(std::shared_ptr<CLVBrushTrail> trail);

    [[nodiscard]] const std::shared_ptr<CLVBrushTrail> &brushTrail() const { return trail_; }
    // The fit has been done; the trail may be read.
    [[nodiscard]] bool fitFinished() const;
    // Blocks until fitFinished() or the limit has passed; answers fitFinished().
    bool waitForFit(std::chrono::steady_clock::duration limit);
    // Runs the fit on this thread; what a queue's worker does.
    void runFit();

protected:
    void main() override { runFit(); }

private:
    void markFitFinished();

    std::shared_ptr<CLVBrushTrail> trail_;
    mutable std::mutex fitMutex_;
    std::condition_variable fitCondition_;
    bool fitFinished_ = false;
};

} // namespace velloran
