// One freehand stroke, fed point by point: the pointer positions go to a collecting brush trail
// while the other trail is fitted in the background; at each finished fit the trails swap roles
// and the graphic shows the newest fit followed by the points collected since. At the mouse-up
// the stroke waits, at most kFreehandFitWaitLimit for each, for the running fit and then for
// one last fit of every point.
//
// The queue and the clock of the waits are interfaces, so that tests can finish operations at
// once, late or never, and never wait ten seconds.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <chrono>
#include <memory>

namespace velloran {

class BezierCreationHost;
class CLVBezier;
class CLVBrushTrail;
class CLVBrushTrailFitOperation;
class DocOperationQueue;

class FreehandFitQueue {
public:
    virtual ~FreehandFitQueue() = default;
    virtual void addFitOperation(const std::shared_ptr<CLVBrushTrailFitOperation> &operation) = 0;
};

// The document's operation queue.
class DocFreehandFitQueue final : public FreehandFitQueue {
public:
    explicit DocFreehandFitQueue(DocOperationQueue &queue) : queue_(queue) {}
    void addFitOperation(const std::shared_ptr<CLVBrushTrailFitOperation> &operation) override;

private:
    DocOperationQueue &queue_;
};

class FreehandWaitClock {
public:
    virtual ~FreehandWaitClock() = default;
    // Blocks until the operation's fit finished or `limit` has passed; answers whether it finished.
    virtual bool waitForFit(CLVBrushTrailFitOperation &operation, std::chrono::steady_clock::duration limit) = 0;
};

// Sleeps on the operation's condition variable against the steady clock.
class SteadyFreehandWaitClock final : public FreehandWaitClock {
public:
    bool waitForFit(CLVBrushTrailFitOperation &operation, std::chrono::steady_clock::duration limit) override;
};

class FreehandStroke {
public:
    // The first fit starts once this many points have been accepted.
    static constexpr int kFreehandFirstFitPointCount = 6;
    static constexpr std::chrono::seconds kFreehandFitWaitLimit{10};

    // Starts the stroke at `first`: the graphic's hidden bounds become the empty rectangle there.
    FreehandStroke(CLVBezier &graphic, FreehandFitQueue &queue, FreehandWaitClock &clock, Point first,
                   double errorLimit, int fitMethod);
    ~FreehandStroke();
    FreehandStroke(const FreehandStroke &) = delete;
    FreehandStroke &operator=(const FreehandStroke &) = delete;

    // A drag to `point`; answers whether the collecting trail took it.
    bool dragTo(Point point);
    // The mouse-up at `point`: the last drag, the graphic's closing step and the final waits.
    // Answers whether the path has enough elements to be kept.
    bool finishAt(Point point, BezierCreationHost *view);

    [[nodiscard]] const CLVBrushTrail &collectingTrail() const { return *collecting_; }
    [[nodiscard]] int fitOperationCount() const { return fitOperationCount_; }

private:
    bool takePoint(Point point, bool mouseUp, BezierCreationHost *view);
    // The fitted trail hands its fit to the collecting one, takes its newer points and collects
    // from now on; the other trail is queued for the next fit.
    void swapAndFitCollecting();
    void queueFit(const std::shared_ptr<CLVBrushTrail> &trail);

    CLVBezier &graphic_;
    FreehandFitQueue &queue_;
    FreehandWaitClock &clock_;
    std::shared_ptr<CLVBrushTrail> collecting_;
    std::shared_ptr<CLVBrushTrail> other_;
    std::shared_ptr<CLVBrushTrailFitOperation> operation_;
    int readyCount_ = 0;
    int fitOperationCount_ = 0;
};

} // namespace velloran
