#include "model/path/freehand/FreehandStroke.h"

#include "model/document/DocOperationQueue.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/freehand/CLVBrushTrailFitOperation.h"

namespace velloran {

void DocFreehandFitQueue::addFitOperation(const std::shared_ptr<CLVBrushTrailFitOperation> &operation)
{
    queue_.addOperation(operation);
}

bool SteadyFreehandWaitClock::waitForFit(CLVBrushTrailFitOperation &operation, std::chrono::steady_clock::duration limit)
{
    return operation.waitForFit(limit);
}

FreehandStroke::FreehandStroke(CLVBezier &graphic, FreehandFitQueue &queue, FreehandWaitClock &clock, Point first,
                               double errorLimit, int fitMethod)
    : graphic_(graphic), queue_(queue), clock_(clock),
      collecting_(std::make_shared<CLVBrushTrail>(first, fitMethod)),
      other_(std::make_shared<CLVBrushTrail>(first, fitMethod))
{
    collecting_->setErrorLimit(errorLimit);
    other_->setErrorLimit(errorLimit);
    graphic_.setHiddenBounds(Rect{first.x, first.y, 0.0, 0.0});
}

// A fit still running keeps its own share of its trail and finishes on it alone.
FreehandStroke::~FreehandStroke() = default;

bool FreehandStroke::dragTo(Point point)
{
    return takePoint(point, false, nullptr);
}

bool FreehandStroke::finishAt(Point point, BezierCreationHost *view)
{
    takePoint(point, true, view);
    // The trail whose path the graphic shows; a trail still being fitted is never touched here.
    std::shared_ptr<CLVBrushTrail> shown = collecting_;
    if (operation_) {
        if (clock_.waitForFit(*operation_, kFreehandFitWaitLimit)) {
            swapAndFitCollecting();
            shown = collecting_;
            // The trail now fitted is the one that held every point.
            const std::shared_ptr<CLVBrushTrail> last = operation_->brushTrail();
            if (clock_.waitForFit(*operation_, kFreehandFitWaitLimit)) {
                graphic_.setBezPath(last->bezPath());
                graphic_.didChange();
                shown = last;
            }
        }
    }
    // The graphic keeps the trail it was drawn from: its handles show it while Shift is held.
    auto kept = std::make_unique<CLVBrushTrail>(*shown);
    kept->dropFitHistory();
    graphic_.setRecorededMouseOrBrushTrail(std::move(kept));
    return graphic_.bezPath().elementCount() >= graphic_.minElementsForCreate();
}

bool FreehandStroke::takePoint(Point point, bool mouseUp, BezierCreationHost *view)
{
    const bool added = collecting_->addTrailPoint(point);
    graphic_.setBezPath(collecting_->bezPath());
    if (mouseUp)
        graphic_.lastPointBezInView(view);
    const Index count = graphic_.bezPath().elementCount();
    if (count > 0)
        graphic_.setLastTickledVertex(count - 1);
    graphic_.didChange();
    if (!added)
        return false;
    if (!operation_) {
        if (++readyCount_ == kFreehandFirstFitPointCount) {
            // other_ takes every point so far and collects; the first trail, seeded, is fitted.
            other_->appendTailPoints(*collecting_);
            collecting_->bootTrail();
            std::swap(collecting_, other_);
            queueFit(other_);
        }
    } else if (operation_->fitFinished()) {
        swapAndFitCollecting();
    }
    return true;
}

void FreehandStroke::swapAndFitCollecting()
{
    // other_ is the trail the finished operation fitted.
    other_->appendTailPoints(*collecting_);
    std::swap(collecting_, other_);
    graphic_.setBezPath(collecting_->bezPath());
    graphic_.didChange();
    queueFit(other_);
}

void FreehandStroke::queueFit(const std::shared_ptr<CLVBrushTrail> &trail)
{
    operation_ = std::make_shared<CLVBrushTrailFitOperation>(trail);
    ++fitOperationCount_;
    queue_.addFitOperation(operation_);
}

} // namespace velloran
