/*
 * Runs each operation at most once, on whichever thread reaches it first. Pool workers and waiting
 * threads both go through start(), where claim() lets one of them past under the operation's
 * mutex. The queue itself keeps only weak references, for waiting and cancelling; the runnable
 * handed to the pool holds the strong one.
 */
#include "model/document/DocOperationQueue.h"

#include <QRunnable>

#include <algorithm>

namespace velloran {

namespace {

// Holds its operation alive until a worker has run (or skipped) it.
class DocOperationRunnable final : public QRunnable {
public:
    explicit DocOperationRunnable(std::shared_ptr<DocOperation> operation)
        : operation_(std::move(operation))
    {
        setAutoDelete(true);
    }
    void run() override { operation_->start(); }

private:
    std::shared_ptr<DocOperation> operation_;
};

} // namespace

DocOperation::~DocOperation() = default;

QueuePriority DocOperation::queuePriority() const
{
    std::lock_guard lock(mutex_);
    return priority_;
}

void DocOperation::setQueuePriority(QueuePriority priority)
{
    std::lock_guard lock(mutex_);
    priority_ = priority;
}

void DocOperation::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
}

bool DocOperation::isCancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool DocOperation::isExecuting() const
{
    std::lock_guard lock(mutex_);
    return state_ == State::Executing;
}

bool DocOperation::isFinished() const
{
    std::lock_guard lock(mutex_);
    return state_ == State::Finished;
}

bool DocOperation::claim()
{
    std::lock_guard lock(mutex_);
    if (state_ != State::Ready)
        return false;
    state_ = State::Executing;
    return true;
}

void DocOperation::finish()
{
    {
        std::lock_guard lock(mutex_);
        state_ = State::Finished;
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    finishedCondition_.notify_all();
}

void DocOperation::start()
{
    if (!claim())
        return;
    // Readers report failures as errors, never by throwing; anything that escapes is a bug,
    // but it must not take the worker thread, or a waiter, down with it.
    try {
        // Looked at after the claim, so a cancelled operation still reaches finish() and releases
        // its waiters.
        if (!isCancelled())
            main();
    } catch (...) {
    }
    finish();
}

void DocOperation::waitUntilFinished()
{
    // Returns at once when another thread has claimed the operation; the wait below then sleeps
    // until finish(). main() must not wait for its own operation: the state stays Executing until
    // main() returns, so that wait would never end.
    start();
    std::unique_lock lock(mutex_);
    finishedCondition_.wait(lock, [this] { return state_ == State::Finished; });
}

DocOperationQueue::DocOperationQueue() = default;

DocOperationQueue::~DocOperationQueue()
{
    // Runnables still queued are not taken out of the pool: each one runs, finds its operation
    // cancelled and finishes without main(), so waitForDone() is held up only by operations
    // already running.
    cancelAllOperations();
    pool_.waitForDone();
}

void DocOperationQueue::addOperation(const std::shared_ptr<DocOperation> &operation)
{
    if (!operation)
        return;
    {
        std::lock_guard lock(mutex_);
        // Drops expired and finished entries on each add, so the list does not grow over the
        // queue's whole life.
        std::erase_if(added_, [](const std::weak_ptr<DocOperation> &weak) {
            const std::shared_ptr<DocOperation> op = weak.lock();
            return !op || op->isFinished();
        });
        added_.push_back(operation);
    }
    pool_.start(new DocOperationRunnable(operation), int(operation->queuePriority()));
}

void DocOperationQueue::addOperations(const std::vector<std::shared_ptr<DocOperation>> &operations)
{
    for (const std::shared_ptr<DocOperation> &operation : operations)
        addOperation(operation);
}

void DocOperationQueue::waitUntilAllOperationsAreFinished()
{
    // Waits on a copy, without the queue's mutex: waitUntilFinished() may run a main() on this
    // thread, and one that adds to this queue would otherwise lock the mutex twice. Operations
    // added after the copy are not waited for.
    std::vector<std::weak_ptr<DocOperation>> added;
    {
        std::lock_guard lock(mutex_);
        added = added_;
    }
    for (const std::weak_ptr<DocOperation> &weak : added) {
        if (const std::shared_ptr<DocOperation> operation = weak.lock())
            operation->waitUntilFinished();
    }
}

void DocOperationQueue::cancelAllOperations()
{
    // The mutex is held while cancel() runs, so an override of cancel() must not call back into
    // this queue.
    std::lock_guard lock(mutex_);
    for (const std::weak_ptr<DocOperation> &weak : added_) {
        if (const std::shared_ptr<DocOperation> operation = weak.lock())
            operation->cancel();
    }
}

void DocOperationQueue::setMaxConcurrentOperationCount(int count)
{
    pool_.setMaxThreadCount(std::max(1, count));
}

} // namespace velloran
