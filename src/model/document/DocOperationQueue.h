// Background operations of a document and the queue that runs them.
//
// An operation runs its main() once, on a worker thread of its queue, and then reports
// finished; its results may be read only after that. A queue runs operations in order of their
// priority (very high, high, normal) on a QThreadPool of its own.
//
// Waiting never spins: a thread that waits for an operation which no worker has started yet
// runs it itself, and otherwise sleeps on a condition variable until it finishes. So a wait ends
// even when every worker is busy, and an operation that was never queued cannot hang its waiter.
#pragma once

#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace velloran {

// Queue priorities; higher runs first.
enum class QueuePriority : int { Normal = 0, High = 4, VeryHigh = 8 };

class DocOperation : public std::enable_shared_from_this<DocOperation> {
public:
    DocOperation() = default;
    virtual ~DocOperation();
    DocOperation(const DocOperation &) = delete;
    DocOperation &operator=(const DocOperation &) = delete;

    [[nodiscard]] QueuePriority queuePriority() const;
    // Takes effect when the operation is added to a queue.
    void setQueuePriority(QueuePriority priority);

    // Marks the operation cancelled. One that has not started finishes without running main();
    // a running main() may look at isCancelled() and stop early.
    virtual void cancel();
    [[nodiscard]] bool isCancelled() const;
    [[nodiscard]] bool isExecuting() const;
    [[nodiscard]] bool isFinished() const;

    // Runs main() on this thread unless it was cancelled or another thread has started it.
    void start();
    // Blocks until the operation has finished (running it here when nobody has started it).
    void waitUntilFinished();

protected:
    virtual void main() = 0;

private:
    enum class State { Ready, Executing, Finished };
    // Moves Ready to Executing; false when the operation had already left Ready.
    bool claim();
    void finish();

    mutable std::mutex mutex_;
    std::condition_variable finishedCondition_;
    State state_ = State::Ready;
    bool cancelled_ = false;
    QueuePriority priority_ = QueuePriority::Normal;
};

class DocOperationQueue {
public:
    DocOperationQueue();
    // Cancels what has not started and waits for what is running: operations may refer to
    // objects that go away with the queue's owner.
    ~DocOperationQueue();
    DocOperationQueue(const DocOperationQueue &) = delete;
    DocOperationQueue &operator=(const DocOperationQueue &) = delete;

    void addOperation(const std::shared_ptr<DocOperation> &operation);
    void addOperations(const std::vector<std::shared_ptr<DocOperation>> &operations);
    // Blocks until every operation added so far has finished.
    void waitUntilAllOperationsAreFinished();
    void cancelAllOperations();
    // At most this many operations run at once (at least 1).
    void setMaxConcurrentOperationCount(int count);

private:
    QThreadPool pool_;
    std::mutex mutex_;
    std::vector<std::weak_ptr<DocOperation>> added_;
};

} // namespace velloran
